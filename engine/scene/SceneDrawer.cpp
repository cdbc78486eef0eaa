#include "engine/scene/SceneDrawer.h"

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
  view.eye = view.view.inverse().getTranslation();
  view.cameraFlag = camera.getCameraFlag();
  view.depthTest = depthTest;
  return view;
}

}  // namespace

void SceneDrawer::drawFrame(Renderer& renderer, const FrameInfo& frame, Node* scene,
                            const Camera& defaultCamera, std::optional<Color4B> overlay,
                            Node* topmost) {
  renderer.beginFrame(frame);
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
  if (cover && !warmUp) {
    screenPass_.dropCommandsBefore(*cover);
    forgetWorld(renderer);
  } else {
    drawWorld(renderer, frame, scene);
  }
  if (cover && warmUp && renderer.keepsWorldPictures()) {
    // The copies of a kept picture are met too (the software driver builds
    // their shaders on first use), not on the first frame of a pause.
    renderer.keepWorldPicture(true);
    renderer.showWorldPicture();
    renderer.forgetWorldPicture();
    drawWorldAnew();
  }
  renderer.drawPass(screenPass_);
  renderer.endFrame();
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

void SceneDrawer::visit(Node& node, DrawContext& context, std::uint32_t flag) {
  if (!node.isVisible()) return;
  const auto& children = node.getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    visit(*children[i], context, flag);
  }
  if ((node.getCameraMask() & flag) != 0) node.draw(context);
  for (; i < children.size(); ++i) visit(*children[i], context, flag);
}

}  // namespace engine
