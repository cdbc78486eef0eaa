/*
 * Animates a node's position, rotation, scale or opacity by interpolating between two values.
 * Starting an action reads the node's current state, and each update computes the new value from
 * that start and t, not from the previous frame's step, so frame length does not change the path.
 * MoveBy alone also compares the node with what it last wrote. Since the start is read anew each
 * time, a repeated relative action builds on its last result, while a repeated absolute one begins
 * where it already ended.
 */
#include "engine/actions/IntervalActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

Vec3 lerp(Vec3 a, Vec3 b, float t) {
  // The prefix is needed: inside this namespace the Vec3 overload hides the float one.
  return {engine::lerp(a.x, b.x, t), engine::lerp(a.y, b.y, t), engine::lerp(a.z, b.z, t)};
}

// With z zeroed on every read, a change of z by others never looks like a shift to a 2D move.
Vec3 flat(Vec3 v) {
  return {v.x, v.y, 0};
}

// What a move reads of its node: 2D moves see no z.
Vec3 movedPosition(const Node& node, bool threeD) {
  return threeD ? node.getPosition3D() : flat(node.getPosition3D());
}

void place(Node& node, Vec3 p, bool threeD) {
  if (threeD) {
    node.setPosition3D(p);
  } else {
    node.setPosition(Vec2{p.x, p.y});
  }
}

}  // namespace

RefPtr<DelayTime> DelayTime::create(float duration) {
  return RefPtr<DelayTime>::adopt(new DelayTime(duration));
}

// --- moves ------------------------------------------------------------------

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 offset) {
  return RefPtr<MoveBy>::adopt(new MoveBy(duration, {offset.x, offset.y, 0}, false));
}

RefPtr<MoveBy> MoveBy::create(float duration, Vec3 offset) {
  return RefPtr<MoveBy>::adopt(new MoveBy(duration, offset, true));
}

MoveBy::MoveBy(float duration, Vec3 offset, bool threeD)
    : FiniteAction(duration), offset_(offset), threeD_(threeD) {}

void MoveBy::startWithTarget(Node* target) {
  FiniteAction::startWithTarget(target);
  start_ = movedPosition(*target, threeD_);
  last_ = start_;
}

// Say the offset is 10 from 0 and the node stands at 5 when something pushes it to 8. The
// difference of 3 goes into start_, which becomes 3, and the move ends at 13.
void MoveBy::update(float t) {
  const Vec3 now = movedPosition(*target_, threeD_);
  // Skipped when nothing else moved the node, so no rounding error creeps into start_.
  if (!(now == last_)) start_ = start_ + (now - last_);
  // last_ must hold what is written, as the next update measures outside shifts against it.
  last_ = lerp(start_, start_ + offset_, t);
  place(*target_, last_, threeD_);
}

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 end) {
  return RefPtr<MoveTo>::adopt(new MoveTo(duration, {end.x, end.y, 0}, false));
}

RefPtr<MoveTo> MoveTo::create(float duration, Vec3 end) {
  return RefPtr<MoveTo>::adopt(new MoveTo(duration, end, true));
}

MoveTo::MoveTo(float duration, Vec3 end, bool threeD)
    : FiniteAction(duration), end_(end), threeD_(threeD) {}

void MoveTo::startWithTarget(Node* target) {
  FiniteAction::startWithTarget(target);
  start_ = movedPosition(*target, threeD_);
}

void MoveTo::update(float t) {
  // Written from the fixed start and end, so a shift made by something else is overwritten at the
  // next update.
  place(*target_, lerp(start_, end_, t), threeD_);
}

// --- rotations --------------------------------------------------------------

RefPtr<RotateBy> RotateBy::create(float duration, Vec3 degrees) {
  return RefPtr<RotateBy>::adopt(new RotateBy(duration, degrees));
}

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
  return create(duration, Vec3{0, 0, degrees});
}

void RotateBy::startWithTarget(Node* target) {
  FiniteAction::startWithTarget(target);
  start_ = target->getRotation3D();
  // The sum is not wrapped: from 90, a delta of 720 runs to 810 and passes 450 halfway.
  end_ = start_ + delta_;
}

void RotateBy::update(float t) {
  target_->setRotation3D(lerp(start_, end_, t));
}

RefPtr<RotateTo> RotateTo::create(float duration, Vec3 degrees) {
  return RefPtr<RotateTo>::adopt(new RotateTo(duration, degrees, false));
}

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
  return RefPtr<RotateTo>::adopt(new RotateTo(duration, {0, 0, degrees}, true));
}

void RotateTo::startWithTarget(Node* target) {
  FiniteAction::startWithTarget(target);
  start_ = target->getRotation3D();
  // Taking x and y from the node keeps those angles at their starting values throughout. They are
  // refreshed at each start, while end_.z keeps the requested angle.
  if (zOnly_) end_ = {start_.x, start_.y, end_.z};
}

void RotateTo::update(float t) {
  target_->setRotation3D(lerp(start_, end_, t));
}

// --- scales -----------------------------------------------------------------

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) {
  return create(duration, Vec3{factor, factor, factor});
}

RefPtr<ScaleBy> ScaleBy::create(float duration, Vec3 factors) {
  return RefPtr<ScaleBy>::adopt(new ScaleBy(duration, factors));
}

void ScaleBy::startWithTarget(Node* target) {
  FiniteAction::startWithTarget(target);
  start_ = target->getScale3D();
  // Factors multiply the current scale per axis: from 2, a factor of 3 ends at 6, passing 4
  // halfway, and a second run ends at 18.
  end_ = {start_.x * factors_.x, start_.y * factors_.y, start_.z * factors_.z};
}

void ScaleBy::update(float t) {
  target_->setScale3D(lerp(start_, end_, t));
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
  return create(duration, Vec3{scale, scale, scale});
}

RefPtr<ScaleTo> ScaleTo::create(float duration, Vec3 scale) {
  return RefPtr<ScaleTo>::adopt(new ScaleTo(duration, scale));
}

void ScaleTo::startWithTarget(Node* target) {
  FiniteAction::startWithTarget(target);
  start_ = target->getScale3D();
}

void ScaleTo::update(float t) {
  target_->setScale3D(lerp(start_, end_, t));
}

// --- fades ------------------------------------------------------------------

RefPtr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
  return RefPtr<FadeTo>::adopt(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
  FiniteAction::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  // Interpolated in float and rounded only on writing, so slow fades lose no fractions between
  // frames. From 0 to 255, t = 0.5 gives 127.5, which lround takes to 128; t must stay within 0
  // and 1 for the result to fit a byte.
  const float value = lerp(static_cast<float>(start_), static_cast<float>(end_), t);
  target_->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

RefPtr<FadeIn> FadeIn::create(float duration) {
  // The fade starts from the node's current opacity, so a node already at 255 shows no change.
  return RefPtr<FadeIn>::adopt(new FadeIn(duration, 255));
}

RefPtr<FadeOut> FadeOut::create(float duration) {
  return RefPtr<FadeOut>::adopt(new FadeOut(duration, 0));
}

}  // namespace engine
