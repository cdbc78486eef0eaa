/*
 * Turns elapsed time into frames: one frame runs queued work, swaps scenes, moves timers and
 * actions, and draws. Scene requests are parked in a pending slot and taken up at one fixed point
 * of the frame, either at once or through a fade that swaps at its middle, so game code may ask
 * for a change from within its own callbacks. The visible size and the 2D camera are derived
 * together from the frame and design sizes. Drawing moves no scene time on, so a window can be
 * repainted while paused.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <chrono>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/math/DefaultFrame.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObserver.h"

namespace engine {
namespace {

// Until a view says otherwise the frame is the default one, and the design size
// is the frame's (a unit a pixel) until the application sets its own.
const Size kDefaultFrame(kDefaultFrameWidth, kDefaultFrameHeight);
// The 2D camera sees this far in front of and behind the interface plane.
constexpr float kDefaultCameraDepth = 1024;

}  // namespace

Director& Director::getInstance() {
  static Director director;
  return director;
}

Director::Director() : frameSize_(kDefaultFrame), designSize_(kDefaultFrame) {
  updateWinSize();
}

Director::~Director() {
  // Nodes reach back into the director while they go: drop them first.
  runningScene_.reset();
  pendingScene_.reset();
  fadeIncoming_.reset();
}

// --- view ----------------------------------------------------------------------

void Director::setFrameSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    logWarning("window size %dx%d ignored", width, height);
    return;
  }
  frameSize_ = Size(static_cast<float>(width), static_cast<float>(height));
  updateWinSize();
}

void Director::setDesignResolutionSize(float width, float height) {
  // Written as a negation so that a NaN, which fails both comparisons, is refused as well.
  if (!(width > 0 && height > 0)) {
    logWarning("design resolution %fx%f ignored", static_cast<double>(width),
               static_cast<double>(height));
    return;
  }
  designSize_ = Size(width, height);
  updateWinSize();
}

void Director::updateWinSize() {
  const Size before = winSize_;
  // The design width plays no part: a design height of 600 in a 1600x800 window gives 600 * 1600 /
  // 800 = 1200 by 600.
  winSize_ = Size(designSize_.height * frameSize_.width / frameSize_.height, designSize_.height);
  // The camera is replaced before the scenes are told, so a layout that asks for it gets one
  // matching the new size.
  defaultCamera_ = Camera::createOrthographic(winSize_.width, winSize_.height, -kDefaultCameraDepth,
                                              kDefaultCameraDepth);
  // A resize that keeps the aspect leaves the design size as it was, and then no node is told.
  if (!(winSize_ == before)) notifyDesignSizeChanged();
}

void Director::notifyDesignSizeChanged() {
  // Held here: a layout may ask for another scene meanwhile.
  const RefPtr<Scene> scenes[] = {runningScene_, fadeIncoming_, pendingScene_};
  for (std::size_t i = 0; i < std::size(scenes); ++i) {
    const RefPtr<Scene>& scene = scenes[i];
    // One scene may sit in two slots, as when the running scene is asked for again; looking among
    // the earlier slots keeps it from being told twice.
    const bool toldAlready = std::find(scenes, scenes + i, scene) != scenes + i;
    if (scene && !toldAlready) scene->notifyDesignSizeChanged(winSize_);
  }
}

Vec2 Director::convertFrameToDesign(Vec2 pixel) const {
  // With a 1600x800 window showing 1200x600 units, pixel (800, 200) becomes (600, 450): y is
  // flipped before it is scaled.
  return {pixel.x * winSize_.width / frameSize_.width,
          (frameSize_.height - pixel.y) * winSize_.height / frameSize_.height};
}

void Director::setContentScaleFactor(float scale) {
  if (scale > 0) contentScale_ = scale;
}

void Director::setAnimationInterval(double seconds) {
  if (seconds > 0) animationInterval_ = seconds;
}

void Director::setClock(Clock* clock) {
  clock_ = clock ? clock : &realClock_;
  // Times from two clocks have unrelated origins and must not be subtracted, so the next frame
  // gets one animation interval.
  lastFrameTime_.reset();
}

// --- scenes --------------------------------------------------------------------

void Director::runWithScene(const RefPtr<Scene>& scene) {
  ENGINE_CHECK_OR_RETURN_VOID(!runningScene_ && !pendingScene_,
                              "runWithScene starts the first scene only; use replaceScene");
  replaceScene(scene);
}

void Director::replaceScene(const RefPtr<Scene>& scene) {
  ENGINE_CHECK_OR_RETURN_VOID(scene, "replaceScene needs a scene");
  pendingScene_ = scene;
  // The latest request wins whole: a plain change also drops the fade of the one it replaces.
  pendingFade_.reset();
}

void Director::replaceSceneWithFade(const RefPtr<Scene>& scene, float duration, Color3B color) {
  replaceScene(scene);
  if (pendingScene_ == scene) pendingFade_.emplace(duration, color);
}

void Director::applyPendingScene() {
  // A running fade still needs its own incoming scene, so a later request stays parked until that
  // fade has ended.
  if (!pendingScene_ || fade_) return;
  RefPtr<Scene> next = std::move(pendingScene_);
  pendingScene_.reset();
  if (pendingFade_) {
    fade_ = pendingFade_;
    pendingFade_.reset();
    // The incoming scene is not entered yet; the old one keeps running until the fade reaches its
    // middle.
    fadeIncoming_ = std::move(next);
    return;
  }
  exitRunningScene();
  enterScene(next, true);
}

void Director::advanceFade(float dt) {
  if (!fade_) return;
  const SceneFade::Step step = fade_->advance(dt);
  // The middle is handled before the end, so if one long step brings both, the new scene has
  // entered before it is told that the transition finished.
  if (step.reachedMiddle) {
    exitRunningScene();
    enterScene(fadeIncoming_, false);
    fadeIncoming_.reset();
  }
  if (step.finished) {
    fade_.reset();
    if (runningScene_) runningScene_->onEnterTransitionDidFinish();
  }
}

void Director::enterScene(const RefPtr<Scene>& scene, bool finishTransition) {
  runningScene_ = scene;
  if (!scene) return;
  scene->onEnter();
  if (finishTransition) scene->onEnterTransitionDidFinish();
}

void Director::exitRunningScene() {
  if (!runningScene_) return;
  {
    // The slot is emptied before the callbacks, so getRunningScene answers null during them. The
    // inner block lets this reference go before the unused textures are looked for, as the scene
    // would otherwise still hold its own.
    const RefPtr<Scene> old = std::move(runningScene_);
    runningScene_.reset();
    old->onExit();
    old->cleanup();
  }
  // The scene that follows was made before this one went, so it holds what
  // it shares with it; the rest of the gone scene's pictures and models
  // would otherwise stay in memory for the rest of the visit.
  TextureCache::getInstance().removeUnusedTextures();
  for (SceneObserver* observer : observers_) observer->sceneGone();
}

// --- loop ------------------------------------------------------------------------

void Director::startAnimation() {
  animating_ = true;
  lastFrameTime_.reset();
}

void Director::mainLoop() {
  if (!animating_) return;
  const double now = clock_->now();
  // The first frame after a start or a change of clock has no earlier reading to subtract.
  const double dt = lastFrameTime_ ? now - *lastFrameTime_ : animationInterval_;
  lastFrameTime_ = now;
  runFrame(static_cast<float>(dt));
}

void Director::runFrame(float dt) {
  const auto workStart = std::chrono::steady_clock::now();
  // After a stall of 2 s the game moves on by 0.1 s at the default limit, and a negative step
  // counts as 0.
  deltaTime_ = std::clamp(dt, 0.0f, maxFrameDelta_);
  // Draining first lets a scene change asked for by queued work happen in this same frame; one
  // asked for by a timer or action below waits for the next.
  MainThreadQueue::instance().drain();
  applyPendingScene();
  if (!paused_) {
    advanceFade(deltaTime_);
    scheduler_.update(deltaTime_);
    actionManager_.update(deltaTime_);
  }
  // After everything that shows or hides a button this frame.
  if (runningScene_) runningScene_->updateExtensions(paused_ ? 0 : deltaTime_);
  draw();
  if (StatsOverlay* stats = getStatsDisplay()) {
    const std::chrono::duration<double> work = std::chrono::steady_clock::now() - workStart;
    // The overlay gets the unclamped time, so a stall shows at its real length. It is fed after
    // drawing, so the figures can appear from the next frame on.
    stats->addFrame(dt, work.count());
  }
}

void Director::redraw() {
  // This still counts in the total of frames and uses up a waiting capture's request to hide the
  // statistics.
  draw();
}

void Director::draw() {
  FrameInfo frame;
  frame.designSize = winSize_;
  frame.framebufferWidth = static_cast<int>(frameSize_.width);
  frame.framebufferHeight = static_cast<int>(frameSize_.height);
  frame.clearColor = clearColor_;
  frame.frameNumber = totalFrames_;
  std::optional<Color4B> overlay;
  if (fade_) overlay = fade_->overlay();
  // A picture the game shares shows the game, not the desktop's developer line.
  StatsOverlay* drawnStats = captureToShare_ ? nullptr : getStatsDisplay();
  captureToShare_ = false;
  drawer_.drawFrame(*renderer_, frame, runningScene_.get(), *defaultCamera_, overlay, drawnStats);
  ++totalFrames_;
}

// --- statistics --------------------------------------------------------------------

void Director::setDisplayStats(bool display) {
  displayStats_ = display;
  // If the maker returned nothing, the slot is still empty and the next call to show the line
  // tries again.
  if (display && !statsDisplay_ && statsMaker_) {
    statsDisplay_ = statsMaker_();
    if (statsDisplay_) statsDisplay_->setPosition(0, 0);
  }
}

void Director::setStatsOverlayMaker(StatsOverlayMaker maker) {
  statsMaker_ = std::move(maker);
  statsDisplay_.reset();
  // Setting the same flag again makes the new maker's line at once when statistics are on.
  setDisplayStats(displayStats_);
}

// --- services ----------------------------------------------------------------------

void Director::captureScreen(const std::string& fileName, CaptureCallback done) {
  captureToShare_ = true;
  renderer_->captureNextFrame(FileUtils::getInstance().getWritablePath() + fileName,
                              std::move(done));
}

void Director::addObserver(SceneObserver* observer) {
  if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void Director::removeObserver(SceneObserver* observer) {
  std::erase(observers_, observer);
}

void Director::nodeGone(Node& node) {
  // The loop walks the list itself, so an observer must not add or remove observers from inside
  // this call.
  for (SceneObserver* observer : observers_) observer->nodeGone(node);
}

void Director::setRenderer(Renderer* renderer) {
  drawer_.drawWorldAnew();
  renderer_ = renderer ? renderer : &nullRenderer_;
}

void Director::reset() {
  // The running scene leaves first, so a scene change, action or timer its exit code asks for is
  // dropped by the steps below.
  exitRunningScene();
  drawer_.drawWorldAnew();
  pendingScene_.reset();
  pendingFade_.reset();
  fadeIncoming_.reset();
  fade_.reset();
  actionManager_.removeAllActions();
  scheduler_.unscheduleEverything();
  for (SceneObserver* observer : observers_) observer->directorReset();
  MainThreadQueue::instance().drain();
  renderer_ = &nullRenderer_;
  displayStats_ = false;
  captureToShare_ = false;
  statsMaker_ = nullptr;
  statsDisplay_.reset();
  clock_ = &realClock_;
  lastFrameTime_.reset();
  totalFrames_ = 0;
  deltaTime_ = 0;
  paused_ = false;
  animating_ = true;
  animationInterval_ = 1.0 / 60;
  maxFrameDelta_ = 0.1f;
  contentScale_ = 1;
  clearColor_ = {0, 0, 0, 255};
  frameSize_ = kDefaultFrame;
  designSize_ = frameSize_;
  // Both sizes were assigned directly, so the visible size and the camera must be derived again
  // here.
  updateWinSize();
}

}  // namespace engine
