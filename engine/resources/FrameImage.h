#pragma once
// The pixels of one atlas frame as a picture of their own, upright (a frame
// stored turned in its atlas is turned back), for what needs a plain image of
// it: a window's icon.

#include "engine/resources/Image.h"
#include "engine/resources/SpriteFrame.h"

namespace engine {

// Empty when the frame lies outside its texture's pixels.
Image frameImage(const SpriteFrame& frame);

}  // namespace engine
