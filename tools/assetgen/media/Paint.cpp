/*
 * Composes pictures out of nested closures. A Shape gives a signed distance, coverageOf turns that
 * distance into 0..1 coverage, and fillCoverage samples coverage and paint over the whole image
 * and blends the result. The combining functions wrap the shapes they are given, so one lookup
 * runs down the chain of closures. paintBody stacks such fills from back to front, so the order of
 * its calls decides what stays visible.
 */
#include "media/Paint.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace assetgen::media {

namespace {

float length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

// Projects p onto the line through a and b and clamps t so the nearest point stays between the
// ends, which gives capsule its round caps. When a equals b, t stays 0 and the result is the
// distance to a, without dividing by zero.
float segmentDistance(Point p, Point a, Point b) {
  const float abx = b.x - a.x, aby = b.y - a.y;
  const float lengthSquared = abx * abx + aby * aby;
  const float t =
      lengthSquared > 0
          ? std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / lengthSquared, 0.0f, 1.0f)
          : 0.0f;
  return length(p.x - (a.x + t * abx), p.y - (a.y + t * aby));
}

std::uint8_t toByte(float value) {
  return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

}  // namespace

Shape roundedBox(float left, float top, float width, float height, float radius) {
  const float cx = left + width / 2, cy = top + height / 2;
  const float hx = width / 2 - radius, hy = height / 2 - radius;
  return [=](float x, float y) {
    const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
    // The first term measures outside the inner box, the second inside it. For a 100 x 40 box with
    // radius 10, hx is 40 and hy is 10; the centre gives 0 - 10 - 10 = -20, the distance to the
    // top edge.
    return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           radius;
  };
}

Shape circle(float cx, float cy, float radius) {
  return [=](float x, float y) { return length(x - cx, y - cy) - radius; };
}

Shape ellipse(float cx, float cy, float rx, float ry) {
  // Scaled circle distance: exact enough for the soft highlights it is used for.
  const float scale = std::min(rx, ry);
  return [=](float x, float y) { return (length((x - cx) / rx, (y - cy) / ry) - 1.0f) * scale; };
}

Shape polygon(std::vector<Point> points) {
  return [points = std::move(points)](float x, float y) {
    float distance = 1e9f;
    bool inside = false;
    // j trails i and starts at the last point, which closes the ring. With no points the loop is
    // skipped and everything counts as far outside.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point a = points[i], b = points[j];
      distance = std::min(distance, segmentDistance({x, y}, a, b));
      // Even-odd crossing test. Comparing the ends this way counts a shared corner once and rules
      // out horizontal edges, so the division never sees a zero height.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    return inside ? -distance : distance;
  };
}

Shape capsule(Point a, Point b, float width) {
  return [=](float x, float y) { return segmentDistance({x, y}, a, b) - width / 2; };
}

Shape unite(Shape a, Shape b) {
  return
      [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape intersect(Shape a, Shape b) {
  return
      [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape subtract(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) {
    return std::max(a(x, y), -b(x, y));
  };
}

Shape grow(Shape shape, float amount) {
  return [shape = std::move(shape), amount](float x, float y) { return shape(x, y) - amount; };
}

Shape moved(Shape shape, float dx, float dy) {
  return [shape = std::move(shape), dx, dy](float x, float y) { return shape(x - dx, y - dy); };
}

Coverage coverageOf(Shape shape, float softness) {
  return [shape = std::move(shape), softness](float x, float y) {
    // Coverage is 0.5 on the edge and the ramp is centred there: with softness 6 it reaches 1
    // three pixels inside and 0 three pixels outside. Softness must not be 0.
    return std::clamp(0.5f - shape(x, y) / softness, 0.0f, 1.0f);
  };
}

Paint flat(engine::Color4B color) {
  return [color](float, float) { return color; };
}

Paint vertical(engine::Color4B top, engine::Color4B bottom, float y0, float y1) {
  return [=](float, float y) {
    const float t = y1 > y0 ? std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
    auto mix = [t](std::uint8_t a, std::uint8_t b) { return toByte(a + (b - a) * t); };
    return engine::Color4B{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b),
                           mix(top.a, bottom.a)};
  };
}

void fillCoverage(Image& image, const Coverage& coverage, const Paint& paint) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const float alpha = coverage(px, py);
      if (alpha > 0) image.blend(x, y, paint(px, py), alpha);
    }
}

void fill(Image& image, const Shape& shape, const Paint& paint) {
  fillCoverage(image, coverageOf(shape), paint);
}

engine::Color4B shade(engine::Color4B color, float factor) {
  auto channel = [factor](std::uint8_t c) {
    // Up to 1 the factor scales towards black, above 1 it moves towards white: 200 becomes 90 at
    // 0.45 and 219 at 1.35.
    return factor <= 1 ? toByte(c * factor) : toByte(c + (255 - c) * (factor - 1));
  };
  return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

engine::Color4B withAlpha(engine::Color4B color, std::uint8_t alpha) {
  color.a = alpha;
  return color;
}

void paintBody(Image& image, const Shape& shape, float top, float bottom, const BodyStyle& style) {
  if (style.shadow > 0)
    fillCoverage(
        image, coverageOf(moved(grow(shape, style.outline), 0, style.shadow), style.shadow * 1.5f),
        flat({20, 30, 60, 90}));
  // Fills the whole grown silhouette; the body painted next covers all but its rim.
  fill(image, grow(shape, style.outline), flat(shade(style.color, 0.45f)));
  fill(image, shape, vertical(shade(style.color, 1.35f), shade(style.color, 0.92f), top, bottom));
  if (!style.gloss) return;
  const float height = bottom - top;
  // The added half-plane is negative above 48% of the height, so the gloss ends there, just before
  // its gradient runs out at 50%.
  const Shape upper = intersect(grow(shape, -style.outline * 0.6f), [top, height](float, float y) {
    return y - (top + height * 0.48f);
  });
  fillCoverage(image, coverageOf(upper, 2.0f),
               vertical({255, 255, 255, 120}, {255, 255, 255, 25}, top, top + height * 0.5f));
}

}  // namespace assetgen::media
