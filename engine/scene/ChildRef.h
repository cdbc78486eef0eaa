#pragma once
// A node's named handle on one of its children, so the owner reaches it
// without searching its children by tag. It answers the child only while the
// child is still attached to the owner: one that removed itself (an overlay's
// close), or that anyone else removed, reads as none. The handle keeps the
// child alive until it is given another or the owner goes, so a child that
// removes itself in the middle of its own code is never freed under it.

#include <utility>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

template <typename T>
class ChildRef {
 public:
  // Adds `child` to `owner` (z-order and tag as given) and keeps it; a child
  // kept before is forgotten, not removed.
  void attach(Node& owner, RefPtr<T> child, int zOrder, int tag) {
    owner.addChild(child.get(), zOrder, tag);
    owner_ = &owner;
    child_ = std::move(child);
  }

  // Keeps `child`, already a child of `owner`.
  void keep(Node& owner, T* child) {
    owner_ = &owner;
    child_ = RefPtr<T>(child);
  }

  T* get() const { return child_ && child_->getParent() == owner_ ? child_.get() : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

  // Removes the child (with clean-up) if it is still attached, and forgets it.
  void remove() {
    if (T* child = get()) owner_->removeChild(child, true);
    child_.reset();
  }

 private:
  Node* owner_ = nullptr;
  RefPtr<T> child_;
};

}  // namespace engine
