#pragma once
// Files a program reads whole (a script, a replay, a table of sizes): only a
// regular file, and at most a given size of it, so that a folder, a device, a
// pipe or a huge file is refused with a reason instead of being read as
// empty, blocking for ever or filling the memory.

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// The file's bytes, or nothing with `problem` saying why as what follows the
// file's name: "is a folder, not a file", "is not a regular file (...)", "is
// larger than 64 MiB", "cannot be read (No such file or directory)".
std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes,
                                         std::string& problem);

}  // namespace engine
