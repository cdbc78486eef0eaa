// model_contact_sheet <asset dir>: every generated model photographed from the
// chase camera's angle with its name, and the sprite atlas, on one sheet for
// review: <asset dir>/contact-sheet.png. The game does not read it.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Assets/AssetNames.h"
#include "Studio.h"
#include "common/ImageOps.h"
#include "engine/resources/Image.h"
#include "media/MediaCatalog.h"
#include "media/Text.h"

namespace {

namespace fs = std::filesystem;
using assetgen::Image;

constexpr int kTileWidth = 240, kTileHeight = 180, kLabelHeight = 22, kColumns = 8, kGap = 6;
constexpr engine::Color4B kSheetColour{52, 60, 78, 255}, kTileColour{198, 222, 236, 255};

// Review order: riders, traffic, the road and what stands on it, the rows.
int groupOf(const std::string& name) {
  static const char* const kGroups[] = {"player_",    "car_",       "cop",        "barricade",
                                        "road_",      "sidewalk_",  "ground",     "trafficlight",
                                        "streetlamp", "pole",       "signpole",   "signboard",
                                        "house_",     "building_",  "tree_",      "convenience_",
                                        "fastfood_",  "gasstation", "presentbox", "damage_effect"};
  for (int i = 0; i < static_cast<int>(std::size(kGroups)); ++i)
    if (name.starts_with(kGroups[i])) return i;
  return static_cast<int>(std::size(kGroups));
}

// Roadside rows face -x: they are shown as the road sees them, from behind and
// to the left. What drives is seen as the chase camera sees it in the next
// lane, a little from the left so its side shows too; the rest from behind.
float azimuthFor(const std::string& name) {
  const int group = groupOf(name);
  if (group >= groupOf("house_") && group <= groupOf("gasstation")) return -135;
  return group <= groupOf("cop") ? -112 : -90;
}

// Within a group, "player_2" before "player_10".
bool reviewOrder(const std::string& a, const std::string& b) {
  if (groupOf(a) != groupOf(b)) return groupOf(a) < groupOf(b);
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

std::vector<std::string> modelNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".c3b") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end(), reviewOrder);
  return names;
}

std::optional<engine::ModelData> readModel(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  return engine::ModelData::load(bytes, path.string());
}

// The model's own texture; none for the models the game colours in code.
engine::RefPtr<engine::Texture2D> readTexture(const fs::path& path) {
  if (!fs::exists(path)) return {};
  auto picture = assetgen::readPng(path.string());
  if (!picture) return {};
  engine::Image image{picture->width(), picture->height(), picture->pixels()};
  return engine::makeRef<engine::Texture2D>(path.string(), std::move(image));
}

void label(Image& sheet, const std::string& text, int centreX, int centreY) {
  const auto& face = assetgen::media::latinFace();
  const int size = assetgen::media::fittingSize(face, text, 16, kTileWidth - 8);
  assetgen::media::drawText(sheet, face, text, size, static_cast<float>(centreX),
                            static_cast<float>(centreY),
                            {assetgen::media::flat({250, 250, 250, 255}), {30, 36, 52, 255}, 0, 0});
}

bool photograph(contactsheet::Studio& studio, const fs::path& models, const std::string& name,
                Image& sheet, int x, int y) {
  const auto model = readModel(models / AssetNames::modelFile(name));
  if (!model) return false;
  const auto texture = readTexture(models / AssetNames::modelTexture(name));
  contactsheet::ShotLens lens;
  lens.aspect = static_cast<float>(kTileWidth) / kTileHeight;
  lens.azimuthDegrees = azimuthFor(name);
  sheet.paste(studio.shoot(*model, texture.get(), lens, kTileColour), x, y);
  label(sheet, name, x + kTileWidth / 2, y + kTileHeight + kLabelHeight / 2);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <asset dir>\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1], models = root / "models";
  if (!fs::is_directory(models) || !assetgen::media::facesAvailable()) {
    std::fprintf(stderr, "model_contact_sheet: no models in %s\n", models.string().c_str());
    return 2;
  }
  setenv("LP_NUM_THREADS", "2", 0);  // the build runs generators side by side
  auto studio = contactsheet::Studio::open(kTileWidth, kTileHeight, 2);
  if (!studio) return 1;
  const auto atlas = assetgen::readPng((root / "images" / assetgen::media::kAtlasTexture).string());
  if (!atlas) return 1;
  const auto names = modelNames(models);
  const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
  const int cellHeight = kTileHeight + kLabelHeight + kGap;
  const Image atlasShown = assetgen::shrink(*atlas, 2);
  const int atlasTop = kGap + rows * cellHeight + kLabelHeight;
  Image sheet(kGap + kColumns * (kTileWidth + kGap),
              std::max(atlasTop + atlasShown.height() + kGap, 1), kSheetColour);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    std::printf("model_contact_sheet: %zu/%zu %s\n", i + 1, names.size(), names[i].c_str());
    if (!photograph(*studio, models, names[i], sheet, kGap + column * (kTileWidth + kGap),
                    kGap + row * cellHeight))
      return 1;
  }
  label(sheet, std::string(assetgen::media::kAtlasFile) + " (half size)", sheet.width() / 2,
        atlasTop - kLabelHeight / 2);
  assetgen::place(sheet, atlasShown, (sheet.width() - atlasShown.width()) / 2, atlasTop);
  const std::string out = (root / "contact-sheet.png").string();
  if (!assetgen::writePng(sheet, out)) return 1;
  std::printf("model_contact_sheet: %zu models and the atlas into %s\n", names.size(), out.c_str());
  return 0;
}
