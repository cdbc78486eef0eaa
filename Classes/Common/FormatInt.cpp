#include "Common/FormatInt.h"

#include <cstdio>

std::string formatInt(const char* format, int n) {
  char text[256];
  // The formats are constants of the game's code, but they reach here as a
  // parameter, where the compiler can no longer check them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int length = std::snprintf(text, sizeof text, format, n);
#pragma GCC diagnostic pop
  return length < 0 ? std::string() : std::string(text);
}

std::string metres(int value) {
  return formatInt("%dm", value);
}
