#pragma once
// What the review sheets do with finished pictures: read them back, shrink
// them and lay them onto a larger sheet.

#include <optional>
#include <string>

#include "common/Image.h"

namespace assetgen {

// The PNG at `path` as RGBA; nothing (with a message on stderr) when unreadable.
std::optional<Image> readPng(const std::string& path);

// `factor` x `factor` pixels averaged into one, colours weighted by coverage.
Image shrink(const Image& image, int factor);

// Draws `image` over what is there, its top-left corner at (x, y).
void place(Image& sheet, const Image& image, int x, int y);

}  // namespace assetgen
