#pragma once
// The older containers: reference-counted dictionaries and arrays of boxed values.
// Newer code uses engine::Value; these stay for the parts of the toolbox that
// still hand parameters around as shared objects of mixed kinds.

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// One value shared by reference; the kind is told apart with `dynamic_cast`.
template <typename T>
class Boxed final : public Ref {
 public:
  explicit Boxed(T value) : value_(std::move(value)) {}
  static RefPtr<Boxed> create(T value) { return makeRef<Boxed>(std::move(value)); }
  const T& getValue() const { return value_; }

 private:
  T value_;
};

using BoxedInteger = Boxed<int>;
using BoxedFloat = Boxed<float>;
using BoxedDouble = Boxed<double>;
using BoxedBool = Boxed<bool>;
using BoxedString = Boxed<std::string>;

// An ordered list of shared objects; holds a reference to each.
class Array final : public Ref {
 public:
  static RefPtr<Array> create() { return makeRef<Array>(); }

  void addObject(RefPtr<Ref> object) { objects_.push_back(std::move(object)); }
  std::size_t count() const { return objects_.size(); }
  // None past the end.
  Ref* getObjectAtIndex(std::size_t index) const {
    return index < objects_.size() ? objects_[index].get() : nullptr;
  }

  auto begin() const { return objects_.begin(); }
  auto end() const { return objects_.end(); }

 private:
  std::vector<RefPtr<Ref>> objects_;
};

// Shared objects by string key, iterated in key order; holds a reference to each.
class Dictionary final : public Ref {
 public:
  static RefPtr<Dictionary> create() { return makeRef<Dictionary>(); }

  // Replaces what was stored under `key`.
  void setObject(RefPtr<Ref> object, const std::string& key) { objects_[key] = std::move(object); }
  void removeObjectForKey(const std::string& key) { objects_.erase(key); }
  // None when the key is absent.
  Ref* objectForKey(const std::string& key) const {
    const auto found = objects_.find(key);
    return found == objects_.end() ? nullptr : found->second.get();
  }
  std::size_t count() const { return objects_.size(); }

  auto begin() const { return objects_.begin(); }
  auto end() const { return objects_.end(); }

 private:
  std::map<std::string, RefPtr<Ref>> objects_;
};

}  // namespace engine
