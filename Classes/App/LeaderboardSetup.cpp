/*
 * Settles which leaderboard server and player name a launch uses, then builds the client for them.
 * start writes the given options to the settings store and reads both values back from it, so a
 * launch without options uses what an earlier one kept. The page address sits in one string behind
 * a mutex: start fills it, stopped empties it, and pageUrl hands out a copy.
 */
#include "App/LeaderboardSetup.h"

#include <mutex>

#include "App/AppOptions.h"
#include "Common/PrivateUserDefault.h"
#include "Online/PlayerName.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace LeaderboardSetup {
namespace {

std::mutex pageMutex;
std::string page;

bool validUrl(const std::string& url) {
  return (url.starts_with("http://") || url.starts_with("https://")) && url.size() < 512 &&
         url.find_first_of(" \t\r\n") == std::string::npos;
}

}  // namespace

bool start(const AppOptions& options, std::unique_ptr<LeaderboardClient>& client,
           std::string& error) {
  auto& settings = engine::SettingsStore::getInstance();
  if (options.playerName) {
    if (!PlayerName::isValid(*options.playerName)) {
      error = "a player's name is 1 to 24 letters, digits, spaces, '-', '_' or '.', not '" +
              *options.playerName + "'";
      return false;
    }
    settings.setString(kNameKey, *options.playerName);
  }
  if (options.leaderboard) {
    std::string url = *options.leaderboard;
    while (url.ends_with('/')) url.pop_back();
    if (url != "off" && !validUrl(url)) {
      error = "--leaderboard needs an http:// or https:// address, or off";
      return false;
    }
    settings.setString(kUrlKey, url == "off" ? "" : url);
  }
  const std::string url = settings.getString(kUrlKey);
  // A replay gets no client, yet options given along with it have already been kept.
  if (!options.replay.empty()) return true;
  if (url.empty()) {
    if (options.daily) engine::logWarning("the daily road is the server's: --leaderboard URL");
    return true;
  }
  std::string name = settings.getString(kNameKey);
  // The fallback name serves this launch only; it is not written back to the settings.
  if (!PlayerName::isValid(name)) name = PlayerName::systemDefault();
  LeaderboardClient::Config config{url, name, options.daily,
                                   engine::FileUtils::getInstance().getWritablePath() + "online",
                                   [] { return PrivateUserDefault::getMissionDone(); }};
  client = std::make_unique<LeaderboardClient>(std::move(config));
  const std::lock_guard lock(pageMutex);
  page = client->pageUrl();
  return true;
}

std::string pageUrl() {
  const std::lock_guard lock(pageMutex);
  return page;
}

void stopped() {
  const std::lock_guard lock(pageMutex);
  page.clear();
}

}  // namespace LeaderboardSetup
