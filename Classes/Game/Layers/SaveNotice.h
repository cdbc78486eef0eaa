#pragma once
// "progress could not be saved": a small line at the foot of the title and of
// the result screen while saved progress is held only in memory (a full or
// read-only disk, a store that could not be opened), so that a best or an
// unlock the next start will not have is not taken as kept.

#include "engine/scene/Node.h"

namespace SaveNotice {

inline constexpr int kTag = 40;  // also its z-order, above the screen's own parts
inline constexpr const char* kText = "progress could not be saved";

// Adds the line to `screen` (a layer over the whole window) when progress is
// not saved; true when it did.
bool addIfUnsaved(engine::Node& screen);

}  // namespace SaveNotice
