#pragma once
// Reading the files the simulation CLI is given, with a bound: a folder, or an
// endless device such as /dev/zero, is refused with a message instead of
// aborting or filling memory. Pipes (`<(...)`) and ordinary files are read.

#include <cstddef>
#include <optional>
#include <string>

// The whole content of `path`, or nothing with `error` naming `what` and the path.
std::optional<std::string> readInputFile(const std::string& path, const char* what,
                                         std::size_t maxBytes, std::string& error);
