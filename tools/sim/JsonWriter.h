#pragma once
// Appends compact JSON to a string. Floats are written with nine significant
// digits, enough to read every single-precision value back exactly.

#include <string>
#include <string_view>

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  // The name of the next member.
  JsonWriter& key(std::string_view name);

  JsonWriter& value(float number);
  JsonWriter& value(int number);
  JsonWriter& value(long long number);
  JsonWriter& value(bool flag);
  JsonWriter& value(std::string_view text);

  template <typename T>
  JsonWriter& member(std::string_view name, T v) {
    return key(name).value(v);
  }

 private:
  void separate();

  std::string& out_;
  bool needsComma_ = false;
};
