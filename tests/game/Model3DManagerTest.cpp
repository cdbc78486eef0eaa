/*
 * Checks the file name rules, the model list and the size lookup of Model3DManager. Sizes come
 * either from a table installed by the test or from the one the manager builds itself when its
 * instance is made.
 */
#include "Game/Manager/Model3DManager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/base/Log.h"

namespace {

class Model3DManagerTest : public ::testing::Test {
 protected:
  // Without this, the one-entry table installed by one test would still be in place when the next
  // expects 49 entries.
  void TearDown() override { Model3DManager::destroyInstance(); }
};

TEST_F(Model3DManagerTest, NameRulesAcceptAnyName) {
  EXPECT_EQ(Model3DManager::getModelName("road_2_3"), "road_2_3.c3b");
  EXPECT_EQ(Model3DManager::getTextureName("road_2_3"), "road_2_3_uv.png");
  EXPECT_EQ(Model3DManager::getTextureName("player_100"), "player_100_uv.png");
}

TEST_F(Model3DManagerTest, ListsTheFortyNineModelsOnce) {
  const auto& names = Model3DManager::getModelList();
  EXPECT_EQ(names.size(), 49u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 49u);
  EXPECT_EQ(names.front(), "player_1");
  EXPECT_EQ(names.back(), "presentbox");
}

TEST_F(Model3DManagerTest, UnlistedNameAssertsAndAnswersZero) {
  // Installed before the first getInstance call, so the lookups below use this single entry.
  Model3DManager::installSizeTable({{"road_1_1", {200, 60}}});
  engine::LogCapture capture;
  EXPECT_EQ(Model3DManager::getInstance()->getModelSize("signpole"), engine::Size(0, 0));
  const auto asserts = capture.lines(engine::LogLevel::Assert);
  // Guards the indexing below. The assertion is logged and does not abort, so the lookup still
  // returns a zero size.
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_NE(asserts[0].find("Assert failed: model signpole is not found !!"), std::string::npos);
  EXPECT_NE(asserts[0].find("Classes/Game/Manager/Model3DManager"), std::string::npos);
  EXPECT_NE(asserts[0].find("getModelSize"), std::string::npos);
  EXPECT_EQ(Model3DManager::getInstance()->getModelSize("road_1_1"), engine::Size(200, 60));
}

TEST_F(Model3DManagerTest, MissingFilesGiveZeroSizesButKeepEveryEntry) {
  engine::LogCapture capture;  // every file is missing here: one line each
  Model3DManager* first = Model3DManager::getInstance();
  EXPECT_EQ(Model3DManager::getInstance(), first);
  EXPECT_EQ(first->getSizeTable().size(), 49u);
  // A listed model without its file also answers zero, but raises no assertion, unlike an unlisted
  // name.
  EXPECT_EQ(first->getModelSize("car_9"), engine::Size(0, 0));
  EXPECT_TRUE(capture.lines(engine::LogLevel::Assert).empty());
}

}  // namespace
