#pragma once
// Where the screen pass paints the frame fully opaque (a result screen's
// card, a picture over it): rectangles of pixels whatever was drawn there
// before cannot show through, so the game cameras' passes need not shade them.
// Only large quads upright on the screen are looked at; for a picture with
// soft or rounded edges the rectangle is the largest one inset alike from
// every side whose texels are all opaque, less a texel for the linear filter.

#include <array>
#include <cstddef>
#include <functional>
#include <span>

#include "engine/render/RenderPass.h"
#include "engine/render/SkyCover.h"

namespace engine {

class Texture2D;

class OpaqueAreas {
 public:
  static constexpr std::size_t kMaxAreas = 4;

  // The largest opaque areas of the commands of `pass` (the 2D pass), on a
  // `width` x `height` frame. `prepare` has a texture ready to
  // answer for its opacity (a renderer uploads it).
  void find(const RenderPass& pass, int width, int height,
            const std::function<void(Texture2D&)>& prepare);
  std::span<const FrameRect> areas() const { return {areas_.data(), count_}; }
  // The first command that paints one of the areas: the work before it lies
  // under all of them. 0 when there are none.
  std::size_t firstCommand() const;
  bool operator==(const OpaqueAreas&) const = default;

 private:
  void add(FrameRect area, std::size_t command);

  std::array<FrameRect, kMaxAreas> areas_{};
  std::array<std::size_t, kMaxAreas> commands_{};
  std::size_t count_ = 0;
};

}  // namespace engine
