/*
 * Sets up and takes down the surroundings a screen test runs in, and answers questions about the
 * recorded sounds. The constructor points the shared file service at the assets and a scratch
 * directory, loads the atlases and installs a game scene factory that only notes what it was asked
 * for. The destructor clears the shared caches and puts the saved paths back. Key presses go
 * through the running scene's own key table and reach the harness as touches.
 */
#include "ScreenFixture.h"

#include <unistd.h>

#include "Common/PrivateUserDefault.h"
#include "Scenes/CollectionParts.h"
#include "engine/input/KeyTouchTable.h"
#include "engine/nodes/Sprite3D.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace {

engine::testing::SceneHarness::Options stepOptions() {
  engine::testing::SceneHarness::Options options;
  options.frameInterval = 1.0 / 90.0;
  return options;
}

// Both languages' pictures.
constexpr const char* kAtlases[] = {"main_gameimage.plist", "names_en.plist"};

}  // namespace

// The scratch directory carries the process id and the test's name, so tests running side by side
// do not share one.
ScreenFixture::ScreenFixture()
    : store_(::testing::UnitTest::GetInstance()->current_test_info()->name()),
      harness_(stepOptions()),
      writable_(std::filesystem::temp_directory_path() /
                ("screens-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
  std::filesystem::remove_all(writable_);
  std::filesystem::create_directories(writable_);
  auto& files = engine::FileUtils::getInstance();
  // Both paths must be saved before they are replaced below, as the destructor restores them from
  // here.
  savedSearchPaths_ = files.getSearchPaths();
  savedWritable_ = files.getWritablePath();
  files.setWritablePath(writablePath());
  const std::string assets = TARMAQUEST_ASSET_DIR;
  files.setSearchPaths(
      {assets + "/images", assets + "/fonts", assets + "/sounds", assets + "/models"});
  // The language folders are found under the root, as in the game.
  files.setAssetRoot(assets);
  harness_.director().setContentScaleFactor(2);
  for (const char* atlas : kAtlases)
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas);
  PrivateUserDefault::setSound(true);
  // The factory holds a pointer to this fixture, so it must be taken out again before the fixture
  // goes.
  CollectionParts::setGameSceneFactory([this](int mode, bool isReturning) {
    gameScenes_.push_back({mode, isReturning});
    return engine::Scene::create();
  });
}

ScreenFixture::~ScreenFixture() {
  harness_.director().reset();
  CollectionParts::setGameSceneFactory(nullptr);
  engine::SpriteFrameCache::getInstance().removeSpriteFrames();
  engine::Sprite3D::purgeModelCache();
  engine::TextureCache::getInstance().removeAllTextures();
  auto& files = engine::FileUtils::getInstance();
  files.setSearchPaths(savedSearchPaths_);
  files.setWritablePath(savedWritable_);
  std::filesystem::remove_all(writable_);
}

// The loop runs to the end on purpose: a later play of the same file overwrites the id of an
// earlier one.
engine::EffectId ScreenFixture::lastId(const std::string& file) const {
  engine::EffectId id = 0;
  for (const auto& call : audio_->getCalls())
    if (call.kind == engine::AudioCall::Kind::PlayEffect && call.file == file) id = call.id;
  return id;
}

bool ScreenFixture::stopped(engine::EffectId id) const {
  for (const auto& call : audio_->getCalls())
    if (call.kind == engine::AudioCall::Kind::StopEffect && call.id == id) return true;
  return false;
}

void ScreenFixture::unlock(std::initializer_list<int> characters) {
  for (int n : characters) PrivateUserDefault::setPlayerUnlocked(n, true);
}

bool ScreenFixture::key(std::string_view input) {
  // Kept apart from the small touch ids that tests use for their own taps.
  constexpr int kKeyTouchId = 100;
  const engine::KeyTouchTable& table = engine::keyTouchTableOf(need(harness_.scene(), "scene"));
  const std::optional<std::size_t> entry = table.find(input);
  if (!entry) return false;
  const std::optional<engine::KeyTouch> touch = table.resolve(*entry);
  // An entry with no touch to make now runs its command instead, and the answer is still false.
  if (!touch) {
    table.command(*entry);
    return false;
  }
  harness_.touchBegan(kKeyTouchId, touch->from);
  // A swipe has to move to its end point before the finger lifts; any other touch just goes down
  // and up.
  if (touch->kind == engine::KeyTouch::Kind::Swipe) harness_.touchMoved(kKeyTouchId, touch->to);
  harness_.touchEnded(kKeyTouchId, touch->to);
  return true;
}
