// Buildings, houses, trees and shops of the roadside rows. Each is centred on
// x = 0 and on its own length, stands on z = 0 and faces -x: the road side of the
// right-hand rows (the left-hand rows turn them round).

#include <algorithm>

#include "Kit.h"
#include "PixelFont.h"

namespace models {
namespace {

using assetgen::Image;
using Colour = engine::Color4B;

struct FacadeLook {
  Colour wall, glass, frame;
  int floors, columns;
  bool door;
};

// Window bands, one per floor, split into panes; a door in the middle of the
// ground floor on the front.
Swatch facade(Kit& k, const FacadeLook& look) {
  return k.palette.painted(4, 4, [look](Image& image, int x, int y, int w, int h) {
    image.fillRect(x, y, w, h, look.wall);
    const int floorHeight = h / look.floors, pane = w / look.columns;
    for (int f = 0; f < look.floors; ++f) {
      const int top = y + h - (f + 1) * floorHeight + floorHeight / 5;
      image.fillRect(x + 3, top, w - 6, floorHeight * 3 / 5, look.frame);
      for (int c = 0; c < look.columns; ++c)
        image.fillRect(x + c * pane + 4, top + 1, pane - 5, floorHeight * 3 / 5 - 2, look.glass);
    }
    if (look.door) {
      const int doorWidth = std::max(8, w / 8), doorHeight = std::min(h / 3, floorHeight * 4 / 5);
      image.fillRect(x + (w - doorWidth) / 2, y + h - doorHeight, doorWidth, doorHeight,
                     look.frame);
      image.fillRect(x + (w - doorWidth) / 2 + 2, y + h - doorHeight + 2, doorWidth - 4,
                     doorHeight - 2, look.glass);
    }
  });
}

// A building block whose front (-x) has the door.
void block(Kit& k, Vec3 min, Vec3 max, FacadeLook look, Swatch roof) {
  const Swatch sides =
      facade(k, {look.wall, look.glass, look.frame, look.floors, look.columns, false});
  const Swatch front = look.door ? facade(k, look) : sides;
  k.shape.box(min, max,
              Paint(sides).on(Face::NegX, front).on(Face::PosZ, roof).on(Face::NegZ, roof));
}

const Colour kGlass{90, 130, 170, 255};

Built building1() {
  Kit k;
  block(k, {-100, -80, 0}, {100, 80, 220},
        {{214, 206, 190, 255}, kGlass, {90, 90, 96, 255}, 11, 8, true}, k.colour(150, 150, 150));
  k.shape.box({-30, -20, 220}, {30, 20, 228}, k.colour(170, 170, 176));  // plant room
  return k.textured();
}

Built building2() {
  Kit k;
  const Swatch roof = k.colour(120, 110, 104);
  block(k, {-90, -100, 0}, {90, 100, 260},
        {{176, 98, 74, 255}, kGlass, {70, 50, 44, 255}, 13, 6, true}, roof);
  block(k, {-70, -80, 260}, {70, 80, 300},
        {{196, 120, 92, 255}, kGlass, {70, 50, 44, 255}, 2, 5, false}, roof);
  return k.textured();
}

Built building3() {  // office tower on a podium
  Kit k;
  const Swatch roof = k.colour(140, 146, 156);
  block(k, {-120, -90, 0}, {120, 90, 50},
        {{200, 204, 210, 255}, kGlass, {60, 66, 76, 255}, 2, 10, true}, roof);
  block(k, {-80, -70, 50}, {80, 70, 360},
        {{120, 150, 190, 255}, {60, 100, 150, 255}, {200, 210, 220, 255}, 16, 6, false}, roof);
  k.shape.cylinder(Axis::Z, {0, 0, 380}, 2, 40, 8, k.colour(220, 60, 50));  // antenna
  return k.textured();
}

Built house1() {  // gable-roofed house
  Kit k;
  block(k, {-52, -52, 0}, {52, 52, 58},
        {{244, 236, 214, 255}, kGlass, {120, 90, 60, 255}, 2, 3, true}, k.colour(200, 200, 200));
  k.shape.gable({-60, -60, 52}, {60, 60, 100}, 58, k.colour(170, 60, 50));
  k.shape.box({18, 10, 70}, {28, 20, 98}, k.colour(150, 110, 90));  // chimney
  return k.textured();
}

Built house2() {  // flat-roofed house with a low wing
  Kit k;
  const Swatch roof = k.colour(70, 130, 140);
  block(k, {-55, -65, 0}, {35, 30, 80},
        {{236, 238, 240, 255}, kGlass, {60, 64, 70, 255}, 3, 3, true}, roof);
  block(k, {-30, 30, 0}, {55, 65, 46},
        {{200, 170, 130, 255}, kGlass, {60, 64, 70, 255}, 1, 2, false}, roof);
  return k.textured();
}

Built roundTree() {
  Kit k;
  k.shape.cylinder(Axis::Z, {0, 0, 26}, 4, 52, 8, k.colour(110, 76, 50));
  k.shape.sphere({0, 0, 80}, {30, 30, 38}, 6, 8, k.colour(70, 160, 70));
  k.shape.sphere({-8, -6, 96}, {16, 16, 18}, 4, 8, k.colour(100, 186, 84));  // a paler lobe on top
  return k.textured();
}

Built conifer() {
  Kit k;
  const Swatch needles = k.colour(40, 120, 70);
  k.shape.cylinder(Axis::Z, {0, 0, 15}, 3, 30, 8, k.colour(100, 70, 46));
  k.shape.cone({0, 0, 22}, 25, 0, 58, 8, needles);
  k.shape.cone({0, 0, 50}, 19, 0, 52, 8, needles);
  k.shape.cone({0, 0, 78}, 13, 0, 62, 8, needles);
  return k.textured();
}

Built broadTree() {
  Kit k;
  const Swatch leaves = k.colour(110, 180, 60);
  k.shape.cylinder(Axis::Z, {0, 0, 22.5f}, 5, 45, 8, k.colour(120, 84, 56));
  k.shape.sphere({0, 0, 68}, {40, 40, 26}, 4, 8, leaves);
  k.shape.sphere({6, -4, 86}, {22, 22, 14}, 4, 8, k.colour(130, 196, 70));
  return k.textured();
}

struct ShopLook {
  Colour wall, band1, band2;
  const char* sign;  // the word on the board over the door
  Colour roof;
};

// The shop's front: a coloured band under the eaves over a glazed ground floor
// with a door in the middle.
Swatch shopFront(Kit& k, const ShopLook& look) {
  return k.palette.painted(4, 4, [look](Image& image, int x, int y, int w, int h) {
    image.fillRect(x, y, w, h, look.wall);
    image.fillRect(x, y + h / 8, w, h / 8, look.band1);
    image.fillRect(x, y + h / 4, w, h / 16, look.band2);
    image.fillRect(x + 4, y + h * 3 / 8, w - 8, h / 2, {60, 64, 70, 255});
    for (int pane = 0; pane < 6; ++pane)
      image.fillRect(x + 6 + pane * (w - 10) / 6, y + h * 3 / 8 + 3, (w - 10) / 6 - 3, h / 2 - 6,
                     {150, 200, 226, 255});
    image.fillRect(x + w / 2 - 12, y + h * 3 / 8 + 8, 24, h / 2 - 8, {220, 240, 248, 255});
  });
}

// The sign board's face: the word in white on the brand colour with a light rim.
Swatch signBoardFace(Kit& k, const ShopLook& look) {
  return k.palette.painted(4, 1, [look](Image& image, int x, int y, int w, int h) {
    image.fillRect(x, y, w, h, look.band2);
    image.fillRect(x + 2, y + 2, w - 4, h - 4, look.band1);
    drawPixelText(image, look.sign, x + 2, y + 2, w - 4, h - 4, 3, {255, 255, 255, 255});
  });
}

// Bands across the patch's height, which on the awning's top runs along the front.
Swatch awningStripes(Kit& k, Colour stripe) {
  return k.palette.painted(1, 2, [stripe](Image& image, int x, int y, int w, int h) {
    for (int band = 0; band < 10; ++band)
      image.fillRect(x, y + band * h / 10, w, h / 10,
                     band % 2 ? Colour{250, 250, 250, 255} : stripe);
  });
}

// The shop's depth in x that the sign and the awning stand out from its front.
constexpr float kShopForecourt = 8;

// The block set back from min.x by the forecourt; over its door a sign board,
// along its glazing a striped awning reaching out to min.x; a low parapet
// round a roof of the brand's colour.
void shopBlock(Kit& k, Vec3 min, Vec3 max, const ShopLook& look) {
  const Swatch wall = k.palette.flat(look.wall), roof = k.palette.flat(look.roof),
               trim = k.palette.flat(look.band2);
  const float front = min.x + kShopForecourt, height = max.z - min.z;
  k.shape.box({front, min.y, min.z}, max,
              Paint(wall).on(Face::NegX, shopFront(k, look)).on(Face::PosZ, roof));
  const float parapet = 2;
  k.shape.box({front, min.y, max.z}, {max.x, min.y + parapet, max.z + parapet}, trim);
  k.shape.box({front, max.y - parapet, max.z}, {max.x, max.y, max.z + parapet}, trim);
  k.shape.box({front, min.y, max.z}, {front + parapet, max.y, max.z + parapet}, trim);
  k.shape.box({max.x - parapet, min.y, max.z}, {max.x, max.y, max.z + parapet}, trim);
  // The glazing runs from 1/8 to 5/8 of the height; the awning tops it, the
  // sign rides above the awning.
  const float glazingTop = min.z + height * 5 / 8, length = max.y - min.y;
  k.shape.extrude({{min.x, glazingTop - 3},
                   {front, glazingTop},
                   {front, glazingTop + 1.5f},
                   {min.x, glazingTop - 1.5f}},
                  Axis::Y, min.y + length * 0.08f, max.y - length * 0.08f,
                  Paint(trim).on(Face::PosZ, awningStripes(k, look.band1)));
  const float signHeight = std::min(height * 0.26f, max.z - glazingTop - 3),
              signLength = std::min(signHeight * 4, length * 0.6f), signX = front - 3;
  const float centreY = (min.y + max.y) / 2, signBottom = max.z - signHeight - 1;
  k.shape.box({signX, centreY - signLength / 2, signBottom},
              {front, centreY + signLength / 2, signBottom + signHeight},
              Paint(trim).on(Face::NegX, signBoardFace(k, look)));
}

Built convenience1() {
  Kit k;
  shopBlock(k, {-80, -90, 0}, {80, 90, 60},
            {{240, 240, 236, 255},
             {30, 150, 80, 255},
             {250, 140, 30, 255},
             "MART",
             {120, 190, 140, 255}});
  k.shape.box({20, -30, 60}, {50, 0, 66}, k.colour(190, 190, 196));  // air conditioning
  return k.textured();
}

Built convenience2() {
  Kit k;
  shopBlock(k, {-75, -80, 0}, {75, 80, 58},
            {{246, 246, 250, 255},
             {30, 80, 200, 255},
             {250, 250, 250, 255},
             "24H",
             {140, 170, 220, 255}});
  k.shape.box({-40, 20, 58}, {-10, 50, 64}, k.colour(190, 190, 196));
  return k.textured();
}

Built fastfood1() {  // red roof, sign on a tall pole by the road
  Kit k;
  shopBlock(k, {-73, -88, 0}, {83, 88, 45},
            {{250, 230, 180, 255},
             {220, 40, 40, 255},
             {250, 200, 30, 255},
             "BURGER",
             {200, 50, 40, 255}});
  k.shape.gable({-75, -90, 43}, {85, 90, 62}, 47, k.colour(200, 50, 40));
  k.shape.cylinder(Axis::Z, {-82.5f, -80, 36}, 2.5f, 72, 8, k.colour(140, 140, 146));
  k.shape.box({-85, -90, 66}, {-80, -70, 84}, k.colour(250, 200, 30));
  return k.textured();
}

Built fastfood2() {  // drive-through canopy at the back
  Kit k;
  shopBlock(
      k, {-80, -85, 0}, {68, 85, 50},
      {{250, 250, 246, 255}, {250, 190, 20, 255}, {200, 30, 40, 255}, "TACO", {240, 200, 90, 255}});
  k.shape.box({68, -40, 30}, {80, 40, 34}, k.colour(200, 30, 40));
  for (float y : {-38.0f, 36.0f}) k.shape.box({76, y, 0}, {78, y + 2, 30}, k.colour(140, 140, 146));
  k.shape.box({-60, -30, 50}, {-50, 30, 66}, k.colour(250, 190, 20));  // roof sign
  return k.textured();
}

Built fastfood3() {  // big roof sign
  Kit k;
  shopBlock(k, {-90, -95, 0}, {90, 95, 55},
            {{150, 90, 60, 255},
             {250, 120, 20, 255},
             {250, 250, 250, 255},
             "PIZZA",
             {190, 120, 80, 255}});
  k.shape.box({-20, -40, 55}, {20, 40, 90},
              Paint(k.colour(250, 120, 20)).on(Face::NegX, k.colour(250, 250, 250)));
  return k.textured();
}

Built gasStation() {  // canopy over the pumps on the road side, shop behind
  Kit k;
  const Swatch white = k.colour(246, 246, 246), red = k.colour(220, 40, 40),
               grey = k.colour(150, 150, 156);
  // The canopy: a deep red fascia with a white line, its top white inside a red rim.
  const Swatch fascia = k.palette.painted(4, 1, [](Image& image, int x, int y, int w, int h) {
    image.fillRect(x, y, w, h, {220, 40, 40, 255});
    image.fillRect(x, y + h * 5 / 8, w, h / 8, {250, 250, 250, 255});
  });
  const Swatch canopyTop = k.palette.painted(2, 2, [](Image& image, int x, int y, int w, int h) {
    image.fillRect(x, y, w, h, {220, 40, 40, 255});
    image.fillRect(x + w / 10, y + h / 10, w * 8 / 10, h * 8 / 10, {246, 246, 246, 255});
  });
  k.shape.box({-110, -120, 46}, {20, 120, 58},
              Paint(fascia).on(Face::PosZ, canopyTop).on(Face::NegZ, white));
  for (float x : {-92.0f, 0.0f})
    for (float y : {-82.0f, 78.0f}) k.shape.box({x, y, 0}, {x + 4, y + 4, 46}, grey);
  for (float y : {-50.0f, 30.0f})
    k.shape.box({-50, y, 0}, {-40, y + 20, 16}, Paint(red).on(Face::NegX, white));
  shopBlock(k, {30, -100, 0}, {110, 100, 45},
            {{240, 240, 240, 255},
             {220, 40, 40, 255},
             {250, 250, 250, 255},
             "SHOP",
             {226, 120, 110, 255}});
  k.shape.box({-108, -118, 0}, {-104, -114, 55}, grey);  // price sign post
  k.shape.box({-110, -120, 55}, {-102, -104, 70}, Paint(red).on(Face::NegX, white));
  // The brand's word on the canopy, over the road.
  const Swatch word =
      signBoardFace(k, {{240, 240, 240, 255}, {220, 40, 40, 255}, {250, 250, 250, 255}, "GAS", {}});
  k.shape.box({-108, -32, 58}, {-102, 32, 70}, Paint(red).on(Face::NegX, word));
  return k.textured();
}

}  // namespace

void addBuildingModels(std::vector<Recipe>& out) {
  const Recipe recipes[] = {
      {"house_1", house1},
      {"house_2", house2},
      {"building_1", building1},
      {"building_2", building2},
      {"building_3", building3},
      {"tree_1", roundTree},
      {"tree_2", conifer},
      {"tree_3", broadTree},
      {"convenience_1", convenience1},
      {"convenience_2", convenience2},
      {"fastfood_1", fastfood1},
      {"fastfood_2", fastfood2},
      {"fastfood_3", fastfood3},
      {"gasstation", gasStation},
  };
  out.insert(out.end(), std::begin(recipes), std::end(recipes));
}

}  // namespace models
