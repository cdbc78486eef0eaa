#pragma once
// Model nodes for scenery pieces, loaded through the catalogue's name rules.

#include <string>

#include "engine/nodes/Sprite3D.h"

namespace scenery {

// The model "%s.c3b" of `baseName` with its texture "%s_uv.png"; empty, with a
// log line, when the model cannot be loaded.
engine::RefPtr<engine::Sprite3D> createPiece(const std::string& baseName);

// The same from a model file alone (pieces that are coloured by the code).
engine::RefPtr<engine::Sprite3D> createUntexturedPiece(const std::string& modelFile);

// Adds (0, 0, 180) to the node's rotation: the left side of the road faces +x.
void turnAround(engine::Node& node);

}  // namespace scenery
