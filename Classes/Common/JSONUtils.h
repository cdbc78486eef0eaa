#pragma once
// JSON text to and from the engine's values. Parsing and the serialisation of
// parsed documents are RapidJSON's; the text of engine values is written here so
// that numbers keep the precision of their kind.

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/base/Boxed.h"
#include "engine/base/Value.h"

class JSONUtils {
 public:
  static JSONUtils* getInstance();
  static void destroyInstance();

  // True when `text` parsed without error. Texts nested deeper than
  // kMaxNesting levels are refused (with a log line) before parsing, so that no
  // later walk over the document can exhaust the stack.
  bool parseJSONFromString(rapidjson::Document& document, const std::string& text);
  // "" for a JSON null, else the compact text of `value`.
  std::string stringFromJSON(const rapidjson::Value& value);

  // The array's elements when every one is of that exact JSON kind (a number
  // written without a fraction is not a double); else an empty list.
  std::vector<int> vectorIntFromJSON(const rapidjson::Value& value);
  std::vector<double> vectorDoubleFromJSON(const rapidjson::Value& value);
  std::vector<bool> vectorBoolFromJSON(const rapidjson::Value& value);

  std::string JSONStringFromDictionary(const engine::ValueMap& map);
  std::string JSONStringFromArray(const engine::ValueVector& list);
  // "" for a null value or a kind that is not a map or a list.
  std::string JSONStringFromValue(const engine::Value& value);

  // The older boxed containers: "" for none.
  std::string JSONStringFromParamsDictionary(const engine::Dictionary* dictionary);
  std::string JSONStringFromParamsArray(const engine::Array* array);

  // A map value for an object, a list value for an array, else a null value.
  engine::Value valueFromString(const std::string& text);

  static constexpr int kMaxNesting = 512;

 private:
  JSONUtils() = default;
};
