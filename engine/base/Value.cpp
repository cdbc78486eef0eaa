/*
 * Reads a variant value as whichever type the caller asks for, converting where it can and falling
 * back to zero, false or empty where it cannot. asFloat() and the numeric case of asBool() go
 * through asDouble(), so a change there reaches them too.
 */
#include "engine/base/Value.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

template <typename Number>
Number fromString(const std::string& text) {
  if (text == "true") return Number(1);
  // Takes the leading number and ignores the rest: "12px" gives 12, and text without a number
  // gives 0.
  return static_cast<Number>(std::strtod(text.c_str(), nullptr));
}

}  // namespace

int Value::asInt() const {
  if (auto* v = std::get_if<int>(&data_)) return *v;
  // Drops the fraction towards zero, so -2.7 gives -2; the value must fit an int.
  if (auto* v = std::get_if<float>(&data_)) return static_cast<int>(*v);
  if (auto* v = std::get_if<double>(&data_)) return static_cast<int>(*v);
  if (auto* v = std::get_if<bool>(&data_)) return *v ? 1 : 0;
  if (auto* v = std::get_if<std::string>(&data_))
    return static_cast<int>(std::strtol(v->c_str(), nullptr, 10));
  return 0;
}

double Value::asDouble() const {
  if (auto* v = std::get_if<int>(&data_)) return *v;
  if (auto* v = std::get_if<float>(&data_)) return *v;
  if (auto* v = std::get_if<double>(&data_)) return *v;
  if (auto* v = std::get_if<bool>(&data_)) return *v ? 1.0 : 0.0;
  if (auto* v = std::get_if<std::string>(&data_)) return fromString<double>(*v);
  return 0.0;
}

float Value::asFloat() const {
  return static_cast<float>(asDouble());
}

bool Value::asBool() const {
  if (auto* v = std::get_if<bool>(&data_)) return *v;
  // Text is compared, not parsed: "0" is false but "0.0" is true.
  if (auto* v = std::get_if<std::string>(&data_)) return !v->empty() && *v != "0" && *v != "false";
  if (getType() == Type::Vector || getType() == Type::Map || isNull()) return false;
  return asDouble() != 0.0;
}

std::string Value::asString() const {
  if (auto* v = std::get_if<std::string>(&data_)) return *v;
  if (auto* v = std::get_if<int>(&data_)) return std::to_string(*v);
  if (auto* v = std::get_if<bool>(&data_)) return *v ? "true" : "false";
  char buffer[64];
  if (auto* v = std::get_if<float>(&data_)) {
    // Seven significant digits hide the noise of widening: 0.1f prints as "0.1".
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(*v));
    return buffer;
  }
  if (auto* v = std::get_if<double>(&data_)) {
    std::snprintf(buffer, sizeof buffer, "%.16g", *v);
    return buffer;
  }
  return {};
}

const ValueVector& Value::asValueVector() const {
  // Static because a reference is returned, which must stay valid after the call when the value
  // holds no vector.
  static const ValueVector empty;
  auto* v = std::get_if<ValueVector>(&data_);
  return v ? *v : empty;
}

const ValueMap& Value::asValueMap() const {
  static const ValueMap empty;
  auto* v = std::get_if<ValueMap>(&data_);
  return v ? *v : empty;
}

}  // namespace engine
