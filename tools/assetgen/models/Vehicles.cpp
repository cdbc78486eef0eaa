// The player's vehicles, the traffic cars, the police car and the barricade.
// All face +y, stand on z = 0 and are centred on their origin in x and y.

#include <algorithm>

#include "Kit.h"

namespace models {
namespace {

struct RiderLook {
  Swatch helmet, visor, jacket, trousers;
};

// Helmet and jacket vary between riders, while visor and trousers are fixed here. The swatches
// belong to the palette of `k`, so the result has to be drawn with that same Kit.
RiderLook riderLook(Kit& k, std::array<std::uint8_t, 3> helmet,
                    std::array<std::uint8_t, 3> jacket) {
  return {k.colour(helmet[0], helmet[1], helmet[2]), k.colour(30, 34, 48),
          k.colour(jacket[0], jacket[1], jacket[2]), k.colour(48, 52, 70)};
}

// A wheel across x, standing on the ground at `y`.
void wheel(Kit& k, float x, float y, float radius, float width, Swatch tyre, Swatch hub) {
  // The centre sits at z = radius, which puts the bottom of the tyre at z = 0.
  k.shape.cylinder(Axis::X, {x, y, radius}, radius, width, 12, tyre);
  // The hub is 0.6 wider than the tyre, so it stands 0.3 proud on both sides and stays visible.
  k.shape.cylinder(Axis::X, {x, y, radius}, radius * 0.45f, width + 0.6f, 8, hub);
}

// A seated rider with hips at (hipY, hipZ), hands at (handY, handZ) and feet at footZ.
void seatedRider(Kit& k, const RiderLook& look, float hipY, float hipZ, float handY, float handZ,
                 float footZ) {
  // Everything above the hips follows from hipZ. With hipZ = 12.5 the shoulder is at 22.5, the
  // torso reaches 23.5 and the helmet, centred at 27 with a half-height of 3.4, starts at 23.6.
  // Callers take the hips, hands and feet from the vehicle's own parts, so moving a seat,
  // handlebar or floor means changing the rider's numbers too.
  const float shoulder = hipZ + 10;
  k.shape.box({-3.5f, hipY - 1, hipZ}, {3.5f, hipY + 5, hipZ + 3}, look.trousers);      // thighs
  // One block stands for both legs. It hangs from the front of the thighs down to footZ, which
  // therefore has to lie below hipZ + 1.
  k.shape.box({-3.2f, hipY + 3, footZ}, {3.2f, hipY + 5.5f, hipZ + 1}, look.trousers);  // shins
  k.shape.box({-4, hipY - 2.5f, hipZ + 2}, {4, hipY + 2, shoulder + 1}, look.jacket);   // torso
  for (float side : {-1.0f, 1.0f}) {
    // The arms span 2.6 to 4.6 on each side, overlapping the torso's edge at 4 so that no gap
    // opens at the shoulder.
    const float x0 = side < 0 ? -4.6f : 2.6f;
    // The arm is an L: this box runs level from the torso to the hands, and the next one drops at
    // the hands' end. handY has to be ahead of hipY, or the corners would be out of order.
    k.shape.box({x0, hipY, shoulder - 2}, {x0 + 2, handY, shoulder}, look.jacket);  // upper arm
    // The minimum matters for high handlebars. In player8 the shoulder is at 21 and the hands at
    // 20, so the box starts at 19, the underside of the upper arm, instead of shrinking to a thin
    // slab.
    k.shape.box({x0, handY - 2, std::min(handZ, shoulder - 2)}, {x0 + 2, handY, shoulder},
                look.jacket);
  }
  k.shape.sphere({0, hipY, shoulder + 4.5f}, {3.2f, 3.4f, 3.4f}, 4, 8, look.helmet);
  // The visor's front is at hipY + 3.5 and the helmet's at hipY + 3.4, so the visor shows 0.1 in
  // front of the sphere.
  k.shape.box({-2.2f, hipY + 2.2f, shoulder + 3.6f}, {2.2f, hipY + 3.5f, shoulder + 5.6f},
              look.visor);
}

// A rider standing on a deck at deckZ.
void standingRider(Kit& k, const RiderLook& look, float y, float deckZ, float handY, float handZ) {
  // Heights are stacked up from the deck: with deckZ = 4 the hips are at 15 and the shoulders at
  // 24.
  const float hip = deckZ + 11, shoulder = hip + 9;
  k.shape.box({-3, y - 1.5f, deckZ}, {-0.6f, y + 1.5f, hip}, look.trousers);
  k.shape.box({0.6f, y - 1.5f, deckZ}, {3, y + 1.5f, hip}, look.trousers);
  k.shape.box({-4, y - 2, hip}, {4, y + 2, shoulder + 1}, look.jacket);
  // Each arm is a single box reaching forward from the body, not the seated rider's L. Its
  // underside is handZ - 1, so the hands must stay less than 1 above the shoulder for the box to
  // keep a thickness.
  for (float x0 : {-4.6f, 2.6f})
    k.shape.box({x0, y, handZ - 1}, {x0 + 2, handY, shoulder}, look.jacket);
  k.shape.sphere({0, y, shoulder + 4.5f}, {3.2f, 3.4f, 3.4f}, 4, 8, look.helmet);
  k.shape.box({-2.2f, y + 2.2f, shoulder + 3.6f}, {2.2f, y + 3.5f, shoulder + 5.6f}, look.visor);
}

// `width` is the full span including the grips. For 12, the bar covers -4.5 to 4.5 and the grips
// fill the last 1.5 on each side out to 6; they are also slightly thicker than the bar.
void handlebar(Kit& k, float width, float y, float z, Swatch bar, Swatch grip) {
  k.shape.box({-width / 2 + 1.5f, y - 0.7f, z - 0.7f}, {width / 2 - 1.5f, y + 0.7f, z + 0.7f}, bar);
  for (float s : {-1.0f, 1.0f}) {
    const float outer = s * width / 2, inner = s * (width / 2 - 1.5f);
    // On the left the outer end is the smaller x (-6 against -4.5), on the right the larger, so
    // min and max put the box's corners in order for both.
    k.shape.box({std::min(outer, inner), y - 0.9f, z - 0.9f},
                {std::max(outer, inner), y + 0.9f, z + 0.9f}, grip);
  }
}

Built player1() {  // city scooter: 12 wide, the width the lateral limit is measured on
  Kit k;
  // The patrol officer's white machine with blue trim and a red lamp on the shield.
  const Swatch white = k.colour(246, 248, 252), blue = k.colour(40, 80, 190),
               tyre = k.colour(34, 34, 38), hub = k.colour(190, 190, 196),
               black = k.colour(40, 40, 44);
  wheel(k, 0, -11, 4, 3, tyre, hub);
  wheel(k, 0, 11, 4, 3, tyre, hub);
  k.shape.box({-3, -8, 2.5f}, {3, 6, 4.5f}, blue);                 // floorboard
  k.shape.bevelledBox({-4.5f, -14, 4}, {4.5f, -2, 11}, 2, white);  // rear body
  // 0.2 wider than the rear body on each side, so the trim lies over the white panel instead of
  // inside it.
  k.shape.box({-4.7f, -13, 7}, {4.7f, -3, 8.2f}, blue);            // trim
  k.shape.box({-4, 6, 3}, {4, 9, 14}, white);                      // leg shield
  k.shape.box({-1, 8, 10}, {1, 10, 17}, black);                    // steering stem
  // The grips reach x = -6 and 6 and are the widest part of the model, so this call is what makes
  // it 12 wide. Widening it, or any other part beyond 6, changes the measure the lateral limit
  // relies on.
  handlebar(k, 12, 9.5f, 17.5f, black, black);
  k.shape.box({-1.5f, 10, 15}, {1.5f, 11, 17}, k.colour(255, 246, 170));    // headlight
  k.shape.box({-3.5f, -12, 11}, {3.5f, -3, 12.5f}, k.colour(60, 40, 36));   // seat
  k.shape.box({-1.5f, 6, 14}, {1.5f, 7.5f, 15.5f}, k.colour(240, 40, 40));  // patrol lamp
  // The hips rest at 12.5, the top of the seat, the hands meet the handlebar's centre at (9.5,
  // 17.5), and the feet stand at 4.5, the top of the floorboard.
  seatedRider(k, riderLook(k, {255, 255, 255}, {30, 60, 150}), -6, 12.5f, 9.5f, 17.5f, 4.5f);
  return k.textured();
}

Built player2() {  // naked motorbike
  Kit k;
  const Swatch blue = k.colour(36, 92, 210), metal = k.colour(170, 172, 180),
               tyre = k.colour(30, 30, 34), black = k.colour(36, 36, 40);
  wheel(k, 0, -12, 5, 3.5f, tyre, metal);
  wheel(k, 0, 12, 5, 3.5f, tyre, metal);
  k.shape.box({-3, -6, 4}, {3, 6, 9}, metal);                     // engine
  k.shape.bevelledBox({-4.5f, 0, 9}, {4.5f, 8, 14}, 2, blue);     // tank
  k.shape.box({-3.5f, -11, 11}, {3.5f, 0, 13}, black);            // seat
  // The last two arguments are the top's heights at the low-y and high-y ends, so the tail rises
  // from 11 beside the seat to 13 at the back.
  k.shape.wedge({-2.5f, -16, 9}, {2.5f, -10, 13}, 13, 11, blue);  // tail
  k.shape.box({-1, 9, 5}, {1, 12, 18}, metal);                    // fork
  handlebar(k, 13, 10.5f, 18, black, black);
  k.shape.cylinder(Axis::Y, {0, 12.6f, 16}, 1.8f, 1.2f, 8, k.colour(255, 246, 170));
  seatedRider(k, riderLook(k, {250, 210, 40}, {30, 30, 36}), -5, 13, 10.5f, 18, 6);
  return k.textured();
}

Built player3() {  // delivery scooter with a carrier box
  Kit k;
  const Swatch orange = k.colour(240, 140, 30), box = k.colour(200, 40, 40),
               tyre = k.colour(32, 32, 36), hub = k.colour(180, 180, 186),
               black = k.colour(40, 40, 44);
  wheel(k, 0, -12, 4, 3, tyre, hub);
  wheel(k, 0, 12, 4, 3, tyre, hub);
  k.shape.box({-3, -8, 2.5f}, {3, 7, 4.5f}, orange);
  k.shape.bevelledBox({-4.5f, -14, 4}, {4.5f, -2, 11}, 2, orange);
  k.shape.box({-4, 7, 3}, {4, 10, 14}, orange);
  k.shape.box({-1, 9, 10}, {1, 11, 17}, black);
  handlebar(k, 12, 10.5f, 17.5f, black, black);
  // The carrier's front is at y = -7 and the rider's back at -4 - 2.5 = -6.5, which leaves half a
  // unit between them. Moving the hips back any further would push the jacket into the box.
  k.shape.box({-5.5f, -16, 12}, {5.5f, -7, 22},
              Paint(box).on(Face::PosZ, k.colour(240, 240, 240)));  // carrier
  seatedRider(k, riderLook(k, {200, 40, 40}, {240, 140, 30}), -4, 12.5f, 10.5f, 17.5f, 4.5f);
  return k.textured();
}

Built player4() {  // sports bike, rider tucked in
  Kit k;
  const Swatch green = k.colour(60, 190, 70), white = k.colour(240, 240, 240),
               tyre = k.colour(28, 28, 32), black = k.colour(34, 34, 38);
  wheel(k, 0, -13, 5, 4, tyre, black);
  wheel(k, 0, 13, 5, 4, tyre, black);
  k.shape.bevelledBox({-4.5f, -4, 4}, {4.5f, 14, 12}, 2.5f,
                      Paint(green).on(Face::PosY, white));                    // fairing
  k.shape.wedge({-4, 10, 12}, {4, 16, 15}, 15, 12, k.colour(120, 160, 200));  // screen
  k.shape.wedge({-3, -18, 9}, {3, -4, 14}, 15, 12, green);                    // tail
  handlebar(k, 12, 11, 14, black, black);
  // The torso stays upright, as for every seated rider; the tucked look comes from hands at z =
  // 14, well below the shoulder at 22, which gives long forearms behind the screen.
  seatedRider(k, riderLook(k, {30, 30, 34}, {60, 190, 70}), -5, 12, 11, 14, 6);
  return k.textured();
}

Built player5() {  // bicycle
  Kit k;
  const Swatch frame = k.colour(250, 200, 30), tyre = k.colour(30, 30, 34),
               hub = k.colour(200, 200, 206), black = k.colour(36, 36, 40);
  wheel(k, 0, -8, 6, 1.5f, tyre, hub);
  wheel(k, 0, 8, 6, 1.5f, tyre, hub);
  // The frame parts are 1.6 wide against the tyre's 1.5, so where they cross a wheel their sides
  // do not coincide with the tyre's and flicker against it.
  k.shape.box({-0.8f, -8, 6}, {0.8f, 6, 7.5f}, frame);    // down tube
  k.shape.box({-0.8f, -5, 7}, {0.8f, -3.5f, 14}, frame);  // seat tube
  k.shape.box({-0.8f, -4, 12.5f}, {0.8f, 7, 14}, frame);  // top tube
  k.shape.box({-0.8f, 6.5f, 6}, {0.8f, 8, 17}, frame);    // fork
  k.shape.box({-2, -6, 14}, {2, -2, 15}, black);          // saddle
  handlebar(k, 10, 7.5f, 17, black, black);
  seatedRider(k, riderLook(k, {60, 170, 230}, {240, 70, 90}), -4, 15, 7.5f, 17, 4);
  return k.textured();
}

Built player6() {  // trike: two wheels at the back
  Kit k;
  const Swatch purple = k.colour(140, 70, 200), tyre = k.colour(30, 30, 34),
               hub = k.colour(200, 200, 210), black = k.colour(40, 40, 44);
  // The tyres end at 6.2 + 1.5 = 7.7 and the hubs at 8, within the rear body's half-width of 8, so
  // the wheels do not widen the trike.
  wheel(k, -6.2f, -11, 4.5f, 3, tyre, hub);
  wheel(k, 6.2f, -11, 4.5f, 3, tyre, hub);
  wheel(k, 0, 11.5f, 4.5f, 3, tyre, hub);
  k.shape.bevelledBox({-8, -16, 3}, {8, -5, 10}, 2.5f, purple);  // rear body across both wheels
  k.shape.box({-3, -6, 3}, {3, 8, 6}, purple);                   // spine
  k.shape.box({-4, 8, 3}, {4, 11, 14}, purple);                  // front cowl
  k.shape.box({-1, 10, 10}, {1, 12, 17}, black);
  handlebar(k, 13, 11, 17.5f, black, black);
  k.shape.box({-4, -10, 10}, {4, -2, 12}, black);
  seatedRider(k, riderLook(k, {250, 250, 250}, {140, 70, 200}), -5, 12, 11, 17.5f, 6);
  return k.textured();
}

Built player7() {  // city bicycle with a front basket
  Kit k;
  const Swatch frame = k.colour(250, 130, 170), tyre = k.colour(30, 30, 34),
               hub = k.colour(210, 210, 214), basket = k.colour(170, 120, 70),
               black = k.colour(40, 40, 44);
  wheel(k, 0, -9, 6, 1.5f, tyre, hub);
  wheel(k, 0, 9, 6, 1.5f, tyre, hub);
  k.shape.box({-0.8f, -9, 6}, {0.8f, 7, 7.5f}, frame);
  k.shape.box({-0.8f, -5, 7}, {0.8f, -3.5f, 14}, frame);
  k.shape.box({-0.8f, 7, 6}, {0.8f, 8.5f, 17}, frame);
  k.shape.box({-2, -6, 14}, {2, -2, 15}, black);
  k.shape.box({-4, 9, 12}, {4, 15, 17}, basket);
  k.shape.box({-5, -13, 10}, {5, -9, 11}, frame);  // rear rack
  handlebar(k, 11, 8, 17.5f, frame, black);
  seatedRider(k, riderLook(k, {250, 240, 200}, {90, 180, 120}), -4, 15, 8, 17.5f, 4);
  return k.textured();
}

Built player8() {  // long, low cruiser
  Kit k;
  const Swatch black = k.colour(30, 30, 34), chrome = k.colour(210, 214, 222),
               tyre = k.colour(24, 24, 28), maroon = k.colour(130, 30, 40);
  wheel(k, 0, -14, 5.5f, 4.5f, tyre, chrome);
  // The front wheel is narrower than the rear one and set at 14.5 so that it ends at y = 20. The
  // rear fender ends at -20, which keeps the cruiser centred on its origin.
  wheel(k, 0, 14.5f, 5.5f, 3.5f, tyre, chrome);
  k.shape.box({-3.5f, -6, 4}, {3.5f, 6, 10}, chrome);             // engine
  k.shape.bevelledBox({-4.5f, 1, 9}, {4.5f, 10, 14}, 2, maroon);  // tank
  k.shape.bevelledBox({-5, -20, 6}, {5, -10, 12}, 2, maroon);     // rear fender
  k.shape.box({-4, -12, 9}, {4, 0, 11}, black);                   // low seat
  k.shape.box({-1, 11, 6}, {1, 17, 20}, chrome);                  // raked fork
  handlebar(k, 14, 12, 20, chrome, black);
  k.shape.cylinder(Axis::Y, {0, 17.5f, 15}, 2.2f, 1.5f, 8, k.colour(255, 246, 170));
  seatedRider(k, riderLook(k, {30, 30, 34}, {100, 70, 50}), -6, 11, 12, 20, 6);
  return k.textured();
}

Built player9() {  // electric kick scooter, ridden standing
  Kit k;
  const Swatch teal = k.colour(20, 180, 170), tyre = k.colour(30, 30, 34),
               black = k.colour(40, 40, 44);
  wheel(k, 0, -10, 3, 2, tyre, black);
  wheel(k, 0, 10, 3, 2, tyre, black);
  k.shape.box({-3.5f, -11, 2}, {3.5f, 9, 4}, teal);  // deck
  k.shape.box({-1, 9, 3}, {1, 11, 24}, teal);        // stem
  handlebar(k, 10, 10, 24, black, black);
  // The third and fourth arguments are tied to the parts above: y = -2 is where the rider stands
  // along the deck, and 4 is the deck's top.
  standingRider(k, riderLook(k, {250, 250, 250}, {250, 120, 40}), -2, 4, 10, 24);
  return k.textured();
}

Built player10() {  // go-kart
  Kit k;
  const Swatch silver = k.colour(190, 196, 206), red = k.colour(220, 40, 50),
               tyre = k.colour(28, 28, 32), black = k.colour(40, 40, 44);
  for (float y : {-10.0f, 10.0f}) {
    // Tyre and hub together reach x = 8, level with the ends of the rear bumper.
    wheel(k, -5.7f, y, 3.5f, 4, tyre, silver);
    wheel(k, 5.7f, y, 3.5f, 4, tyre, silver);
  }
  k.shape.box({-5, -14, 1.5f}, {5, 15, 4}, silver);        // chassis
  k.shape.wedge({-4.5f, 9, 3}, {4.5f, 15, 7}, 7, 4, red);  // nose
  k.shape.box({-8, -15, 2}, {8, -13, 6}, black);           // rear bumper
  k.shape.box({-3.5f, -8, 4}, {3.5f, -3, 8}, black);       // seat
  k.shape.box({-3.5f, -9, 8}, {3.5f, -7, 13}, black);      // seat back
  k.shape.box({-3, 6, 9}, {3, 7, 12}, black);              // steering wheel
  // The hips are set at 6, two below the top of the seat block, so the driver sits down in the
  // kart. The hands are at the steering wheel's mid-height of 10.5 and the feet on the chassis at
  // 4.
  seatedRider(k, riderLook(k, {220, 40, 50}, {240, 240, 240}), -6, 6, 6, 10.5f, 4);
  return k.textured();
}

// What a car looks like; the body fills width x length exactly.
struct CarShape {
  // The fields are filled by position in the car functions, so reordering them would silently
  // reshape the cars. Widths and lengths are full sizes, bodyBottom, bodyTop and roof are heights,
  // and cabinRear and cabinFront are y positions. The bus, truck and van leave the last three at
  // zero because they build their own upper parts and never pass them to carBody.
  float width, length, wheelRadius;
  float bodyBottom, bodyTop;
  float cabinRear, cabinFront, roof;  // the glass house
};

void carWheels(Kit& k, const CarShape& c) {
  const Swatch tyre = k.colour(30, 30, 34), hub = k.colour(180, 182, 190);
  // The inset of 2.8 is half the hub's width (5 + 0.6), so the hubs end exactly at the car's side
  // and never widen it. For a 24 x 44 car with radius 4 the centres are at x = 9.2 and y = 15,
  // which leaves 3 between tyre and car end.
  const float x = c.width / 2 - 2.8f, y = c.length / 2 - c.wheelRadius - 3;
  for (float sx : {-x, x})
    for (float sy : {-y, y}) wheel(k, sx, sy, c.wheelRadius, 5, tyre, hub);
}

// Bumpers and lamps stick out 0.4 from the body, which stops 0.4 short of the ends.
void carEnds(Kit& k, const CarShape& c) {
  const float h = c.length / 2, w = c.width / 2;
  const Swatch bumper = k.colour(50, 50, 56), head = k.colour(255, 248, 200),
               tail = k.colour(220, 30, 30);
  k.shape.box({-w + 0.5f, -h, c.bodyBottom}, {w - 0.5f, -h + 1, c.bodyBottom + 2.5f}, bumper);
  k.shape.box({-w + 0.5f, h - 1, c.bodyBottom}, {w - 0.5f, h, c.bodyBottom + 2.5f}, bumper);
  // The lamps hang from bodyTop, so a vehicle with a tall body passes a second CarShape with a
  // lower bodyTop just for this call. The bus gives 18 instead of 40, which centres its lamps near
  // z = 15.
  const float lampZ = c.bodyTop - 3;
  for (float s : {-1.0f, 1.0f}) {
    // Both lamps are 5 wide and 1.5 in from the side: for w = 12 they cover -10.5 to -5.5 and 5.5
    // to 10.5.
    const float x0 = s < 0 ? -w + 1.5f : w - 6.5f;
    k.shape.box({x0, h - 1, lampZ - 1.5f}, {x0 + 5, h, lampZ + 1}, head);
    k.shape.box({x0, -h, lampZ - 1.5f}, {x0 + 5, -h + 1, lampZ + 1}, tail);
  }
}

constexpr engine::Color4B kGlass{70, 96, 130, 255};

// Glass panes in a frame of the body's colour, `panes` across with pillars
// between them and a paler sky reflection along their tops.
Swatch sideWindows(Kit& k, engine::Color4B frame, int panes) {
  return k.palette.painted(
      4, 1, [frame, panes](assetgen::Image& image, int x, int y, int w, int h) {
        image.fillRect(x, y, w, h, frame);
        // A pillar stands at both ends and between panes, hence panes + 1 pillars in all. With w =
        // 128 and two panes, the pillar is 6 and the pane 122 / 2 - 6 = 55, so the panes start at
        // 6 and 67 and the last ends at 122. Rounding leftovers widen the right-hand edge. `panes`
        // must be at least 1, as it is a divisor.
        const int pillar = std::max(2, w / (panes * 10)), pane = (w - pillar) / panes - pillar;
        for (int i = 0; i < panes; ++i) {
          const int left = x + pillar + i * (pane + pillar);
          image.fillRect(left, y + 3, pane, h - 5, kGlass);
          // Drawn after the glass because it covers the upper quarter of the same pane.
          image.fillRect(left, y + 3, pane, (h - 5) / 4, {120, 150, 184, 255});
        }
      });
}

// The rear plate under the tail lights.
void plate(Kit& k, const CarShape& c) {
  // Starts 0.3 above the bumper, whose top is bodyBottom + 2.5, and at 7 wide fits between the
  // tail lamps.
  const float h = c.length / 2, z = c.bodyBottom + 2.8f;
  k.shape.box({-3.5f, -h, z}, {3.5f, -h + 0.6f, z + 2.4f}, k.colour(250, 246, 226));
}

// A car of one paint; answers the body's swatch for the parts that share it.
Swatch carBody(Kit& k, const CarShape& c, engine::Color4B paint, Swatch glass) {
  const Swatch body = k.palette.flat(paint);
  // The body ends 0.4 inside the nominal length, which leaves room for the bumpers, lamps and
  // plate to stand out without making the car longer.
  const float h = c.length / 2 - 0.4f, w = c.width / 2;
  carWheels(k, c);
  k.shape.bevelledBox({-w, -h, c.bodyBottom}, {w, h, c.bodyTop}, 2.5f, body);
  const float rise = c.roof - c.bodyTop;
  // The frame is the car's own paint, so the pillars read as part of the body. The sides get two
  // panes, the front and rear screens one.
  const Swatch windows = sideWindows(k, paint, 2), screen = sideWindows(k, paint, 1);
  k.shape.box({-w + 2, c.cabinRear, c.bodyTop}, {w - 2, c.cabinFront, c.roof},
              Paint(glass).on(Face::PosZ, body).on(Face::NegX, windows).on(Face::PosX, windows));
  // The screens slope steeply enough to count as the ends' faces.
  k.shape.wedge({-w + 2.5f, c.cabinFront, c.bodyTop},
                {w - 2.5f, c.cabinFront + rise * 1.2f, c.bodyTop}, c.roof, c.bodyTop,
                Paint(glass).on(Face::PosY, screen).on(Face::PosZ, screen));
  // The screens' depth follows the cabin's height above the body. With bodyTop 11 and roof 18 the
  // rise is 7, so the front one runs 8.4 forward and this one 4.9 back, making the rear steeper.
  // Both the end face and PosZ carry the pane, so the slope shows it whichever of the two it is
  // sorted under.
  k.shape.wedge({-w + 2.5f, c.cabinRear - rise * 0.7f, c.bodyTop},
                {w - 2.5f, c.cabinRear, c.bodyTop}, c.bodyTop, c.roof,
                Paint(glass).on(Face::NegY, screen).on(Face::PosZ, screen));
  carEnds(k, c);
  plate(k, c);
  return body;
}

// The same colour as the panes in sideWindows, so plain and painted glass match.
Swatch carGlass(Kit& k) {
  return k.palette.flat(kGlass);
}

Built compactCar(std::array<std::uint8_t, 3> paint) {
  Kit k;
  const CarShape c{24, 44, 4, 2.5f, 11, -12, 4, 18};
  carBody(k, c, {paint[0], paint[1], paint[2], 255}, carGlass(k));
  return k.textured();
}

Built sedan(std::array<std::uint8_t, 3> paint, bool taxi) {
  Kit k;
  const CarShape c{26, 52, 4.5f, 3, 11, -10, 6, 19};
  carBody(k, c, {paint[0], paint[1], paint[2], 255}, carGlass(k));
  if (taxi)
    k.shape.box({-4, -3, 19}, {4, 1, 22},
                Paint(k.colour(255, 250, 230)).on(Face::NegY, k.colour(30, 30, 30)));
  return k.textured();
}

Built sportsCar() {
  Kit k;
  const CarShape c{26, 50, 4.5f, 2, 9, -8, 4, 14.5f};
  // The darker glass reaches only faces without painted panes, such as the triangular sides of the
  // screens; the panes themselves keep kGlass.
  carBody(k, c, {250, 120, 20, 255}, k.colour(40, 44, 60));
  k.shape.box({-12, -24.6f, 10}, {12, -21, 11}, k.colour(30, 30, 30));  // spoiler
  return k.textured();
}

Built pickup(std::array<std::uint8_t, 3> paint) {
  Kit k;
  const CarShape c{26, 54, 4.5f, 3, 12, 2, 12, 21};
  const Swatch body = carBody(k, c, {paint[0], paint[1], paint[2], 255}, carGlass(k)),
               bed = k.colour(60, 60, 66);
  // The floor is 0.6 thick and lies on bodyTop = 12. The walls and tailgate start at that same
  // height, so a change to the body height has to be carried through all of them.
  k.shape.box({-11, -25, 12}, {11, -1, 12.6f}, bed);  // the bed floor above the body
  for (float x : {-13.0f, 12.0f}) k.shape.box({x, -26.6f, 12}, {x + 1, -1, 16}, body);
  // The outer face is at -26.6, the body's own rear end (54 / 2 - 0.4), and the returned body
  // swatch keeps the bed walls in the cab's paint.
  k.shape.box({-12, -26.6f, 12}, {12, -25.6f, 16}, body);
  return k.textured();
}

Built bus() {
  Kit k;
  const CarShape c{30, 70, 5.5f, 3, 40, 0, 0, 0};
  const Swatch body = k.colour(60, 170, 90), glass = carGlass(k), white = k.colour(240, 240, 236);
  carWheels(k, c);
  const float w = 15, h = 34.6f;
  k.shape.box({-w, -h, c.bodyBottom}, {w, h, 24}, body);
  const Swatch band = sideWindows(k, {240, 240, 236, 255}, 6);
  // Inset by 0.4 all round, so the window band sits back between the green lower body and the
  // white roof section.
  k.shape.box({-w + 0.4f, -h + 0.4f, 24}, {w - 0.4f, h - 0.4f, 34},
              Paint(glass).on(Face::NegX, band).on(Face::PosX, band));  // window band
  k.shape.box({-w, -h, 34}, {w, h, 40}, white);
  k.shape.box({-6, h - 0.4f, 36}, {6, h, 39}, k.colour(255, 160, 30));  // destination board
  carEnds(k, {30, 70, 5.5f, 3, 18, 0, 0, 0});
  return k.textured();
}

Built truck() {
  Kit k;
  const CarShape c{30, 66, 5.5f, 3, 22, 0, 0, 0};
  const Swatch cab = k.colour(30, 80, 170), cargo = k.colour(226, 228, 232), glass = carGlass(k);
  carWheels(k, c);
  // The cab starts at y = 18 and the cargo box ends at 16. The gap of 2 between them is bridged
  // underneath by the chassis.
  k.shape.bevelledBox({-15, 18, c.bodyBottom}, {15, 32.6f, 22}, 2, cab);
  k.shape.box({-14, 20, 22}, {14, 30, 30}, Paint(glass).on(Face::PosZ, cab));
  k.shape.wedge({-14, 30, 22}, {14, 32.6f, 22}, 30, 22, glass);
  const Swatch doors =
      k.palette.painted(2, 2, [](assetgen::Image& image, int x, int y, int w, int h) {
        image.fillRect(x, y, w, h, {200, 202, 208, 255});
        image.fillRect(x + w / 2 - 1, y, 2, h, {120, 122, 130, 255});  // the doors' meeting line
        // The two bars sit 8 pixels either side of the middle: on a patch 64 wide they cover 22 to
        // 26 and 38 to 42, with the meeting line at 31 to 33.
        for (int side : {-1, 1})
          image.fillRect(x + w / 2 + side * 8 - 2, y + h / 3, 4, h / 3, {80, 82, 90, 255});
        image.fillRect(x, y + h - 4, w, 4, {240, 180, 30, 255});  // reflector strip
      });
  const Swatch logo =
      k.palette.painted(4, 1, [](assetgen::Image& image, int x, int y, int w, int h) {
        image.fillRect(x, y, w, h, {226, 228, 232, 255});
        image.fillRect(x, y + h / 3, w, h / 3, {30, 80, 170, 255});
      });
  k.shape.box({-15, -32.6f, 6}, {15, 16, 36},
              Paint(cargo).on(Face::NegY, doors).on(Face::NegX, logo).on(Face::PosX, logo));
  k.shape.box({-14, -32.6f, 3}, {14, 18, 6}, k.colour(50, 50, 56));  // chassis
  carEnds(k, {30, 66, 5.5f, 3, 14, 0, 0, 0});
  return k.textured();
}

Built van() {
  Kit k;
  const CarShape c{28, 56, 4.5f, 3, 30, 0, 0, 0};
  const Swatch body = k.colour(245, 245, 240), glass = carGlass(k), stripe = k.colour(230, 60, 40);
  carWheels(k, c);
  k.shape.bevelledBox({-13.8f, -27.6f, c.bodyBottom}, {13.8f, 16, 30}, 2.5f, body);
  k.shape.box({-14, -27, 14}, {14, 15, 17}, stripe);  // side stripe, 0.2 proud
  const Swatch sideGlass = sideWindows(k, {245, 245, 240, 255}, 3),
               rearGlass = sideWindows(k, {245, 245, 240, 255}, 2);
  // The side layers are stepped to keep their faces apart: body at 13.8, windows at 13.9, stripe
  // at 14. Giving two of them the same x would make them flicker where they overlap.
  k.shape.box({-13.9f, -25, 18}, {13.9f, 14, 26},
              Paint(body).on(Face::NegX, sideGlass).on(Face::PosX, sideGlass));
  k.shape.box({-11, -27.8f, 17}, {11, -27, 26}, Paint(body).on(Face::NegY, rearGlass));
  // The windscreen falls from the roof at 30 to 14 at the nose, starting where the body box ends
  // at y = 16.
  k.shape.wedge({-13.8f, 16, c.bodyBottom}, {13.8f, 27.6f, c.bodyBottom}, 30, 14, glass);
  k.shape.box({-13.6f, 16, c.bodyBottom}, {13.6f, 27.6f, 12}, body);
  carEnds(k, {28, 56, 4.5f, 3, 12, 0, 0, 0});
  return k.textured();
}

Built miniCar() {
  Kit k;
  const CarShape c{22, 40, 3.5f, 2.5f, 10, -12, 5, 20};
  carBody(k, c, {140, 210, 230, 255}, carGlass(k));
  return k.textured();
}

Built policeCar() {
  Kit k;
  // The width is 23.6 rather than 24 because the dark panels below add 0.2 on each side and bring
  // the whole car to 24.
  const CarShape c{23.6f, 48, 4, 3, 11, -9, 5, 18};
  const Swatch black = k.colour(24, 24, 28);
  carBody(k, c, {245, 245, 245, 255}, carGlass(k));
  // Stops at y = 22.4 while the body runs to 23.6, so the bumpers, lamps and plate at the ends
  // stay uncovered.
  k.shape.bevelledBox({-12, -22.4f, 3}, {12, 22.4f, 7.5f}, 1.5f,
                      black);  // the dark lower half, 0.2 proud
  k.shape.box({-7, -3, 18}, {-0.5f, 1, 20}, k.colour(230, 30, 40));
  k.shape.box({0.5f, -3, 18}, {7, 1, 20}, k.colour(40, 80, 240));
  return k.textured();
}

Built barricade() {
  Kit k;
  const Swatch frame = k.colour(230, 230, 230);
  const Swatch stripes =
      k.palette.painted(4, 1, [](assetgen::Image& image, int x, int y, int w, int h) {
        for (int row = 0; row < h; ++row)
          for (int column = 0; column < w; ++column) {
            // Adding the row to the column moves the bands one pixel sideways per row, which makes
            // 45-degree stripes 16 pixels wide. In row 0, columns 0 to 15 are red and 16 to 31
            // white.
            const bool red = ((column + row) / 16) % 2 == 0;
            image.set(
                x + column, y + row,
                red ? engine::Color4B{220, 40, 30, 255} : engine::Color4B{250, 250, 250, 255});
          }
      });
  for (float x : {-15.5f, 12.5f})
    k.shape.extrude({{-7, 0}, {7, 0}, {0.8f, 16}, {-0.8f, 16}}, Axis::X, x, x + 3,
                    frame);  // A-frame legs
  for (float z : {8.0f, 12.5f})
    k.shape.box({-17, -1, z}, {17, 1, z + 3},
                Paint(frame).on(Face::NegY, stripes).on(Face::PosY, stripes));
  // Centred over the left leg, with its underside at 17 - 1 = 16, the height where the leg ends.
  k.shape.sphere({-14, 0, 17}, {1.2f, 1.2f, 1}, 2, 4, k.colour(255, 170, 20));  // warning lamp
  return k.textured();
}

}  // namespace

// Adds to the end of `out` and leaves earlier entries alone. No model is built here, only when a
// recipe's `make` is called. `make` is a plain function pointer, so the lambdas cannot capture
// anything and each paint has to be written inside its own lambda.
void addVehicleModels(std::vector<Recipe>& out) {
  const Recipe recipes[] = {
      {"player_1", player1},
      {"player_2", player2},
      {"player_3", player3},
      {"player_4", player4},
      {"player_5", player5},
      {"player_6", player6},
      {"player_7", player7},
      {"player_8", player8},
      {"player_9", player9},
      {"player_10", player10},
      {"car_1_1",
       [] {
         return compactCar({220, 50, 50});
       }},
      {"car_1_2",
       [] {
         return compactCar({50, 110, 220});
       }},
      {"car_2",
       [] {
         return sedan({240, 240, 236}, false);
       }},
      {"car_3",
       [] {
         return sedan({250, 200, 30}, true);
       }},
      {"car_4", sportsCar},
      {"car_5_1",
       [] {
         return pickup({70, 150, 70});
       }},
      {"car_5_2",
       [] {
         return pickup({170, 174, 182});
       }},
      {"car_6", bus},
      {"car_7", truck},
      {"car_8", van},
      {"car_9", miniCar},
      {"barricade", barricade},
      {"cop", policeCar},
  };
  out.insert(out.end(), std::begin(recipes), std::end(recipes));
}

}  // namespace models
