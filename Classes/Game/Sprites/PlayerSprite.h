#pragma once
// The player's vehicle: its model and texture by character, the straight, turn
// and death animations, and the engine sound looped while it drives.

#include <string>

#include "engine/nodes/Sprite3D.h"

class PlayerSprite : public engine::Sprite3D {
 public:
  // Action tags: the death spin and the engine sound loop.
  static constexpr int kDieActionTag = 1;
  static constexpr int kSoundLoopActionTag = 3;

  // Empty when the character's model cannot be loaded.
  static engine::RefPtr<PlayerSprite> create(int playerType);

  void setSoundParams(int playerType);

  void straight();
  void turn(bool right);
  void die();
  // The locked looks of the collection screens.
  void lock();
  void lockHard();

  engine::Vec3 getInitialRotation() const { return initialRotation_; }
  int getSoundId() const { return soundId_; }
  bool getHasEngineSound() const { return hasEngineSound_; }
  const std::string& getStraightSound() const { return straightSound_; }
  const std::string& getTurnSound() const { return turnSound_; }
  float getStraightSoundInterval() const { return straightSoundInterval_; }
  float getTurnSoundInterval() const { return turnSoundInterval_; }

 private:
  using Sprite3D::Sprite3D;

  // Drives with `rotation` and, with an engine sound, runs `soundLoop`.
  void drive(engine::Vec3 rotation, const engine::RefPtr<engine::Action>& soundLoop);
  // Plays `sound` every `interval`, for ever; made once, run at every steer.
  engine::RefPtr<engine::Action> makeSoundLoop(const std::string& sound, float interval);
  // Cuts the sound now playing and starts `sound`, so a new loop is heard at once.
  void playEngineSound(const std::string& sound);

  engine::Vec3 initialRotation_;
  int soundId_ = -1;
  bool hasEngineSound_ = true;
  std::string straightSound_;
  std::string turnSound_;
  float straightSoundInterval_ = 0;
  float turnSoundInterval_ = 0;
  engine::RefPtr<engine::Action> straightLoop_;
  engine::RefPtr<engine::Action> turnLoop_;
  engine::RefPtr<engine::Action> dieSpin_;
};
