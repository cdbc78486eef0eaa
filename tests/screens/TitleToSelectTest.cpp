// The title's character button opens the select screen, which the game scene
// hands the title to open (the title itself knows no other screen).

#include <gtest/gtest.h>

#include "Game/Layers/StartingLayer.h"
#include "Game/Sound/SoundManager.h"
#include "GameScreenFixture.h"
#include "Scenes/SelectScene.h"
#include "engine/scene/Director.h"

namespace {

class TitleToSelectTest : public GameScreenFixture {};

TEST_F(TitleToSelectTest, TheCharacterButtonFadesToTheSelectScreenOnce) {
  showGame();
  waitForTitle();
  auto* title = game().getChildByTag<StartingLayer>(GameScene::kStartingTag);
  ASSERT_NE(title, nullptr);
  title->kartTouched(nullptr);
  title->kartTouched(nullptr);  // a second press while it fades changes nothing
  EXPECT_EQ(plays("SE_Enter.mp3"), 1u);
  advance(0.7);
  engine::Scene* running = engine::Director::getInstance().getRunningScene();
  ASSERT_NE(running, nullptr);
  EXPECT_NE(running->getChildByTag<SelectScene>(static_cast<int>(SceneTags::Select)), nullptr);
}

}  // namespace
