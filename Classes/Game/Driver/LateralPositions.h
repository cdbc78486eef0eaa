#pragma once
// Every x the player can stand on: the driving step moves it by a fixed float
// amount and clamps it at the lateral limit, so from the road centre (where a
// run and every continue start) it only ever reaches a finite set of floats, a
// few hundred across the road. The set is found by running the game's own step,
// so rounding is the game's; a driver can then track "where could the player
// be" as a bit per position and be exact about it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "Game/Model/PlayerData.h"
#include "engine/math/Geometry.h"

class LateralPositions {
 public:
  // Positions reachable from x = 0 with steps of `dt` and the lateral limit `maxX`;
  // empty when there would be more than `limit` of them.
  LateralPositions(float dt, float maxX, std::size_t limit = 1u << 16);

  std::size_t size() const { return xs_.size(); }
  float at(std::size_t index) const { return xs_[index]; }
  std::optional<std::size_t> find(float x) const;
  // The position closest to `x` (the set is never empty once built).
  std::size_t nearest(float x) const;
  // Where one driving step in `direction` takes position `index`.
  std::size_t next(std::size_t index, int direction) const { return next_[index * 3 + direction]; }
  // The positions one step in `direction` brings to `index`.
  std::pair<const std::uint32_t*, const std::uint32_t*> previous(std::size_t index,
                                                                 int direction) const;

  // The positions [first, last) at which `player` (its x aside) touches a car at
  // `carPosition` of size `carSize`, by the game's contact test; first == last
  // when none.
  struct Range {
    std::size_t first = 0;
    std::size_t last = 0;
  };
  Range touched(engine::Vec2 carPosition, engine::Size carSize, const PlayerData& player) const;

  // The steering moves, for a whole set at once: most positions of a direction
  // move by one of a few index distances (a shift of the bits under a mask); the
  // others are listed one by one.
  struct Shift {
    int distance = 0;
    std::vector<std::uint64_t> mask;
  };
  const std::vector<Shift>& shifts() const { return shifts_; }
  const std::vector<std::pair<std::uint32_t, std::uint32_t>>& singleMoves() const {
    return singleMoves_;
  }

 private:
  void groupMoves();
  bool touchesAt(std::size_t index, engine::Vec2 carPosition, engine::Size carSize) const;

  std::vector<float> xs_;
  std::vector<std::uint32_t> next_;  // three per position
  // Predecessors by (direction, position), as offsets into previousList_.
  std::vector<std::uint32_t> previousStart_;
  std::vector<std::uint32_t> previousList_;
  std::vector<Shift> shifts_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> singleMoves_;
  mutable PlayerData probe_{1};
};

// A set of positions of one LateralPositions, a bit each.
class ReachSet {
 public:
  void resize(std::size_t positions) { words_.assign((positions + 63) / 64, 0); }
  void clear() { std::fill(words_.begin(), words_.end(), 0); }
  std::size_t wordCount() const { return words_.size(); }
  void insert(std::size_t index) { words_[index / 64] |= std::uint64_t{1} << (index % 64); }
  bool contains(std::size_t index) const { return (words_[index / 64] >> (index % 64)) & 1u; }
  bool empty() const;
  std::size_t count() const;
  // Removes the positions [first, last).
  void erase(std::size_t first, std::size_t last);
  // This set becomes every position one step (in any direction) from `from`
  // (which must be another set).
  void advance(const ReachSet& from, const LateralPositions& positions);
  // Calls `visit(index)` for each member in ascending order.
  template <typename Visit>
  void forEach(Visit&& visit) const {
    for (std::size_t w = 0; w < words_.size(); ++w)
      for (std::uint64_t bits = words_[w]; bits != 0; bits &= bits - 1)
        visit(w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits)));
  }

 private:
  std::vector<std::uint64_t> words_;
};
