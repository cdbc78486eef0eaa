#pragma once
// What a screen capture is written as, told by its file's extension (.png,
// .jpg, .jpeg, any case), so a platform can refuse a name before any
// renderer is asked to write it.

#include <string>

namespace engine {

enum class ImageFileFormat { Png, Jpeg, Unknown };

ImageFileFormat imageFormatForPath(const std::string& path);

}  // namespace engine
