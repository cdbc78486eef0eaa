/*
 * Paints the pictures of the game's screens in code and returns them with the frame names they are
 * looked up by. Sizes are thought out in design units and multiplied by kU, since the shape and
 * text calls work in pixels. A typical picture starts as an empty canvas, gets a body with an
 * outline, then an icon or lettering on top, so the order of the calls is the order of the layers.
 * The riders' titles and name plates are painted once per language, by two separate functions.
 */
#include "images/Frames.h"

#include <cmath>
#include <functional>

#include "Assets/AssetNames.h"
#include "images/Icons.h"
#include "images/Palette.h"
#include "media/MediaCatalog.h"
#include "media/Text.h"

namespace assetgen::images {

namespace {

using engine::Color4B;
using media::BodyStyle;
using media::Lettering;
using media::Shape;

constexpr float kU = static_cast<float>(media::kPixelsPerUnit);

// A picture of w x h design units.
Image canvas(float w, float h) {
  // A fraction of a pixel is cut off here, while px() rounds to the nearest.
  return Image(static_cast<int>(w * kU), static_cast<int>(h * kU));
}

float W(const Image& image) {
  return static_cast<float>(image.width());
}
float H(const Image& image) {
  return static_cast<float>(image.height());
}

int px(float units) {
  return static_cast<int>(std::lround(units * kU));
}

// The gradient's ends y0 and y1 are picture coordinates in pixels, but `outline` is in design
// units.
Lettering lettering(Color4B top, Color4B bottom, float y0, float y1, float outline = 2.0f) {
  return {media::vertical(top, bottom, y0, y1), kInk, outline * kU, 1.5f * kU};
}

Lettering whiteLettering(const Image& image) {
  return lettering(kWhite, {232, 240, 255, 255}, 0, H(image));
}

// A pill or rounded-square button filling the picture, leaving room for its
// outline and shadow.
Shape buttonShape(const Image& image, float radiusUnits) {
  // The margin is 2.5 units on every side, with 2 more at the bottom: a 50 x 50 unit picture holds
  // a body 45 wide and 43 high.
  const float m = 2.5f * kU;
  return media::roundedBox(m, m, W(image) - 2 * m, H(image) - 2 * m - 2 * kU, radiusUnits * kU);
}

void paintButton(Image& image, Color4B color, float radiusUnits) {
  const float m = 2.5f * kU;
  // The two heights repeat the top and bottom edges of buttonShape(), so a change of margin has to
  // be made in both places.
  media::paintBody(image, buttonShape(image, radiusUnits), m, H(image) - m - 2 * kU,
                   BodyStyle{color, 2 * kU, 2 * kU, true});
}

// Only the width is read, so the picture must be square. The disc sits one unit above the middle
// to leave more room below: at 42 units its centre is (21, 20) and its radius 18.5, which is why
// the icons put on it are centred at y = 20.
void paintRoundButton(Image& image, Color4B color) {
  const float r = W(image) / 2 - 2.5f * kU;
  media::paintBody(image, media::circle(W(image) / 2, W(image) / 2 - kU, r), kU * 2,
                   W(image) - 3 * kU, BodyStyle{color, 2 * kU, 2 * kU, true});
}

Image curtain() {
  // White under the tint the screens give it, with faint dots that show as a
  // pattern through the colour; wide enough for the widest phones.
  Image image = canvas(720, 320);
  const float spacing = 24 * kU, radius = 5 * kU;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // Every other row of dots is shifted by half the spacing, 12 of 24 units, which staggers
      // them. The 0.5 measures from the pixel's centre.
      const float row = std::floor((static_cast<float>(y) + 0.5f) / spacing);
      const float shift = std::fmod(row, 2.0f) * spacing / 2;
      // The distance from the middle of the dot's own 24-unit square; the shift is never negative,
      // so neither is the remainder.
      const float fx = std::fmod(static_cast<float>(x) + 0.5f + shift, spacing) - spacing / 2;
      const float fy = std::fmod(static_cast<float>(y) + 0.5f, spacing) - spacing / 2;
      // Full inside the dot and fading to nothing over the one pixel around its radius, which
      // smooths the edge.
      const float coverage = std::clamp(radius + 0.5f - std::sqrt(fx * fx + fy * fy), 0.0f, 1.0f);
      // The middle of a dot is 255 - 14 = 241, against 255 between the dots.
      const auto level = static_cast<std::uint8_t>(255 - std::lround(coverage * 14));
      image.set(x, y, {level, level, level, 255});
    }
  return image;
}

// The body and the blue disc on it are partly transparent, so what lies behind the control stays
// visible. The arrow is moved 3 units off the middle, to the right or left as `right` says.
Image controller(bool right) {
  Image image = canvas(100, 100);
  const float c = W(image) / 2;
  media::paintBody(image, media::circle(c, c - kU, 44 * kU), 4 * kU, 92 * kU,
                   BodyStyle{{250, 252, 255, 215}, 2.5f * kU, 3 * kU, true});
  media::fill(image, media::circle(c, c - kU, 36 * kU), media::flat({85, 211, 255, 70}));
  paintGlyph(image, arrowShape(c + (right ? 3.0f : -3.0f) * kU, c - kU, 44 * kU, right), 2.5f * kU);
  return image;
}

// The icon comes ready placed, in pixels of the 50 x 50 unit picture. The body's middle is at (25,
// 24) units, not (25, 25), because of the extra room at the bottom.
Image iconButton(Color4B color, const Shape& icon) {
  Image image = canvas(50, 50);
  paintButton(image, color, 12);
  paintGlyph(image, icon, 2 * kU);
  return image;
}

// The icon must be laid out for a 42 x 42 unit picture. The star goes on last, so that it lies
// over the button's upper right edge.
Image roundIconButton(Color4B color, const Shape& icon, bool sparkle = false) {
  Image image = canvas(42, 42);
  paintRoundButton(image, color);
  paintGlyph(image, icon, 1.8f * kU);
  if (sparkle) paintGlyph(image, starShape(33 * kU, 9 * kU, 6 * kU, 2.6f * kU), 1.2f * kU);
  return image;
}

Image pauseButton() {
  Image image = canvas(36, 36);
  paintRoundButton(image, kOrange);
  paintGlyph(image, pauseShape(18 * kU, 17 * kU, 18 * kU), 1.6f * kU);
  return image;
}

Image missionIcon() {
  Image image = canvas(26, 26);
  paintFlag(image, 13 * kU, 13 * kU, 22 * kU);
  return image;
}

Image rewardIcon() {
  Image image = canvas(32, 32);
  paintGift(image, 16 * kU, 17 * kU, 28 * kU);
  return image;
}

Image pager() {
  Image image = canvas(24, 32);
  const float cx = 12 * kU, cy = 16 * kU;
  // An arrowhead pointing right with a notch in its back: in units the corners are (5, 4), (20,
  // 16), (5, 28) and (9, 16).
  const Shape chevron = media::polygon({{cx - 7 * kU, cy - 12 * kU},
                                        {cx + 8 * kU, cy},
                                        {cx - 7 * kU, cy + 12 * kU},
                                        {cx - 3 * kU, cy}});
  // Shadow, ink, then colour: the first two use the chevron grown by 2 units, so the coloured one
  // on top leaves an ink rim of that width.
  media::fillCoverage(
      image, media::coverageOf(media::moved(media::grow(chevron, 2 * kU), 0, 1.5f * kU), 3.0f),
      media::flat({20, 30, 60, 90}));
  media::fill(image, media::grow(chevron, 2 * kU), media::flat(kInk));
  media::fill(image, chevron,
              media::vertical(media::shade(kOrange, 1.4f), kOrange, cy - 12 * kU, cy + 12 * kU));
  return image;
}

Image adFrame() {
  Image image = canvas(200, 250);
  const Shape panel =
      media::roundedBox(3 * kU, 3 * kU, W(image) - 6 * kU, H(image) - 8 * kU, 14 * kU);
  media::paintBody(image, panel, 3 * kU, H(image) - 5 * kU,
                   BodyStyle{{255, 255, 255, 235}, 2.5f * kU, 3 * kU, false});
  // The window ends at 10 + 228 = 238 units, the same height at which its gradient stops.
  const Shape window =
      media::roundedBox(10 * kU, 10 * kU, W(image) - 20 * kU, H(image) - 22 * kU, 9 * kU);
  media::fill(
      image, window,
      media::vertical({200, 238, 255, 255}, {150, 220, 255, 255}, 10 * kU, H(image) - 12 * kU));
  // One dot near each corner of the window. The positions are fixed for a 200 x 250 unit picture
  // and do not follow a change of the canvas.
  for (float x : {18.0f, 182.0f})
    for (float y : {18.0f, 226.0f})
      media::fill(image, media::circle(x * kU, y * kU, 3 * kU), media::flat(kYellow));
  return image;
}

// The band ends 3 units above the bottom edge, leaving space beneath it: a 40-unit row has a band
// 35 high, from 2 to 37.
Image rowFrame(float height, Color4B color) {
  Image image = canvas(480, height);
  const Shape band =
      media::roundedBox(2 * kU, 2 * kU, W(image) - 4 * kU, H(image) - 5 * kU, 12 * kU);
  media::paintBody(image, band, 2 * kU, H(image) - 3 * kU,
                   BodyStyle{color, 2 * kU, 1.5f * kU, true});
  return image;
}

Image textPicture(float w, float h, const char* text, Color4B top, Color4B bottom,
                  float sizeUnits) {
  Image image = canvas(w, h);
  // The text is centred, so the 10 units held back from the width leave 5 at each end for its
  // outline.
  const int size = media::fittingSize(media::latinFace(), text, px(sizeUnits), W(image) - 10 * kU);
  // The gradient covers the middle of the height, where the letters are: from 6 to 24 units in a
  // picture 30 high.
  media::drawText(image, media::latinFace(), text, size, W(image) / 2, H(image) / 2 - 0.5f * kU,
                  lettering(top, bottom, H(image) * 0.2f, H(image) * 0.8f));
  return image;
}

// The left end, a square as wide as the button is high, belongs to `icon`, which paints there in
// pixels of the whole picture; the text takes the rest.
Image wideButton(float w, float h, Color4B color, const char* text,
                 const std::function<void(Image&)>& icon) {
  Image image = canvas(w, h);
  // The body is h - 7 units high and the radius slightly more than half of that, so the ends come
  // out round: 25 against 24.5 for a height of 56.
  paintButton(image, color, h / 2 - 3);
  icon(image);
  // The middle of what is right of the icon's square, less 2 units: 84 - 2 = 82 for a button of
  // 112 x 56.
  const float textCentre = (W(image) + H(image)) / 2 - 2 * kU;
  // For that same button the text may be 112 - 56 - 12 = 44 units wide.
  const int size =
      media::fittingSize(media::latinFace(), text, px(h * 0.42f), W(image) - H(image) - 12 * kU);
  media::drawText(image, media::latinFace(), text, size, textCentre, H(image) / 2 - 1.5f * kU,
                  whiteLettering(image));
  return image;
}

Image confetti() {
  Image image = canvas(10, 14);
  media::fill(image, media::roundedBox(kU, kU, W(image) - 2 * kU, H(image) - 2 * kU, 2 * kU),
              media::vertical(kWhite, {225, 225, 225, 255}, 0, H(image)));
  return image;
}

// A rider's name in a language, and the face that writes it.
struct RiderName {
  // Both members are references, so the name lists and the faces must outlive this object.
  const std::string& text;
  const media::FontFace& face;
};

// Characters count from 1 and the lists from 0. The face is chosen along with the name because the
// Latin one is not meant to write the Japanese names.
RiderName riderName(int character, bool english) {
  if (english) return {media::characterEnglishNames()[character - 1], media::latinFace()};
  return {media::characterNames()[character - 1], media::japaneseFace()};
}

Image title(int character, bool english) {
  // The game's logo in the character's colours, its name on a ribbon below.
  Image image = canvas(340, 112);
  const Color4B theme = kCharacterColors[character - 1];
  // The radius is half the ribbon's height, which makes it a pill. The name may take 180 of its
  // 200 units.
  const Shape ribbon = media::roundedBox(70 * kU, 72 * kU, 200 * kU, 32 * kU, 16 * kU);
  media::paintBody(image, ribbon, 72 * kU, 104 * kU, BodyStyle{theme, 2 * kU, 2 * kU, true});
  const RiderName name = riderName(character, english);
  const int nameSize = media::fittingSize(name.face, name.text, px(20), 180 * kU);
  media::drawText(image, name.face, name.text, nameSize, 170 * kU, 87 * kU, whiteLettering(image));
  // A white sticker edge outside the ink outline, then the lettering.
  const int logoSize = media::fittingSize(media::latinFace(), "TARMAQUEST", px(56), 300 * kU);
  Lettering sticker{media::flat(kWhite), kWhite, 5 * kU, 2.5f * kU};
  // The logo is drawn twice at the same place: this wider outline of 5 units shows as a white rim
  // 2.5 units wide around the ink of the second pass. Both calls need the same size, centre and
  // last argument, or the rim turns out uneven.
  media::drawText(image, media::latinFace(), "TARMAQUEST", logoSize, 170 * kU, 36 * kU, sticker,
                  px(1));
  Lettering logo{media::vertical(kYellow, media::shade(theme, 1.15f), 14 * kU, 58 * kU), kInk,
                 2.5f * kU, 0};
  media::drawText(image, media::latinFace(), "TARMAQUEST", logoSize, 170 * kU, 36 * kU, logo,
                  px(1));
  return image;
}

// The plate covers 3 to 35 of the 40 units in height, so the name is centred at 18, a little above
// the picture's middle.
Image namePlate(int character, bool english) {
  Image image = canvas(220, 40);
  const Color4B theme = kCharacterColors[character - 1];
  const Shape plate =
      media::roundedBox(3 * kU, 3 * kU, W(image) - 6 * kU, H(image) - 8 * kU, 15 * kU);
  media::paintBody(image, plate, 3 * kU, H(image) - 5 * kU, BodyStyle{theme, 2 * kU, 2 * kU, true});
  const RiderName name = riderName(character, english);
  const int size = media::fittingSize(name.face, name.text, px(24), W(image) - 28 * kU);
  media::drawText(image, name.face, name.text, size, W(image) / 2, H(image) / 2 - 2 * kU,
                  whiteLettering(image));
  return image;
}

}  // namespace

// Paints every frame that does not depend on the language, along with the titles and name plates
// that carry the names from characterNames(). The frame names come from AssetNames, so that
// painter and game cannot drift apart in spelling.
std::vector<Frame> paintFrames() {
  std::vector<Frame> frames;
  auto add = [&frames](std::string name, Image image) {
    frames.push_back({std::move(name), std::move(image)});
  };
  add(AssetNames::Frame::kBg, curtain());
  add(AssetNames::Frame::kControllerL, controller(false));
  add(AssetNames::Frame::kControllerR, controller(true));
  // The icon callbacks of the wide buttons use fixed units within the button's left square, here
  // 56 wide with the triangle at x = 28; a new button height means moving its icon as well.
  add(AssetNames::Frame::kBtnStart, wideButton(112, 56, kOrange, "GO!", [](Image& image) {
        paintGlyph(image, playShape(28 * kU, 25 * kU, 22 * kU), 2 * kU);
      }));
  add(AssetNames::Frame::kBtnKart, iconButton(kGreen, carShape(25 * kU, 23 * kU, 30 * kU)));
  add(AssetNames::Frame::kBtnSound, iconButton(kSky, speakerShape(25 * kU, 23 * kU, 28 * kU)));
  add(AssetNames::Frame::kPause, pauseButton());
  add(AssetNames::Frame::kIconMission, missionIcon());
  add(AssetNames::Frame::kEndingAdFrame, adFrame());
  // The first ending row is twice as high as the other two.
  add(AssetNames::numberedFrame(AssetNames::Frame::kEndingFramePrefix, 1),
      rowFrame(80, {255, 246, 200, 255}));
  add(AssetNames::numberedFrame(AssetNames::Frame::kEndingFramePrefix, 2),
      rowFrame(40, {214, 246, 200, 255}));
  add(AssetNames::numberedFrame(AssetNames::Frame::kEndingFramePrefix, 3),
      rowFrame(40, {255, 222, 232, 255}));
  add(AssetNames::Frame::kTextBestscore, textPicture(64, 22, "BEST", kYellow, kOrange, 16));
  add(AssetNames::Frame::kIconReward, rewardIcon());
  add(AssetNames::Frame::kPager, pager());
  add(AssetNames::Frame::kTextReward,
      textPicture(260, 30, "NEW RIDER UNLOCKED!", kWhite, kPink, 19));
  add(AssetNames::Frame::kTextVideo, textPicture(150, 30, "CONTINUE?", kWhite, kSky, 19));
  add(AssetNames::Frame::kBtnVideo, wideButton(84, 34, kRed, "VIDEO", [](Image& image) {
        paintGlyph(image, playShape(17 * kU, 15 * kU, 13 * kU), 1.6f * kU);
      }));
  add(AssetNames::Frame::kBtnTwitter, roundIconButton(kSky, shareShape(21 * kU, 20 * kU, 20 * kU)));
  add(AssetNames::Frame::kBtnTwitter2,
      roundIconButton(kGold, shareShape(21 * kU, 20 * kU, 20 * kU), true));
  add(AssetNames::Frame::kBtnPlay, roundIconButton(kGreen, retryShape(21 * kU, 20 * kU, 22 * kU)));
  add(AssetNames::Frame::kBtnRanking,
      roundIconButton(kPurple, crownShape(21 * kU, 20 * kU, 22 * kU)));
  add(AssetNames::Frame::kBtnReward, wideButton(150, 42, kPink, "REWARD!", [](Image& image) {
        paintGift(image, 24 * kU, 19 * kU, 24 * kU);
      }));
  add(AssetNames::Frame::kBestEffect, confetti());
  add(AssetNames::Frame::kBtnSelect, wideButton(150, 48, kGreen, "SELECT", [](Image& image) {
        paintGlyph(image, playShape(24 * kU, 21 * kU, 18 * kU), 1.8f * kU);
      }));
  add(AssetNames::Frame::kBtnLock, wideButton(150, 48, kGrey, "LOCKED", [](Image& image) {
        paintGlyph(image, padlockShape(24 * kU, 21 * kU, 22 * kU), 1.6f * kU);
      }));
  add(AssetNames::Frame::kBtnBack, wideButton(88, 36, kSky, "BACK", [](Image& image) {
        paintGlyph(image, arrowShape(17 * kU, 15 * kU, 15 * kU, false), 1.6f * kU);
      }));
  // Numbers run from 1 up to and including kCharacters; the name lists and kCharacterColors need
  // an entry for each.
  for (int character = 1; character <= AssetNames::kCharacters; ++character) {
    add(AssetNames::numberedFrame(AssetNames::Frame::kTitlePrefix, character),
        title(character, false));
    add(AssetNames::numberedFrame(AssetNames::Frame::kPlayerNamePrefix, character),
        namePlate(character, false));
  }
  return frames;
}

// The same two pictures per character as at the end of paintFrames(), with the English name. The
// suffix keeps their frame names distinct, so both sets can exist side by side.
std::vector<Frame> paintEnglishNameFrames() {
  std::vector<Frame> frames;
  for (int character = 1; character <= AssetNames::kCharacters; ++character) {
    frames.push_back({AssetNames::numberedFrame(AssetNames::Frame::kTitlePrefix, character,
                                                AssetNames::kEnglishFrameSuffix),
                      title(character, true)});
    frames.push_back({AssetNames::numberedFrame(AssetNames::Frame::kPlayerNamePrefix, character,
                                                AssetNames::kEnglishFrameSuffix),
                      namePlate(character, true)});
  }
  return frames;
}

}  // namespace assetgen::images
