#include "engine/scene/ScreenCover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/resources/Texture2D.h"

namespace engine {
namespace {

// Pixels: corners closer than this lie on one line.
constexpr float kEdgeSlack = 1e-3f;
// A linear filter's weight below this on a texel (1/256, a step of an 8-bit
// channel) cannot show, so a sample that close to one texel's centre reads
// that texel alone.
constexpr float kNegligibleWeight = 1.0f / 256;

bool level(float a, float b) {
  return std::abs(a - b) <= kEdgeSlack;
}

// The texels [first, last] a linear filter reads for the pixel centres of one
// screen axis of `pixels`, the texture coordinate running from `t0` at screen
// position `s0` to `t1` at `s1` over a picture `texels` wide on that axis.
std::pair<int, int> sampledTexels(float s0, float s1, float t0, float t1, int pixels, int texels) {
  // In texel units with texel i's centre at i: a sample between the centres of
  // i and i + 1 reads both.
  const auto at = [&](float centre) {
    return (t0 + (centre - s0) / (s1 - s0) * (t1 - t0)) * static_cast<float>(texels) - 0.5f;
  };
  float low = at(0.5f);
  float high = at(static_cast<float>(pixels) - 0.5f);
  if (low > high) std::swap(low, high);
  // Outside the picture the edge texels are read again.
  const int first =
      std::clamp(static_cast<int>(std::floor(low + kNegligibleWeight)), 0, texels - 1);
  const int last = std::clamp(static_cast<int>(std::ceil(high - kNegligibleWeight)), 0, texels - 1);
  return {first, last};
}

}  // namespace

std::optional<Vec2> toPixels(const Mat4& viewProjection, Vec3 point, int width, int height) {
  const Vec4 clip = viewProjection * Vec4{point.x, point.y, point.z, 1};
  // Behind the eye or clipped by the near or far plane: part of it may not be drawn.
  if (clip.w <= 0 || clip.z < -clip.w || clip.z > clip.w) return std::nullopt;
  return Vec2{(clip.x / clip.w + 1) * 0.5f * static_cast<float>(width),
              (clip.y / clip.w + 1) * 0.5f * static_cast<float>(height)};
}

bool coversFramebuffer(const Quad& quad, const Texture2D* texture, const Mat4& viewProjection,
                       int width, int height) {
  if (width <= 0 || height <= 0) return false;
  for (const QuadVertex& corner : quad)
    if (corner.color.a < 255) return false;
  std::array<Vec2, 4> at;
  for (std::size_t i = 0; i < quad.size(); ++i) {
    const std::optional<Vec2> pixel = toPixels(viewProjection, quad[i].position, width, height);
    if (!pixel) return false;
    at[i] = *pixel;
  }
  // Bottom-left, bottom-right, top-left, top-right: upright sides, level top
  // and bottom (either may be mirrored).
  if (!level(at[0].x, at[2].x) || !level(at[1].x, at[3].x) || !level(at[0].y, at[1].y) ||
      !level(at[2].y, at[3].y))
    return false;
  const auto [left, right] = std::minmax(at[0].x, at[1].x);
  const auto [bottom, top] = std::minmax(at[0].y, at[2].y);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  if (left >= 0.5f || right <= w - 0.5f || bottom >= 0.5f || top <= h - 0.5f) return false;
  if (!texture) return true;
  if (texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return false;
  // The picture's across must follow the screen's x alone, its down the screen's y.
  const Vec2 bl = quad[0].texCoord;
  const Vec2 br = quad[1].texCoord;
  const Vec2 tl = quad[2].texCoord;
  const Vec2 tr = quad[3].texCoord;
  if (bl.x != tl.x || br.x != tr.x || bl.y != br.y || tl.y != tr.y) return false;
  const auto [x0, x1] =
      sampledTexels(at[0].x, at[1].x, bl.x, br.x, width, texture->getPixelsWide());
  const auto [y0, y1] =
      sampledTexels(at[0].y, at[2].y, bl.y, tl.y, height, texture->getPixelsHigh());
  return texture->isOpaqueWithin({x0, y0, x1 + 1, y1 + 1});
}

std::optional<std::size_t> lastCoveringCommand(const RenderPass& pass, int width, int height,
                                               const std::function<void(Texture2D&)>& prepare) {
  if (pass.view().depthTest) return std::nullopt;
  const std::vector<DrawCommand>& commands = pass.commands();
  const Mat4& viewProjection = pass.view().viewProjection;
  for (std::size_t i = commands.size(); i-- > 0;) {
    if (commands[i].kind != DrawKind::Quads) continue;
    const QuadBatch& batch = pass.batches()[commands[i].index];
    for (std::uint32_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
      const Quad& quad = pass.quads()[q];
      // Its shape first: only a quad over the whole screen has its picture looked at.
      if (!coversFramebuffer(quad, nullptr, viewProjection, width, height)) continue;
      if (batch.texture && prepare) prepare(*batch.texture);
      if (coversFramebuffer(quad, batch.texture, viewProjection, width, height)) return i;
    }
  }
  return std::nullopt;
}

}  // namespace engine
