/*
 * Tests the vehicles and puffs as single nodes, without the layer that normally holds them. Most
 * tests create a sprite, show it in the scene, let time pass and then look at its transform, its
 * running actions and the recorded audio calls. A sound is followed by its effect id: the id read
 * from the player while it sounds must turn up later among the stopped ones.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Game/Sprites/CarSprite.h"
#include "Game/Sprites/DamageEffectSprite.h"
#include "Game/Sprites/PlayerSprite.h"
#include "RunFixture.h"
#include "WorldFixture.h"
#include "engine/base/Random.h"

namespace {

using engine::Vec3;
using Kind = engine::AudioCall::Kind;

// Angles are compared as plain numbers and not modulo 360, so a full turn counts as different from
// no turn.
void expectRotation(const engine::Node& node, Vec3 expected) {
  const Vec3 r = node.getRotation3D();
  EXPECT_NEAR(r.x, expected.x, 1e-3f);
  EXPECT_NEAR(r.y, expected.y, 1e-3f);
  EXPECT_NEAR(r.z, expected.z, 1e-3f);
}

bool endsWith(const std::string& text, const std::string& tail) {
  // The length is checked first, because the subtraction is unsigned and would wrap round for a
  // text shorter than the tail.
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class VehicleSprites : public WorldFixture {
 protected:
  // Returns null if creation failed, so callers assert on the result. The recorded calls are
  // cleared after showing, so each player starts with a count of zero.
  engine::RefPtr<PlayerSprite> showPlayer(int character) {
    auto player = PlayerSprite::create(character);
    EXPECT_TRUE(player) << "character " << character;
    if (player) show(player.get());
    audio_->clearCalls();
    return player;
  }
  // Ids of the effects stopped, in order.
  std::vector<engine::EffectId> stopped() const {
    std::vector<engine::EffectId> ids;
    for (const auto& call : audio_->getCalls())
      if (call.kind == Kind::StopEffect) ids.push_back(call.id);
    return ids;
  }
};

TEST_F(VehicleSprites, EngineSoundLoopsByCharacter) {
  struct Case {
    int character;
    const char* straight;
    float straightInterval;
    const char* turn;
    float turnInterval;
  };
  const Case cases[] = {
      {1, "SE_Bike.mp3", 5.027f, "SE_Turn.mp3", 2.866f},
      {5, "SE_BicycleStraight.mp3", 11.99f, "SE_BicycleTurn.mp3", 5.25f},
      {7, "SE_BicycleStraight.mp3", 11.99f, "SE_BicycleTurn.mp3", 5.25f},
      {10, "SE_Bike.mp3", 5.027f, "SE_Turn.mp3", 2.866f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "character " << c.character);
    auto player = showPlayer(c.character);
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->getHasEngineSound());

    player->straight();
    // The first play and its id are read after one step, once the loop action has started to run.
    harness_.step();
    EXPECT_EQ(plays(c.straight), 1u);
    const auto firstId = static_cast<engine::EffectId>(player->getSoundId());
    EXPECT_GT(player->getSoundId(), 0);
    EXPECT_TRUE(stopped().empty());
    // Stops a little short of the interval, and the four steps after it carry the time just past
    // it. The sound must therefore repeat at the stated interval to within a few steps, neither
    // early nor late.
    advance(c.straightInterval - 3 * kStep);
    EXPECT_EQ(plays(c.straight), 1u);
    harness_.step(4);
    // The loop comes round: the old play is cut and a new one starts.
    EXPECT_EQ(plays(c.straight), 2u);
    EXPECT_EQ(stopped(), std::vector<engine::EffectId>{firstId});

    // Turning cuts the straight sound at once and loops the turn sound.
    const auto straightId = static_cast<engine::EffectId>(player->getSoundId());
    player->turn(true);
    harness_.step();
    EXPECT_EQ(plays(c.turn), 1u);
    EXPECT_EQ(stopped().back(), straightId);
    advance(c.turnInterval + 2 * kStep);
    EXPECT_EQ(plays(c.turn), 2u);
    // The straight count has not moved while the turn sound looped, so the straight loop itself
    // has ended and not just the sound it was playing.
    EXPECT_EQ(plays(c.straight), 2u);
    EXPECT_EQ(player->getActionByTag(PlayerSprite::kSoundLoopActionTag) != nullptr, true);
  }
}

// The sound names are filled in as for other characters, yet nothing plays: turning and
// straightening only change the rotation and start no loop.
TEST_F(VehicleSprites, CharacterNineDrivesSilently) {
  auto player = showPlayer(9);
  ASSERT_TRUE(player);
  EXPECT_FALSE(player->getHasEngineSound());
  EXPECT_EQ(player->getStraightSound(), "SE_Bike.mp3");
  EXPECT_EQ(player->getTurnSound(), "SE_Turn.mp3");
  player->turn(true);
  expectRotation(*player, player->getInitialRotation() + Vec3{0, 5, 5});
  EXPECT_EQ(player->getNumberOfRunningActions(), 0u);
  player->straight();
  expectRotation(*player, player->getInitialRotation());
  // Longer than any loop interval in the table above, so a loop started by mistake would have been
  // heard.
  advance(12);
  EXPECT_EQ(player->getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(audio_->getCalls().empty());
  EXPECT_EQ(player->getSoundId(), -1);
}

TEST_F(VehicleSprites, TurnsLeanFromTheInitialRotation) {
  auto player = showPlayer(2);
  ASSERT_TRUE(player);
  const Vec3 initial = player->getInitialRotation();
  player->turn(true);
  // Turning the same way twice still gives a lean of 5 and not 10, because each turn is set from
  // the initial rotation.
  player->turn(true);
  expectRotation(*player, initial + Vec3{0, 5, 5});
  player->turn(false);
  expectRotation(*player, initial + Vec3{0, -5, -5});
  player->straight();
  expectRotation(*player, initial);
}

TEST_F(VehicleSprites, DeathSpinsFourTurnsAndEndsTheEngineSound) {
  auto fresh = showPlayer(3);
  ASSERT_TRUE(fresh);
  fresh->die();
  harness_.step();
  // No engine sound had started, so there is no id to stop and no stop call may be made.
  EXPECT_TRUE(stopped().empty());  // nothing was playing yet
  EXPECT_EQ(plays("SE_Die.mp3"), 1u);

  auto player = showPlayer(3);
  ASSERT_TRUE(player);
  const Vec3 initial = player->getInitialRotation();
  player->turn(false);
  harness_.step();
  const auto engineId = static_cast<engine::EffectId>(player->getSoundId());
  player->die();
  // Read without a step in between: the engine sound is cut inside the call to die, not when the
  // spin begins.
  EXPECT_EQ(stopped(), std::vector<engine::EffectId>{engineId});
  EXPECT_EQ(plays("SE_Die.mp3"), 1u);
  EXPECT_NE(player->getActionByTag(PlayerSprite::kDieActionTag), nullptr);
  advance(0.6);
  EXPECT_LT(player->getRotation3D().x, initial.x - 300);  // mid-spin
  advance(0.6);
  // Four turns of 360 degrees make -1440, and the angle is left there and not brought back to 0.
  expectRotation(*player, initial + Vec3{-1440, 0, 0});
  // No loop survives the death: no more engine sounds, no action restarts.
  advance(6);
  EXPECT_EQ(plays("SE_Turn.mp3"), 1u);
  EXPECT_EQ(player->getNumberOfRunningActions(), 0u);
}

TEST_F(VehicleSprites, ModelsTexturesAndLockedLooks) {
  auto player = PlayerSprite::create(4);
  ASSERT_TRUE(player);
  ASSERT_NE(player->getTexture(), nullptr);
  EXPECT_TRUE(endsWith(player->getTexture()->getPath(), "player_4_uv.png"));
  // Both locked looks swap the character's own picture for a shared one: number 0 for lock, number
  // 100 for lockHard.
  player->lock();
  EXPECT_TRUE(endsWith(player->getTexture()->getPath(), "player_0_uv.png"));
  player->lockHard();
  EXPECT_TRUE(endsWith(player->getTexture()->getPath(), "player_100_uv.png"));

  auto car = CarSprite::create("car_5_2");
  ASSERT_TRUE(car);
  EXPECT_TRUE(endsWith(car->getTexture()->getPath(), "car_5_2_uv.png"));

  QuietLog quiet;
  // An unknown character and an unknown model both give a null result, which callers can test for.
  EXPECT_FALSE(PlayerSprite::create(11));
  EXPECT_FALSE(CarSprite::create("car_404"));
}

TEST_F(VehicleSprites, DeadCarTumblesUpAndLeaves) {
  auto car = CarSprite::create("car_3");
  ASSERT_TRUE(car);
  car->setPosition3D({50, 900, 0});
  show(car.get());
  car->dead();
  advance(1.25);
  // Halfway through a climb to 2000 in 2.5 seconds. At 800 units a second one step is about 9
  // units, so the margin of 15 allows less than two steps.
  EXPECT_NEAR(car->getPositionZ(), 1000, 15);
  EXPECT_EQ(car->getPosition(), engine::Vec2(50, 900));
  EXPECT_NE(car->getRotation3D().x, 0);
  EXPECT_NE(car->getRotation3D().z, 0);
  EXPECT_EQ(car->getParent(), scene_.get());
  advance(1.3);
  EXPECT_EQ(car->getParent(), nullptr);
  // The test's own reference keeps the car readable after it has left the scene, which shows that
  // the climb ended exactly at its full height.
  EXPECT_FLOAT_EQ(car->getPositionZ(), 2000);
  EXPECT_EQ(car->getNumberOfRunningActions(), 0u);
}

TEST_F(VehicleSprites, PuffsGrowFadeAndRemoveThemselves) {
  // The random draw r picks the start scale r mod 3 + 1.
  for (std::uint32_t draw : {0u, 4u, 2u}) {
    const float start = static_cast<float>(draw % 3 + 1);
    for (bool smoke : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "draw " << draw << (smoke ? " smoke" : " damage"));
      // The queue has to be in place before creation, because the scale is drawn there; exactly
      // one number may be taken.
      QueuedRandom random;
      random.push({draw});
      engine::ScopedRandomSource scope(random);
      engine::RefPtr<DamageEffectSprite> puff;
      if (smoke) {
        puff = SmokeEffectSprite::create();
      } else {
        puff = DamageEffectSprite::create();
      }
      ASSERT_TRUE(puff);
      EXPECT_EQ(random.drawn(), 1u);
      EXPECT_FLOAT_EQ(puff->getScale(), start);
      const engine::Color3B tint = puff->getColor();
      EXPECT_GT(std::min({tint.r, tint.g, tint.b}), 200) << "a light puff";
      ASSERT_NE(puff->getTexture(), nullptr) << "the soft puff's picture";
      // 204 is 80 percent of the full opacity of 255, so the puff is slightly transparent from the
      // start.
      EXPECT_EQ(puff->getOpacity(), 204);
      puff->setPosition3D({5, 100, 20});
      show(puff.get());

      advance(0.2);
      EXPECT_GT(puff->getScale(), start);
      EXPECT_LT(puff->getOpacity(), 204);
      EXPECT_EQ(puff->getParent(), scene_.get());
      advance(0.26);
      EXPECT_EQ(puff->getParent(), nullptr);
      // The puff ends at five times its start scale, so 5, 10 or 15 here, and fully transparent.
      // Both are read after it has removed itself, 0.46 seconds in.
      EXPECT_FLOAT_EQ(puff->getScale(), 5 * start);
      EXPECT_EQ(puff->getOpacity(), 0);
      // Height is what separates the two kinds: smoke rises 150, from 20 to 170, while a damage
      // puff stays at 20.
      EXPECT_FLOAT_EQ(puff->getPositionZ(), smoke ? 170.0f : 20.0f);
    }
  }
}

}  // namespace
