#pragma once
// A scratch asset folder for resource tests: it is the only search path while a
// test runs, and the caches are emptied afterwards so no test sees another's files.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace testsupport {

class ScratchAssets : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path path(const std::string& name) const { return root_ / name; }
  // Writes `bytes` to `name` under the scratch folder, making folders as needed.
  void writeFile(const std::string& name, const std::string& bytes) const;
  // A PNG whose pixel (x, y) (y from the top) is `color(x, y)`.
  void writePng(const std::string& name, int width, int height,
                const std::function<engine::Color4B(int, int)>& color) const;
  void writeJpeg(const std::string& name, int width, int height, engine::Color4B color) const;
  std::string readFile(const std::string& name) const;

 private:
  std::filesystem::path root_;
  std::vector<std::string> savedSearchPaths_;
};

}  // namespace testsupport
