#pragma once
// The scene-graph node: a 2D/3D transform, children sorted by z-order (ties keep
// insertion order), tags, visibility, colour and opacity, a camera mask, the
// enter/exit life cycle, and the actions, timers and touch listeners that live
// and pause with it.
//
// Ownership: parents own children (RefPtr). The scheduler, the action manager
// and the touch dispatcher point at nodes without owning them; each holds a
// reference for the duration of a call into a node, so a node that removes
// itself from inside its own action or callback lives until that call returns.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/math/Mat4.h"
#include "engine/scene/Action.h"

namespace engine {

class DrawContext;
class FrameGatherer;

class Node : public Ref {
 public:
  static constexpr int kTagNone = -1;

  static RefPtr<Node> create();

  // --- hierarchy -----------------------------------------------------------
  // A child added to a running parent is entered at once (and told that the
  // entering transition finished when its parent already was).
  void addChild(Node* child, int localZOrder = 0, int tag = kTagNone);
  void addChild(const RefPtr<Node>& child, int localZOrder = 0, int tag = kTagNone) {
    addChild(child.get(), localZOrder, tag);
  }
  // Clean-up stops the removed subtree's actions and timers and drops its
  // touch listeners.
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);

  Node* getParent() const { return parent_; }
  const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
  std::size_t getChildrenCount() const { return children_.size(); }
  // Room for `count` children, so a node whose children come and go (pieces
  // of a road, cars) adds them without allocating.
  void reserveChildren(std::size_t count) { children_.reserve(count); }
  // The first child with the tag, or null.
  Node* getChildByTag(int tag) const;
  // The same, or null when that child is of another kind.
  template <typename T>
  T* getChildByTag(int tag) const {
    return dynamic_cast<T*>(getChildByTag(tag));
  }

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  int getLocalZOrder() const { return localZOrder_; }
  // Moves the node behind its siblings of the new z-order.
  void setLocalZOrder(int z);

  // --- transform -----------------------------------------------------------
  Vec2 getPosition() const { return {position_.x, position_.y}; }
  void setPosition(Vec2 p) { setPosition3D({p.x, p.y, position_.z}); }
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  float getPositionZ() const { return position_.z; }
  void setPositionX(float x) { setPosition3D({x, position_.y, position_.z}); }
  void setPositionY(float y) { setPosition3D({position_.x, y, position_.z}); }
  void setPositionZ(float z) { setPosition3D({position_.x, position_.y, z}); }
  Vec3 getPosition3D() const { return position_; }
  void setPosition3D(Vec3 p);

  // Degrees about x, then y, then z (right-handed). The 2D rotation is the one
  // about z: positive turns counter-clockwise on screen.
  Vec3 getRotation3D() const { return rotation_; }
  void setRotation3D(Vec3 degrees);
  float getRotation() const { return rotation_.z; }
  void setRotation(float degrees) { setRotation3D({rotation_.x, rotation_.y, degrees}); }

  // A uniform scale sets all three axes.
  float getScale() const { return scale_.x; }
  void setScale(float s) { setScale3D({s, s, s}); }
  float getScaleX() const { return scale_.x; }
  float getScaleY() const { return scale_.y; }
  float getScaleZ() const { return scale_.z; }
  void setScaleX(float s) { setScale3D({s, scale_.y, scale_.z}); }
  void setScaleY(float s) { setScale3D({scale_.x, s, scale_.z}); }
  Vec3 getScale3D() const { return scale_; }
  void setScale3D(Vec3 s);

  // Fractions of the content size; the point placed at the position.
  Vec2 getAnchorPoint() const { return anchorPoint_; }
  void setAnchorPoint(Vec2 anchor);
  Size getContentSize() const { return contentSize_; }
  virtual void setContentSize(Size size);

  // The content rectangle in the parent's space.
  Rect getBoundingBox() const;
  const Mat4& getNodeToParentTransform() const;
  // Walks up to the root; valid between frames too.
  Mat4 getNodeToWorldTransform() const;
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  Vec2 convertToWorldSpace(Vec2 nodePoint) const;

  // --- look ----------------------------------------------------------------
  bool isVisible() const { return visible_; }
  virtual void setVisible(bool visible) { visible_ = visible; }

  Color3B getColor() const { return color_; }
  virtual void setColor(Color3B color) { color_ = color; }
  std::uint8_t getOpacity() const { return opacity_; }
  virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
  // Own value times what the ancestors pass on: the displayed value of the
  // nearest one that cascades (white / opaque when none does).
  Color3B getDisplayedColor() const;
  std::uint8_t getDisplayedOpacity() const;
  // Whether this node adds its own colour / opacity to what its children
  // inherit. One that does not still hands down what it inherited, so a fade
  // high up reaches every node below it.
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }

  // A camera draws the nodes whose mask shares a bit with its flag. New nodes
  // have mask 1 whatever their parent's.
  std::uint32_t getCameraMask() const { return cameraMask_; }
  void setCameraMask(std::uint32_t mask, bool applyToChildren = true);

  // --- life cycle ----------------------------------------------------------
  // Overrides call the base first (onExit: last).
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExit();
  // Stops actions and timers and drops listeners, for the whole subtree.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // --- window ----------------------------------------------------------------
  // The design size changed (the window was resized or went fullscreen): a
  // node that lays out parts by the window runs the layout it was built with
  // again. The director tells every node of the scenes it holds, children
  // before their parent, so a parent's layout finds its parts laid out anew.
  // Overrides call the base first.
  virtual void onDesignSizeChanged(Size designSize) { (void)designSize; }
  // onDesignSizeChanged on the whole subtree, in that order.
  void notifyDesignSizeChanged(Size designSize);

  // Actions, timers and listeners of this node stop (not its children's).
  virtual void pause();
  virtual void resume();
  bool isPaused() const { return paused_; }

  // --- actions -------------------------------------------------------------
  // Starts `action` on this node; returns it.
  // Room for `count` actions at once, for a node that is given its first
  // ones in the middle of a run.
  void reserveActions(std::size_t count) { actions_.reserve(count); }
  Action* runAction(const RefPtr<Action>& action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // --- scheduling ----------------------------------------------------------
  // update(dt) every frame.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt) { (void)dt; }
  // `callback` every `interval` seconds (0: every frame), replacing a timer of
  // the same key; see Scheduler for the timing rule.
  void schedule(std::function<void(float)> callback, float interval, std::string_view key);
  // Once, after `delay` seconds.
  void scheduleOnce(std::function<void(float)> callback, float delay, std::string_view key);
  void unschedule(std::string_view key);
  void unscheduleAllCallbacks();
  bool isScheduled(std::string_view key) const;

  // --- drawing (engine internals) -----------------------------------------
  // Submits this node's own content; children are visited by the caller.
  virtual void draw(DrawContext& context);
  // Reports cameras and lights of the frame; nodes of those kinds override.
  virtual void gather(FrameGatherer& gatherer) { (void)gatherer; }
  const Mat4& getWorldTransform() const { return worldTransform_; }
  std::uint8_t getFrameOpacity() const { return frameOpacity_; }
  Color3B getFrameColor() const { return frameColor_; }
  // Recomputes the world transforms and displayed colours of the subtree.
  void updateFrameState(const Mat4& parentWorld, Color3B parentColor, std::uint8_t parentOpacity);

 protected:
  Node() = default;
  ~Node() override;

  // Called when the content size changed; a node that lays out parts overrides.
  virtual void onContentSizeChanged() {}

 private:
  friend class ActionManager;
  void insertChild(Node* child, int localZOrder);
  void detachChild(std::size_t index, bool cleanup);
  void markTransformDirty() { transformDirty_ = true; }
  Color3B inheritedColor() const;
  std::uint8_t inheritedOpacity() const;

  Node* parent_ = nullptr;
  std::vector<RefPtr<Node>> children_;
  int tag_ = kTagNone;
  int localZOrder_ = 0;
  std::uint64_t orderOfArrival_ = 0;

  Vec3 position_;
  Vec3 rotation_;
  Vec3 scale_{1, 1, 1};
  Vec2 anchorPoint_;
  Size contentSize_;
  mutable Mat4 localTransform_;
  mutable bool transformDirty_ = true;
  Mat4 worldTransform_;

  bool visible_ = true;
  Color3B color_;
  std::uint8_t opacity_ = 255;
  bool cascadeColor_ = false;
  bool cascadeOpacity_ = false;
  Color3B frameColor_;
  std::uint8_t frameOpacity_ = 255;
  std::uint32_t cameraMask_ = 1;

  bool running_ = false;
  bool transitionFinished_ = false;
  bool paused_ = true;  // until the node enters a running scene

  // Actions, stepped by the ActionManager; null entries are stopped ones that
  // are swept after the step that stopped them.
  std::vector<RefPtr<Action>> actions_;
  bool inActionList_ = false;
  bool steppingActions_ = false;
};

}  // namespace engine
