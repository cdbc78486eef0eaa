#pragma once
// Files that are whole or not there: every file the game keeps beside its saved
// progress is written through here, so a kill, a full disk or a file-size limit
// at any moment leaves either the previous copy or the new one, never a mix.
//
// None of these follow a symbolic link at the file's own name: a link planted in
// the data folder is refused (or, for a replacement, replaced by the new file),
// never written through.

#include <string>
#include <string_view>

namespace engine {

// Replaces `path` by a file holding exactly `bytes`: written to a temporary file
// in the same folder, synced, renamed over `path`, the folder synced. Until the
// rename the old copy is untouched; on failure it stays and the temporary goes.
// False with the system's reason in `error`.
bool writeFileWhole(const std::string& path, std::string_view bytes, std::string& error);

// Appends `line` and a newline to `path` (made when missing), synced. A line is
// there whole or not at all: a write cut short is taken back, and a torn tail
// left by a process killed mid-write is cut off before the next line goes on.
bool appendLine(const std::string& path, std::string_view line, std::string& error);

// These files are read back with engine::readWholeFile(..., Links::Refuse).

}  // namespace engine
