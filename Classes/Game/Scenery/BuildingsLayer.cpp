/*
 * Builds one roadside row by random draw and keeps it filled ahead of the camera. Creation loads
 * the looks the row can draw, then places pieces until the front reaches 3000 units. From then on
 * every step first drops the nearest piece if it has passed, then adds at most one at the front. A
 * choice runs from the last type to weights, to a group, to a type, and nextY_ then moves on by
 * the piece's length plus the gap. Dropped nodes wait in spare_ and are given a new model and
 * texture when taken again.
 */
#include "Game/Scenery/BuildingsLayer.h"

#include "Common/CommonFunction.h"
#include "Game/Manager/Model3DManager.h"
#include "Game/Replay/SceneryDraws.h"
#include "Game/Scenery/SceneryPieces.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

using Weights = std::array<std::uint32_t, 4>;  // buildings, trees, empty lot, shops

// Indexed by piece type, so the order must agree with kFirstTypeOfGroup, with the ranges in
// getGroup and with the counts in drawTypeInGroup.
const std::array<std::string, BuildingsLayer::kTypeCount> kTypeNames = {
    "building_1",    "building_2", "building_3", "house_1",    "house_2",
    "tree_1",        "tree_2",     "tree_3",     "",           "convenience_1",
    "convenience_2", "fastfood_1", "fastfood_2", "fastfood_3", "gasstation"};

constexpr int kFirstTypeOfGroup[4] = {0, 5, 8, 9};

// The sandy background (type 3) has no office buildings and more trees.
Weights groupWeights(BuildingsLayer::Group last, bool sandy, bool shopsAllowed) {
  // Weights are tenths. The one set that adds up to less, {0, 0, 0, 5}, gives a shop for draws 0
  // to 4 and another empty lot for 5 to 9. No set that follows a shop gives shops any weight, so
  // two shops never stand next to each other.
  switch (last) {
    case BuildingsLayer::kBuildings:
      return shopsAllowed ? Weights{2, 2, 1, 5} : Weights{2, 7, 1, 0};
    case BuildingsLayer::kTrees:
      if (sandy) return shopsAllowed ? Weights{0, 4, 1, 5} : Weights{4, 5, 1, 0};
      return shopsAllowed ? Weights{3, 1, 1, 5} : Weights{8, 1, 1, 0};
    case BuildingsLayer::kEmptyLot:
      if (sandy) return shopsAllowed ? Weights{0, 2, 0, 8} : Weights{2, 8, 0, 0};
      return shopsAllowed ? Weights{0, 0, 0, 5} : Weights{5, 5, 0, 0};
    case BuildingsLayer::kShops:
      return sandy ? Weights{3, 5, 2, 0} : Weights{4, 4, 2, 0};
  }
  return {};
}

// The first group whose running sum of weights exceeds a draw below 10; the
// empty lot when the weights add up to less than the draw.
BuildingsLayer::Group drawGroup(const Weights& weights) {
  // With {2, 7, 1, 0}, draws 0 and 1 give buildings, 2 to 8 trees and 9 the empty lot. The strict
  // comparison below keeps a group of weight 0 from ever being chosen.
  const std::uint32_t r = engine::randomModulo(10);
  std::uint32_t sum = 0;
  for (std::size_t group = 0; group < weights.size(); ++group) {
    sum += weights[group];
    if (sum > r) return static_cast<BuildingsLayer::Group>(group);
  }
  return BuildingsLayer::kEmptyLot;
}

}  // namespace

engine::RefPtr<BuildingsLayer> BuildingsLayer::create(int backgroundType, bool turned,
                                                      bool farRow) {
  auto layer = engine::RefPtr<BuildingsLayer>::adopt(new BuildingsLayer());
  layer->init(backgroundType, turned, farRow);
  return layer;
}

const std::string& BuildingsLayer::getTypeName(int type) {
  if (type < 0 || type >= kTypeCount) return kTypeNames[kEmptyLotType];
  return kTypeNames[static_cast<std::size_t>(type)];
}

BuildingsLayer::Group BuildingsLayer::getGroup(int type) {
  if (type >= 5 && type <= 7) return kTrees;
  if (type == kEmptyLotType) return kEmptyLot;
  if (type >= 9 && type <= 14) return kShops;
  return kBuildings;
}

void BuildingsLayer::init(int backgroundType, bool turned, bool farRow) {
  // The length of this one model serves as the passing distance for every piece in
  // removePassedPiece.
  refSize_ = Model3DManager::getInstance()->getModelSize("building_1");
  backgroundType_ = backgroundType;
  turned_ = turned;
  farRow_ = farRow;
  count_ = 0;
  // Needs backgroundType_, just as shelveLooks needs farRow_ too, so the fields are set first.
  nextSpecial_ = getNextSpecialRandomly();
  nextY_ = 0;
  // The first piece is therefore drawn as if it followed a house, and cannot be type 3 itself.
  lastType_ = 3;
  shelveLooks();
  pieces_.reserve(kPieceRoom);
  spare_.reserve(kPieceRoom);
  reserveChildren(kPieceRoom);
  while (nextY_ < kFillAhead) setSprite();
  // The row's front may need a piece or two before the first one is dropped.
  // Trees grow beside every road.
  if (const auto* tree = looks_.find(getTypeName(kFirstTypeOfGroup[kTrees]))) {
    // The tree look is only a start: takePiece swaps in whatever model the next piece needs.
    for (int i = 0; i < kSparePieces; ++i)
      spare_.push_back(engine::Sprite3D::create(tree->model, tree->texture));
  }
}

// Every type the row can draw; one it cannot would still be read when drawn.
void BuildingsLayer::shelveLooks() {
  for (int type = 0; type < kTypeCount; ++type) {
    // Matches drawTypeInGroup, which draws only types 3 and 4 from the buildings group on
    // background 3.
    const bool officeBuilding = type < 3;
    if (type == kEmptyLotType || (farRow_ && getGroup(type) == kShops) ||
        (backgroundType_ == 3 && officeBuilding))
      continue;
    const std::string& name = getTypeName(type);
    looks_.add(name, Model3DManager::getModelName(name), Model3DManager::getTextureName(name));
  }
}

engine::RefPtr<engine::Sprite3D> BuildingsLayer::takePiece(const std::string& name) {
  const engine::ModelShelf::Item* look = looks_.find(name);
  if (!look) {
    looks_.add(name, Model3DManager::getModelName(name), Model3DManager::getTextureName(name));
    look = looks_.find(name);
  }
  if (!look) {
    // The loader has warned about the file, once; each piece it leaves out is commentary.
    engine::log("scenery: no model for piece %s", name.c_str());
    return nullptr;
  }
  if (spare_.empty()) return engine::Sprite3D::create(look->model, look->texture);
  engine::RefPtr<engine::Sprite3D> piece = std::move(spare_.back());
  spare_.pop_back();
  piece->setModel(look->model);
  piece->setTexture(look->texture);
  // A kept node still has the turn of its last use; setSprite turns it afresh where the row is
  // turned.
  piece->setRotation3D({0, 0, 0});
  return piece;
}

int BuildingsLayer::getNextSpecialRandomly() const {
  const SceneryDrawScope looks;
  return backgroundType_ == 2 ? CommonFunction::getRandomInt(15, 30)
                              : CommonFunction::getRandomInt(30, 60);
}

// Dropping comes first so that the freed node can serve the piece placed in the same step. At
// scroll 100 a piece is added while nextY_ is below 3100.
bool BuildingsLayer::update(float /*dt*/, float scrolled) {
  removePassedPiece();
  if (!(nextY_ - scrolled < kFillAhead)) return false;
  setSprite();
  return true;
}

void BuildingsLayer::removePassedPiece() {
  if (pieces_.empty()) return;
  engine::Node* nearest = pieces_.front().get();
  // The position is the piece's centre, so the tested point lies a full reference length beyond
  // it. Without a delegate the projection gives y = 0 and nothing is dropped.
  const engine::Vec3 farEnd = nearest->getPosition3D() + engine::Vec3{0, refSize_.height, 0};
  if (projectPosition(farEnd).y >= 0) return;
  // pieces_ still holds a reference here, so the node outlives its removal and can move to spare_.
  removeChild(nearest, true);
  spare_.push_back(std::move(pieces_.front()));
  pieces_.erase(pieces_.begin());
}

void BuildingsLayer::setSprite() {
  const SceneryDrawScope looks;
  const int type = getNextTypeRandomly(lastType_);
  lastType_ = type;
  const float length = setSprite(nextY_, type);
  // An empty lot placed at 0 moves the front to 270: 200 of length and 70 of gap.
  nextY_ = static_cast<float>(double{nextY_} + (double{length} + double{kGap}));
  // Runs after the draw, which sets the count to 0 for a shop, so the shop itself counts as 1.
  // With a wait of 30, the 30th piece after it is the first that may be a shop again.
  ++count_;
}

float BuildingsLayer::setSprite(float y, int type) {
  if (type == kEmptyLotType) return kEmptyLotLength;
  const std::string& name = getTypeName(type);
  const float length = Model3DManager::getInstance()->getModelSize(name).height;
  // A piece without a model still takes up its length, so the row keeps advancing and its spacing
  // holds.
  auto piece = takePiece(name);
  if (!piece) return length;
  // Pieces are centred on their own length.
  piece->setPosition(0, y + length / 2);
  if (turned_) scenery::turnAround(*piece);
  addChild(piece);
  pieces_.push_back(std::move(piece));
  return length;
}

int BuildingsLayer::getNextTypeRandomly(int last) {
  // Reaching the wait only permits a shop; the count keeps growing until the weights actually draw
  // one.
  const bool shopsAllowed = !farRow_ && count_ >= nextSpecial_;
  const Group group = drawGroup(groupWeights(getGroup(last), backgroundType_ == 3, shopsAllowed));
  const int type = drawTypeInGroup(group, last);
  if (shopsAllowed && group == kShops) {
    count_ = 0;
    nextSpecial_ = getNextSpecialRandomly();
    // Remembered until the next shop, many pieces later, so that the two differ.
    lastSpecial_ = type;
  }
  return type;
}

int BuildingsLayer::drawTypeInGroup(Group group, int last) const {
  const int first = kFirstTypeOfGroup[group];
  const auto differs = [last, this, group](int type) {
    return type != last && (group != kShops || type != lastSpecial_);
  };
  // Past the bound of draws, the first type of the range the rule allows.
  const auto inRange = [&differs](int from, std::uint32_t count) {
    const auto draw = [from, count] {
      return from + static_cast<int>(engine::randomModulo(count));
    };
    // Ends within the range because each range holds more types than the rule excludes: one of 2
    // houses, or at most two of 6 shops. If the last shop was 9, the fallback is 10.
    int fallback = from;
    while (!differs(fallback)) ++fallback;
    return engine::drawUntil(draw, differs, fallback);
  };
  switch (group) {
    case kBuildings:
      // Houses only on the sandy background.
      return backgroundType_ == 3 ? inRange(3, 2) : inRange(first, 5);
    case kTrees:
      return inRange(first, 3);
    case kEmptyLot:
      return first;
    case kShops:
      return inRange(first, 6);
  }
  return first;
}
