#pragma once
// Files a program reads whole (a script, a replay, a table of sizes): only a
// regular file, and at most a given size of it, so that a folder, a device, a
// pipe or a huge file is refused with a reason instead of being read as
// empty, blocking for ever or filling the memory.

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Whether a symbolic link at the file's own name is followed: a name the user
// gave may be a link; a file the program keeps in its data folder never is.
enum class Links { Follow, Refuse };

// The file's bytes, or nothing with `problem` saying why as what follows the
// file's name: "is a folder, not a file", "is not a regular file (...)", "is
// larger than 64 MiB", "is a symbolic link", "cannot be read (No such file or
// directory)". When the file cannot be opened, errno is the reason (ENOENT:
// there is none). Given `cutShort`, a larger file answers its first
// `maxBytes` bytes instead, and says so there.
std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes,
                                         std::string& problem, Links links = Links::Follow,
                                         bool* cutShort = nullptr);

}  // namespace engine
