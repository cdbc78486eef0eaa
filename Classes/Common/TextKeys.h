#pragma once
// The keys of every text the game shows or shares, each read from the game
// language's strings file (CommonFunction::getLocalizedString), so that both
// languages' files hold them all.

#include <array>
#include <string>

namespace TextKeys {

inline constexpr const char* kAppTitle = "app_title";
inline constexpr const char* kShareScore = "share_score";          // %d metres, %s title, %s tag
inline constexpr const char* kShareReward = "share_reward";        // %s rider, %s title, %s tag
inline constexpr const char* kUnlockDistance = "unlock_distance";  // %d metres
inline constexpr const char* kBestScore = "best_score";
inline constexpr const char* kKeyHint = "key_hint";
inline constexpr const char* kVideoTitle = "continue_video";
inline constexpr const char* kVideoSecondsLeft = "video_seconds_left";  // %d seconds
inline constexpr const char* kVideoClose = "video_close";
inline constexpr const char* kNextRider = "next_rider";

inline constexpr std::array kAll = {kAppTitle,   kShareScore, kShareReward, kUnlockDistance,
                                    kBestScore,  kKeyHint,    kVideoTitle,  kVideoSecondsLeft,
                                    kVideoClose, kNextRider};

// The key of character `type`'s name ("player_name_1" ...).
inline std::string playerName(int type) {
  return "player_name_" + std::to_string(type);
}

}  // namespace TextKeys
