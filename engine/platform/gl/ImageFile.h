#pragma once
// Writes screen captures: RGBA8 rows as PNG or JPEG chosen by the file's
// extension (.png, .jpg, .jpeg, any case). The alpha channel is dropped: a
// capture shows what the screen showed, never see-through.

#include <cstdint>
#include <span>
#include <string>

#include "engine/render/CaptureFormat.h"

namespace engine::gl {

// GL reads the bottom row first; files start at the top.
enum class RowOrder { TopFirst, BottomFirst };

// False, with a log line that says why (the system's reason for a file that
// cannot be written, cut short by a full disk or a file-size limit included),
// for an unknown extension, a size that does not match the pixels or a failed
// write. The picture goes to a temporary file beside `path` that takes its name
// only once complete, so a failed write never leaves a truncated picture.
// JPEG by libjpeg-turbo at quality 90, PNG by libpng.
bool writeImageFile(const std::string& path, int width, int height,
                    std::span<const std::uint8_t> rgba, RowOrder rows = RowOrder::TopFirst);

}  // namespace engine::gl
