/*
 * Packs the frames into one texture and writes a property list that gives each frame's rectangle
 * in it. Packing comes first, since the texture's size and every rectangle depend on it, and its
 * places are in the order of the input. The frames are then pasted and described in one loop that
 * runs by name. If they do not fit, neither texture nor list is returned.
 */
#include "images/Atlas.h"

#include <algorithm>
#include <cstdio>

#include "media/RectPacker.h"

namespace assetgen::images {

namespace {

constexpr int kMaxSide = 2048;
constexpr int kPadding = 2;

// Serves for points as well as sizes, as both are written as a pair in braces: 10 and 20 become
// {10,20}.
std::string sizeText(int w, int h) {
  return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

std::string rectText(int x, int y, int w, int h) {
  return "{" + sizeText(x, y) + "," + sizeText(w, h) + "}";
}

// Frames are stored whole and upright, so the offset is zero, the rotated flag is false and the
// source rectangle covers the full image. The name goes into the XML as it is and must not contain
// characters such as & or <.
void appendFrame(std::string& out, const Frame& frame, media::PackedRect place) {
  const int w = frame.image.width(), h = frame.image.height();
  out += "    <key>" + frame.name + "</key>\n    <dict>\n";
  out +=
      "      <key>frame</key>\n      <string>" + rectText(place.x, place.y, w, h) + "</string>\n";
  out += "      <key>offset</key>\n      <string>{0,0}</string>\n";
  out += "      <key>rotated</key>\n      <false/>\n";
  out += "      <key>sourceColorRect</key>\n      <string>" + rectText(0, 0, w, h) + "</string>\n";
  out += "      <key>sourceSize</key>\n      <string>" + sizeText(w, h) + "</string>\n";
  out += "    </dict>\n";
}

}  // namespace

std::optional<Atlas> buildAtlas(const std::vector<Frame>& frames, const std::string& textureName) {
  std::vector<media::Size> sizes;
  for (const Frame& frame : frames) sizes.push_back({frame.image.width(), frame.image.height()});
  const auto packing = media::pack(sizes, kMaxSide, kMaxSide, kPadding);
  if (!packing) {
    std::fprintf(stderr, "assetgen: the atlas frames do not fit %dx%d\n", kMaxSide, kMaxSide);
    return std::nullopt;
  }
  Atlas atlas{Image(packing->width, packing->height), {}};
  // Indices are sorted instead of the frames, because packing->places matches the unsorted order.
  // Frames named b, a give the indices 1, 0, and each still finds its own place.
  std::vector<std::size_t> byName(frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) byName[i] = i;
  std::sort(byName.begin(), byName.end(),
            [&](std::size_t a, std::size_t b) { return frames[a].name < frames[b].name; });

  // A reference, so everything appended below lands in the atlas that is returned.
  std::string& out = atlas.propertyList;
  out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n  "
      "<key>frames</key>\n  <dict>\n";
  for (std::size_t index : byName) {
    atlas.texture.paste(frames[index].image, packing->places[index].x, packing->places[index].y);
    appendFrame(out, frames[index], packing->places[index]);
  }
  out += "  </dict>\n  <key>metadata</key>\n  <dict>\n";
  out += "    <key>format</key>\n    <integer>2</integer>\n";
  out += "    <key>realTextureFileName</key>\n    <string>" + textureName + "</string>\n";
  out += "    <key>size</key>\n    <string>" + sizeText(packing->width, packing->height) +
         "</string>\n";
  out += "    <key>textureFileName</key>\n    <string>" + textureName + "</string>\n";
  out += "  </dict>\n</dict>\n</plist>\n";
  return atlas;
}

}  // namespace assetgen::images
