/*
 * Checks how sprite atlases described by property lists become named frames, and how the property
 * list parser treats good and bad input. The helpers build the XML: frame2 makes one entry, atlas2
 * wraps entries with the texture's name, and plist adds the document around them. The fixture
 * writes a 64 by 32 sheet, the tests write atlas files beside it, load them through the shared
 * cache and look frames up by name.
 */
#include "engine/resources/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "ResourceTestSupport.h"
#include "engine/base/Log.h"
#include "engine/resources/PropertyList.h"

namespace {

std::string plist(const std::string& body) {
  // The XML declaration has to be the very first thing in the file, so the raw string opens
  // directly with it.
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">)" +
         body + "</plist>\n";
}

// One entry with the format 2 key names. Rectangles and sizes are passed as text, so a test can
// also hand in malformed ones.
std::string frame2(const std::string& name, const std::string& rect, const std::string& offset,
                   bool rotated, const std::string& sourceSize) {
  return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
         "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
         (rotated ? "<true/>" : "<false/>") +
         "<key>sourceColorRect</key><string>{{0,0},{1,1}}</string>" +
         "<key>sourceSize</key><string>" + sourceSize + "</string></dict>";
}

std::string atlas2(const std::string& frames, const std::string& texture) {
  return plist("<dict><key>frames</key><dict>" + frames +
               "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
               "<key>textureFileName</key><string>" +
               texture + "</string><key>size</key><string>{64,32}</string></dict></dict>");
}

// Since the base class empties the caches around each test, every test starts without atlases,
// although the cache itself is a process-wide object.
class SpriteFrameCacheTest : public testsupport::ScratchAssets {
 protected:
  void SetUp() override {
    // The base class must go first, as it creates the folder the sheet is written to. The sheet's
    // colours do not matter here; its size does, because frames are checked against it.
    ScratchAssets::SetUp();
    writePng("images/sheet.png", 64, 32, [](int, int) { return engine::Color4B{}; });
  }
  engine::SpriteFrameCache& cache() { return engine::SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrameCacheTest, Format2FramesCarryTheirGeometry) {
  // The second rectangle has spaces after its commas, which the number parser has to accept. Its
  // frame is also the rotated one.
  writeFile("images/main.plist",
            atlas2(frame2("main_bg.png", "{{2,3},{20,10}}", "{1.5,-2}", false, "{24,16}") +
                       frame2("main_pager.png", "{{40, 0}, {30, 12}}", "{0,0}", true, "{30,12}"),
                   "sheet.png"));
  // The texture is found beside the atlas although only "images/.." is searched from the root.
  ASSERT_TRUE(cache().addSpriteFramesWithFile("images/main.plist"));
  EXPECT_TRUE(cache().isSpriteFramesWithFileLoaded("images/main.plist"));

  const auto bg = cache().getSpriteFrameByName("main_bg.png");
  ASSERT_TRUE(bg);
  EXPECT_EQ(bg->getRect(), engine::Rect(2, 3, 20, 10));
  EXPECT_EQ(bg->getOffset(), engine::Vec2(1.5f, -2));
  EXPECT_FALSE(bg->isRotated());
  EXPECT_EQ(bg->getOriginalSize(), engine::Size(24, 16));
  ASSERT_TRUE(bg->getTexture());
  EXPECT_EQ(bg->getTexture()->getPixelsWide(), 64);

  const auto pager = cache().getSpriteFrameByName("main_pager.png");
  ASSERT_TRUE(pager);
  EXPECT_TRUE(pager->isRotated());
  // The rectangle keeps its upright size even for a rotated frame; the swapped width and height
  // appear only in getRectInTexture.
  EXPECT_EQ(pager->getRect(), engine::Rect(40, 0, 30, 12));
  // Upright 30 wide, it lies 12 wide and 30 high in the 64x32 texture.
  EXPECT_EQ(pager->getRectInTexture(), engine::Rect(40, 0, 12, 30));
  // Both frames must point to the same texture object, not to two copies of the sheet.
  EXPECT_EQ(pager->getTexture(), bg->getTexture());
}

TEST_F(SpriteFrameCacheTest, Format3KeysAndAliases) {
  // Format 3 uses other key names for the same geometry. It also names two textures here, and only
  // sheet.png exists, so loading succeeds only if realTextureFileName wins over textureFileName.
  writeFile("images/three.plist", plist(R"(<dict><key>frames</key><dict>
    <key>lock.png</key><dict>
      <key>aliases</key><array><string>padlock.png</string></array>
      <key>spriteOffset</key><string>{-1,2}</string>
      <key>spriteSize</key><string>{8,6}</string>
      <key>spriteSourceSize</key><string>{10,10}</string>
      <key>textureRect</key><string>{{4,5},{8,6}}</string>
      <key>textureRotated</key><true/>
    </dict></dict>
  <key>metadata</key><dict><key>format</key><integer>3</integer>
    <key>realTextureFileName</key><string>sheet.png</string>
    <key>textureFileName</key><string>unused.png</string></dict></dict>)"));
  ASSERT_TRUE(cache().addSpriteFramesWithFile("images/three.plist"));
  const auto lock = cache().getSpriteFrameByName("lock.png");
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->getRect(), engine::Rect(4, 5, 8, 6));
  EXPECT_EQ(lock->getOffset(), engine::Vec2(-1, 2));
  EXPECT_TRUE(lock->isRotated());
  EXPECT_EQ(lock->getOriginalSize(), engine::Size(10, 10));
  // An alias leads to the very same frame object, not to a copy with equal values.
  EXPECT_EQ(cache().getSpriteFrameByName("padlock.png"), lock);
}

TEST_F(SpriteFrameCacheTest, TextureDefaultsToTheAtlasNameWithPng) {
  writeFile("images/sheet.plist",
            plist("<dict><key>frames</key><dict>" +
                  frame2("dot.png", "{{0,0},{1,1}}", "{0,0}", false, "{1,1}") + "</dict></dict>"));
  ASSERT_TRUE(cache().addSpriteFramesWithFile("images/sheet.plist"));
  EXPECT_TRUE(cache().getSpriteFrameByName("dot.png"));
}

TEST_F(SpriteFrameCacheTest, RemovingAnAtlasTakesOnlyWhatItStillOwns) {
  // Both atlases define "shared.png" with different rectangles, so the rectangle tells which atlas
  // a frame came from: 1 by 1 for a, 3 by 3 for b.
  writeFile("images/a.plist",
            atlas2(frame2("shared.png", "{{0,0},{1,1}}", "{0,0}", false, "{1,1}") +
                       frame2("only_a.png", "{{0,0},{2,2}}", "{0,0}", false, "{2,2}"),
                   "sheet.png"));
  writeFile("images/b.plist",
            atlas2(frame2("shared.png", "{{5,5},{3,3}}", "{0,0}", false, "{3,3}"), "sheet.png"));
  ASSERT_TRUE(cache().addSpriteFramesWithFile("images/a.plist"));
  const auto onlyA = cache().getSpriteFrameByName("only_a.png");
  ASSERT_TRUE(cache().addSpriteFramesWithFile("images/b.plist"));  // b's "shared.png" replaces a's

  // Removal goes by current ownership, not by the names listed in the file. Atlas a lost
  // "shared.png" when b was loaded, so just "only_a.png" goes.
  cache().removeSpriteFramesFromFile("images/a.plist");
  EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("images/a.plist"));
  engine::LogCapture capture;
  // Looking up an absent name gives an empty result and logs the name, so callers must check what
  // they get.
  EXPECT_FALSE(cache().getSpriteFrameByName("only_a.png"));
  EXPECT_TRUE(capture.contains("only_a.png"));
  const auto shared = cache().getSpriteFrameByName("shared.png");
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->getRect(), engine::Rect(5, 5, 3, 3));
  EXPECT_EQ(onlyA->getRect(), engine::Rect(0, 0, 2, 2));  // a holder keeps its frame

  // Loading again after removal really reads the atlas again.
  ASSERT_TRUE(cache().addSpriteFramesWithFile("images/a.plist"));
  // If the removal had left the atlas marked as loaded, the second load could have returned early
  // and this frame would still be absent.
  EXPECT_TRUE(cache().getSpriteFrameByName("only_a.png"));
}

TEST_F(SpriteFrameCacheTest, BrokenAtlasesAddNothing) {
  const std::string goodFrame = frame2("ok.png", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}");
  struct Case {
    const char* name;
    std::string text;
  };
  // The list runs from text that is not XML, through sound XML of the wrong shape, to an atlas
  // whose one fault is a texture that does not exist. Even in that last kind the good frame must
  // not get in, so loading is all or nothing at this level.
  const Case cases[] = {
      {"not-xml.plist", "{ this is not xml"},
      {"unclosed.plist", "<plist><dict><key>frames</key><dict>"},
      {"no-plist.plist", "<?xml version=\"1.0\"?><dict/>"},
      {"empty-plist.plist", plist("")},
      {"no-frames.plist", plist("<dict><key>metadata</key><dict/></dict>")},
      {"frames-not-dict.plist", plist("<dict><key>frames</key><string>x</string></dict>")},
      {"key-without-value.plist", plist("<dict><key>frames</key></dict>")},
      {"unknown-element.plist",
       plist("<dict><key>frames</key><dict><key>a</key><blob/></dict></dict>")},
      {"bad-integer.plist", plist("<dict><key>frames</key><dict/><key>metadata</key><dict>"
                                  "<key>format</key><integer>two</integer></dict></dict>")},
      {"format-0.plist", plist("<dict><key>frames</key><dict>" + goodFrame +
                               "</dict><key>metadata</key><dict><key>format</key>"
                               "<integer>0</integer></dict></dict>")},
      {"no-texture.plist", atlas2(goodFrame, "nowhere.png")},
      {"missing.plist", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empty text means that the file is not written at all, which is how the missing atlas is
    // tested.
    if (!c.text.empty()) writeFile(c.name, c.text);
    engine::LogCapture capture;
    EXPECT_FALSE(cache().addSpriteFramesWithFile(c.name));
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded(c.name));
    // The log must name the file, so that a broken atlas can be found among many.
    EXPECT_TRUE(capture.contains(c.name));
    EXPECT_FALSE(cache().getSpriteFrameByName("ok.png"));
  }
}

TEST_F(SpriteFrameCacheTest, MalformedFramesAreSkippedTheRestLoads) {
  // Unlike a broken atlas, a bad frame costs only itself. The frame "outside.png" starts at 60 and
  // is 8 wide, so it would end at 68 in a texture 64 wide. For "rotated-outside.png" the sum is 20
  // + 20 = 40 rows against 32.
  writeFile("images/mixed.plist",
            atlas2(frame2("good.png", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}") +
                       frame2("three-numbers.png", "{{0,0},{4}}", "{0,0}", false, "{4,4}") +
                       frame2("words.png", "{{a,b},{c,d}}", "{0,0}", false, "{4,4}") +
                       frame2("negative.png", "{{-1,0},{4,4}}", "{0,0}", false, "{4,4}") +
                       frame2("outside.png", "{{60,0},{8,8}}", "{0,0}", false, "{8,8}") +
                       // 20 wide fits upright, but rotated it needs 20 rows of a 32-row texture
                       // from row 20 on: outside.
                       frame2("rotated-outside.png", "{{0,20},{20,4}}", "{0,0}", true, "{20,4}") +
                       "<key>no-fields.png</key><dict/>",
                   "sheet.png"));
  engine::LogCapture capture;
  ASSERT_TRUE(cache().addSpriteFramesWithFile("images/mixed.plist"));
  EXPECT_TRUE(cache().getSpriteFrameByName("good.png"));
  for (const char* bad : {"three-numbers.png", "words.png", "negative.png", "outside.png",
                          "rotated-outside.png", "no-fields.png"}) {
    SCOPED_TRACE(bad);
    // This has to come before the lookup below, which logs the missing name itself and would
    // satisfy the check even if loading had said nothing.
    EXPECT_TRUE(capture.contains(bad));
    EXPECT_FALSE(cache().getSpriteFrameByName(bad));
  }
}

TEST(PropertyList, ValuesKeepTheirKindsAndNesting) {
  // The second argument names the source in log messages, as there is no file behind this text.
  const auto value = engine::parsePropertyList(plist(R"(<dict>
      <key>count</key><integer>-12</integer>
      <key>ratio</key><real>0.25</real>
      <key>on</key><true/><key>off</key><false/>
      <key>name</key><string>a &amp; b</string>
      <key>list</key><array><integer>1</integer><dict><key>deep</key><string>x</string></dict></array>
    </dict>)"),
                                               "inline");
  ASSERT_TRUE(value.has_value());
  // This is a reference into `value`, so it is good only as long as `value` lives.
  const auto& map = value->asValueMap();
  EXPECT_EQ(map.at("count"), engine::Value(-12));
  EXPECT_EQ(map.at("ratio"), engine::Value(0.25));
  EXPECT_EQ(map.at("on"), engine::Value(true));
  EXPECT_EQ(map.at("off"), engine::Value(false));
  // The XML entity &amp; must arrive as a plain ampersand.
  EXPECT_EQ(map.at("name"), engine::Value("a & b"));
  const auto& list = map.at("list").asValueVector();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], engine::Value(1));
  EXPECT_EQ(list[1].asValueMap().at("deep"), engine::Value("x"));
}

TEST(PropertyList, DeepNestingIsRefusedNotRecursedInto) {
  std::string deep;
  // The elements are well formed and properly closed, so depth alone can be the reason for
  // refusing them. A parser calling itself once per level without a limit could run out of stack
  // on such input.
  for (int i = 0; i < 5000; ++i) deep += "<array>";
  for (int i = 0; i < 5000; ++i) deep += "</array>";
  engine::LogCapture capture;
  EXPECT_FALSE(engine::parsePropertyList(plist(deep), "deep").has_value());
  // The message must carry the source name passed in, so the refusal can be traced to its input.
  EXPECT_TRUE(capture.contains("deep"));
}

}  // namespace
