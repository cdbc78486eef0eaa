/*
 * Builds a character's model name and looks up its display name; character 1 is index 0 of the
 * name table.
 */
#include "Game/Model/GameTypes.h"

#include <cstdio>

#include "Assets/TextKeys.h"

std::string getPlayerModelBaseName(int type) {
  char name[32];
  std::snprintf(name, sizeof name, "player_%d", type);
  return name;
}

const char* getPlayerDisplayName(int type) {
  if (type < kPlayerTypeFirst || type > kPlayerTypeLast) return "";
  return TextKeys::kRiderNames[static_cast<std::size_t>(type - 1)];
}
