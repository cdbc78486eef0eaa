#include "engine/scene/SceneDrawer.h"

#include <algorithm>

#include "engine/resources/Texture2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/Node.h"
#include "engine/scene/ScreenCover.h"

namespace engine {
namespace {

CameraView viewOf(const Camera& camera, bool depthTest) {
  CameraView view;
  view.view = camera.getViewMatrix();
  view.projection = camera.getProjectionMatrix();
  view.viewProjection = view.projection * view.view;
  // The view matrix maps world to camera, so its inverse carries the camera's world position as
  // translation.
  view.eye = view.view.inverse().getTranslation();
  view.cameraFlag = camera.getCameraFlag();
  view.depthTest = depthTest;
  return view;
}

// A blended colour quad over every pixel, all four corners alike.
std::optional<Veil> veilOf(const Quad& quad, const Mat4& viewProjection, int width, int height) {
  const Color4B colour = quad[0].color;
  if (colour.a == 0 || colour.a == 255) return std::nullopt;
  Quad opaque = quad;
  for (QuadVertex& corner : opaque) {
    if (!(corner.color == colour)) return std::nullopt;
    corner.color.a = 255;
  }
  if (!coversFramebuffer(opaque, nullptr, viewProjection, width, height)) return std::nullopt;
  return Veil::of(colour);
}

const QuadBatch* colourBatch(const RenderPass& pass, const DrawCommand& command) {
  if (command.kind != DrawKind::Quads) return nullptr;
  const QuadBatch& batch = pass.batches()[command.index];
  return batch.texture || !batch.blended ? nullptr : &batch;
}

}  // namespace

void SceneDrawer::drawFrame(Renderer& renderer, const FrameInfo& frame, Node* scene,
                            const Camera& defaultCamera, std::optional<Color4B> overlay,
                            Node* topmost) {
  gatherer_.clear();
  if (scene) {
    scene->updateFrameState(Mat4::identity(), Color3B{}, 255);
    gather(*scene);
  }
  if (topmost) topmost->updateFrameState(Mat4::identity(), Color3B{}, 255);
  makePass(screenPass_, scene, defaultCamera, false, overlay, frame.designSize, topmost);
  const std::optional<std::size_t> cover =
      lastCoveringCommand(screenPass_, frame.framebufferWidth, frame.framebufferHeight,
                          [&renderer](Texture2D& texture) { renderer.prepareTexture(texture); });
  coveredFrames_ = cover ? coveredFrames_ + 1 : 0;
  // The second frame under a cover still draws what it hides: the driver
  // meets those shaders, meshes and pictures for the first time while nothing
  // of it shows, not on the frame the cover starts to lift. The first stays
  // quick: at launch it is the one the player waits for.
  const bool warmUp = coveredFrames_ == 2;
  const bool drawsWorld = !cover || warmUp;
  if (!drawsWorld) screenPass_.dropCommandsBefore(*cover);
  veils_ = {};
  if (renderer.sparesCoveredWork()) findVeils(frame);
  hidden_ = {};
  if (renderer.sparesCoveredWork())
    hidden_.find(screenPass_, frame.framebufferWidth, frame.framebufferHeight,
                 [&renderer](Texture2D& texture) { renderer.prepareTexture(texture); });
  FrameInfo veiled = frame;
  veiled.clearColor = veils_.world().over(frame.clearColor);
  renderer.beginFrame(veiled);
  renderer.setVeil(veils_.world());
  renderer.setHiddenAreas(hidden_.areas());
  if (drawsWorld) {
    drawWorld(renderer, frame, scene);
  } else {
    forgetWorld(renderer);
  }
  if (cover && warmUp && renderer.keepsWorldPictures()) {
    // The copies of a kept picture are met too (the software driver builds
    // their shaders on first use), not on the first frame of a pause.
    renderer.keepWorldPicture(true);
    renderer.showWorldPicture();
    renderer.forgetWorldPicture();
    drawWorldAnew();
  }
  drawScreenPass(renderer);
  renderer.endFrame();
}

void SceneDrawer::findVeils(const FrameInfo& frame) {
  const Mat4& viewProjection = screenPass_.view().viewProjection;
  const int width = frame.framebufferWidth, height = frame.framebufferHeight;
  // From the last one back: the ones past the capacity are the earliest. A
  // veil merged into a batch with its neighbours (a colour layer under it,
  // another veil) is made a command of its own first.
  std::array<std::size_t, kMaxVeils> found{};
  std::array<Veil, kMaxVeils> veils{};
  std::size_t count = 0;
  for (std::size_t i = screenPass_.commands().size(); i-- > 0 && count < kMaxVeils;) {
    const QuadBatch* batch = colourBatch(screenPass_, screenPass_.commands()[i]);
    for (std::uint32_t q = batch ? batch->firstQuad + batch->quadCount : 0;
         batch && q-- > batch->firstQuad && count < kMaxVeils;) {
      const std::optional<Veil> veil =
          veilOf(screenPass_.quads()[q], viewProjection, width, height);
      if (!veil) continue;
      // The veils found after this batch move on by the commands its split adds.
      const std::size_t commands = screenPass_.commands().size();
      const std::size_t at = screenPass_.isolateQuad(i, q);
      for (std::size_t k = 0; k < count; ++k) found[k] += screenPass_.commands().size() - commands;
      found[count] = at;
      veils[count++] = *veil;
      batch = &screenPass_.batches()[screenPass_.commands()[i].index];
    }
  }
  veils_.count = count;
  Veil above;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t i = count - 1 - k;  // veils_ in draw order
    veils_.commands[i] = found[k];
    above = veils[k].then(above);
    veils_.under[i] = above;
  }
}

// In parts: up to each veil (not drawn, folded into the part before it) and
// up to the first opaque area's work (what lies under every area).
void SceneDrawer::drawScreenPass(Renderer& renderer) {
  const std::size_t end = screenPass_.commands().size();
  const std::size_t hiddenUntil = hidden_.firstCommand();
  std::size_t first = 0;
  std::size_t veil = 0;
  do {
    const bool atVeil = veil < veils_.count;
    const bool hidden = first < hiddenUntil;
    std::size_t stop = atVeil ? veils_.commands[veil] : end;
    if (hidden) stop = std::min(stop, hiddenUntil);
    renderer.setVeil(atVeil ? veils_.under[veil] : Veil{});
    renderer.setScreenWorkHidden(hidden);
    renderer.drawPassPart(screenPass_, first, stop);
    first = stop;
    if (atVeil && stop == veils_.commands[veil]) {
      ++first;
      ++veil;
    }
  } while (first < end);
  renderer.setScreenWorkHidden(false);
}

void SceneDrawer::drawWorld(Renderer& renderer, const FrameInfo& frame, Node* scene) {
  const auto& cameras = gatherer_.cameras();
  if (passes_.size() < cameras.size()) passes_.resize(cameras.size());
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    makePass(passes_[i], scene, *cameras[i], true, std::nullopt, frame.designSize);
  }
  if (cameras.empty() || !renderer.keepsWorldPictures()) {
    for (std::size_t i = 0; i < cameras.size(); ++i) renderer.drawPass(passes_[i]);
    drawWorldAnew();
    return;
  }
  // The picture holds every pass but the blended work of the last: smoke
  // rising from a wreck must not make a stopped town be drawn again.
  const RenderPass& last = passes_[cameras.size() - 1];
  const std::size_t blended = last.firstBlendedCommand();
  const bool blendedWork = blended < last.commands().size();
  const WorldKey key{frame.framebufferWidth,
                     frame.framebufferHeight,
                     frame.clearColor,
                     Texture2D::replacementsOfAny(),
                     veils_.world(),
                     hidden_,
                     cameras.size(),
                     blended,
                     blendedWork};
  const bool still = worldStoodStill(key);
  if (!still) forgetWorld(renderer);
  if (worldKept_ && renderer.showWorldPicture()) {
    if (blendedWork) renderer.drawPassPart(last, blended, last.commands().size());
  } else if (still) {
    // Kept only once the world has stood still for a frame: a moving world
    // would pay for the copy every frame and never show it.
    for (std::size_t i = 0; i + 1 < cameras.size(); ++i) renderer.drawPass(passes_[i]);
    renderer.drawPassPart(last, 0, blended);
    // Its depth only for blended work to be tested against (as much memory
    // again as the colour).
    renderer.keepWorldPicture(blendedWork);
    if (blendedWork) renderer.drawPassPart(last, blended, last.commands().size());
    worldKept_ = true;
  } else {
    for (std::size_t i = 0; i < cameras.size(); ++i) renderer.drawPass(passes_[i]);
  }
  std::swap(passes_, lastPasses_);
  lastWorld_ = key;
}

bool SceneDrawer::worldStoodStill(const WorldKey& key) const {
  if (!lastWorld_ || !(*lastWorld_ == key) || lastPasses_.size() < key.cameras) return false;
  for (std::size_t i = 0; i + 1 < key.cameras; ++i) {
    const std::size_t commands = passes_[i].commands().size();
    if (lastPasses_[i].commands().size() != commands ||
        !passes_[i].drawsSameAs(lastPasses_[i], commands))
      return false;
  }
  const std::size_t last = key.cameras - 1;
  return passes_[last].drawsSameAs(lastPasses_[last], key.stillCommands);
}

void SceneDrawer::forgetWorld(Renderer& renderer) {
  if (worldKept_) renderer.forgetWorldPicture();
  drawWorldAnew();
}

void SceneDrawer::drawWorldAnew() {
  worldKept_ = false;
  lastWorld_.reset();
}

// Returning here drops the whole subtree, so a camera under a hidden node gets no pass.
void SceneDrawer::gather(Node& node) {
  if (!node.isVisible()) return;
  node.gather(gatherer_);
  for (const RefPtr<Node>& child : node.getChildren()) gather(*child);
}

void SceneDrawer::makePass(RenderPass& pass, Node* scene, const Camera& camera, bool depthTest,
                           std::optional<Color4B> overlay, Size designSize, Node* topmost) {
  pass.begin(viewOf(camera, depthTest), gatherer_.lightsFor(camera.getCameraFlag()));
  DrawContext context(pass);
  if (scene) visit(*scene, context, camera.getCameraFlag());
  if (overlay) {
    const auto corner = [&](float x, float y) { return QuadVertex{{x, y, 0}, {}, *overlay}; };
    pass.addQuad(nullptr,
                 Quad{corner(0, 0), corner(designSize.width, 0), corner(0, designSize.height),
                      corner(designSize.width, designSize.height)});
  }
  if (topmost) visit(*topmost, context, camera.getCameraFlag());
  pass.finish();
}

// Relies on the children being sorted by z-order. With z of -2, -1, 0 and 3, the first loop draws
// two behind the node, then the node draws, and the second loop continues from index 2.
void SceneDrawer::visit(Node& node, DrawContext& context, std::uint32_t flag) {
  if (!node.isVisible()) return;
  const auto& children = node.getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    visit(*children[i], context, flag);
  }
  // A mask mismatch skips this node's own content only; its children are tested separately.
  if ((node.getCameraMask() & flag) != 0) node.draw(context);
  for (; i < children.size(); ++i) visit(*children[i], context, flag);
}

}  // namespace engine
