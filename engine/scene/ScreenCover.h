#pragma once
// What a frame need not draw: everything before a draw of the screen pass that
// paints every pixel fully opaque (a full-screen backdrop, an opaque fade) is
// hidden by it, so neither the game cameras' passes nor the screen pass's
// earlier work are drawn.

#include <cstddef>
#include <functional>
#include <optional>

#include "engine/render/RenderPass.h"

namespace engine {

class Texture2D;

// Where `point` lands on a `width` x `height` framebuffer through
// `viewProjection`, in pixels from the bottom left; nothing when it lies behind
// the eye or past the near or far plane.
std::optional<Vec2> toPixels(const Mat4& viewProjection, Vec3 point, int width, int height);

// Whether `quad`, drawn with `texture` (null: its colours alone) through
// `viewProjection` onto a `width` x `height` framebuffer, leaves nothing drawn
// before it visible: its corners fully opaque, its rectangle over every
// pixel's centre, and its picture fully opaque at every texel a pixel's linear
// filter reads. Only quads upright on the screen whose picture runs along the
// screen's axes are recognised; any other answers false.
bool coversFramebuffer(const Quad& quad, const Texture2D* texture, const Mat4& viewProjection,
                       int width, int height);

// The index into `pass.commands()` of the last draw that covers the whole
// framebuffer, or nothing. A depth-tested pass answers nothing: its quads may
// lie behind its other work. `prepare`, when given, has each texture of a quad
// that spans the screen before its opacity is asked (a renderer uploads it).
std::optional<std::size_t> lastCoveringCommand(const RenderPass& pass, int width, int height,
                                               const std::function<void(Texture2D&)>& prepare = {});

}  // namespace engine
