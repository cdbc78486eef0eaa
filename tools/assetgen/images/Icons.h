#pragma once
// White pictograms drawn on the buttons, each centred at (cx, cy) and `size`
// pixels across, outlined in the interface ink.

#include "common/Image.h"
#include "media/Paint.h"

namespace assetgen::images {

// Fills `shape` white with an ink outline and a small drop, like all pictograms.
void paintGlyph(Image& image, const media::Shape& shape, float outline);

media::Shape arrowShape(float cx, float cy, float size, bool right);
media::Shape playShape(float cx, float cy, float size);
media::Shape carShape(float cx, float cy, float size);
media::Shape speakerShape(float cx, float cy, float size);
media::Shape pauseShape(float cx, float cy, float size);
media::Shape shareShape(float cx, float cy, float size);
media::Shape retryShape(float cx, float cy, float size);
media::Shape crownShape(float cx, float cy, float size);
media::Shape padlockShape(float cx, float cy, float size);
media::Shape starShape(float cx, float cy, float outer, float inner);

// A present box with a ribbon, in its own colours.
void paintGift(Image& image, float cx, float cy, float size);
// A goal flag on a pole.
void paintFlag(Image& image, float cx, float cy, float size);

}  // namespace assetgen::images
