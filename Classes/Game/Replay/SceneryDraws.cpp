/*
 * Counts the living scopes per thread, so an inner scope's end leaves the outer one active.
 */
#include "Game/Replay/SceneryDraws.h"

namespace {

thread_local int depth = 0;

}  // namespace

SceneryDrawScope::SceneryDrawScope() {
  ++depth;
}

SceneryDrawScope::~SceneryDrawScope() {
  --depth;
}

bool SceneryDrawScope::active() {
  return depth > 0;
}
