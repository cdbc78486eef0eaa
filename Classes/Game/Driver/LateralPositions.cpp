/*
 * Numbers the x values a player can reach and turns steering into bit operations on those numbers.
 * The constructor searches outwards from 0 with the game's own step, sorts what it found, and
 * builds tables of where each direction leads and comes from. groupMoves then condenses the left
 * and right tables into masks and single moves, which ReachSet::advance uses to move a whole set
 * by one step. touched gives the index range a car covers, in the half-open form that
 * ReachSet::erase takes.
 */
#include "Game/Driver/LateralPositions.h"

#include <algorithm>
#include <map>
#include <set>

#include "Game/Logic/CollisionLogic.h"
#include "Game/Logic/PlayerLogic.h"

namespace {

// The header's next() has this 3 written out, so the two must change together.
constexpr int kDirectionCount = 3;
// A move distance shared by fewer positions than this is listed one by one.
constexpr std::size_t kShiftWorthIt = 16;

// One driving step of a player at `x` steering in `direction`, by the game's own rule.
float stepX(float x, int direction, float dt, float maxX) {
  // A fresh player each time, so nothing carries over from an earlier call and equal arguments
  // give the same float, which the exact lookup in find relies on.
  PlayerData player(1);
  PlayerLogic::initPlayer(player);
  player.position.x = x;
  PlayerLogic::updatePlayerDirection(player, direction);
  PlayerLogic::updatePlayerWithoutCollision(player, dt, maxX);
  return player.position.x;
}

}  // namespace

LateralPositions::LateralPositions(float dt, float maxX, std::size_t limit) {
  std::set<float> seen = {0.0f};
  std::vector<float> frontier = {0.0f};
  // Ends when a round finds nothing new, so the set is closed under all three directions, or once
  // it outgrows the limit. The limit is tested between rounds, so `seen` may overshoot it.
  while (!frontier.empty() && seen.size() <= limit) {
    std::vector<float> found;
    for (const float x : frontier)
      for (int direction = 0; direction < kDirectionCount; ++direction) {
        const float to = stepX(x, direction, dt, maxX);
        if (seen.insert(to).second) found.push_back(to);
      }
    frontier = std::move(found);
  }
  // Leaves all tables empty: callers must check size() before using next, at or previous.
  if (seen.size() > limit) return;
  xs_.assign(seen.begin(), seen.end());

  next_.resize(xs_.size() * kDirectionCount);
  std::vector<std::vector<std::uint32_t>> previous(xs_.size() * kDirectionCount);
  for (std::size_t i = 0; i < xs_.size(); ++i)
    for (int direction = 0; direction < kDirectionCount; ++direction) {
      // Dereferenced unchecked because the finished search holds the result of each step from each
      // position, computed with the same dt and maxX.
      const std::size_t to = *find(stepX(xs_[i], direction, dt, maxX));
      next_[i * kDirectionCount + direction] = static_cast<std::uint32_t>(to);
      previous[to * kDirectionCount + direction].push_back(static_cast<std::uint32_t>(i));
    }
  // The lists are laid end to end with their start offsets: lengths 2, 0, 1 give starts 0, 2, 2
  // and, from the line after the loop, 3. That last entry lets previous() read key + 1 for the
  // final key.
  for (const auto& list : previous) {
    previousStart_.push_back(static_cast<std::uint32_t>(previousList_.size()));
    previousList_.insert(previousList_.end(), list.begin(), list.end());
  }
  previousStart_.push_back(static_cast<std::uint32_t>(previousList_.size()));
  PlayerLogic::initPlayer(probe_);
  groupMoves();
}

void LateralPositions::groupMoves() {
  // Rounded up as in ReachSet::resize, since advance pairs mask words with set words: 130
  // positions take 3.
  const std::size_t words = (xs_.size() + 63) / 64;
  for (const int direction : {PlayerLogic::kLeft, PlayerLogic::kRight}) {
    std::map<long long, std::vector<std::uint32_t>> byDistance;
    for (std::size_t i = 0; i < xs_.size(); ++i) {
      // Signed, because a move to the left lowers the index and an unsigned difference would wrap.
      const auto distance = static_cast<long long>(next(i, direction)) - static_cast<long long>(i);
      byDistance[distance].push_back(static_cast<std::uint32_t>(i));
    }
    for (const auto& [distance, from] : byDistance) {
      if (from.size() < kShiftWorthIt) {
        for (const std::uint32_t i : from) singleMoves_.emplace_back(i, next(i, direction));
        continue;
      }
      Shift shift{static_cast<int>(distance), std::vector<std::uint64_t>(words, 0)};
      for (const std::uint32_t i : from) shift.mask[i / 64] |= std::uint64_t{1} << (i % 64);
      shifts_.push_back(std::move(shift));
    }
  }
}

std::optional<std::size_t> LateralPositions::find(float x) const {
  const auto found = std::lower_bound(xs_.begin(), xs_.end(), x);
  // Exact comparison: an x that the game's step did not produce is not found, however close it is.
  if (found == xs_.end() || *found != x) return std::nullopt;
  return static_cast<std::size_t>(found - xs_.begin());
}

std::size_t LateralPositions::nearest(float x) const {
  const auto above = std::lower_bound(xs_.begin(), xs_.end(), x);
  if (above == xs_.begin()) return 0;
  if (above == xs_.end()) return xs_.size() - 1;
  const auto below = above - 1;
  // A tie goes to the lower position: between 0 and 4, x = 2 gives 0.
  return static_cast<std::size_t>((x - *below <= *above - x ? below : above) - xs_.begin());
}

std::pair<const std::uint32_t*, const std::uint32_t*> LateralPositions::previous(
    std::size_t index, int direction) const {
  const std::size_t key = index * kDirectionCount + static_cast<std::size_t>(direction);
  return {previousList_.data() + previousStart_[key],
          previousList_.data() + previousStart_[key + 1]};
}

bool LateralPositions::touchesAt(std::size_t index, engine::Vec2 carPosition,
                                 engine::Size carSize) const {
  // Only x changes here; the rest of probe_ is what touched() copied in, so that must come first.
  // The shared probe also means that two threads must not query one object at once.
  probe_.position.x = xs_[index];
  engine::Vec2 sample;
  return CollisionLogic::touches(carPosition, probe_, carSize.width, carSize.height, sample);
}

// The contact test compares the distance from the car's centre with a fixed
// length, and every float operation on the way is monotone in |x - car x|: the
// touched positions are one run around the car's x, found by two bisections.
LateralPositions::Range LateralPositions::touched(engine::Vec2 carPosition, engine::Size carSize,
                                                  const PlayerData& player) const {
  probe_ = player;
  // Level with the car's centre is where it reaches farthest: most cars miss even there.
  probe_.position.x = carPosition.x;
  engine::Vec2 sample;
  if (!CollisionLogic::touches(carPosition, probe_, carSize.width, carSize.height, sample))
    return {};
  // Bounds the search and so must not be less than the real contact distance, or touched positions
  // would be cut off. A 40 x 80 car and a player 30 wide give 30 + 15 + 1 = 46 on either side.
  const float reach = (carSize.width + carSize.height) * 0.25f + player.size.width * 0.5f + 1;
  const auto begin = xs_.begin();
  const std::size_t low =
      static_cast<std::size_t>(std::lower_bound(begin, xs_.end(), carPosition.x - reach) - begin);
  const std::size_t high =
      static_cast<std::size_t>(std::upper_bound(begin, xs_.end(), carPosition.x + reach) - begin);
  const std::size_t centre =
      static_cast<std::size_t>(std::lower_bound(begin, xs_.end(), carPosition.x) - begin);
  // The nearest positions on either side touch first; most cars touch none.
  const bool nearRight = centre < xs_.size() && touchesAt(centre, carPosition, carSize);
  const bool nearLeft = centre > 0 && touchesAt(centre - 1, carPosition, carSize);
  // The car fits between two neighbouring positions.
  if (!nearLeft && !nearRight) return {centre, centre};
  // First touched position left of the car: touching grows towards the centre.
  std::size_t lo = low;
  std::size_t hi = centre;
  // Positions from `hi` up to the centre touch and those before `lo` do not; if none on the left
  // touches, both end at `centre`.
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (touchesAt(mid, carPosition, carSize))
      hi = mid;
    else
      lo = mid + 1;
  }
  const std::size_t first = lo;
  // First untouched position right of the car.
  lo = centre;
  hi = high;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (touchesAt(mid, carPosition, carSize))
      lo = mid + 1;
    else
      hi = mid;
  }
  return {first, lo};
}

bool ReachSet::empty() const {
  return std::all_of(words_.begin(), words_.end(), [](std::uint64_t w) { return w == 0; });
}

std::size_t ReachSet::count() const {
  std::size_t total = 0;
  for (const std::uint64_t w : words_) total += static_cast<std::size_t>(__builtin_popcountll(w));
  return total;
}

void ReachSet::erase(std::size_t first, std::size_t last) {
  for (std::size_t i = first; i < last; ++i) words_[i / 64] &= ~(std::uint64_t{1} << (i % 64));
}

// Overwrites this set at once while still reading `from`, so with one object for both, positions
// just reached would move again.
void ReachSet::advance(const ReachSet& from, const LateralPositions& positions) {
  words_ = from.words_;  // going straight keeps every position
  const auto count = static_cast<long long>(words_.size());
  for (const LateralPositions::Shift& shift : positions.shifts()) {
    // Rounds down, not towards zero, so that the bit shift stays within 0 to 63: distance 70 gives
    // 1 word and 6 bits, distance -5 gives -1 word and 59 bits.
    const long long wordShift =
        shift.distance >= 0 ? shift.distance / 64 : -((-shift.distance + 63) / 64);
    const int bitShift = static_cast<int>(shift.distance - wordShift * 64);  // 0 to 63
    for (long long w = 0; w < count; ++w) {
      const std::uint64_t bits =
          from.words_[static_cast<std::size_t>(w)] & shift.mask[static_cast<std::size_t>(w)];
      if (bits == 0) continue;
      const long long to = w + wordShift;
      // Shifted bits can straddle two words. Position 6 moved by -5 has `to` = -1, which is
      // skipped, and its bit arrives through the next word as 59 + 6 - 64 = 1.
      if (to >= 0 && to < count) words_[static_cast<std::size_t>(to)] |= bits << bitShift;
      // A zero bit shift spills nothing, and shifting a 64-bit word by 64 would be undefined.
      if (bitShift != 0 && to + 1 >= 0 && to + 1 < count)
        words_[static_cast<std::size_t>(to + 1)] |= bits >> (64 - bitShift);
    }
  }
  for (const auto& [index, to] : positions.singleMoves())
    if (from.contains(index)) insert(to);
}
