/*
 * Builds JSON text by appending to the caller's string, with needsComma_ as the only memory of
 * where it stands. A value or an opening bracket first calls separate, which writes a comma if a
 * sibling came before; a closing bracket marks the finished object or array as such a sibling.
 * Nesting is not checked, so the caller must balance the begin and end calls.
 */
#include "JsonWriter.h"

#include <cmath>
#include <cstdio>

void JsonWriter::separate() {
  if (needsComma_) out_ += ',';
  needsComma_ = true;
}

JsonWriter& JsonWriter::beginObject() {
  separate();
  out_ += '{';
  needsComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  out_ += '}';
  needsComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  separate();
  out_ += '[';
  needsComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  out_ += ']';
  needsComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  // The name goes out as a quoted, escaped string; clearing the flag then lets its value follow
  // the colon without a comma, so members a = 1 and b = 2 give "a":1,"b":2.
  value(name);
  out_ += ':';
  needsComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::value(float number) {
  separate();
  if (!std::isfinite(number)) {
    out_ += "null";  // JSON has no infinities; the rules never make them
    return *this;
  }
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%.9g", static_cast<double>(number));
  out_.append(text, static_cast<std::size_t>(length));
  return *this;
}

JsonWriter& JsonWriter::value(int number) {
  return value(static_cast<long long>(number));
}

JsonWriter& JsonWriter::value(long long number) {
  separate();
  out_ += std::to_string(number);
  return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
  separate();
  out_ += flag ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
  separate();
  out_ += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out_ += '\\';
      out_ += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out_ += escaped;
    } else {
      out_ += c;
    }
  }
  out_ += '"';
  return *this;
}
