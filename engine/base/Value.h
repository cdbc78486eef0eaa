#pragma once
// A variant value: none, int, float, double, bool, string, list or string-keyed map.

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
 public:
  enum class Type { None, Integer, Float, Double, Boolean, String, Vector, Map };

  Value() = default;
  Value(int v) : data_(v) {}
  Value(float v) : data_(v) {}
  Value(double v) : data_(v) {}
  Value(bool v) : data_(v) {}
  Value(const char* v) : data_(std::string(v)) {}
  Value(std::string v) : data_(std::move(v)) {}
  Value(ValueVector v) : data_(std::move(v)) {}
  Value(ValueMap v) : data_(std::move(v)) {}

  Type getType() const { return static_cast<Type>(data_.index()); }
  bool isNull() const { return getType() == Type::None; }

  // Conversions between kinds follow the usual rules: numbers convert to each
  // other, strings parse as numbers ("12" is 12, unparsable text is 0), booleans
  // are 1/0 and "true"/"false". A list or map converts to 0, false or "".
  int asInt() const;
  float asFloat() const;
  double asDouble() const;
  bool asBool() const;
  std::string asString() const;

  // The held list or map; an empty one for any other kind.
  const ValueVector& asValueVector() const;
  const ValueMap& asValueMap() const;

  bool operator==(const Value& other) const { return data_ == other.data_; }

 private:
  std::variant<std::monostate, int, float, double, bool, std::string, ValueVector, ValueMap> data_;
};

}  // namespace engine
