// Lays the atlas, the font pages and the sky faces out on one contact sheet for
// review (not read by the game).
//   contact_sheet <asset dir>

#include <cstdio>
#include <optional>
#include <string>

#include "common/Image.h"
#include "common/ImageOps.h"
#include "media/MediaCatalog.h"
#include "media/Output.h"
#include "media/Text.h"

namespace {

using assetgen::Image;
using assetgen::place;
using assetgen::shrink;

// Here x is the left end of the text: half the measured width is added before drawText gets the
// position. The width is measured at the same size 18 that is drawn, so the two numbers must
// change together.
void label(Image& sheet, const std::string& text, int x, int y) {
  assetgen::media::drawText(
      sheet, assetgen::media::latinFace(), text, 18,
      static_cast<float>(x) +
          static_cast<float>(assetgen::media::latinFace().line(text, 18).width) / 2,
      static_cast<float>(y),
      {assetgen::media::flat({255, 255, 255, 255}), {38, 48, 92, 255}, 2, 0});
}

}  // namespace

int main(int argc, char** argv) {
  const auto review = assetgen::media::outputFolder(argc, argv, "contact_sheet", "review");
  if (!review || !assetgen::media::facesAvailable()) return 2;
  const std::string root = argv[1];
  Image sheet(1600, 1500);
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x) {
      const std::uint8_t shade = ((x / 16 + y / 16) % 2) ? 150 : 120;  // shows transparency
      sheet.set(x, y,
                {shade, static_cast<std::uint8_t>(shade + 10),
                 static_cast<std::uint8_t>(shade + 30), 255});
    }
  const auto atlas = assetgen::readPng(root + "/images/" + assetgen::media::kAtlasTexture);
  if (!atlas) return 1;
  label(sheet, std::string(assetgen::media::kAtlasFile) + " (half size)", 10, 16);
  place(sheet, shrink(*atlas, 2), 10, 32);
  int y = 32;
  for (const auto& font : assetgen::media::fonts()) {
    // Four characters come off the end of the font's file name, dot included, so a.fnt gives
    // a.png.
    const std::string page = font.file.substr(0, font.file.size() - 4) + ".png";
    const auto image = assetgen::readPng(root + "/fonts/" + page);
    if (!image) return 1;
    // With y at 32 the label goes to 24 and its page to 40. The 32 rows added after each page
    // leave room for the next label.
    label(sheet, page, 1050, y - 16 + 8);
    const Image small = shrink(*image, 2);
    place(sheet, small, 1050, y + 8);
    y += small.height() + 32;
  }
  // The sky as an unfolded cube: +z on top of the ring -x, +y, +x, -y; -z below.
  const auto names = assetgen::media::skyboxImages();
  const int cell = 128, left = 10, top = 1080;
  // Column and row of each face, in the order of names: +x, -x, +y, -y, +z, -z, then the select
  // sky, set apart by an empty column. The table must have an entry for every name.
  const int spots[7][2] = {{2, 1}, {0, 1}, {1, 1}, {3, 1}, {1, 0}, {1, 2}, {5, 1}};
  label(sheet, "sky faces and the select sky", left, top - 8);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto face = assetgen::readPng(root + "/images/" + names[i]);
    if (!face) return 1;
    // The divisor is a whole number, so a 512 pixel face shrinks by 4 to fill its cell. A face
    // narrower than the cell would give 0.
    place(sheet, shrink(*face, face->width() / cell), left + spots[i][0] * cell,
          top + spots[i][1] * cell);
  }
  if (!assetgen::writePng(sheet, *review + "contact_sheet.png")) return 1;
  std::printf("review: contact sheet of the atlas, %zu font pages and the sky\n",
              assetgen::media::fonts().size());
  return 0;
}
