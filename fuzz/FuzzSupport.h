#pragma once
// What every fuzz target shares: a quiet log, a scratch folder of the process's
// own for loaders that read files, and the generated assets they lean on.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Call first in each input: drops every log line (so a run is not slowed by
// them) but aborts on an assertion failure, which no input may reach.
void quietLog();

// A folder of this process's own, with a trailing slash (in memory where the
// machine has /dev/shm, so that synchronous writes cost nothing); removed at exit.
const std::string& scratchFolder();

// Writes the bytes to `name` in the scratch folder and answers the full path.
std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size);

// The generated assets: $TARMAQUEST_ASSETS, else "assets" beside the folder of
// the executable (build/bin -> build/assets).
const std::string& assetFolder();

}  // namespace fuzz
