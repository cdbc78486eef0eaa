/*
 * Gives each resource test its own temporary folder and fills it with text, PNG or JPEG files made
 * on the spot. SetUp must run before the write helpers, because they resolve names against the
 * folder it picks. The image writers build raw pixels, encode them in memory and hand the bytes to
 * writeFile. The engine's caches and search paths are process-wide, so both ends of a test reset
 * them.
 */
#include "ResourceTestSupport.h"

#include <stb/stb_image_write.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/resources/BitmapFontCache.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace testsupport {
namespace fs = std::filesystem;

namespace {

void clearCaches() {
  engine::BitmapFontCache::getInstance().removeAllFonts();
  engine::SpriteFrameCache::getInstance().removeSpriteFrames();
  engine::TextureCache::getInstance().removeAllTextures();
}

// Callback for the stb writers, which may deliver one image in several pieces; appending to the
// string behind `context` joins them in order.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

void ScratchAssets::SetUp() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "-" + test->name();
  // Parameterised tests have slashes in their names, which would otherwise turn into nested
  // folders: "Suite/Case/0" becomes "Suite_Case_0".
  for (char& c : name)
    if (c == '/') c = '_';
  root_ = fs::temp_directory_path() / ("engine-assets-" + std::to_string(::getpid()) + "-" + name);
  // A crashed run whose process id has come round again may have left files here.
  fs::remove_all(root_);
  fs::create_directories(root_);
  auto& files = engine::FileUtils::getInstance();
  savedSearchPaths_ = files.getSearchPaths();
  files.setSearchPaths({root_.string()});
  clearCaches();
}

void ScratchAssets::TearDown() {
  clearCaches();
  engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
  fs::remove_all(root_);
}

void ScratchAssets::writeFile(const std::string& name, const std::string& bytes) const {
  fs::create_directories(path(name).parent_path());
  std::ofstream(path(name), std::ios::binary | std::ios::trunc) << bytes;
}

void ScratchAssets::writePng(const std::string& name, int width, int height,
                             const std::function<engine::Color4B(int, int)>& color) const {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const auto c = color(x, y);
      pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    }
  std::string bytes;
  // The stride is in bytes: a row 3 pixels wide takes 3 * 4 = 12. The encoder returns 0 on
  // failure, and the assertion then leaves this helper before anything is written, but does not
  // end the calling test.
  ASSERT_NE(stbi_write_png_to_func(appendBytes, &bytes, width, height, 4, pixels.data(), width * 4),
            0);
  writeFile(name, bytes);
}

void ScratchAssets::writeJpeg(const std::string& name, int width, int height,
                              engine::Color4B color) const {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {color.r, color.g, color.b});
  std::string bytes;
  // JPEG is lossy even at quality 95, so tests should compare decoded colours with a tolerance.
  ASSERT_NE(stbi_write_jpg_to_func(appendBytes, &bytes, width, height, 3, pixels.data(), 95), 0);
  writeFile(name, bytes);
}

std::string ScratchAssets::readFile(const std::string& name) const {
  std::ifstream in(path(name), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace testsupport
