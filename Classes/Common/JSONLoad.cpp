/*
 * Reads typed values out of parsed JSON without trusting its shape. The scalar and array loaders
 * find the member, check its kind and fall back to zero, false or an empty result. The typed array
 * loaders share loadElements, and their underscore variants box the same result into engine
 * values. toArray, toDictionary and toValue call one another to convert whole trees, copying
 * strings as they go, so the results do not depend on the document's lifetime.
 */
#include "Common/JSONLoad.h"

#include "engine/base/Log.h"

namespace {

using rapidjson::SizeType;

// The member `name`, or none when `object` is not an object or lacks it.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name) {
  // FindMember may only be called on an object, so this test is what allows the loaders to be
  // given any kind of value.
  if (!object.IsObject()) return nullptr;
  const auto found = object.FindMember(name);
  return found == object.MemberEnd() ? nullptr : &found->value;
}

// The member unless it is absent or null; those are logged.
const rapidjson::Value* presentMember(const rapidjson::Value& object, const char* name) {
  const auto* member = findMember(object, name);
  if (member && !member->IsNull()) return member;
  engine::log("load %s error", name);
  return nullptr;
}

// Calls back into toArray and toDictionary for nested values, so the recursion goes as deep as the
// JSON does. A null gives an empty value, though both of those drop nulls before they get here.
engine::Value toValue(const rapidjson::Value& value) {
  switch (value.GetType()) {
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
      return value.GetBool();
    case rapidjson::kObjectType:
      return JSONLoad::toDictionary(value);
    case rapidjson::kArrayType:
      return JSONLoad::toArray(value);
    case rapidjson::kStringType:
      return std::string(value.GetString(), value.GetStringLength());
    case rapidjson::kNumberType:
      // The test is on how the number was parsed: 3 becomes an integer, while 3.0 and 3000000000,
      // which does not fit an int, become doubles.
      return value.IsInt() ? engine::Value(value.GetInt()) : engine::Value(value.GetDouble());
    case rapidjson::kNullType:
      break;
  }
  return {};
}

// The elements of the array member `name` that `accepts` takes, converted;
// the others are skipped with a line naming their index.
template <typename Element, typename Accepts, typename Convert>
std::vector<Element> loadElements(const rapidjson::Value& object, const char* name, Accepts accepts,
                                  Convert convert) {
  const auto* member = findMember(object, name);
  if (!member || !member->IsArray()) {
    engine::log("load %s error", name);
    return {};
  }
  // Skipped elements leave no gap, so later ones move up: integers loaded from [1, "x", 3] give
  // {1, 3}, with index 1 logged. Positions in the result therefore need not match those in the
  // JSON.
  std::vector<Element> result;
  result.reserve(member->Size());
  for (SizeType index = 0; index < member->Size(); ++index) {
    const auto& element = (*member)[index];
    if (!accepts(element)) {
      engine::log("Load %s at %d error", name, static_cast<int>(index));
      continue;
    }
    result.push_back(convert(element));
  }
  return result;
}

template <typename Element>
engine::ValueVector toValues(const std::vector<Element>& elements) {
  engine::ValueVector values;
  values.reserve(elements.size());
  // A vector<bool> may yield a proxy object in place of a bool; the cast makes it a plain value
  // that the engine's value type can be built from.
  for (const auto& element : elements) values.emplace_back(static_cast<Element>(element));
  return values;
}

}  // namespace

// Takes an integer, or a string that the engine's value type converts. Other kinds give 0, and so
// do numbers such as 2.0 or ones too large for an int, since those do not count as integers here.
int JSONLoad::loadInt(const rapidjson::Value& object, const char* name) {
  const auto* member = presentMember(object, name);
  if (!member) return 0;
  if (member->IsInt()) return member->GetInt();
  if (member->IsString()) return engine::Value(member->GetString()).asInt();
  return 0;
}

// Whole numbers are accepted as well as fractions, so 2 gives 2.0f. Strings are not converted,
// unlike in loadInt.
float JSONLoad::loadFloat(const rapidjson::Value& object, const char* name) {
  const auto* member = presentMember(object, name);
  return member && member->IsNumber() ? static_cast<float>(member->GetDouble()) : 0.0f;
}

std::string JSONLoad::loadString(const rapidjson::Value& object, const char* name) {
  const auto* member = findMember(object, name);
  if (member && member->IsString()) return {member->GetString(), member->GetStringLength()};
  engine::log("load %s error", name);
  return {};
}

bool JSONLoad::loadBool(const rapidjson::Value& object, const char* name) {
  const auto* member = findMember(object, name);
  if (member && member->IsBool()) return member->GetBool();
  engine::log("load %s error", name);
  return false;
}

std::vector<int> JSONLoad::loadArrayInt(const rapidjson::Value& object, const char* name) {
  return loadElements<int>(
      object, name, [](const auto& e) { return e.IsInt(); },
      [](const auto& e) { return e.GetInt(); });
}

// Integers in the array are accepted and widened, so [1, 2.5] gives both elements, whereas
// loadArrayInt would skip the 2.5.
std::vector<float> JSONLoad::loadArrayFloat(const rapidjson::Value& object, const char* name) {
  return loadElements<float>(
      object, name, [](const auto& e) { return e.IsNumber(); },
      [](const auto& e) { return static_cast<float>(e.GetDouble()); });
}

std::vector<std::string> JSONLoad::loadArrayString(const rapidjson::Value& object,
                                                   const char* name) {
  return loadElements<std::string>(
      object, name, [](const auto& e) { return e.IsString(); },
      [](const auto& e) { return std::string(e.GetString(), e.GetStringLength()); });
}

std::vector<bool> JSONLoad::loadArrayBool(const rapidjson::Value& object, const char* name) {
  return loadElements<bool>(
      object, name, [](const auto& e) { return e.IsBool(); },
      [](const auto& e) { return e.GetBool(); });
}

// Going through the typed loader keeps the list to one kind of element; loadArray is the one that
// keeps mixed kinds.
engine::ValueVector JSONLoad::loadArray_Int(const rapidjson::Value& object, const char* name) {
  return toValues(loadArrayInt(object, name));
}

engine::ValueVector JSONLoad::loadArray_Float(const rapidjson::Value& object, const char* name) {
  return toValues(loadArrayFloat(object, name));
}

engine::ValueVector JSONLoad::loadArray_String(const rapidjson::Value& object, const char* name) {
  return toValues(loadArrayString(object, name));
}

engine::ValueVector JSONLoad::loadArray_Bool(const rapidjson::Value& object, const char* name) {
  return toValues(loadArrayBool(object, name));
}

engine::ValueVector JSONLoad::loadArray(const rapidjson::Value& object, const char* name) {
  const auto* member = findMember(object, name);
  // Checked here although toArray checks too, because only this level knows the member's name for
  // the log.
  if (!member || !member->IsArray()) {
    engine::log("load %s error", name);
    return {};
  }
  return toArray(*member);
}

engine::ValueMap JSONLoad::loadDictionary(const rapidjson::Value& object, const char* name) {
  // Gives a null parent its own log line. A parent of another wrong kind falls through to
  // findMember, which reports the member as missing; a member that is not an object is left to
  // toDictionary to refuse.
  if (object.IsNull()) {
    engine::log("load dictionary params null");
    return {};
  }
  const auto* member = findMember(object, name);
  if (!member || member->IsNull()) {
    engine::log("load %s failed", name);
    return {};
  }
  return toDictionary(*member);
}

// Nulls are dropped, not kept as empty values, so [1, null, 2] gives two elements and the 2 moves
// to index 1.
engine::ValueVector JSONLoad::toArray(const rapidjson::Value& value) {
  if (!value.IsArray()) {
    engine::log("get array failed");
    return {};
  }
  engine::ValueVector result;
  result.reserve(value.Size());
  for (const auto& element : value.GetArray())
    if (!element.IsNull()) result.push_back(toValue(element));
  return result;
}

// The kind checks serve outside callers, since toValue comes here with objects only. A dropped
// null member looks the same to the reader of the map as one that was never there.
engine::ValueMap JSONLoad::toDictionary(const rapidjson::Value& value) {
  if (value.IsNull()) {
    engine::log("load dictionary params null");
    return {};
  }
  if (!value.IsObject()) {
    engine::log("load dictionary params not an object (kind %d)",
                static_cast<int>(value.GetType()));
    return {};
  }
  engine::ValueMap result;
  for (const auto& member : value.GetObject())
    if (!member.value.IsNull())
      result.emplace(std::string(member.name.GetString(), member.name.GetStringLength()),
                     toValue(member.value));
  return result;
}
