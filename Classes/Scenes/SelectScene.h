#pragma once
// The character select screen: the strip of vehicles with the name of the
// one in front (or, while it is locked, the distance that unlocks it), paging
// arrows, the count of unlocked characters, and the select and back buttons.
// A horizontal swipe pages; one touch pages once at most.

#include "Scenes/SelectLayer.h"
#include "engine/input/KeyTouchTable.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Scene.h"

class SelectScene : public engine::Scene, public SelectLayerDelegate {
 public:
  // Child tags, each also the child's z-order.
  static constexpr int kLayerTag = 1;
  static constexpr int kCountTag = 2;
  static constexpr int kNameTag = 3;
  static constexpr int kDistanceTag = 4;
  static constexpr int kLeftArrowTag = 5;
  static constexpr int kRightArrowTag = 6;
  static constexpr int kSelectMenuTag = 7;
  static constexpr int kSelectButtonTag = 8;
  static constexpr int kBackMenuTag = 9;
  static constexpr int kCurtainTag = 11;

  // The shortest horizontal swipe that pages, in design units.
  static constexpr float kSwipeDistance = 5;

  // A plain scene holding the select screen under the select scene tag. Its
  // keys: Left/A and Right/D (the D-pad, the left stick) swipe to the previous
  // and the next character, the highlight's keys move between select (where
  // it starts) and back and press the one it is on, Escape (pad B) presses
  // back.
  static engine::RefPtr<engine::Scene> createScene();
  static engine::RefPtr<SelectScene> create();

  // The keys of the screen inside `root`, the plain scene that holds it.
  engine::KeyTouchTable keyTable(engine::Scene& root) const;

  // The distance a mission must reach to unlock `playerType`; 0 for the first.
  static int getUnlockDistance(int playerType);

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void onDesignSizeChanged(engine::Size designSize) override;

  void setParts();
  void removeCurtain();
  void backTouched(engine::MenuItem* sender);
  void selectTouched(engine::MenuItem* sender);
  void page(bool forward);

  // SelectLayerDelegate
  void onPagingDidFinished(bool forward) override;

  SelectLayer* getLayer() const { return layer_; }
  void setLayer(SelectLayer* layer) { layer_ = layer; }
  engine::Size getWinSize() const { return winSize_; }
  engine::Vec2 getCenter() const { return center_; }
  int getPlayerType() const { return playerType_; }
  bool getInputEnabled() const { return inputEnabled_; }
  void setInputEnable(bool enabled) { inputEnabled_ = enabled; }
  int getTouchId() const { return touchId_; }
  engine::Vec2 getTouchStart() const { return touchStart_; }

 protected:
  SelectScene() = default;
  ~SelectScene() override;

 private:
  void init();
  void addBackMenu();
  void addSelectMenu();
  void addLabels();
  void addArrows();
  // The buttons, labels, arrows and curtain by the window, and the keys'
  // swipes across its middle.
  void layout();
  void showCharacter(bool unlocked);
  bool touchBegan(const engine::Touch& touch);
  void touchMoved(const engine::Touch& touch);
  void touchEnded(const engine::Touch& touch);

  SelectLayer* layer_ = nullptr;
  // The 2D parts, children for the screen's life; the curtain leaves once faded.
  engine::Menu* backMenu_ = nullptr;
  engine::MenuItem* selectButton_ = nullptr;
  engine::Sprite* name_ = nullptr;
  engine::Label* distance_ = nullptr;
  engine::Label* count_ = nullptr;
  engine::Sprite* leftArrow_ = nullptr;
  engine::Sprite* rightArrow_ = nullptr;
  engine::ChildRef<engine::Sprite> curtain_;
  engine::Size winSize_;
  engine::Vec2 center_;
  int playerType_ = 1;
  bool inputEnabled_ = true;
  int touchId_ = -1;
  engine::Vec2 touchStart_;
};
