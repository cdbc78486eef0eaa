/*
 * Builds the button pictograms out of boxes, circles and polygons, and paints them into an image.
 * The shape functions draw nothing: they return a Shape, which paintGlyph turns into three layers
 * of pixels. paintGift and paintFlag fill the image directly, because they need several colours.
 * Most functions divide `size` by ten into a unit `u`, so their coordinates read as a ten-unit
 * grid around (cx, cy) with y growing downwards. Fills go from back to front, so their order
 * decides what stays visible.
 */
#include "images/Icons.h"

#include <cmath>
#include <numbers>

#include "images/Palette.h"

namespace assetgen::images {

using media::capsule;
using media::circle;
using media::grow;
using media::intersect;
using media::Point;
using media::polygon;
using media::roundedBox;
using media::Shape;
using media::subtract;
using media::unite;

// Paints three layers, each covering part of the one before: drop, ink, white. The result is
// larger than the shape: with an outline of 5 the ink reaches 5 pixels out on every side, and the
// drop lies another 3 pixels lower.
void paintGlyph(Image& image, const Shape& shape, float outline) {
  media::fillCoverage(
      image, media::coverageOf(media::moved(grow(shape, outline), 0, outline * 0.6f), 2.0f),
      media::flat({20, 30, 60, 90}));
  // The white fill has to come last, since the ink also covers the inside of the shape and not
  // just its rim.
  media::fill(image, grow(shape, outline), media::flat(kInk));
  media::fill(image, shape, media::flat(kWhite));
}

// `right` mirrors the arrow about cx. For size 100 pointing right, the tip is at cx + 50 and the
// back of the head at cx - 5, while the shaft runs from cx - 45 to cx + 5. Head and shaft thus
// overlap by 10 pixels and join without a seam.
Shape arrowShape(float cx, float cy, float size, bool right) {
  const float s = right ? 1.0f : -1.0f, h = size / 2;
  // A chunky arrow: a triangular head and a short shaft.
  const Shape head = polygon(
      {{cx + s * h, cy}, {cx - s * h * 0.1f, cy - h * 0.9f}, {cx - s * h * 0.1f, cy + h * 0.9f}});
  const Shape shaft =
      roundedBox(right ? cx - h * 0.9f : cx - h * 0.1f, cy - h * 0.32f, h, h * 0.64f, h * 0.12f);
  // A negative grow pulls the edge of the joined arrow inwards, here by 2 pixels for size 100.
  return grow(unite(head, shaft), -size * 0.02f);
}

Shape playShape(float cx, float cy, float size) {
  const float h = size / 2;
  return grow(polygon({{cx - h * 0.7f, cy - h}, {cx + h, cy}, {cx - h * 0.7f, cy + h}}),
              -size * 0.04f);
}

// The cabin reaches 0.7 u down into the body so that the two merge. The window ends just above the
// body's top edge, at -0.6 u against -0.5 u, which leaves the body whole.
Shape carShape(float cx, float cy, float size) {
  const float u = size / 10;
  const Shape body = roundedBox(cx - 5 * u, cy - 0.5f * u, 10 * u, 3 * u, 1.2f * u);
  const Shape cabin = roundedBox(cx - 3 * u, cy - 3.2f * u, 5.6f * u, 3.4f * u, 1.4f * u);
  const Shape window = roundedBox(cx - 2.1f * u, cy - 2.4f * u, 3.8f * u, 1.8f * u, 0.6f * u);
  const Shape wheels = unite(circle(cx - 2.8f * u, cy + 2.6f * u, 1.5f * u),
                             circle(cx + 2.8f * u, cy + 2.6f * u, 1.5f * u));
  return unite(subtract(unite(body, cabin), window), wheels);
}

Shape speakerShape(float cx, float cy, float size) {
  const float u = size / 10;
  const Shape box = roundedBox(cx - 4.5f * u, cy - 1.6f * u, 2.6f * u, 3.2f * u, 0.4f * u);
  const Shape cone = polygon({{cx - 2.6f * u, cy - 1.6f * u},
                              {cx + 0.6f * u, cy - 4.2f * u},
                              {cx + 0.6f * u, cy + 4.2f * u},
                              {cx - 2.6f * u, cy + 1.6f * u}});
  // A band 1.1 u thick around `radius`: the larger disc minus the smaller one.
  auto ring = [&](float radius) {
    return subtract(circle(cx + 0.4f * u, cy, radius + 0.55f * u),
                    circle(cx + 0.4f * u, cy, radius - 0.55f * u));
  };
  // Cuts the rings down to arcs that open to the right. Its far side, 6.6 u from the rings'
  // centre, lies beyond the outer ring's 4.65 u, so just the two slanted sides cut.
  const Shape wedge =
      polygon({{cx + 0.4f * u, cy}, {cx + 7 * u, cy - 6 * u}, {cx + 7 * u, cy + 6 * u}});
  return unite(unite(box, cone), intersect(unite(ring(2.3f * u), ring(4.1f * u)), wedge));
}

// The bars mirror each other about cx. For size 100 each is 26 pixels wide, with a gap of 20
// between them.
Shape pauseShape(float cx, float cy, float size) {
  const float u = size / 10;
  return unite(roundedBox(cx - 3.6f * u, cy - 4 * u, 2.6f * u, 8 * u, 0.8f * u),
               roundedBox(cx + 1.0f * u, cy - 4 * u, 2.6f * u, 8 * u, 0.8f * u));
}

// Both links meet in `b`, the left dot. The dots share their centres with the ends of the links,
// so moving a point moves both.
Shape shareShape(float cx, float cy, float size) {
  const float u = size / 10;
  const Point a{cx + 2.8f * u, cy - 3.2f * u}, b{cx - 2.8f * u, cy},
      c{cx + 2.8f * u, cy + 3.2f * u};
  const Shape links = unite(capsule(a, b, 1.3f * u), capsule(b, c, 1.3f * u));
  const Shape dots = unite(unite(circle(a.x, a.y, 1.9f * u), circle(b.x, b.y, 1.9f * u)),
                           circle(c.x, c.y, 1.9f * u));
  return unite(links, dots);
}

Shape retryShape(float cx, float cy, float size) {
  const float u = size / 10;
  const Shape ring = subtract(circle(cx, cy, 4.0f * u), circle(cx, cy, 2.3f * u));
  // Open the ring at the top right and put the arrow head there.
  const Shape gap = polygon({{cx, cy}, {cx + 6 * u, cy - 6 * u}, {cx + 6 * u, cy - 0.5f * u}});
  const Shape head = polygon({{cx + 1.2f * u, cy - 5.6f * u},
                              {cx + 5.4f * u, cy - 4.4f * u},
                              {cx + 4.6f * u, cy - 0.4f * u}});
  // The head lies partly inside the gap, so it is added after the cut; cutting last would slice it
  // too.
  return unite(subtract(ring, gap), head);
}

Shape crownShape(float cx, float cy, float size) {
  const float u = size / 10;
  const Shape band = polygon({{cx - 4.4f * u, cy + 3.4f * u},
                              {cx - 4.8f * u, cy - 2.6f * u},
                              {cx - 2.2f * u, cy + 0.2f * u},
                              {cx, cy - 3.6f * u},
                              {cx + 2.2f * u, cy + 0.2f * u},
                              {cx + 4.8f * u, cy - 2.6f * u},
                              {cx + 4.4f * u, cy + 3.4f * u}});
  // Each jewel sits slightly above a tip of the band but overlaps it. The middle one reaches down
  // to -3.4 u, past the tip at -3.6 u.
  const Shape jewels = unite(
      unite(circle(cx - 4.8f * u, cy - 3.2f * u, 0.9f * u), circle(cx, cy - 4.3f * u, 0.9f * u)),
      circle(cx + 4.8f * u, cy - 3.2f * u, 0.9f * u));
  return unite(band, jewels);
}

Shape padlockShape(float cx, float cy, float size) {
  const float u = size / 10;
  // The lambda is a half-plane written as a Shape: negative values count as inside, so the
  // intersection keeps the part of the ring above cy - 0.5 u.
  const Shape shackle =
      intersect(subtract(circle(cx, cy - 1.0f * u, 3.2f * u), circle(cx, cy - 1.0f * u, 1.9f * u)),
                [cy, u](float, float y) { return y - (cy - 0.5f * u); });
  // The legs are 1.3 u wide, the same as the ring's thickness (3.2 - 1.9), and stand under its two
  // ends. They run down to 0.8 u, into the body that starts at 0.2 u.
  const Shape legs = unite(roundedBox(cx - 3.2f * u, cy - 1.2f * u, 1.3f * u, 2 * u, 0.2f * u),
                           roundedBox(cx + 1.9f * u, cy - 1.2f * u, 1.3f * u, 2 * u, 0.2f * u));
  const Shape body = roundedBox(cx - 4 * u, cy + 0.2f * u, 8 * u, 5.2f * u, 1 * u);
  const Shape keyhole = unite(circle(cx, cy + 2.2f * u, 0.9f * u),
                              roundedBox(cx - 0.4f * u, cy + 2.2f * u, 0.8f * u, 2 * u, 0.3f * u));
  return subtract(unite(unite(shackle, legs), body), keyhole);
}

// Ten corners, 36 degrees apart, alternate between the two radii. The first is an outer one at -90
// degrees, which is straight up because y grows downwards.
Shape starShape(float cx, float cy, float outer, float inner) {
  std::vector<Point> points;
  for (int i = 0; i < 10; ++i) {
    const float angle =
        -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
    const float radius = i % 2 == 0 ? outer : inner;
    points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
  }
  return polygon(std::move(points));
}

void paintGift(Image& image, float cx, float cy, float size) {
  const float u = size / 10;
  const Shape box = roundedBox(cx - 4 * u, cy - 1 * u, 8 * u, 5.2f * u, 0.6f * u);
  const Shape lid = roundedBox(cx - 4.6f * u, cy - 2.8f * u, 9.2f * u, 2.2f * u, 0.6f * u);
  const Shape bows = unite(media::ellipse(cx - 1.7f * u, cy - 3.6f * u, 1.8f * u, 1.1f * u),
                           media::ellipse(cx + 1.7f * u, cy - 3.6f * u, 1.8f * u, 1.1f * u));
  const Shape whole = unite(unite(box, lid), bows);
  // The ink goes under the joined outline, so no dark line separates the lid from the box. It
  // shows 0.6 u wide around the whole.
  media::fill(image, grow(whole, 1.2f * u / 2), media::flat(kInk));
  media::fill(image, unite(box, lid),
              media::vertical(media::shade(kPink, 1.3f), kPink, cy - 3 * u, cy + 4 * u));
  // The ribbon is painted over box and lid, from the lid's top at -2.8 u to the box's bottom at
  // 4.2 u.
  media::fill(image,
              unite(bows, roundedBox(cx - 0.9f * u, cy - 2.8f * u, 1.8f * u, 7 * u, 0.2f * u)),
              media::flat(kYellow));
}

void paintFlag(Image& image, float cx, float cy, float size) {
  const float u = size / 10;
  const Shape pole = roundedBox(cx - 3.8f * u, cy - 4.6f * u, 1.1f * u, 9.4f * u, 0.5f * u);
  const Shape cloth = polygon({{cx - 2.8f * u, cy - 4.4f * u},
                               {cx + 4.6f * u, cy - 2.4f * u},
                               {cx - 2.8f * u, cy + 0.6f * u}});
  // One ink layer lies behind both parts. The cloth starts 0.1 u inside the pole's right edge, so
  // no ink shows between them.
  media::fill(image, grow(unite(pole, cloth), 0.7f * u), media::flat(kInk));
  media::fill(image, pole, media::flat(kWhite));
  media::fill(image, cloth, media::vertical(media::shade(kRed, 1.3f), kRed, cy - 4 * u, cy));
}

}  // namespace assetgen::images
