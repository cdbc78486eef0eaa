/*
 * Pins down the CommonFunction helpers: random integers, frame animations, text formatting and
 * localized strings. What the helpers read from their surroundings is supplied by the tests:
 * scripted numbers as the random source, tiny frames in the shared sprite-frame cache, and strings
 * files in a temporary working folder. These are process-wide, so they are put back or emptied
 * afterwards. The table of localized strings is the exception: once loaded it stays for the rest
 * of the process.
 */
#include "Common/CommonFunction.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Director.h"

namespace {
namespace fs = std::filesystem;

// Hands out the numbers it is given, in order, and counts the draws.
class ScriptedRandom final : public engine::RandomSource {
 public:
  explicit ScriptedRandom(std::vector<std::uint32_t> values) : values_(std::move(values)) {}
  // Starts again from the first value when the list runs out. The list must not be empty, since
  // the index is taken modulo its size.
  std::uint32_t next() override { return values_.at(draws_++ % values_.size()); }
  std::size_t draws() const { return draws_; }

 private:
  std::vector<std::uint32_t> values_;
  std::size_t draws_ = 0;
};

TEST(CommonFunction, RandomIntIsLowPlusDrawModuloSpan) {
  struct Case {
    int low, high;
    std::uint32_t draw;
    int expected;
  };
  // The result is low + draw % (high - low). For 50..200 the span is 150, so draw 149 gives 199
  // and draw 150 wraps to 50. For INT_MIN..INT_MAX the span is 4294967295, which needs unsigned
  // arithmetic: 0xFFFFFFFE is one below it and gives INT_MAX - 1, and 0xFFFFFFFF wraps to INT_MIN.
  const Case cases[] = {
      {50, 200, 7, 57},
      {50, 200, 149, 199},  // the top of the range is high - 1
      {50, 200, 150, 50},
      {50, 200, 0xFFFFFFFFu, 95},  // 4294967295 mod 150 = 45
      {-10, -5, 3, -7},
      {-3, 3, 5, 2},
      {INT_MIN, INT_MAX, 0xFFFFFFFEu, INT_MAX - 1},  // the span does not fit in an int
      {INT_MIN, INT_MAX, 0xFFFFFFFFu, INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " draw " << c.draw);
    ScriptedRandom source({c.draw});
    // Declared after the source, so it is destroyed first and never refers to a dead source.
    engine::ScopedRandomSource scoped(source);
    EXPECT_EQ(CommonFunction::getRandomInt(c.low, c.high), c.expected);
    // One call costs exactly one draw, so callers sharing a source keep a predictable sequence.
    EXPECT_EQ(source.draws(), 1u);
  }
}

// An empty or reversed range has no usable span to divide by. The answer is low, and the sequence
// of later draws does not shift.
TEST(CommonFunction, EmptyRandomRangeAnswersLowWithoutDrawing) {
  ScriptedRandom source({1});
  engine::ScopedRandomSource scoped(source);
  EXPECT_EQ(CommonFunction::getRandomInt(5, 5), 5);
  EXPECT_EQ(CommonFunction::getRandomInt(7, 3), 7);
  EXPECT_EQ(source.draws(), 0u);
}

// Frames "f_1.png" .. "f_4.png" and "g.png" in the sprite-frame cache.
class FrameAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& cache = engine::SpriteFrameCache::getInstance();
    for (const std::string name : {"f_1.png", "f_2.png", "f_3.png", "f_4.png", "g.png"}) {
      // A one-pixel image made in memory, so no file is needed. Every name gets its own frame
      // object, which lets the tests compare by pointer.
      frames_[name] = engine::SpriteFrame::createWithTexture(engine::makeRef<engine::Texture2D>(
          "", engine::Image{1, 1, std::vector<std::uint8_t>(4)}));
      cache.addSpriteFrame(frames_[name], name);
    }
  }
  void TearDown() override { engine::SpriteFrameCache::getInstance().removeSpriteFrames(); }

  // Uses at(), so a name that was never set up throws instead of quietly adding a null frame.
  std::vector<const engine::SpriteFrame*> named(std::initializer_list<const char*> names) {
    std::vector<const engine::SpriteFrame*> result;
    for (const char* name : names) result.push_back(frames_.at(name).get());
    return result;
  }
  // The animation passed in is often a temporary. The bare pointers stay valid after it because
  // frames_ also holds the frames.
  static std::vector<const engine::SpriteFrame*> framesOf(const FrameAnimation& animation) {
    std::vector<const engine::SpriteFrame*> result;
    for (const auto& frame : animation.frames) result.push_back(frame.get());
    return result;
  }

  std::map<std::string, engine::RefPtr<engine::SpriteFrame>> frames_;
};

TEST_F(FrameAnimationTest, FramesCountUpOrDownAndSkipTheMissing) {
  EXPECT_EQ(framesOf(CommonFunction::createAnimation("f_%d.png", 1, 4, 0.1f)),
            named({"f_1.png", "f_2.png", "f_3.png", "f_4.png"}));
  // A first number above the last counts down. Both ends are included, so 3 to 3 gives one frame.
  EXPECT_EQ(framesOf(CommonFunction::createAnimation("f_%d.png", 4, 1, 0.1f)),
            named({"f_4.png", "f_3.png", "f_2.png", "f_1.png"}));
  EXPECT_EQ(framesOf(CommonFunction::createAnimation("f_%d.png", 3, 3, 0.1f)), named({"f_3.png"}));
  engine::LogCapture capture;  // the cache reports the frames it lacks
  // Frames 5 and 6 do not exist and are left out, so the animation gets shorter and holds no null
  // entries.
  EXPECT_EQ(framesOf(CommonFunction::createAnimation("f_%d.png", 3, 6, 0.1f)),
            named({"f_3.png", "f_4.png"}));
  EXPECT_EQ(framesOf(CommonFunction::createAnimation({"g.png", "none.png", "f_2.png"}, 0.2f)),
            named({"g.png", "f_2.png"}));
  EXPECT_EQ(CommonFunction::createAnimation({"g.png"}, 0.25f).delayPerFrame, 0.25f);
}

TEST_F(FrameAnimationTest, AnimatePlaysOnceAndLeavesTheLastFrame) {
  const auto animate = CommonFunction::createAnimate("f_%d.png", 2, 4, 0.1f);
  ASSERT_TRUE(animate);
  // Three frames, 2 to 4, at 0.1 seconds each.
  EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
  // A frame outside the animation, so putting the original back at the end would be noticed.
  const auto before = engine::SpriteFrame::createWithTexture(
      engine::makeRef<engine::Texture2D>("", engine::Image{1, 1, std::vector<std::uint8_t>(4)}));
  const auto sprite = engine::Sprite::createWithSpriteFrame(before);
  animate->startWithTarget(sprite.get());
  // The argument is progress from 0 to 1, not seconds. Halfway through three frames is 1.5 frames
  // in, which is the second one, f_3.
  animate->update(0.5f);
  EXPECT_EQ(sprite->getSpriteFrame().get(), frames_.at("f_3.png").get());
  animate->update(1.0f);
  animate->stop();
  EXPECT_EQ(sprite->getSpriteFrame().get(), frames_.at("f_4.png").get());

  const auto byName = CommonFunction::createAnimate({"g.png"}, 0.1f);
  ASSERT_TRUE(byName);
  EXPECT_FLOAT_EQ(byName->getDuration(), 0.1f);
  engine::LogCapture capture;
  // With no frame found the answer is null, not an empty action, so callers have to check it.
  EXPECT_EQ(CommonFunction::createAnimate({"none.png"}, 0.1f), nullptr);
}

TEST(CommonFunction, TimeTextIsWholeSecondsAndHundredths) {
  // Hundredths are cut, not rounded: 0.999 gives 99. Seconds are not split into minutes, so 65.5
  // stays 65:50. The float nearest 123.07 lies slightly below it and must still read 07.
  const std::pair<float, const char*> cases[] = {
      {12.345f, "12:34"}, {0.999f, "00:99"}, {65.5f, "65:50"},
      {0.0f, "00:00"},    {5.0f, "05:00"},   {123.07f, "123:07"},
  };
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(CommonFunction::getFormatTimeString(seconds), text) << seconds;
}

TEST(CommonFunction, RectTextListsOriginAndSize) {
  EXPECT_EQ(CommonFunction::getRectString(engine::Rect(1, 2.5f, -3, 480)),
            "(1.000000,2.500000,-3.000000,480.000000)");
}

// The strings files' patterns are filled without printf: only %d and %s
// take fields, in order, and a pattern asking for more gets nothing more.
TEST(CommonFunction, FillTextPutsTheFieldsInOrder) {
  struct Case {
    const char* pattern;
    std::initializer_list<std::string_view> fields;
    const char* text;
  };
  // A surplus field is ignored. In the third case the second %s has no field left and becomes
  // empty, which leaves two spaces, while %n and %x are copied as they stand. A doubled percent
  // sign becomes one, and a lone one at the end stays.
  const Case cases[] = {
      {"%dm走破！！「%s」 #%s",
       {"57", "タルマクエスト", "タルマクエスト"},
       "57m走破！！「タルマクエスト」 #タルマクエスト"},
      {"I drove %d m", {"57", "unused"}, "I drove 57 m"},
      {"%s %s %n %x", {"a"}, "a  %n %x"},
      {"100%% %s%", {"sure"}, "100% sure%"},
  };
  for (const Case& c : cases) EXPECT_EQ(CommonFunction::fillText(c.pattern, c.fields), c.text);
}

// The table is one per process and is built once, so the whole life of it is one
// test: the missing file, the device language's file, and no rebuild after.
TEST(CommonFunction, LocalizedStringsComeFromTheDeviceLanguageFileOnce) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("strings-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path previousDir = fs::current_path();
  // The language folders are searched by relative path, so the working folder decides which files
  // are found.
  fs::current_path(dir);
  auto& files = engine::FileUtils::getInstance();
  const std::vector<std::string> previousPaths = files.getSearchPaths();
  const char* previousLanguage = std::getenv("LC_ALL");
  // Copied because setenv may invalidate the pointer from getenv. After that the pointer only
  // tells whether the variable was set.
  const std::string savedLanguage = previousLanguage ? previousLanguage : "";
  ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
  const auto write = [&](const char* folder, const char* text) {
    fs::create_directories(dir / folder);
    std::ofstream(dir / folder / "Localizable.strings") << text;
  };

  // No file exists yet, so the fallback is returned. The failure is not remembered, or the files
  // written next would never be read.
  EXPECT_EQ(CommonFunction::getLocalizedString("title", "Title"), "Title");
  write("en.lproj", "\"title\" = \"Start\";\n");
  write("ja.lproj", "\"title\" = \"スタート\";\n\"retry\" = \"もう一度\";\n");
  // A view into the table, kept on purpose across the later calls to show that its text does not
  // move.
  const std::string_view title = CommonFunction::getLocalizedString("title", "Title");
  EXPECT_EQ(title, "スタート");
  EXPECT_EQ(CommonFunction::getLocalizedString("retry", "Retry"), "もう一度");
  EXPECT_EQ(CommonFunction::getLocalizedString("missing", "Fallback"), "Fallback");
  // The retries after the missing file added the language folder only once.
  EXPECT_EQ(std::count(files.getSearchPaths().begin(), files.getSearchPaths().end(), "ja.lproj/"),
            1);

  write("ja.lproj", "\"title\" = \"changed\";\n");
  EXPECT_EQ(CommonFunction::getLocalizedString("title", "Title"), "スタート");
  EXPECT_EQ(title, "スタート");  // still valid: the table is never rebuilt

  if (previousLanguage)
    ::setenv("LC_ALL", savedLanguage.c_str(), 1);
  else
    ::unsetenv("LC_ALL");
  files.setSearchPaths(previousPaths);
  // Leaves the temporary folder before it is deleted.
  fs::current_path(previousDir);
  fs::remove_all(dir);
}

}  // namespace
