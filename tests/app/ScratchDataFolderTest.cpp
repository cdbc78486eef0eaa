#include "App/ScratchDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../game/ScratchStore.h"
#include "engine/resources/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// What a watched run books, and any file written into the data folder
// meanwhile (as the host writes its leaderboard there), stays in the scratch
// folder; the player's progress and folder are as they were.
TEST(ScratchDataFolder, WhatAWatchedRunWritesNeverReachesThePlayersFolder) {
  ScratchStore player("watched");
  const fs::path playerFolder = fs::path(player.path()).parent_path();
  engine::FileUtils& files = engine::FileUtils::getInstance();
  files.setWritablePath(playerFolder.string());
  PrivateUserDefault::setBestScore(300);
  std::string scratchFolder;
  {
    ScratchDataFolder watched(player.path());
    scratchFolder = watched.folder();
    ASSERT_FALSE(scratchFolder.empty());
    EXPECT_EQ(PrivateUserDefault::getBestScore(), 300) << "the replay starts from the player's";
    PrivateUserDefault::setBestScore(900);
    PrivateUserDefault::setGameTrials(5);
    EXPECT_EQ(fs::path(files.getWritablePath()), fs::path(scratchFolder + "/"));
    std::ofstream(files.getWritablePath() + "leaderboard.txt") << "1 900\n";
  }
  EXPECT_EQ(fs::path(files.getWritablePath()), fs::path(playerFolder.string() + "/"));
  EXPECT_FALSE(fs::exists(scratchFolder));
  EXPECT_FALSE(fs::exists(playerFolder / "leaderboard.txt"));
  EXPECT_EQ(PrivateUserDefault::getBestScore(), 300);
  EXPECT_EQ(PrivateUserDefault::getGameTrials(), 0);
  // And on the disk, not only in the store's memory.
  player.open();
  EXPECT_EQ(PrivateUserDefault::getBestScore(), 300);
  files.setWritablePath("");
}

}  // namespace
