/*
 * Converts between JSON text and the engine's values. Incoming text is measured for nesting,
 * parsed by RapidJSON and turned into engine values by JSONLoad. Outgoing text is built by
 * functions that append to one shared string and call one another for nested containers, with one
 * family for the value types and another for the older boxed containers. Both families use
 * ItemWriter for separators and appendQuoted for strings, and leave out entries that have no text.
 */
#include "Common/JSONUtils.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstdio>
#include <string_view>

#include "Common/JSONLoad.h"
#include "engine/base/Log.h"

namespace {

using engine::Value;

// Owned here: getInstance creates it on demand and destroyInstance deletes it, so a pointer kept
// from before a destroy must not be used afterwards.
JSONUtils* sharedInstance = nullptr;

// The deepest nesting of arrays and objects in `text`, brackets inside strings
// not counted; a cheap look before the recursive parser and walks run.
int nestingDepth(std::string_view text) {
  // Brackets are counted without matching their kinds, and stray closers may take the depth below
  // zero; malformed text is left for the parser to reject. The text [{"a":"]["}] gives 2, as the
  // brackets in the string are passed over.
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is consumed whatever it is, so an escaped quote does not
      // end the string, and in "a\\" the second backslash does not escape the closing quote.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// Quotation mark, reverse solidus and control characters escaped; the rest of
// the UTF-8 text as it stands.
void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// JSON has no text for infinities and NaN: they are written as null.
void appendFixed(std::string& out, double number) {
  if (!std::isfinite(number)) {
    out += "null";
    return;
  }
  // The largest double has 309 digits before the point, so with sign, point and six decimals the
  // text needs 317 characters and is not cut.
  char text[512];
  std::snprintf(text, sizeof text, "%f", number);
  out += text;
}

// Writes the items of one array or object text with their separators.
class ItemWriter {
 public:
  ItemWriter(std::string& out, char open) : out_(out) { out_ += open; }
  // The comma goes in front of an item, not behind it, so skipping an entry leaves no stray
  // separator. Call it once the entry is certain to be written.
  void item() {
    if (!first_) out_ += ',';
    first_ = false;
  }
  void member(std::string_view key) {
    item();
    appendQuoted(out_, key);
    out_ += ':';
  }
  void close(char close) { out_ += close; }

 private:
  std::string& out_;
  bool first_ = true;
};

// Declared ahead because objects and arrays contain values, and values may again be objects or
// arrays.
void appendValue(std::string& out, const Value& value);

void appendObject(std::string& out, const engine::ValueMap& map) {
  ItemWriter items(out, '{');
  for (const auto& [key, value] : map) {
    // Tested before member() writes the key, since a key without a value would break the JSON. The
    // entry is left out, unlike an infinite or NaN number, which keeps its key and is written as
    // null.
    if (value.isNull()) {
      engine::log("JSONUtils: unknown format type.");
      continue;
    }
    items.member(key);
    appendValue(out, value);
  }
  items.close('}');
}

void appendArray(std::string& out, const engine::ValueVector& list) {
  ItemWriter items(out, '[');
  for (const auto& value : list) {
    if (value.isNull()) {
      engine::log("JSONUtils: unknown format type.");
      continue;
    }
    items.item();
    appendValue(out, value);
  }
  items.close(']');
}

// Floats with 7 significant digits and doubles with 16, as the value's own
// text conversion writes them.
void appendValue(std::string& out, const Value& value) {
  switch (value.getType()) {
    case Value::Type::String:
      appendQuoted(out, value.asString());
      return;
    case Value::Type::Vector:
      appendArray(out, value.asValueVector());
      return;
    case Value::Type::Map:
      appendObject(out, value.asValueMap());
      return;
    case Value::Type::Float:
    case Value::Type::Double:
      out += std::isfinite(value.asDouble()) ? value.asString() : "null";
      return;
    case Value::Type::Integer:
    case Value::Type::Boolean:
      out += value.asString();
      return;
    // Appends nothing, which would leave invalid text after a key or comma; appendObject and
    // appendArray therefore filter these values before calling.
    case Value::Type::None:
      return;
  }
}

bool appendBoxed(std::string& out, const engine::Ref* object);

// The older containers' kinds are only known by trying them, so each element
// is written aside first and kept when it had a text.
void appendParamsObject(std::string& out, const engine::Dictionary& dictionary) {
  ItemWriter items(out, '{');
  // A scratch buffer reused between entries. A nested container has its own in its own call, so
  // its finished text is copied once at each level on the way out.
  std::string text;
  for (const auto& [key, object] : dictionary) {
    text.clear();
    if (!appendBoxed(text, object.get())) {
      engine::log("don't know format");
      continue;
    }
    items.member(key);
    out += text;
  }
  items.close('}');
}

void appendParamsArray(std::string& out, const engine::Array& array) {
  ItemWriter items(out, '[');
  std::string text;
  for (const auto& object : array) {
    text.clear();
    if (!appendBoxed(text, object.get())) {
      engine::log("dont know type");
      continue;
    }
    items.item();
    out += text;
  }
  items.close(']');
}

// False, with nothing appended, for a kind the older containers have no text for.
bool appendBoxed(std::string& out, const engine::Ref* object) {
  // A dynamic_cast of a null pointer gives null, so a null element fails every test below and is
  // reported as having no text.
  if (auto* number = dynamic_cast<const engine::BoxedFloat*>(object)) {
    // Six decimals whatever the size, so 0.5 becomes 0.500000. The value family writes numbers
    // through asString instead, so the same number may read differently in the two outputs.
    appendFixed(out, number->getValue());
  } else if (auto* wide = dynamic_cast<const engine::BoxedDouble*>(object)) {
    appendFixed(out, wide->getValue());
  } else if (auto* integer = dynamic_cast<const engine::BoxedInteger*>(object)) {
    out += std::to_string(integer->getValue());
  } else if (auto* text = dynamic_cast<const engine::BoxedString*>(object)) {
    appendQuoted(out, text->getValue());
  } else if (auto* flag = dynamic_cast<const engine::BoxedBool*>(object)) {
    out += flag->getValue() ? "true" : "false";
  } else if (auto* dictionary = dynamic_cast<const engine::Dictionary*>(object)) {
    appendParamsObject(out, *dictionary);
  } else if (auto* array = dynamic_cast<const engine::Array*>(object)) {
    appendParamsArray(out, *array);
  } else {
    return false;
  }
  return true;
}

// All or nothing: one element of the wrong kind empties the whole result, so [1, 2, "x"] gives no
// integers. JSONLoad's array loaders would skip just that element. The caller cannot tell a
// refused array from an empty one or from a value that is no array.
template <typename Element, typename Accepts, typename Convert>
std::vector<Element> elementsIfAll(const rapidjson::Value& value, Accepts accepts,
                                   Convert convert) {
  if (!value.IsArray()) return {};
  std::vector<Element> result;
  result.reserve(value.Size());
  for (const auto& element : value.GetArray()) {
    if (!accepts(element)) return {};
    result.push_back(convert(element));
  }
  return result;
}

}  // namespace

JSONUtils* JSONUtils::getInstance() {
  if (!sharedInstance) sharedInstance = new JSONUtils();
  return sharedInstance;
}

// Clearing the pointer lets getInstance create a new object later and makes a repeated call
// harmless, as deleting null does nothing.
void JSONUtils::destroyInstance() {
  delete sharedInstance;
  sharedInstance = nullptr;
}

bool JSONUtils::parseJSONFromString(rapidjson::Document& document, const std::string& text) {
  // Must come before the parse, which recurses once per level and could exhaust the stack on
  // deeply nested text. Exactly kMaxNesting levels still pass, and a refused text leaves the
  // document untouched.
  if (nestingDepth(text) > kMaxNesting) {
    engine::log("JSONUtils: refused a text nested deeper than %d levels.", kMaxNesting);
    return false;
  }
  document.Parse(text.c_str(), text.size());
  return !document.HasParseError();
}

std::string JSONUtils::stringFromJSON(const rapidjson::Value& value) {
  // A null at the top gives an empty text, while nulls inside an object or array are written as
  // null.
  if (value.IsNull()) return "";
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  if (!value.Accept(writer)) {
    engine::log("JSONUtils: the value has no JSON text (infinity or NaN).");
    return "";
  }
  return {buffer.GetString(), buffer.GetSize()};
}

std::vector<int> JSONUtils::vectorIntFromJSON(const rapidjson::Value& value) {
  return elementsIfAll<int>(
      value, [](const auto& e) { return e.IsInt(); }, [](const auto& e) { return e.GetInt(); });
}

// Takes only numbers parsed as doubles: [1.5, 2.0] gives two elements, but [1.5, 2] gives none,
// because the 2 is held as an integer.
std::vector<double> JSONUtils::vectorDoubleFromJSON(const rapidjson::Value& value) {
  return elementsIfAll<double>(
      value, [](const auto& e) { return e.IsDouble(); },
      [](const auto& e) { return e.GetDouble(); });
}

std::vector<bool> JSONUtils::vectorBoolFromJSON(const rapidjson::Value& value) {
  return elementsIfAll<bool>(
      value, [](const auto& e) { return e.IsBool(); }, [](const auto& e) { return e.GetBool(); });
}

std::string JSONUtils::JSONStringFromDictionary(const engine::ValueMap& map) {
  std::string out;
  appendObject(out, map);
  return out;
}

std::string JSONUtils::JSONStringFromArray(const engine::ValueVector& list) {
  std::string out;
  appendArray(out, list);
  return out;
}

// Only a map or a list may stand at the top. Scalars are refused here with a log line although
// appendValue writes them inside a container; an empty value gives "" without one.
std::string JSONUtils::JSONStringFromValue(const engine::Value& value) {
  switch (value.getType()) {
    case Value::Type::None:
      return "";
    case Value::Type::Map:
      return JSONStringFromDictionary(value.asValueMap());
    case Value::Type::Vector:
      return JSONStringFromArray(value.asValueVector());
    default:
      engine::log("JSONUtils: invalid json object.");
      return "";
  }
}

std::string JSONUtils::JSONStringFromParamsDictionary(const engine::Dictionary* dictionary) {
  // Null gives "", which stays distinct from an existing but empty dictionary, written as {}.
  if (!dictionary) return "";
  std::string out;
  appendParamsObject(out, *dictionary);
  return out;
}

std::string JSONUtils::JSONStringFromParamsArray(const engine::Array* array) {
  if (!array) return "";
  std::string out;
  appendParamsArray(out, *array);
  return out;
}

// Text that fails to parse, or whose top level is a scalar such as 5, gives an empty value. The
// document is local, which works because JSONLoad copies strings out of it. Nulls are lost on the
// way, so {"a":null} comes back as an empty map.
engine::Value JSONUtils::valueFromString(const std::string& text) {
  rapidjson::Document document;
  if (!parseJSONFromString(document, text)) {
    engine::log("=======Cannot parse json string: %s", text.c_str());
    return {};
  }
  if (document.IsObject()) return JSONLoad::toDictionary(document);
  if (document.IsArray()) return JSONLoad::toArray(document);
  engine::log("=======Unknown json type: %d", static_cast<int>(document.GetType()));
  return {};
}
