#pragma once
// One row of buildings, houses, trees, empty lots and (on the near row only,
// now and then) shops along one side of the road. Pieces are chosen at random
// from the previous piece's group and the background type, kept 70 units
// apart, placed as the row's front comes within 3000 units of the scroll
// position, and dropped once passed. Every model the row can show is read as
// it is made, and a dropped piece's node is kept to show a later piece, so
// the row allocates nothing as the road goes by.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Game/Scenery/SceneryDelegates.h"
#include "Game/Scenery/SceneryLayer.h"
#include "engine/nodes/ModelShelf.h"
#include "engine/nodes/Sprite3D.h"

class BuildingsLayer : public DelegatedLayer<BuildingsDelegate> {
 public:
  // Piece types 0-4 are buildings and houses, 5-7 trees, 8 an empty lot and
  // 9-14 shops.
  static constexpr int kTypeCount = 15;
  static constexpr int kEmptyLotType = 8;
  static constexpr float kGap = 70;
  static constexpr float kEmptyLotLength = 200;
  static constexpr float kFillAhead = 3000;
  // Room for the live pieces and those kept: more than 3000 units of the
  // shortest pieces.
  static constexpr std::size_t kPieceRoom = 64;
  static constexpr int kSparePieces = 8;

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
  const std::vector<engine::RefPtr<engine::Sprite3D>>& getPieces() const { return pieces_; }

 protected:
  BuildingsLayer() = default;

 private:
  void init(int backgroundType, bool turned, bool farRow);
  // Chooses, places and counts the next piece.
  void setSprite();
  // Places a piece of `type` on the stretch from `y`; answers its length.
  float setSprite(float y, int type);
  void removePassedPiece();
  void shelveLooks();
  // The node of a new piece showing `name`: a kept one, or a new one.
  engine::RefPtr<engine::Sprite3D> takePiece(const std::string& name);
  int drawTypeInGroup(Group group, int last) const;

  engine::Size refSize_;
  int backgroundType_ = 1;
  float nextY_ = 0;
  std::vector<engine::RefPtr<engine::Sprite3D>> pieces_;  // nearest first
  std::vector<engine::RefPtr<engine::Sprite3D>> spare_;
  engine::ModelShelf looks_;
  bool turned_ = false;
  bool farRow_ = false;
  int lastType_ = 3;
  int count_ = 0;
  int nextSpecial_ = 0;
  int lastSpecial_ = 0;
};
