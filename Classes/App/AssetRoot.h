#pragma once
// Where the game's asset folder (fonts, images, sounds, models, the language
// folders) is on the desktop. An install names it (an option, or the
// TARMAQUEST_ASSETS environment variable); a build finds it beside the folder
// of the game's library or executable (build/lib or build/bin -> build/assets).

#include <string>

namespace AssetRoot {

inline constexpr const char* kEnvironmentVariable = "TARMAQUEST_ASSETS";

// The folder, with a trailing slash, or "" with a log line when none holds the
// assets. A folder named explicitly (`given`, else the environment variable)
// is the only one tried: a wrong install path is reported, not papered over.
std::string find(const std::string& given);

// Whether `folder` looks like the asset folder (it holds the pictures).
bool holdsAssets(const std::string& folder);

}  // namespace AssetRoot
