#pragma once
// Anti-aliased 2D painting for the generated pictures: shapes as signed distance
// functions, filled with flat colours or gradients, with the outline, shadow and
// gloss layers that give buttons and panels their finished look.

#include <functional>
#include <vector>

#include "common/Image.h"
#include "engine/base/Color.h"

namespace assetgen::media {

struct Point {
  float x = 0;
  float y = 0;
};

// Signed distance in pixels from (x, y) to the shape's edge, negative inside.
using Shape = std::function<float(float x, float y)>;
// Colour of a pixel centre.
using Paint = std::function<engine::Color4B(float x, float y)>;
// How much of a pixel a fill covers, 0..1.
using Coverage = std::function<float(float x, float y)>;

Shape roundedBox(float left, float top, float width, float height, float radius);
Shape circle(float cx, float cy, float radius);
Shape ellipse(float cx, float cy, float rx, float ry);
// Convex or concave polygon, points in order.
Shape polygon(std::vector<Point> points);
// A stroke of `width` along the segment from a to b with round ends.
Shape capsule(Point a, Point b, float width);
Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
// Grows the shape by `amount` pixels (shrinks for a negative amount).
Shape grow(Shape shape, float amount);
Shape moved(Shape shape, float dx, float dy);

// Edge coverage of a shape, with a soft edge `softness` pixels wide (1 = crisp).
Coverage coverageOf(Shape shape, float softness = 1.0f);

Paint flat(engine::Color4B color);
// From `top` at row y0 to `bottom` at row y1, clamped beyond.
Paint vertical(engine::Color4B top, engine::Color4B bottom, float y0, float y1);

// Shapes and coverages share one signature, so the two fills have their own names.
void fillCoverage(Image& image, const Coverage& coverage, const Paint& paint);
void fill(Image& image, const Shape& shape, const Paint& paint);

engine::Color4B shade(engine::Color4B color, float factor);  // <1 darker, >1 lighter
engine::Color4B withAlpha(engine::Color4B color, std::uint8_t alpha);

// The finished look of a button or panel body: a soft drop shadow, a dark
// outline `outline` pixels wide, a body in `color` shading from light at the top
// to the colour at the bottom, and a glossy highlight over the upper half.
struct BodyStyle {
  engine::Color4B color;
  float outline = 4;
  float shadow = 4;
  bool gloss = true;
};
void paintBody(Image& image, const Shape& shape, float top, float bottom, const BodyStyle& style);

}  // namespace assetgen::media
