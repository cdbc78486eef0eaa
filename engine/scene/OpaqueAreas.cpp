#include "engine/scene/OpaqueAreas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/resources/Texture2D.h"
#include "engine/scene/ScreenCover.h"

namespace engine {
namespace {

// Smaller quads spare too little to be worth their opacity questions.
constexpr int kSmallestShare = 32;  // of the frame

bool worthHiding(const FrameRect& area, int width, int height) {
  return static_cast<long long>(area.width) * area.height * kSmallestShare >=
         static_cast<long long>(width) * height;
}

// The pixels whose centres lie between the screen positions of texel
// coordinates t0 and t1 on one axis, the axis running from texel `a` at pixel
// position `pa` to texel `b` at `pb`.
std::pair<int, int> pixelSpan(float t0, float t1, float a, float pa, float b, float pb) {
  const auto at = [&](float t) { return pa + (t - a) / (b - a) * (pb - pa); };
  const float p0 = at(t0), p1 = at(t1);
  const float low = std::min(p0, p1), high = std::max(p0, p1);
  return {static_cast<int>(std::ceil(low - 0.5f)), static_cast<int>(std::floor(high - 0.5f)) + 1};
}

// The opaque rectangle of one upright quad, if any.
std::optional<FrameRect> opaqueArea(const Quad& quad, Texture2D* texture,
                                    const Mat4& viewProjection, int width, int height,
                                    const std::function<void(Texture2D&)>& prepare) {
  for (const QuadVertex& corner : quad)
    if (corner.color.a < 255) return std::nullopt;
  std::array<Vec2, 4> at;
  for (std::size_t i = 0; i < quad.size(); ++i) {
    const std::optional<Vec2> pixel = toPixels(viewProjection, quad[i].position, width, height);
    if (!pixel) return std::nullopt;
    at[i] = *pixel;
  }
  // Bottom-left, bottom-right, top-left, top-right, upright and level, the
  // picture along the screen's axes.
  const auto level = [](float a, float b) { return std::abs(a - b) <= 1e-3f; };
  if (!level(at[0].x, at[2].x) || !level(at[1].x, at[3].x) || !level(at[0].y, at[1].y) ||
      !level(at[2].y, at[3].y) || level(at[0].x, at[1].x) || level(at[0].y, at[2].y))
    return std::nullopt;
  const float area = std::abs((at[1].x - at[0].x) * (at[2].y - at[0].y));
  if (area * kSmallestShare < static_cast<float>(width) * static_cast<float>(height))
    return std::nullopt;
  const Vec2 bl = quad[0].texCoord, br = quad[1].texCoord, tl = quad[2].texCoord,
             tr = quad[3].texCoord;
  if (bl.x != tl.x || br.x != tr.x || bl.y != br.y || tl.y != tr.y) return std::nullopt;
  // In texels; a colour quad is opaque to its edges.
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  int inset = 0;
  if (texture) {
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    if (w <= 0 || h <= 0) return std::nullopt;
    u0 = bl.x * static_cast<float>(w);
    u1 = br.x * static_cast<float>(w);
    v0 = bl.y * static_cast<float>(h);
    v1 = tl.y * static_cast<float>(h);
    const PixelRect texels{static_cast<int>(std::lround(std::min(u0, u1))),
                           static_cast<int>(std::lround(std::min(v0, v1))),
                           static_cast<int>(std::lround(std::max(u0, u1))),
                           static_cast<int>(std::lround(std::max(v0, v1)))};
    if (prepare) prepare(*texture);
    const auto opaqueAt = [&](int k) {
      return texture->isOpaqueWithin({texels.x0 + k, texels.y0 + k, texels.x1 - k, texels.y1 - k});
    };
    // Inset alike from every side: an opaque rectangle's inner ones are too.
    int low = 0, high = std::min(texels.x1 - texels.x0, texels.y1 - texels.y0) / 2 - 1;
    if (high < 0 || !opaqueAt(high)) return std::nullopt;
    while (low < high) {
      const int mid = (low + high) / 2;
      if (opaqueAt(mid)) {
        high = mid;
      } else {
        low = mid + 1;
      }
    }
    // One texel more: the linear filter reads the neighbours of the edge's.
    inset = low + 1;
  }
  const float du = u1 > u0 ? static_cast<float>(inset) : -static_cast<float>(inset);
  const float dv = v1 > v0 ? static_cast<float>(inset) : -static_cast<float>(inset);
  const auto [x0, x1] = pixelSpan(u0 + du, u1 - du, u0, at[0].x, u1, at[1].x);
  const auto [y0, y1] = pixelSpan(v0 + dv, v1 - dv, v0, at[0].y, v1, at[2].y);
  const int left = std::max(x0, 0), bottom = std::max(y0, 0);
  const int right = std::min(x1, width), top = std::min(y1, height);
  const FrameRect rect{left, bottom, right - left, top - bottom};
  if (right <= left || top <= bottom || !worthHiding(rect, width, height)) return std::nullopt;
  return rect;
}

long long pixelsOf(const FrameRect& area) {
  return static_cast<long long>(area.width) * area.height;
}

}  // namespace

void OpaqueAreas::find(const RenderPass& pass, int width, int height,
                       const std::function<void(Texture2D&)>& prepare) {
  count_ = 0;
  areas_ = {};
  commands_ = {};
  if (pass.view().depthTest) return;
  const std::vector<DrawCommand>& commands = pass.commands();
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].kind != DrawKind::Quads) continue;
    const QuadBatch& batch = pass.batches()[commands[i].index];
    for (std::uint32_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
      if (const std::optional<FrameRect> area = opaqueArea(
              pass.quads()[q], batch.texture, pass.view().viewProjection, width, height, prepare))
        add(*area, i);
    }
  }
}

std::size_t OpaqueAreas::firstCommand() const {
  if (count_ == 0) return 0;
  return *std::min_element(commands_.begin(), commands_.begin() + count_);
}

void OpaqueAreas::add(FrameRect area, std::size_t command) {
  if (count_ < kMaxAreas) {
    commands_[count_] = command;
    areas_[count_++] = area;
    return;
  }
  // Full: it takes the place of the smallest if it is larger.
  auto smallest = std::min_element(areas_.begin(), areas_.end(), [](const auto& a, const auto& b) {
    return pixelsOf(a) < pixelsOf(b);
  });
  if (pixelsOf(*smallest) >= pixelsOf(area)) return;
  commands_[static_cast<std::size_t>(smallest - areas_.begin())] = command;
  *smallest = area;
}

}  // namespace engine
