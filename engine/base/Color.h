/*
 * Plain 8-bit colour values compared channel by channel; a default one is white, and opaque where
 * it has alpha.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

}  // namespace engine
