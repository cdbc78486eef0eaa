#pragma once
// The random files of the simulation: successive 32-bit little-endian unsigned
// numbers, read into and written from the game's replay sources.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Game/Replay/RunRandom.h"

std::optional<std::vector<std::uint32_t>> readRandomFile(const std::string& path,
                                                         std::string& error);
bool writeRandomFile(const std::string& path, const std::vector<std::uint32_t>& numbers,
                     std::string& error);
