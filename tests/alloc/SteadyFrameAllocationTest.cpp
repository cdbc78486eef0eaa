// A steady frame allocates nothing, sound included: on a machine without sound
// the game's effects and music calls of every frame go to the silent backend.
// This executable counts every allocation (CountingAllocator), so it holds
// only tests that need the count.

#include <gtest/gtest.h>

#include <string>

#include "CountingAllocator.h"
#include "SceneHarness.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"

namespace {

using engine::testing::SceneHarness;

TEST(SteadyFrame, WithTheSilentBackendAFrameThatPlaysSoundsAllocatesNothing) {
  ASSERT_NE(dynamic_cast<engine::SilentAudioEngine*>(&engine::audio()), nullptr)
      << "the backend installed before any other";
  SceneHarness harness;
  engine::NullRenderer renderer;
  harness.director().setRenderer(&renderer);
  auto scene = engine::Scene::create();
  auto overlay = engine::LayerColor::create({85, 211, 255, 128}, 200, 100);
  overlay->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 360)));
  scene->addChild(overlay);
  // What a run does with sound each frame: a passing car, the turn loop
  // started and stopped, the music asked about, the pause button.
  const std::string passing = "SE_Passing.mp3", turn = "SE_Turn.mp3", tune = "BGM_Game.mp3";
  int frame = 0;
  overlay->schedule(
      [&](float) {
        engine::AudioEngine& audio = engine::audio();
        audio.playEffect(passing, {});
        audio.stopEffect(audio.playEffect(turn, {.loop = true}));
        if (!audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic(tune, true);
        if (++frame % 30 == 0) {
          audio.pauseAllEffects();
          audio.resumeAllEffects();
        }
      },
      0, "sounds");
  harness.run(scene);
  harness.step(30);  // start-up settles: buffers reach their steady size

  const long long before = engine::testing::allocationCount();
  harness.step(300);
  EXPECT_EQ(engine::testing::allocationCount() - before, 0) << "allocations in 300 steady frames";
  EXPECT_EQ(frame, 331);
}

}  // namespace
