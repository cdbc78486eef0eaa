#pragma once
// Writes screen captures: RGBA8 rows, top row first, as PNG or JPEG chosen by
// the file's extension (.png, .jpg, .jpeg, any case). The alpha channel is
// dropped: a capture shows what the screen showed, never see-through.

#include <cstdint>
#include <span>
#include <string>

namespace engine::gl {

enum class ImageFileFormat { Png, Jpeg, Unknown };

ImageFileFormat imageFormatForPath(const std::string& path);

// False (with a log line) for an unknown extension, a size that does not match
// the pixels, or a file that cannot be written.
bool writeImageFile(const std::string& path, int width, int height,
                    std::span<const std::uint8_t> rgba);

}  // namespace engine::gl
