/*
 * Launches the application delegate in-process, sends it to the background and back, and checks
 * the state this leaves in the engine's singletons. The fixture installs a recording audio engine,
 * a settable clock and a known locale before each test, and clears the shared singletons
 * afterwards because they outlive a test. A test builds a Setup (asset folder, first-scene
 * factory, audio factory), gives it to an AppDelegate and calls applicationDidFinishLaunching. The
 * drawing tests then step Director::runFrame by hand with a RecordingRenderer attached and count
 * the quads of the last pass.
 */
#include "App/AppDelegate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Assets/AssetNames.h"
#include "Assets/TextKeys.h"
#include "Common/CommonFunction.h"
#include "Game/Manager/Model3DManager.h"
#include "RecordingAudioEngine.h"
#include "VideoAd/AdInterstitialUtil.h"
#include "engine/base/Device.h"
#include "engine/base/Log.h"
#include "engine/nodes/FrameStatsDisplay.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace {

using engine::AudioCall;

// What start-up must preload: every tune and effect the generator makes.
const std::vector<std::string> kExpectedMusic(AssetNames::kMusicFiles.begin(),
                                              AssetNames::kMusicFiles.end());
// Both lists keep the order of AssetNames, since the launch test compares whole vectors and so
// checks the order as well as the names.
const std::vector<std::string> kExpectedEffects(AssetNames::kEffectFiles.begin(),
                                                AssetNames::kEffectFiles.end());

// Shares one recording engine and one clock between the test body and the code under test: the
// body moves now_ and reads audio_, while the delegate reaches both through the singletons.
class AppDelegateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // LC_ALL and LC_MESSAGES outrank LANG under POSIX, so LANG decides only once both are unset;
    // the launch test expects en.lproj/ from it.
    setenv("LANG", "en_US.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    auto null = std::make_unique<engine::RecordingAudioEngine>();
    // The pointer is taken before the move, because setAudioEngine becomes the owner and audio_
    // only borrows.
    audio_ = null.get();
    engine::setAudioEngine(std::move(null));
    // The clock reads now_ at each call, so a test moves time by changing the field. The lambda
    // holds the fixture's address, so the singleton must not outlive the fixture; TearDown
    // destroys it.
    AdInterstitialUtil::getInstance()->setWallClock([this] { return now_; });
    // Saved before any launch, because launch replaces the list and TearDown has to put this one
    // back.
    savedPaths_ = files().getSearchPaths();
  }

  void TearDown() override {
    // The director, the frame cache and the two managers are process-wide: a scene, atlas or clock
    // left in them would reach the next test.
    engine::Director::getInstance().reset();
    engine::View::setFactory({});
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    Model3DManager::destroyInstance();
    AdInterstitialUtil::destroyInstance();
    engine::setAudioEngine(nullptr);
    files().setSearchPaths(savedPaths_);
    files().setAssetRoot("");
  }

  static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }

  // The window the platform would open, `size` pixels.
  static void windowOf(engine::Size size) {
    // The size is copied into the lambda because the factory runs at launch, after this function
    // has returned.
    engine::View::setFactory(
        [size](const std::string& title) { return engine::makeRef<engine::View>(title, size); });
  }

  AppDelegate::Setup setup() {
    // The last member, the audio factory, is left empty so that launch keeps the recording engine
    // from SetUp and audio_ sees the calls.
    return {TARMAQUEST_ASSET_DIR,
            [this] {
              // A reference is kept so that a test can compare the director's running scene with
              // the very scene handed over.
              firstScene_ = engine::Scene::create();
              return firstScene_;
            },
            {}};
  }

  // Keeps call order and repeats, so a file preloaded twice makes the comparison with the expected
  // list fail.
  std::vector<std::string> filesOf(AudioCall::Kind kind) const {
    std::vector<std::string> names;
    for (const AudioCall& call : audio_->getCalls())
      if (call.kind == kind) names.push_back(call.file);
    return names;
  }

  std::vector<AudioCall::Kind> kinds() const {
    std::vector<AudioCall::Kind> result;
    for (const AudioCall& call : audio_->getCalls()) result.push_back(call.kind);
    return result;
  }

  engine::RecordingAudioEngine* audio_ = nullptr;
  // Starts far from zero, so a time taken from this clock cannot be mistaken for the 0 that
  // getLastTime() gives before the first interstitial.
  AdInterstitialUtil::Seconds now_ = 1'000'000;
  engine::RefPtr<engine::Scene> firstScene_;
  std::vector<std::string> savedPaths_;
};

TEST_F(AppDelegateTest, LaunchSetsUpTheGameAndRunsTheFirstScene) {
  windowOf({960, 640});
  AppDelegate app(setup());
  // Every value here differs from the one expected below, so the comparison holds only if
  // initGLContextAttrs really writes all six.
  engine::Application::setGLContextAttrs({5, 6, 5, 0, 16, 0});
  app.initGLContextAttrs();
  EXPECT_EQ(engine::Application::getGLContextAttrs(), (engine::GLContextAttrs{8, 8, 8, 8, 24, 8}));

  ASSERT_TRUE(app.applicationDidFinishLaunching());
  engine::Director& director = engine::Director::getInstance();
  ASSERT_NE(app.getView(), nullptr);
  EXPECT_EQ(app.getView()->getTitle(), "Tarmaquest") << "the window's title is the game's";
  EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 90.0);

  // The language folder comes after the four, under the same root.
  EXPECT_EQ(files().getSearchPaths(),
            (std::vector<std::string>{"fonts/", "images/", "sounds/", "models/", "en.lproj/"}));
  // The bare name is found through the fonts/ search path, and the result is the root, that folder
  // and the name joined.
  EXPECT_EQ(files().fullPathForFilename("main_font.fnt"),
            std::string(TARMAQUEST_ASSET_DIR) + "/fonts/main_font.fnt");
  // The second argument differs from the expected title, so a lookup that merely handed it back
  // would fail here.
  EXPECT_EQ(CommonFunction::getLocalizedString("app_title", "missing"), "Tarmaquest");

  // Every tune, then every effect, each once and in this order; nothing played.
  std::vector<AudioCall::Kind> expectedKinds(kExpectedMusic.size(), AudioCall::Kind::PreloadMusic);
  expectedKinds.insert(expectedKinds.end(), kExpectedEffects.size(),
                       AudioCall::Kind::PreloadEffect);
  EXPECT_EQ(kinds(), expectedKinds);
  EXPECT_EQ(filesOf(AudioCall::Kind::PreloadMusic), kExpectedMusic);
  EXPECT_EQ(filesOf(AudioCall::Kind::PreloadEffect), kExpectedEffects);

  EXPECT_TRUE(
      engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(AssetNames::kAtlasFile));
  EXPECT_NE(engine::SpriteFrameCache::getInstance().getSpriteFrameByName("main_bg.png"), nullptr);
  // The clock has not moved since SetUp, so launch must have stamped both times with the starting
  // value of now_.
  EXPECT_EQ(AdInterstitialUtil::getInstance()->getLaunchTime(), now_);
  EXPECT_EQ(AdInterstitialUtil::getInstance()->getHideTime(), now_);
  const engine::Size player = Model3DManager::getInstance()->getModelSize("player_1");
  EXPECT_GT(player.width, 0);
  EXPECT_GT(player.height, 0);

  // The scene is compared after one frame of zero length, so the test asks only that it runs by
  // the end of the first frame, not as soon as launch returns.
  director.runFrame(0);
  EXPECT_EQ(director.getRunningScene(), firstScene_.get());
}

TEST_F(AppDelegateTest, DesignSizeFollowsTheFrameShapeAtScaleTwo) {
  struct Case {
    const char* name;
    engine::Size frame;
    engine::Size design;
    engine::Size window;  // in design units: the width follows the aspect
  };
  // The window keeps the design height, and its width is frame width * design height / frame
  // height: 1136 * 320 / 640 = 568, and for the square 500 * 320 / 500 = 320.
  const Case cases[] = {
      {"landscape", {960, 640}, {480, 320}, {480, 320}},
      {"wide landscape", {1136, 640}, {480, 320}, {568, 320}},
      {"square counts as landscape", {500, 500}, {480, 320}, {320, 320}},
      {"portrait", {640, 960}, {320, 480}, {320, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Director& director = engine::Director::getInstance();
    // The four rounds share one director, so it is reset before each launch to keep the previous
    // round's view and scene out of this one.
    director.reset();
    director.setFrameSize(static_cast<int>(c.frame.width), static_cast<int>(c.frame.height));
    AppDelegate app(setup());
    // A view the platform made already is kept, and its frame decides.
    app.setView(engine::makeRef<engine::View>("window", c.frame));
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(app.getView()->getTitle(), "window");
    EXPECT_EQ(director.getDesignResolutionSize(), c.design);
    EXPECT_EQ(director.getWinSize(), c.window);
    // The scale does not follow the frame: the square has only 500 / 320 = 1.5625 pixels to a unit
    // and still gets 2.
    EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 2.0f);
  }
}

TEST_F(AppDelegateTest, AudioOutputIsInstalledOrTheGameGoesOnSilently) {
  auto output = std::make_unique<engine::RecordingAudioEngine>();
  engine::RecordingAudioEngine* installed = output.get();
  AppDelegate::Setup withDevice = setup();
  // The lambda moves the engine out of the local variable, so it can deliver it once only and must
  // be called while that variable is in scope.
  withDevice.audio = [&output] { return std::move(output); };
  AppDelegate app(withDevice);
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  EXPECT_EQ(&engine::audio(), installed);
  // The full count on the new engine shows that it was in place before the first preload. audio_
  // is not used in this test, since the engine it points to has been replaced.
  EXPECT_EQ(installed->getCalls().size(), kExpectedMusic.size() + kExpectedEffects.size());

  engine::Director::getInstance().reset();
  // Capturing starts after the first launch, so only the launch without a device can supply the
  // message looked for below.
  engine::LogCapture log;
  AppDelegate::Setup noDevice = setup();
  noDevice.audio = [] { return std::unique_ptr<engine::AudioEngine>(); };
  AppDelegate silent(noDevice);
  ASSERT_TRUE(silent.applicationDidFinishLaunching());
  EXPECT_EQ(&engine::audio(), installed);  // what was there stays
  EXPECT_TRUE(log.contains("no sound output"));
}

TEST_F(AppDelegateTest, LaunchFailsWithoutAFirstScene) {
  engine::LogCapture log;
  AppDelegate::Setup none = setup();
  // An empty reference stands for a scene that could not be made: launch must return false, log
  // the reason and leave the director with nothing running.
  none.firstScene = [] { return engine::RefPtr<engine::Scene>(); };
  AppDelegate app(none);
  EXPECT_FALSE(app.applicationDidFinishLaunching());
  EXPECT_TRUE(log.contains("first scene"));
  EXPECT_EQ(engine::Director::getInstance().getRunningScene(), nullptr);
}

TEST_F(AppDelegateTest, BackgroundStopsFramesAndMusicForegroundBringsThemBack) {
  AppDelegate app(setup());
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  engine::Director& director = engine::Director::getInstance();
  AdInterstitialUtil* ads = AdInterstitialUtil::getInstance();
  // Drops the preload calls of the launch, so that kinds() lists only what going away and coming
  // back causes.
  audio_->clearCalls();

  // Moves the clock off the launch time, so the hide time checked below can only come from
  // entering the background.
  now_ += 500;
  app.applicationDidEnterBackground();
  EXPECT_FALSE(director.isAnimating());
  EXPECT_EQ(ads->getHideTime(), now_);
  EXPECT_EQ(kinds(), std::vector<AudioCall::Kind>{AudioCall::Kind::PauseMusic});

  // Back within three minutes: no interstitial.
  now_ += 179;
  app.applicationWillEnterForeground();
  EXPECT_TRUE(director.isAnimating());
  EXPECT_EQ(ads->getLastTime(), 0);
  EXPECT_EQ(kinds(), (std::vector<AudioCall::Kind>{AudioCall::Kind::PauseMusic,
                                                   AudioCall::Kind::ResumeMusic}));

  // Three minutes away: the interstitial is asked for.
  app.applicationDidEnterBackground();
  // The limit is inclusive: 179 seconds away asked for nothing, 180 is enough. The clock goes from
  // 1,000,679 at this second hide to 1,000,859, which becomes the last interstitial time.
  now_ += 180;
  app.applicationWillEnterForeground();
  EXPECT_EQ(ads->getLastTime(), now_);
  EXPECT_TRUE(director.isAnimating());
}

}  // namespace

namespace {

// The last pass is what lies on top of the frame, where the stats line is drawn. A frame without
// passes counts as 0, since back() on an empty list is undefined.
std::size_t quadsOfTheLastPass(const engine::RecordingRenderer& renderer) {
  const auto& passes = renderer.lastFrame().passes;
  return passes.empty() ? 0 : passes.back().quads().size();
}

// Keeps a copy of the icon it is given, so the test can look at the pixels after the frame that
// set it.
class IconView final : public engine::View {
 public:
  using View::View;
  void setIcon(const engine::Image& image) override { icon = image; }
  engine::Image icon;
};

// By the first frame (launch does not wait for it), from a file of its own:
// the atlas is not decoded for it.
TEST_F(AppDelegateTest, LaunchGivesTheWindowTheGamesCarButtonAsIcon) {
  // Filled in by the factory through a reference, so the factory must not run once the test body
  // has ended; TearDown replaces it.
  engine::RefPtr<IconView> view;
  engine::View::setFactory([&view](const std::string& title) {
    view = engine::makeRef<IconView>(title, engine::Size{960, 640});
    return view;
  });
  AppDelegate app(setup());
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  ASSERT_TRUE(view);
  engine::RecordingRenderer renderer;
  engine::Director::getInstance().setRenderer(&renderer);
  engine::Director::getInstance().runFrame(1.0f / 90);
  // Detached before the next ASSERT, which may return early and leave the director pointing at a
  // dead local.
  engine::Director::getInstance().setRenderer(nullptr);
  const auto button =
      engine::SpriteFrameCache::getInstance().getSpriteFrameByName("main_btn_kart.png");
  ASSERT_TRUE(button);
  EXPECT_EQ(view->icon.width, static_cast<int>(button->getRect().size.width));
  EXPECT_EQ(view->icon.height, static_cast<int>(button->getRect().size.height));
  // The picture itself, not a blank: some pixels are opaque and not all alike.
  std::size_t opaque = 0;
  std::set<std::uint32_t> colours;
  // Four bytes make a pixel, with alpha last. Testing i + 3 keeps the alpha read in range for an
  // empty buffer or one cut short.
  for (std::size_t i = 0; i + 3 < view->icon.pixels.size(); i += 4) {
    if (view->icon.pixels[i + 3] == 255) ++opaque;
    // Packs the three colour bytes into one number, so 255, 128, 0 becomes 0xFF8000. Alpha is left
    // out, so pixels that differ only in transparency count as one colour.
    colours.insert(static_cast<std::uint32_t>(view->icon.pixels[i]) << 16 |
                   static_cast<std::uint32_t>(view->icon.pixels[i + 1]) << 8 |
                   view->icon.pixels[i + 2]);
  }
  // Bytes / 4 is the number of pixels, and / 4 again a quarter of them: a 40 x 40 picture has 6400
  // bytes and needs more than 400 opaque pixels.
  EXPECT_GT(opaque, view->icon.pixels.size() / 4 / 4);
  EXPECT_GT(colours.size(), 10u);
  EXPECT_FALSE(button->getTexture()->holdsPixels());
}

// Every text the game shows or shares is in both languages' generated files,
// as the one table of texts words it, and the language the game is given
// picks the file.
TEST_F(AppDelegateTest, EveryTextTheGameAsksForIsInBothLanguages) {
  windowOf({960, 640});
  AppDelegate app(setup());
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  struct Expected {
    std::string key;
    std::string english;
    std::string japanese;
  };
  std::vector<Expected> texts;
  for (const TextKeys::Text& text : TextKeys::kAll)
    texts.push_back({text.key, text.english, text.japanese});
  // Rider types count from 1 and the name tables from 0, so type 1 reads entry 0 and type 10 entry
  // 9.
  for (int type = 1; type <= 10; ++type)
    texts.push_back({TextKeys::playerName(type), TextKeys::kRiderEnglishNames[type - 1],
                     TextKeys::kRiderNames[type - 1]});
  constexpr std::string_view kMissing = "(missing)";
  // The language changes while the same app keeps running, so a lookup must follow the override
  // and not stay with the file chosen at launch.
  for (const bool japanese : {true, false}) {
    engine::setDeviceLanguageOverride(japanese ? "ja" : "en");
    for (const Expected& text : texts)
      EXPECT_EQ(CommonFunction::getLocalizedString(text.key, kMissing),
                japanese ? text.japanese : text.english)
          << text.key << (japanese ? " in ja" : " in en");
  }
  engine::setDeviceLanguageOverride("ja");
  EXPECT_EQ(CommonFunction::getLocalizedString(TextKeys::kAppTitle), "タルマクエスト");
  engine::setDeviceLanguageOverride("en");
  EXPECT_EQ(CommonFunction::getLocalizedString(TextKeys::kAppTitle), "Tarmaquest");
  // TearDown does not touch the language override, so the test has to deal with it before it ends.
  engine::setDeviceLanguageOverride("");
}

// Off at launch; asked for, the frame rate and times show over everything in
// the game's own letters and follow what the frames took.
TEST_F(AppDelegateTest, FrameStatsAreOffAtLaunchAndShowTheFramesInTheGamesFont) {
  windowOf({960, 640});
  AppDelegate app(setup());
  engine::Director& director = engine::Director::getInstance();
  // Switched on before launch on purpose: the check for "off" below then shows that launch itself
  // turns the stats off.
  director.setDisplayStats(true);
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  engine::RecordingRenderer renderer;
  director.setRenderer(&renderer);
  for (int i = 0; i < 10; ++i) director.runFrame(1.0f / 90);
  EXPECT_FALSE(director.isDisplayStats());
  EXPECT_EQ(quadsOfTheLastPass(renderer), 0u) << "the first scene here is empty";

  director.setDisplayStats(true);
  // The cast gives null both when there is no display and when it is of another type, so the
  // ASSERT covers the two cases.
  const auto* stats = dynamic_cast<const engine::FrameStatsDisplay*>(director.getStatsDisplay());
  ASSERT_NE(stats, nullptr) << "the game's font is missing";
  // 46 steps of 1/90 s make about 0.51 s of even frames, so average and longest must both read
  // 1000 / 90 = 11.1 ms.
  for (int i = 0; i < 46; ++i) director.runFrame(1.0f / 90);
  const std::string steady = stats->getText();
  // rfind with position 0 tests for a prefix. The text is compared only up to "work", because the
  // time after it depends on the machine.
  EXPECT_EQ(steady.rfind("90.0 fps  frame 11.1 ms (longest 11.1)  work ", 0), 0u) << steady;
  // One glyph a letter (spaces have none), and the strip behind them.
  std::size_t letters = 0;
  for (char c : steady) letters += c != ' ';
  EXPECT_EQ(quadsOfTheLastPass(renderer), letters + 1);

  // One 50 ms frame followed by half a second of ordinary ones: the longest time must still show
  // the slow frame and not just the latest.
  director.runFrame(0.05f);
  for (int i = 0; i < 45; ++i) director.runFrame(1.0f / 90);
  const std::string slow = stats->getText();
  EXPECT_NE(slow.find("(longest 50.0)"), std::string::npos) << slow;

  director.setDisplayStats(false);
  director.runFrame(1.0f / 90);
  EXPECT_EQ(quadsOfTheLastPass(renderer), 0u);
  director.setRenderer(nullptr);
}

// What the game captures to share shows the game alone: the frame it takes
// leaves the developer's line out, and the frame after has it again.
TEST_F(AppDelegateTest, APictureToShareLeavesTheFrameStatsOut) {
  windowOf({960, 640});
  AppDelegate app(setup());
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  engine::Director& director = engine::Director::getInstance();
  engine::RecordingRenderer renderer;
  director.setRenderer(&renderer);
  director.setDisplayStats(true);
  director.runFrame(1.0f / 90);
  const std::size_t withStats = quadsOfTheLastPass(renderer);
  ASSERT_GT(withStats, 0u);

  // The call only files a request; the next runFrame carries it out, which is why the request is
  // counted after that frame.
  director.captureScreen("shared.png", [](bool, const std::string&) {});
  director.runFrame(1.0f / 90);
  ASSERT_EQ(renderer.captureRequests().size(), 1u);
  EXPECT_EQ(quadsOfTheLastPass(renderer), 0u);
  // Nobody switches the stats on again in between, so this frame shows that the capture hid them
  // for one frame without changing the setting.
  director.runFrame(1.0f / 90);
  EXPECT_GT(quadsOfTheLastPass(renderer), 0u);
  director.setRenderer(nullptr);
}

}  // namespace
