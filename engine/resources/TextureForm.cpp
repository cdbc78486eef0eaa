/*
 * Translates texture forms to and from their text names, and packs 8-bit RGBA pixels into 16-bit
 * ones. One table serves both name lookups, so a form and its name cannot drift apart.
 */
#include "engine/resources/TextureForm.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<std::pair<TextureForm, const char*>, 5> kNames{{
    {TextureForm::Blocks, "blocks"},
    {TextureForm::Rgba8, "rgba8"},
    {TextureForm::Rgb565, "rgb565"},
    {TextureForm::Rgba4444, "rgba4444"},
    {TextureForm::Rgba5551, "rgba5551"},
}};

// The nearest of the (1 << bits) steps from 0 to 255.
constexpr std::uint16_t quantise(std::uint8_t value, int bits) {
  // Adding 127 before dividing rounds to nearest: with 5 bits, 4 gives 251 / 255 = 0 and 5 gives
  // 282 / 255 = 1, while 255 reaches 31.
  const unsigned most = (1u << bits) - 1;
  return static_cast<std::uint16_t>((value * most + 127) / 255);
}

}  // namespace

const char* nameOf(TextureForm form) {
  for (const auto& [named, name] : kNames)
    if (named == form) return name;
  return "?";
}

std::optional<TextureForm> textureFormNamed(std::string_view name) {
  for (const auto& [form, named] : kNames)
    if (name == named) return form;
  return std::nullopt;
}

bool isPacked16(TextureForm form) {
  return form == TextureForm::Rgb565 || form == TextureForm::Rgba4444 ||
         form == TextureForm::Rgba5551;
}

void packPixels16(TextureForm form, const std::uint8_t* rgba, std::size_t pixels,
                  std::vector<std::uint16_t>& out) {
  out.resize(pixels);
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint8_t* p = rgba + 4 * i;
    switch (form) {
      case TextureForm::Rgb565:
        // Red takes the top bits and alpha is dropped: (255, 128, 0) packs as 31, 32, 0, which is
        // 0xFC00.
        out[i] = static_cast<std::uint16_t>(quantise(p[0], 5) << 11 | quantise(p[1], 6) << 5 |
                                            quantise(p[2], 5));
        break;
      case TextureForm::Rgba4444:
        out[i] = static_cast<std::uint16_t>(quantise(p[0], 4) << 12 | quantise(p[1], 4) << 8 |
                                            quantise(p[2], 4) << 4 | quantise(p[3], 4));
        break;
      // Every other form lands here, Blocks and Rgba8 included, so isPacked16 must hold
      // beforehand. Alpha keeps one bit: 128 is opaque, 127 clear.
      default:
        out[i] = static_cast<std::uint16_t>(quantise(p[0], 5) << 11 | quantise(p[1], 5) << 6 |
                                            quantise(p[2], 5) << 1 | (p[3] >= 128 ? 1 : 0));
        break;
    }
  }
}

}  // namespace engine
