#pragma once
// Every text the game shows or shares, with its key in the strings files and
// what each language's file holds under it. The asset generator writes both
// files from this table, the game reads a text by its key
// (CommonFunction::getLocalizedString) and shows the English one when a file
// lacks it, and the tests check the files against it: a text lives nowhere
// else. Texts only, so anything may include it.

#include <array>
#include <string>

#include "Assets/AssetNames.h"

namespace TextKeys {

struct Text {
  const char* key;
  const char* english;
  const char* japanese;
};

inline constexpr Text kAppTitle = {"app_title", AssetNames::kTitle, AssetNames::kTitleJapanese};
// %d metres, %s title, %s tag
inline constexpr Text kShareScore = {"share_score", "I drove %d m!! Android game: %s #%s",
                                     "%dm走破！！ Android アプリゲーム「%s」 #%s"};
// %s rider, %s title, %s tag
inline constexpr Text kShareReward = {"share_reward", "I got %s!! Android game: %s #%s",
                                      "%sゲット！！ Android アプリゲーム「%s」 #%s"};
// %d metres
inline constexpr Text kUnlockDistance = {"unlock_distance", "Reach %dm to unlock",
                                         "%dm 走ると解放"};
inline constexpr Text kBestScore = {"best_score", "Best", "ベスト"};
inline constexpr Text kKeyHint = {"key_hint", "← → steer · Space start · P pause · F11 fullscreen",
                                  "← → ハンドル · Space スタート · P ポーズ · F11 全画面"};
inline constexpr Text kVideoTitle = {"continue_video", "Watch a video to continue",
                                     "動画を見てコンティニュー"};
// %d seconds
inline constexpr Text kVideoSecondsLeft = {"video_seconds_left", "%d s left", "あと%d秒"};
inline constexpr Text kVideoClose = {"video_close", "Close", "閉じる"};
inline constexpr Text kNextRider = {"next_rider", "Next rider", "次のキャラクター"};

inline constexpr std::array kAll = {kAppTitle,   kShareScore, kShareReward, kUnlockDistance,
                                    kBestScore,  kKeyHint,    kVideoTitle,  kVideoSecondsLeft,
                                    kVideoClose, kNextRider};

// The riders' names, character 1 first: the Japanese ones are what the game
// shows when a strings file lacks a name, and what the title frames spell.
inline constexpr std::array<const char*, AssetNames::kCharacters> kRiderNames = {
    "白バイ隊員", "ピザ屋さん", "郵便屋さん", "愚連隊員",     "ミニスカポリス",
    "そば屋さん", "かーちゃん", "ヒーロー",   "パッパーくん", "おっさん"};
inline constexpr std::array<const char*, AssetNames::kCharacters> kRiderEnglishNames = {
    "Motorcycle Officer", "Pizza Rider", "Postman", "Gang Rider", "Police Girl",
    "Noodle Rider",       "Mum",         "Hero",    "Papper",     "Old Man"};

// The key of character `type`'s name ("player_name_1" ...).
inline std::string playerName(int type) {
  return "player_name_" + std::to_string(type);
}

}  // namespace TextKeys
