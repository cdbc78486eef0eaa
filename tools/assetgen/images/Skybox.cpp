/*
 * Paints the sky as near-grey images made from layered noise. paintSky calls face for the six cube
 * sides and selectFace for the last picture, and both get their clouds from cloudCover, which
 * thresholds the sum that fbm builds from valueNoise and hash. The cube sides sample the noise by
 * direction in space and not by pixel, so clouds run on across the edges. No random state is kept,
 * so a run can be repeated.
 */
#include "images/Skybox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "media/CubeFace.h"
#include "media/MediaCatalog.h"

namespace assetgen::images {

namespace {

struct Vec3 {
  float x, y, z;
};

// Maps a lattice point to a fixed value in 0..1. The unsigned casts make negative coordinates and
// overflowing products wrap in a defined way, and 24 bits fit a float exactly.
float hash(int x, int y, int z) {
  auto h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
           static_cast<std::uint32_t>(y) * 0xd8163841u ^
           static_cast<std::uint32_t>(z) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Eases t from 0 to 1 with zero slope at both ends, which hides the creases between noise cells.
// It expects t in 0..1.
float smooth(float t) {
  return t * t * (3 - 2 * t);
}

float valueNoise(Vec3 p) {
  // floor is needed because a plain cast rounds towards zero: -0.3 must fall in cell -1 with
  // fraction 0.7.
  const int x0 = static_cast<int>(std::floor(p.x)), y0 = static_cast<int>(std::floor(p.y)),
            z0 = static_cast<int>(std::floor(p.z));
  const float fx = smooth(p.x - static_cast<float>(x0)), fy = smooth(p.y - static_cast<float>(y0)),
              fz = smooth(p.z - static_cast<float>(z0));
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  auto plane = [&](int z) {
    return lerp(lerp(hash(x0, y0, z), hash(x0 + 1, y0, z), fx),
                lerp(hash(x0, y0 + 1, z), hash(x0 + 1, y0 + 1, z), fx), fy);
  };
  return lerp(plane(z0), plane(z0 + 1), fz);
}

// Adds five octaves, each about twice as fine and half as strong. The weights sum to 0.96875, so
// the result stays below 1. The shift keeps the octaves' lattices from lining up at the origin.
float fbm(Vec3 p) {
  float sum = 0, amplitude = 0.5f;
  for (int octave = 0; octave < 5; ++octave) {
    sum += amplitude * valueNoise(p);
    p = {p.x * 2.03f + 17.1f, p.y * 2.03f - 5.3f, p.z * 2.03f + 9.7f};
    amplitude *= 0.5f;
  }
  return sum;
}

// Soft cumulus: dense noise above a threshold, lit from above.
float cloudCover(Vec3 p, float threshold) {
  const float density = fbm(p);
  // With a threshold of 0.5, a density of 0.56 gives half cover and 0.62 or more gives full cover.
  return std::clamp((density - threshold) / 0.12f, 0.0f, 1.0f);
}

// Clamps before narrowing, since a value above 255 would otherwise wrap round to dark.
std::uint8_t level(float value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value * 255.0f), 0L, 255L));
}

engine::Color4B skyColour(Vec3 d) {
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Directions from a cube face are up to √3 long; `up` must be measured on the unit sphere.
  d = {d.x / length, d.y / length, d.z / length};
  const float up = d.z;  // the world's z points up
  // Light at the horizon, deeper towards the zenith, hazy below.
  float sky =
      up >= 0 ? 0.80f - 0.14f * std::pow(up, 0.8f) : 0.80f + 0.05f * std::min(-up * 4, 1.0f);
  // Clouds gather in a band above the horizon and thin out overhead.
  const float band =
      std::clamp(up / 0.06f, 0.0f, 1.0f) * std::clamp((0.75f - up) / 0.35f, 0.0f, 1.0f);
  // The larger z factor squeezes the clouds vertically, making them wider than tall.
  const Vec3 p{d.x * 3.2f, d.y * 3.2f, d.z * 6.0f};
  const float cover = cloudCover(p, 0.5f) * band;
  // Looks at the noise slightly higher up: the more cloud there, the brighter this point, from
  // 0.93 to 1.
  const float underside = 0.93f + 0.07f * cloudCover({p.x, p.y, p.z + 0.12f}, 0.5f);
  sky = sky * (1 - cover) + underside * cover;
  const auto v = level(sky);
  return {v, v, level(std::min(1.0f, sky * 1.01f)), 255};
}

Image face(int index, int size) {
  Image image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples pixel centres: for size 512 the first s is about -0.999, so no pixel lies exactly
      // on an edge.
      const float s = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
      const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
      const auto d = media::cubeFaceDirection(index, s, t);
      image.set(x, y, skyColour({d.x, d.y, d.z}));
    }
  return image;
}

// One face that can sit on every side of a cube in any turn: clouds stay inside
// and every edge has the same plain sky, so no two faces can disagree.
Image selectFace(int size) {
  Image image(size, size);
  constexpr float kPlain = 0.78f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float s = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      const float edge = std::min(std::min(s, 1 - s), std::min(t, 1 - t));
      // Zero within 4% of the border and full from 26% inwards, so for size 512 the outer 20
      // pixels are plain.
      const float inside = smooth(std::clamp((edge - 0.04f) / 0.22f, 0.0f, 1.0f));
      const float cover = cloudCover({s * 5.0f, t * 5.0f, 3.7f}, 0.52f) * inside;
      const float sky = kPlain + 0.06f * inside;
      const auto v = level(sky * (1 - cover) + 0.98f * cover);
      image.set(x, y,
                {v, v, level(std::min(1.0f, (sky * (1 - cover) + 0.98f * cover) * 1.01f)), 255});
    }
  return image;
}

}  // namespace

// The names must stay in the index order of cubeFaceDirection, or a picture would be saved under
// another side's name.
std::vector<SkyFace> paintSky(int faceSize) {
  const auto names = media::skyboxImages();
  std::vector<SkyFace> faces;
  for (int index = 0; index < 6; ++index) faces.push_back({names[index], face(index, faceSize)});
  faces.push_back({names[6], selectFace(faceSize)});
  return faces;
}

}  // namespace assetgen::images
