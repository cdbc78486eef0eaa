#pragma once
// Typed members out of a parsed JSON object. A missing or mistyped member gives
// a safe value and a log line; `object` need not be an object at all.

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/base/Value.h"

class JSONLoad {
 public:
  static int loadInt(const rapidjson::Value& object, const char* name);
  static float loadFloat(const rapidjson::Value& object, const char* name);
  static std::string loadString(const rapidjson::Value& object, const char* name);
  static bool loadBool(const rapidjson::Value& object, const char* name);

  static std::vector<int> loadArrayInt(const rapidjson::Value& object, const char* name);
  static std::vector<float> loadArrayFloat(const rapidjson::Value& object, const char* name);
  static std::vector<std::string> loadArrayString(const rapidjson::Value& object, const char* name);
  static std::vector<bool> loadArrayBool(const rapidjson::Value& object, const char* name);

  static engine::ValueVector loadArray_Int(const rapidjson::Value& object, const char* name);
  static engine::ValueVector loadArray_Float(const rapidjson::Value& object, const char* name);
  static engine::ValueVector loadArray_String(const rapidjson::Value& object, const char* name);
  static engine::ValueVector loadArray_Bool(const rapidjson::Value& object, const char* name);

  static engine::ValueVector loadArray(const rapidjson::Value& object, const char* name);
  static engine::ValueMap loadDictionary(const rapidjson::Value& object, const char* name);

  // Booleans, strings, integers (numbers that fit an int), doubles (all other
  // numbers), nested objects as maps and arrays as lists; JSON nulls are left out.
  static engine::ValueVector toArray(const rapidjson::Value& value);
  static engine::ValueMap toDictionary(const rapidjson::Value& value);
};
