#pragma once
// Intrusive reference counting. An object starts with one reference owned by its
// creator; `RefPtr` retains and releases automatically.

#include <cstdint>
#include <utility>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() { ++referenceCount_; }
  // Deletes the object when the last reference goes.
  void release() {
    if (--referenceCount_ == 0) delete this;
  }
  std::uint32_t getReferenceCount() const { return referenceCount_; }

 protected:
  Ref() = default;
  virtual ~Ref() = default;

 private:
  std::uint32_t referenceCount_ = 1;
};

template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  // Shares `object`: takes a reference of its own.
  explicit RefPtr(T* object) : object_(object) {
    if (object_) object_->retain();
  }
  // Takes over the creator's reference without retaining.
  static RefPtr adopt(T* object) {
    RefPtr result;
    result.object_ = object;
    return result;
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <typename U>
  RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  void reset() {
    if (object_) std::exchange(object_, nullptr)->release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  bool operator==(const RefPtr& other) const { return object_ == other.object_; }
  bool operator==(std::nullptr_t) const { return object_ == nullptr; }

 private:
  T* object_ = nullptr;
};

// Creates a reference-counted object owned by the returned pointer.
template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args) {
  return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

}  // namespace engine
