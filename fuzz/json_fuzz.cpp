// The JSON toolbox: parsing, the typed loads of members and the conversion to
// engine values and back to text.

#include <string>

#include "Common/JSONLoad.h"
#include "Common/JSONUtils.h"
#include "FuzzSupport.h"

namespace {

// Asks for each member as every type in turn, so all but the matching loads meet a value of the
// wrong kind. The object must be a JSON object, since member iteration asserts on anything else.
void loadEveryMember(const rapidjson::Value& object) {
  for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
    const char* name = member->name.GetString();
    JSONLoad::loadInt(object, name);
    JSONLoad::loadFloat(object, name);
    JSONLoad::loadString(object, name);
    JSONLoad::loadBool(object, name);
    JSONLoad::loadArrayInt(object, name);
    JSONLoad::loadArrayFloat(object, name);
    JSONLoad::loadArrayString(object, name);
    JSONLoad::loadArrayBool(object, name);
    JSONLoad::loadArray(object, name);
    JSONLoad::loadDictionary(object, name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  // Built from pointer and length, so null bytes inside the input reach the parser.
  const std::string text(reinterpret_cast<const char*>(data), size);
  JSONUtils& json = *JSONUtils::getInstance();
  rapidjson::Document document;
  // Rejected text ends the run here; the conversions below need a parsed document.
  if (!json.parseJSONFromString(document, text)) return 0;
  json.stringFromJSON(document);
  json.vectorIntFromJSON(document);
  json.vectorDoubleFromJSON(document);
  json.vectorBoolFromJSON(document);
  // A bare number, string, boolean or null at the top level skips both branches.
  if (document.IsObject()) {
    loadEveryMember(document);
    json.JSONStringFromDictionary(JSONLoad::toDictionary(document));
  } else if (document.IsArray()) {
    json.JSONStringFromArray(JSONLoad::toArray(document));
  }
  // Starts again from the text, taking it to an engine value and back.
  json.JSONStringFromValue(json.valueFromString(text));
  return 0;
}
