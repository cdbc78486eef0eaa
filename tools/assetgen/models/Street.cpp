// Road, sidewalk and ground pieces, street furniture, the distance sign, the
// present box and the crash puff.
//
// Road pieces are centred on x = 0 with their top at z = 0, where the traffic
// drives; sidewalk and ground pieces reach from their origin towards +x and +y
// with their top at z = 5, the depth the strips stand lamps, poles and buildings on.

#include <cmath>
#include <string>

#include "Kit.h"
#include "PixelFont.h"
#include "SignFace.h"

namespace models {
namespace {

using assetgen::Image;
using Colour = engine::Color4B;

constexpr float kRoadWidth = 200, kRoadLength = 60;
constexpr float kSidewalkWidth = 60, kSidewalkLength = 100, kKerb = 5;
// Wide enough that, five times stretched, the ground fills the chase camera's view
// sideways almost to the horizon instead of showing the sky below it.
constexpr float kGroundWidth = 600, kGroundLength = 200;

// Paints in road units: x across (-100..100), y along (0..60), onto a patch whose
// top edge is the far end of the piece.
class RoadPainter {
 public:
  RoadPainter(Image& image, int x, int y, int w, int h)
      : image_(image), x_(x), y_(y), w_(w), h_(h) {}

  void fill(float x0, float y0, float x1, float y1, Colour c) {
    const int px0 = px(x0), px1 = px(x1), py0 = py(y1), py1 = py(y0);
    image_.fillRect(px0, py0, std::max(1, px1 - px0), std::max(1, py1 - py0), c);
  }

 private:
  int px(float ux) const {
    return x_ + static_cast<int>(
                    std::lround((ux + kRoadWidth / 2) / kRoadWidth * static_cast<float>(w_)));
  }
  int py(float uy) const {
    return y_ + h_ - static_cast<int>(std::lround(uy / kRoadLength * static_cast<float>(h_)));
  }

  Image& image_;
  int x_, y_, w_, h_;
};

struct RoadLook {
  Colour asphalt, line, centre;
};

void paintRoad(Image& image, int x, int y, int w, int h, const RoadLook& look, bool crosswalk) {
  RoadPainter road(image, x, y, w, h);
  road.fill(-100, 0, 100, 60, look.asphalt);
  for (float edge : {-96.0f, 94.0f}) road.fill(edge, 0, edge + 2, 60, look.line);  // edge lines
  const float walkFrom = 12, walkTo = 48;
  for (float lane : {-50.0f, 50.0f})  // lane lines: one 30-unit dash per piece
    road.fill(lane - 1, 0, lane + 1, 30, look.line);
  if (!crosswalk) {
    for (float side : {-2.5f, 1.0f}) road.fill(side, 0, side + 1.5f, 60, look.centre);
    return;
  }
  for (float side : {-2.5f, 1.0f}) road.fill(side, 0, side + 1.5f, walkFrom - 4, look.centre);
  road.fill(-94, walkFrom - 4, 94, walkFrom - 2, look.line);  // stop line
  for (float stripe = -90; stripe < 90; stripe += 16)
    road.fill(stripe, walkFrom, stripe + 9, walkTo, look.line);
  for (float side : {-2.5f, 1.0f}) road.fill(side, walkTo + 2, side + 1.5f, 60, look.centre);
}

Built road(bool crosswalk, int variant) {
  Kit k;
  // Variant 3 is the quieter road of the house district: paler asphalt, yellow centre line.
  const RoadLook look =
      variant == 3 ? RoadLook{{118, 112, 104, 255}, {236, 236, 228, 255}, {240, 190, 40, 255}}
                   : RoadLook{{84, 86, 92, 255}, {240, 240, 240, 255}, {240, 240, 240, 255}};
  const Swatch top = k.palette.painted(8, 3, [&](Image& image, int x, int y, int w, int h) {
    paintRoad(image, x, y, w, h, look, crosswalk);
  });
  k.shape.box({-kRoadWidth / 2, 0, -1}, {kRoadWidth / 2, kRoadLength, 0},
              Paint(k.palette.flat(look.asphalt)).on(Face::PosZ, top));
  return k.textured();
}

struct PavingLook {
  Colour slab, joint, kerb;
  int slabsAcross, slabsAlong;
};

Built sidewalk(const PavingLook& look) {
  Kit k;
  const Swatch top = k.palette.painted(3, 5, [&](Image& image, int x, int y, int w, int h) {
    image.fillRect(x, y, w, h, look.joint);
    const int kerb = w / 12;
    image.fillRect(x, y, kerb, h, look.kerb);
    image.fillRect(x + w - kerb, y, kerb, h, look.kerb);
    const int inner = w - 2 * kerb;
    for (int i = 0; i < look.slabsAcross; ++i)
      for (int j = 0; j < look.slabsAlong; ++j) {
        const int sx = x + kerb + i * inner / look.slabsAcross, sy = y + j * h / look.slabsAlong;
        image.fillRect(sx + 1, sy + 1, inner / look.slabsAcross - 2, h / look.slabsAlong - 2,
                       look.slab);
      }
  });
  k.shape.box({0, 0, 0}, {kSidewalkWidth, kSidewalkLength, kKerb},
              Paint(k.palette.flat(look.kerb)).on(Face::PosZ, top));
  return k.textured();
}

Built ground() {  // tinted by the code for each background, so white and untextured
  Kit k;
  k.shape.box({0, 0, 0}, {kGroundWidth, kGroundLength, kKerb}, Swatch{});
  return k.untextured();
}

Built trafficLight() {
  Kit k;
  const Swatch steel = k.colour(150, 156, 164), housing = k.colour(40, 44, 48);
  const Swatch lamps = k.palette.painted(3, 1, [](Image& image, int x, int y, int w, int h) {
    image.fillRect(x, y, w, h, {40, 44, 48, 255});
    const Colour colours[] = {{60, 220, 120, 255}, {250, 200, 40, 255}, {240, 50, 40, 255}};
    for (int i = 0; i < 3; ++i) {
      const int cx = x + w * (2 * i + 1) / 6, cy = y + h / 2, r = h / 2 - 4;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
          if (dx * dx + dy * dy <= r * r) image.set(cx + dx, cy + dy, colours[i]);
    }
  });
  for (float x : {-108.0f, 104.0f})
    k.shape.box({x, -2, 0}, {x + 4, 2, 96}, steel);  // posts on the sidewalks
  k.shape.box({-110, -2, 92}, {110, 2, 96}, steel);  // beam across the road
  for (float x : {-62.0f, 38.0f})
    k.shape.box({x, -4, 83}, {x + 24, 4, 92}, Paint(housing).on(Face::NegY, lamps));
  k.shape.box({-6, -1.5f, 96}, {6, 1.5f, 100}, k.colour(30, 90, 190));  // street name plate
  return k.textured();
}

Built streetLamp() {  // the post at the origin, the arm out over the road (-x)
  Kit k;
  const Swatch grey = k.colour(120, 126, 134), light = k.colour(255, 246, 190);
  k.shape.box({-2, -2, 0}, {2, 2, 3}, grey);
  k.shape.cylinder(Axis::Z, {0, 0, 44}, 1.5f, 88, 8, grey);
  k.shape.box({-27, -1, 86}, {0, 1, 88}, grey);
  // The head: a pale hood over a warm lamp, so it reads from above and below.
  k.shape.box({-28.5f, -4, 82}, {-20.5f, 4, 87},
              Paint(grey).on(Face::NegZ, light).on(Face::PosZ, k.colour(196, 202, 210)));
  return k.textured();
}

Built pole() {
  Kit k;
  const Swatch grey = k.colour(170, 166, 158);
  const Swatch hazard = k.palette.painted(1, 2, [](Image& image, int x, int y, int w, int h) {
    for (int row = 0; row < h; ++row)
      for (int column = 0; column < w; ++column)
        image.set(x + column, y + row,
                  ((row + column) / 8) % 2 ? Colour{250, 200, 30, 255} : Colour{30, 30, 30, 255});
  });
  k.shape.cylinder(Axis::Z, {0, 0, 6}, 3, 12, 8, hazard);
  k.shape.cylinder(Axis::Z, {0, 0, 41}, 3, 58, 8, grey);
  k.shape.cone({0, 0, 70}, 3, 0, 2, 8, grey);
  return k.textured();
}

Built signPole() {
  Kit k;
  const Swatch grey = k.colour(200, 204, 210);
  k.shape.cylinder(Axis::Z, {0, 0, 29}, 2, 58, 8, grey);
  k.shape.cone({0, 0, 58}, 2, 1, 2, 8, grey);
  return k.textured();
}

Built signBoard() {  // hangs below its origin, the face towards the oncoming player (-y)
  Kit k;
  const SignFace face = signFace(1);
  k.palette = face.palette;
  k.shape.box({-18, -1, -24}, {18, 1, 0}, Paint(face.frame).on(Face::NegY, face.text));
  return k.textured();
}

Built presentBox() {
  Kit k;
  const Swatch red = k.colour(230, 50, 70), ribbon = k.colour(255, 214, 60);
  k.shape.box({-14, -14, 0}, {14, 14, 24}, red);
  k.shape.box({-14.7f, -14.7f, 24}, {14.7f, 14.7f, 30}, red);  // lid
  k.shape.box({-2, -14.3f, 0}, {2, 14.3f, 24.2f}, ribbon);
  k.shape.box({-14.3f, -2, 0}, {14.3f, 2, 24.2f}, ribbon);
  k.shape.box({-2, -15, 24}, {2, 15, 30.3f}, ribbon);
  k.shape.box({-15, -2, 24}, {15, 2, 30.3f}, ribbon);
  for (float x : {-4.0f, 4.0f}) k.shape.sphere({x, 0, 33}, {4, 2.5f, 3}, 4, 8, ribbon);  // the bow
  return k.textured();
}

// A soft round puff of white, opaque at its middle and fading to nothing at its
// rim, with a few lumps so that it reads as smoke rather than a disc.
void paintPuff(Image& image, int x, int y, int w, int h) {
  const float cx = static_cast<float>(w) * 0.5f, cy = static_cast<float>(h) * 0.5f;
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      const float dx = (static_cast<float>(px) + 0.5f - cx) / cx;
      const float dy = (static_cast<float>(py) + 0.5f - cy) / cy;
      const float angle = std::atan2(dy, dx);
      const float rim = 0.82f + 0.08f * std::sin(angle * 5.0f) + 0.05f * std::sin(angle * 3.0f + 1);
      const float r = std::sqrt(dx * dx + dy * dy) / rim;
      const float soft = r >= 1 ? 0.0f : (1 - r * r) * (1 - r * r);
      const auto alpha = static_cast<std::uint8_t>(std::lround(255 * soft));
      image.set(x + px, y + py, {255, 255, 255, alpha});
    }
}

// The crash's puff, which the code tints, fades and grows: three crossed
// squares of the soft puff, so it looks round from every side. Transparent
// everywhere else, so nothing bleeds in at the squares' edges.
Built damageEffect() {
  Kit k;
  k.palette = assetgen::Palette({255, 255, 255, 0});
  const Swatch clear = k.palette.flat({255, 255, 255, 0});
  const Swatch puff = k.palette.painted(2, 2, paintPuff);
  constexpr float r = 2, t = 0.01f;
  k.shape.box({-r, -t, -r}, {r, t, r}, Paint(clear).on(Face::PosY, puff).on(Face::NegY, puff));
  k.shape.box({-t, -r, -r}, {t, r, r}, Paint(clear).on(Face::PosX, puff).on(Face::NegX, puff));
  k.shape.box({-r, -r, -t}, {r, r, t}, Paint(clear).on(Face::PosZ, puff).on(Face::NegZ, puff));
  return k.textured();
}

}  // namespace

SignFace signFace(int place) {
  static constexpr const char* kTexts[] = {"START", "200m",  "350m",  "500m",
                                           "700m",  "1000m", "1200m", "1500m"};
  SignFace face;
  const Colour green{0, 122, 76, 255}, white{250, 250, 250, 255};
  const std::string text = place >= 1 && place <= 8 ? kTexts[place - 1] : "";
  face.text = face.palette.painted(6, 4, [&](Image& image, int x, int y, int w, int h) {
    image.fillRect(x, y, w, h, white);
    image.fillRect(x + 6, y + 6, w - 12, h - 12, green);
    drawPixelText(image, text, x + 6, y + 6, w - 12, h - 12, 8, white);
  });
  face.frame = face.palette.flat(green);
  return face;
}

void addStreetModels(std::vector<Recipe>& out) {
  const Recipe recipes[] = {
      {"road_1_1", [] { return road(false, 1); }},
      {"road_2_1", [] { return road(true, 1); }},
      {"road_1_3", [] { return road(false, 3); }},
      {"road_2_3", [] { return road(true, 3); }},
      {"sidewalk_1",
       [] {
         return sidewalk({{176, 176, 172, 255}, {140, 140, 136, 255}, {206, 206, 200, 255}, 3, 5});
       }},
      {"sidewalk_2",
       [] {
         return sidewalk({{186, 96, 78, 255}, {150, 130, 120, 255}, {210, 204, 196, 255}, 6, 10});
       }},
      {"sidewalk_3",
       [] {
         return sidewalk({{214, 196, 150, 255}, {176, 160, 120, 255}, {226, 222, 210, 255}, 2, 4});
       }},
      {"ground", ground},
      {"trafficlight", trafficLight},
      {"streetlamp", streetLamp},
      {"pole", pole},
      {"presentbox", presentBox},
      {"signpole", signPole},
      {"signboard", signBoard},
      {"damage_effect", damageEffect},
  };
  out.insert(out.end(), std::begin(recipes), std::end(recipes));
}

}  // namespace models
