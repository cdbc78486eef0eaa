#pragma once
// One row of buildings, houses, trees, empty lots and (on the near row only,
// now and then) shops along one side of the road. Pieces are chosen at random
// from the previous piece's group and the background type, kept 70 units
// apart, made as the row's front comes within 3000 units of the scroll
// position, and dropped once passed.

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "Game/Scenery/SceneryDelegates.h"
#include "Game/Scenery/SceneryLayer.h"

class BuildingsLayer : public DelegatedLayer<BuildingsDelegate> {
 public:
  // Piece types 0-4 are buildings and houses, 5-7 trees, 8 an empty lot and
  // 9-14 shops.
  static constexpr int kTypeCount = 15;
  static constexpr int kEmptyLotType = 8;
  static constexpr float kGap = 70;
  static constexpr float kEmptyLotLength = 200;
  static constexpr float kFillAhead = 3000;

  enum Group { kBuildings = 0, kTrees = 1, kEmptyLot = 2, kShops = 3 };

  static engine::RefPtr<BuildingsLayer> create(int backgroundType, bool turned, bool farRow);

  // Base name of a piece type; empty for the empty lot and unknown types.
  static const std::string& getTypeName(int type);
  // The group of a piece type; unknown types count as buildings.
  static Group getGroup(int type);

  using engine::Node::update;
  // Drops the nearest piece once passed, then chooses one more piece if the
  // front is near; true when a piece was chosen (an empty lot included).
  bool update(float dt, float scrolled) override;

  // Draws the type that follows `last`, and starts the wait for the next shop
  // when it is a shop.
  int getNextTypeRandomly(int last);
  int getNextSpecialRandomly() const;

  int getBackgroundType() const { return backgroundType_; }
  bool getIsTurned() const { return turned_; }
  bool getIsFarRow() const { return farRow_; }
  float getNextY() const { return nextY_; }
  int getLastType() const { return lastType_; }
  int getCount() const { return count_; }
  void setCount(int count) { count_ = count; }
  int getNextSpecial() const { return nextSpecial_; }
  int getLastSpecial() const { return lastSpecial_; }
  // Live piece nodes, nearest first.
  const std::deque<engine::RefPtr<engine::Node>>& getPieces() const { return pieces_; }

 protected:
  BuildingsLayer() = default;

 private:
  void init(int backgroundType, bool turned, bool farRow);
  // Chooses, places and counts the next piece.
  void setSprite();
  // Places a piece of `type` on the stretch from `y`; answers its length.
  float setSprite(float y, int type);
  void removePassedPiece();
  int drawTypeInGroup(Group group, int last) const;

  engine::Size refSize_;
  int backgroundType_ = 1;
  float nextY_ = 0;
  std::deque<engine::RefPtr<engine::Node>> pieces_;
  bool turned_ = false;
  bool farRow_ = false;
  int lastType_ = 3;
  int count_ = 0;
  int nextSpecial_ = 0;
  int lastSpecial_ = 0;
};
