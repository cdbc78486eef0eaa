#pragma once
// An allocator for node containers (std::map, std::set, std::list) that keeps
// the nodes they free: each node size has a free list per thread, a node
// erased goes on it and the next insert takes it back. A container that stays
// about the same size, as the run's traffic tables do while cars come and go,
// then allocates nothing once it has been that large; warmNodePool makes the
// nodes ahead, so even the first inserts of a run find them. Containers with
// this allocator behave as with the standard one (every instance is equal,
// so they copy, move and swap alike); a node freed on another thread than the
// one that made it simply joins that thread's list.

#include <cstddef>
#include <new>

namespace engine {

namespace detail {

// The free nodes of one size and alignment on one thread, linked through their
// own first bytes.
template <std::size_t Size, std::size_t Align>
class FreeNodes {
 public:
  static FreeNodes& mine() {
    thread_local FreeNodes nodes;
    return nodes;
  }
  ~FreeNodes() {
    while (head_) ::operator delete(pop());
    // Containers destroyed after this thread's lists (statics at exit) free
    // their nodes directly.
    gone() = true;
  }

  static void* take() {
    if (gone() || !mine().head_) return ::operator new(Size);
    return mine().pop();
  }
  static void give(void* node) noexcept {
    if (gone()) {
      ::operator delete(node);
      return;
    }
    mine().push(node);
  }

 private:
  struct Link {
    Link* next;
  };
  static_assert(Size >= sizeof(Link));
  // Plain operator new, which allocation counters see, serves this alignment.
  static_assert(Align <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

  static bool& gone() {
    thread_local bool isGone = false;
    return isGone;
  }
  void* pop() {
    Link* node = head_;
    head_ = node->next;
    return node;
  }
  void push(void* node) noexcept { head_ = ::new (node) Link{head_}; }

  Link* head_ = nullptr;
};

}  // namespace detail

template <typename T>
class NodePoolAllocator {
 public:
  using value_type = T;

  NodePoolAllocator() noexcept = default;
  template <typename U>
  NodePoolAllocator(const NodePoolAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    // Node containers ask for one node at a time; anything else is not pooled.
    if (count != 1) return static_cast<T*>(::operator new(count * sizeof(T)));
    return static_cast<T*>(Nodes::take());
  }
  void deallocate(T* pointer, std::size_t count) noexcept {
    if (count != 1) {
      ::operator delete(pointer);
      return;
    }
    Nodes::give(pointer);
  }

  template <typename U>
  bool operator==(const NodePoolAllocator<U>&) const noexcept {
    return true;
  }

 private:
  using Nodes = detail::FreeNodes<sizeof(T), alignof(T)>;
};

// Puts `count` nodes of `Map`'s kind on this thread's free list (a map keyed
// by an integer, its values made by their default constructor).
template <typename Map>
void warmNodePool(int count) {
  Map warm;
  for (int key = 0; key < count; ++key) warm.try_emplace(static_cast<typename Map::key_type>(key));
}

}  // namespace engine
