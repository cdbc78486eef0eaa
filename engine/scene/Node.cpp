/*
 * Keeps a tree of nodes in drawing order and carries enter, exit, clean-up, layout and look
 * through it. Parents hold the references to their children, and each child points back with a
 * plain pointer that addChild sets and detachChild clears. Setters only mark the local matrix
 * stale; it is rebuilt when next read, either by a walk up the parents or by the top-down
 * updateFrameState, which stores world matrix, colour and opacity per node. Callbacks may change
 * the tree while it is being walked, so those walks run over copies and check each child's parent
 * again. Timers and action stepping are handed to the director's scheduler and action manager.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <deque>

#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// Counts up across all nodes. The first value is 1, so 0 remains the mark of a node that was never
// inserted.
std::uint64_t nextOrderOfArrival() {
  static std::uint64_t counter = 0;
  return ++counter;
}

// Product of two fractions of 255, rounded to nearest: 128 * 127 gives 16383 / 255 = 64, where
// plain truncation would give 63. A factor of 255 returns the other value unchanged, which
// updateFrameState relies on for its shortcuts.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>((a * b + 127) / 255);
}

Color3B multiply(Color3B a, Color3B b) {
  return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)};
}

Scheduler& scheduler() {
  return Director::getInstance().getScheduler();
}
ActionManager& actionManager() {
  return Director::getInstance().getActionManager();
}

}  // namespace

RefPtr<Node> Node::create() {
  return RefPtr<Node>::adopt(new Node());
}

// Children may live on through references held elsewhere, so their parent pointers are cleared
// first. The managers hold plain pointers to this node, and each has to forget it before its
// memory goes.
Node::~Node() {
  // Whatever was not cleaned up must not outlive the node.
  for (RefPtr<Node>& child : children_) child->parent_ = nullptr;
  stopAllActions();
  if (inActionList_) actionManager().removeTarget(this);
  scheduler().unscheduleAll(this);
  Director::getInstance().nodeGone(*this);
}

// --- window ------------------------------------------------------------------

void Node::notifyDesignSizeChanged(Size designSize) {
  // A layout may add or remove children; those it keeps are told from a copy.
  RefPtr<Node> keep(this);
  // The copy also holds references, so a child dropped by a sibling's layout stays valid until the
  // loop reaches it and the parent test skips it.
  const std::vector<RefPtr<Node>> children = children_;
  for (const RefPtr<Node>& child : children)
    if (child->parent_ == this) child->notifyDesignSizeChanged(designSize);
  onDesignSizeChanged(designSize);
}

// --- hierarchy ---------------------------------------------------------------

void Node::addChild(Node* child, int localZOrder, int tag) {
  ENGINE_CHECK_OR_RETURN_VOID(child, "addChild needs a node");
  ENGINE_CHECK_OR_RETURN_VOID(!child->parent_,
                              "addChild needs a node without a parent; remove it first");
  ENGINE_CHECK_OR_RETURN_VOID(child != this, "addChild needs a node other than the parent");
  // Without a tag argument the child keeps the one it already has.
  if (tag != kTagNone) child->tag_ = tag;
  insertChild(child, localZOrder);
  child->parent_ = this;
  // The child is linked both ways by now, so its onEnter can already use its parent and siblings.
  if (running_) {
    child->onEnter();
    if (transitionFinished_) child->onEnterTransitionDidFinish();
  }
}

// Keeps children_ sorted by z-order, which the binary search depends on. With siblings at 0, 0 and
// 5, a new child at 0 lands at index 2, just before the 5.
void Node::insertChild(Node* child, int localZOrder) {
  child->localZOrder_ = localZOrder;
  child->orderOfArrival_ = nextOrderOfArrival();
  // After every sibling of the same z-order: insertion order breaks ties.
  auto it = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                             [](int z, const RefPtr<Node>& n) { return z < n->localZOrder_; });
  children_.insert(it, RefPtr<Node>(child));
}

void Node::setLocalZOrder(int z) {
  // A node without a parent has no list to reorder. The value lasts only until addChild, which
  // overwrites it with its own argument.
  if (!parent_) {
    localZOrder_ = z;
    return;
  }
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const RefPtr<Node>& n) { return n.get() == this; });
  // Erasing the slot may drop the last reference to this node, so one is held until insertChild
  // has stored a new one. The parent stays set and no enter or exit callback runs.
  const RefPtr<Node> self = *it;
  siblings.erase(it);
  parent_->insertChild(this, z);
}

void Node::removeChild(Node* child, bool cleanup) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const RefPtr<Node>& n) { return n.get() == child; });
  if (it != children_.end()) detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

// Order matters here: the exit and clean-up callbacks run while the child still has its parent,
// and the link is cut only afterwards. Without clean-up the actions and timers stay attached,
// paused by onExit, and go on once the node enters again.
void Node::detachChild(std::size_t index, bool cleanup) {
  const RefPtr<Node> child = children_[index];
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // The exit callbacks may have rearranged the children.
  auto it = std::find(children_.begin(), children_.end(), child);
  // A callback already took the child out. Its parent pointer is left alone, since it may by now
  // belong to another node.
  if (it == children_.end()) return;
  child->parent_ = nullptr;
  children_.erase(it);
}

Node* Node::getChildByTag(int tag) const {
  for (const RefPtr<Node>& child : children_) {
    if (child->tag_ == tag) return child.get();
  }
  return nullptr;
}

// --- transform -----------------------------------------------------------------

void Node::setPosition3D(Vec3 p) {
  position_ = p;
  markTransformDirty();
}

void Node::setRotation3D(Vec3 degrees) {
  rotation_ = degrees;
  markTransformDirty();
}

void Node::setScale3D(Vec3 s) {
  scale_ = s;
  markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
  anchorPoint_ = anchor;
  markTransformDirty();
}

void Node::setContentSize(Size size) {
  if (size == contentSize_) return;
  contentSize_ = size;
  // Anchors are fractions of the size, so a new size moves the content. Marking comes before the
  // hook, so a layout that reads the transform gets the new one.
  markTransformDirty();
  onContentSizeChanged();
}

const Mat4& Node::getNodeToParentTransform() const {
  if (transformDirty_) {
    // translate(position) * rotate * scale * translate(-anchor), composed by hand.
    Mat4 m = Mat4::rotation(rotation_);
    const float factors[3] = {scale_.x, scale_.y, scale_.z};
    // Scaling the columns equals multiplying by the scale matrix on the right, so scale applies
    // before rotation.
    for (int column = 0; column < 3; ++column) {
      for (int row = 0; row < 3; ++row) m.at(row, column) *= factors[column];
    }
    const Vec3 anchor{anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height, 0};
    // The anchor has to land on the position, so its rotated and scaled offset is subtracted. For
    // position (100, 50), size 40 x 20, anchor (0.5, 0.5), scale 2 and no rotation, the anchor
    // (20, 10) becomes (40, 20) and the translation (60, 30).
    const Vec3 offset = position_ - m.transformVector(anchor);
    m.at(0, 3) = offset.x;
    m.at(1, 3) = offset.y;
    m.at(2, 3) = offset.z;
    localTransform_ = m;
    transformDirty_ = false;
  }
  return localTransform_;
}

// Built from the local matrices, not from worldTransform_, which is only as fresh as the last
// updateFrameState. Each ancestor multiplies from the left, so the node's own transform applies
// first.
Mat4 Node::getNodeToWorldTransform() const {
  Mat4 result = getNodeToParentTransform();
  for (const Node* n = parent_; n; n = n->parent_) result = n->getNodeToParentTransform() * result;
  return result;
}

Rect Node::getBoundingBox() const {
  return transformRect(getNodeToParentTransform(),
                       Rect(0, 0, contentSize_.width, contentSize_.height));
}

// The point is taken at z = 0 in the world and the resulting z is dropped.
Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
  const Vec3 p =
      getNodeToWorldTransform().inverse().transformPoint({worldPoint.x, worldPoint.y, 0});
  return {p.x, p.y};
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
  const Vec3 p = getNodeToWorldTransform().transformPoint({nodePoint.x, nodePoint.y, 0});
  return {p.x, p.y};
}

// --- look ----------------------------------------------------------------------

Color3B Node::inheritedColor() const {
  if (!parent_) return Color3B{};
  return parent_->cascadeColor_ ? parent_->getDisplayedColor() : parent_->inheritedColor();
}

// Climbs until an ancestor cascades. With a cascading grandparent at 128 and a non-cascading
// parent at 100, a child at 255 shows 128: the parent's 100 is skipped.
std::uint8_t Node::inheritedOpacity() const {
  if (!parent_) return 255;
  return parent_->cascadeOpacity_ ? parent_->getDisplayedOpacity() : parent_->inheritedOpacity();
}

Color3B Node::getDisplayedColor() const {
  return multiply(color_, inheritedColor());
}

std::uint8_t Node::getDisplayedOpacity() const {
  return multiply(opacity_, inheritedOpacity());
}

void Node::setCameraMask(std::uint32_t mask, bool applyToChildren) {
  cameraMask_ = mask;
  if (!applyToChildren) return;
  for (const RefPtr<Node>& child : children_) child->setCameraMask(mask, true);
}

// --- life cycle ------------------------------------------------------------------

namespace {

// Calls `visit` on each of `children` as they are now: a callback may add or
// remove siblings. The copies' storage is kept, one per depth of nesting, so
// that entering and leaving nodes in a frame allocates nothing once warm.
template <typename Visit>
void forEachOfCopy(const std::vector<RefPtr<Node>>& children, Visit visit) {
  if (children.empty()) return;
  // A deque, because growing it at the end leaves references to earlier copies valid while outer
  // calls still loop over them. Each callback type gets its own copies and depth.
  thread_local std::deque<std::vector<RefPtr<Node>>> copies;
  thread_local std::size_t depth = 0;
  if (copies.size() == depth) copies.emplace_back();
  std::vector<RefPtr<Node>>& copy = copies[depth];
  copy.assign(children.begin(), children.end());
  ++depth;
  for (const RefPtr<Node>& child : copy) visit(*child);
  --depth;
  copy.clear();
}

}  // namespace

void Node::onEnter() {
  // Set before the children are visited, so a child added by one of their callbacks is entered by
  // addChild. The running test below then keeps a child from being entered twice.
  running_ = true;
  forEachOfCopy(children_, [this](Node& child) {
    if (child.parent_ == this && !child.running_) child.onEnter();
  });
  resume();
}

void Node::onEnterTransitionDidFinish() {
  // Set first, so a child added during the walk, which the copy lacks, is told by addChild
  // instead.
  transitionFinished_ = true;
  forEachOfCopy(children_, [this](Node& child) {
    if (child.parent_ == this && child.running_) child.onEnterTransitionDidFinish();
  });
}

void Node::onExit() {
  pause();
  // Cleared before the children leave, so a child added by an exit callback is not entered into a
  // node that is going away.
  running_ = false;
  transitionFinished_ = false;
  forEachOfCopy(children_, [this](Node& child) {
    if (child.parent_ == this && child.running_) child.onExit();
  });
}

void Node::cleanup() {
  stopAllActions();
  scheduler().unscheduleAll(this);
  Director::getInstance().nodeGone(*this);
  // No parent test here, unlike the other walks: a child detached during this one is still cleaned
  // up.
  forEachOfCopy(children_, [](Node& child) { child.cleanup(); });
}

void Node::pause() {
  paused_ = true;
}

void Node::resume() {
  paused_ = false;
}

// --- actions ---------------------------------------------------------------------

Action* Node::runAction(const RefPtr<Action>& action) {
  ENGINE_CHECK_OR_RETURN(action, nullptr, "runAction needs an action");
  ENGINE_CHECK_OR_RETURN(!action->getTarget(), nullptr,
                         "runAction needs an action that is not running; clone it");
  actions_.push_back(action);
  action->startWithTarget(this);
  actionManager().addTarget(this);
  return action.get();
}

void Node::stopAllActions() {
  for (RefPtr<Action>& slot : actions_) {
    if (!slot) continue;
    // The slot is emptied before stop() runs, so a nested stop call does not reach the same action
    // again, and the local reference keeps it alive until stop() returns.
    const RefPtr<Action> action = std::move(slot);
    slot = nullptr;
    action->stop();
  }
  // During a step the list must keep its length under the loop that walks it, so emptied slots
  // stay until the sweep after the step.
  if (!steppingActions_) actions_.clear();
}

void Node::stopAction(Action* action) {
  for (RefPtr<Action>& slot : actions_) {
    if (slot.get() != action) continue;
    const RefPtr<Action> keep = std::move(slot);
    slot = nullptr;
    keep->stop();
    // One match is enough, as runAction refuses an action that already has a target.
    break;
  }
  if (!steppingActions_) std::erase(actions_, nullptr);
}

void Node::stopActionByTag(int tag) {
  if (Action* action = getActionByTag(tag)) stopAction(action);
}

// Searches from the start after each stop, since stop() may change the list. Emptied slots no
// longer match.
void Node::stopAllActionsByTag(int tag) {
  while (Action* action = getActionByTag(tag)) stopAction(action);
}

Action* Node::getActionByTag(int tag) const {
  for (const RefPtr<Action>& action : actions_) {
    if (action && action->getTag() == tag) return action.get();
  }
  return nullptr;
}

// Counts the filled slots; the list's size would include actions stopped during the current step.
std::size_t Node::getNumberOfRunningActions() const {
  return static_cast<std::size_t>(
      std::count_if(actions_.begin(), actions_.end(), [](const auto& a) { return a != nullptr; }));
}

// --- scheduling --------------------------------------------------------------------

void Node::scheduleUpdate() {
  scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
  scheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, std::string_view key) {
  scheduler().schedule(this, key, std::move(callback), interval);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, std::string_view key) {
  // The final 1 limits the timer to a single run, with the delay serving as its interval.
  scheduler().schedule(this, key, std::move(callback), delay, 1);
}

void Node::unschedule(std::string_view key) {
  scheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
  scheduler().unscheduleAll(this);
}

bool Node::isScheduled(std::string_view key) const {
  return scheduler().isScheduled(this, key);
}

// --- drawing -----------------------------------------------------------------------

void Node::draw(DrawContext& context) {
  (void)context;
}

// Parents are computed before their children, so each node costs one matrix product instead of a
// climb to the root. Hidden nodes are updated too.
void Node::updateFrameState(const Mat4& parentWorld, Color3B parentColor,
                            std::uint8_t parentOpacity) {
  worldTransform_ = parentWorld * getNodeToParentTransform();
  // White and 255 leave the node's own value unchanged, so the multiplication is skipped.
  frameColor_ = parentColor == Color3B{} ? color_ : multiply(color_, parentColor);
  frameOpacity_ = parentOpacity == 255 ? opacity_ : multiply(opacity_, parentOpacity);
  // A node that does not cascade passes on what it received, matching inheritedColor and
  // inheritedOpacity.
  const Color3B passColor = cascadeColor_ ? frameColor_ : parentColor;
  const std::uint8_t passOpacity = cascadeOpacity_ ? frameOpacity_ : parentOpacity;
  // No copy is needed, as this walk calls no overridable method that could change the children.
  for (const RefPtr<Node>& child : children_) {
    child->updateFrameState(worldTransform_, passColor, passOpacity);
  }
}

}  // namespace engine
