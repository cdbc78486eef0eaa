#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "MediaTestSupport.h"
#include "media/CubeFace.h"
#include "media/MediaCatalog.h"

namespace {

using namespace mediatest;

// The face a direction falls on and its (s, t) there: the inverse of the
// generator's face table, worked out from the major axis.
void locate(assetgen::media::Direction d, int& face, float& s, float& t) {
  const float ax = std::abs(d.x), ay = std::abs(d.y), az = std::abs(d.z);
  if (ax >= ay && ax >= az) {
    face = d.x > 0 ? 0 : 1;
    s = (d.x > 0 ? -d.y : d.y) / ax;
    t = -d.z / ax;
  } else if (ay >= az) {
    face = d.y > 0 ? 2 : 3;
    s = (d.y > 0 ? d.x : -d.x) / ay;
    t = -d.z / ay;
  } else {
    face = d.z > 0 ? 4 : 5;
    s = d.x / az;
    t = (d.z > 0 ? d.y : -d.y) / az;
  }
}

class Sky : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    useGameSearchPaths();
    const auto names = assetgen::media::skyboxImages();
    for (std::size_t i = 0; i < names.size(); ++i) {
      auto picture = engine::loadImage(names[i]);
      ASSERT_TRUE(picture) << names[i];
      faces_[i] = std::move(*picture);
    }
  }
  static inline std::array<engine::Image, 7> faces_;
};

TEST_F(Sky, FacesAreSquareAndHaveClouds) {
  for (const engine::Image& face : faces_) {
    ASSERT_EQ(face.width, face.height);
    ASSERT_GE(face.width, 256);
  }
  // Clouds are whiter than the sky around them on the faces that look sideways.
  for (int index : {0, 1, 2, 3, 6}) {
    int darkest = 255, brightest = 0;
    for (int y = 0; y < faces_[index].height; ++y)
      for (int x = 0; x < faces_[index].width; ++x) {
        darkest = std::min<int>(darkest, pixel(faces_[index], x, y)[0]);
        brightest = std::max<int>(brightest, pixel(faces_[index], x, y)[0]);
      }
    EXPECT_GT(brightest - darkest, 25) << "face " << index;
  }
}

// Just past every edge pixel lies the neighbouring face; both must show the same sky.
TEST_F(Sky, NeighbouringFacesMeetWithoutSeams) {
  const int n = faces_[0].width;
  int worst = 0;
  for (int face = 0; face < 6; ++face)
    for (int k = 0; k < n; ++k)
      for (const auto& [x, y] :
           std::array<std::pair<int, int>, 4>{{{k, 0}, {k, n - 1}, {0, k}, {n - 1, k}}}) {
        // A point half a pixel beyond the edge.
        const float s = (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2 - 1;
        const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2 - 1;
        const float push = 1.0f + 1.0f / static_cast<float>(n);
        const float os = x == 0 ? -push : x == n - 1 ? push : s;
        const float ot = y == 0 ? -push : y == n - 1 ? push : t;
        int other = 0;
        float u = 0, v = 0;
        locate(assetgen::media::cubeFaceDirection(face, os, ot), other, u, v);
        if (other == face) continue;
        const int ox = std::clamp(static_cast<int>((u + 1) / 2 * static_cast<float>(n)), 0, n - 1);
        const int oy = std::clamp(static_cast<int>((v + 1) / 2 * static_cast<float>(n)), 0, n - 1);
        for (int c = 0; c < 3; ++c)
          worst = std::max(
              worst, std::abs(pixel(faces_[face], x, y)[c] - pixel(faces_[other], ox, oy)[c]));
      }
  EXPECT_LE(worst, 12);
}

// The select screen puts one picture on all six sides in any turn, so all four
// edges must carry the same plain sky.
TEST_F(Sky, SelectFaceHasOneColourAlongEveryEdge) {
  const engine::Image& face = faces_[6];
  const std::uint8_t* reference = pixel(face, 0, 0);
  int worst = 0;
  for (int k = 0; k < face.width; ++k)
    for (const std::uint8_t* p : {pixel(face, k, 0), pixel(face, k, face.height - 1),
                                  pixel(face, 0, k), pixel(face, face.width - 1, k)})
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(p[c] - reference[c]));
  EXPECT_LE(worst, 1);
}

}  // namespace
