#pragma once
// Fills a printf-style format of the game's own ("PlayerUnlocked_%d",
// "frame_%02d.png") with one integer.

#include <string>

std::string formatInt(const char* format, int n);

// A distance as the screens draw it, "57m" (their fonts hold the "m").
std::string metres(int value);
