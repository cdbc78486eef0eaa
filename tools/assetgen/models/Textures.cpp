// The textures no model is named after: the locked looks of the player
// vehicles and the distance sign's faces.

#include <string>

#include "Assets/AssetNames.h"
#include "Kit.h"
#include "SignFace.h"

namespace models {

std::vector<ExtraTexture> extraTextures() {
  std::vector<ExtraTexture> out;
  // One colour all over, so that whatever swatch a player model's UVs pick, a
  // locked vehicle is a dark silhouette and a hard-locked one plain grey.
  // One cell is enough for one colour.
  constexpr int kSide = assetgen::Palette::kCell;
  out.push_back(
      {AssetNames::modelTexture("player_0"), assetgen::Image(kSide, kSide, {34, 36, 48, 255})});
  out.push_back({AssetNames::modelTexture("player_100"),
                 assetgen::Image(kSide, kSide, {150, 150, 150, 255})});
  for (int place = 1; place <= 8; ++place)
    out.push_back({AssetNames::modelTexture("signboard_" + std::to_string(place)),
                   signFace(place).palette.image()});
  return out;
}

}  // namespace models
