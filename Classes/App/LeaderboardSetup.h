#pragma once
// The leaderboard server a desktop launch ranks its runs on: --leaderboard
// URL (kept as a setting, "off" forgets it) and the player's name (a setting
// too, the system user's by default, --player-name to change it), checked
// before they are kept.

#include <memory>
#include <string>

#include "Online/LeaderboardClient.h"

struct AppOptions;

namespace LeaderboardSetup {

inline constexpr const char* kUrlKey = "Tarmaquest_LeaderboardUrl";
inline constexpr const char* kNameKey = "Tarmaquest_PlayerName";

// The client for this launch, or none (no server named, or a replay being
// watched); false with `error` for options that cannot be kept.
bool start(const AppOptions& options, std::unique_ptr<LeaderboardClient>& client,
           std::string& error);
// The boards' page of the running client, or empty; any thread.
std::string pageUrl();
void stopped();

}  // namespace LeaderboardSetup
