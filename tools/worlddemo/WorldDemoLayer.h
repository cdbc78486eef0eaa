#pragma once
// The world demonstration: the objects layer and its scenery for one
// character, a run driven by the dodge autopilot and stepped as the game
// layer steps it (1/90 s, new nodes masked for the chase camera after each
// step), starting together with the camera's start sweep. A crash is followed
// by a continue, so the road keeps moving.

#include <vector>

#include "DodgeAutopilot.h"
#include "Game/Manager/DMDelegates.h"
#include "Game/Manager/DataManager.h"
#include "InputScript.h"
#include "engine/scene/Scene.h"

class ObjectsLayer;

class WorldDemoLayer : public engine::Layer, public DMDelegate {
 public:
  static constexpr int kObjectsTag = 2;
  static constexpr float kStepInterval = 1.0f / 90.0f;
  // As the game grants a continue: the countdown's length in steps.
  static constexpr int kContinueCountdownSteps = 270;

  // Empty when the objects layer cannot be made.
  static engine::RefPtr<WorldDemoLayer> create(int playerType);

  void onEnterTransitionDidFinish() override;

  void killPlayer() override { ++crashes_; }
  void updateScore(int score) override { score_ = score; }
  void displayLevelChange() override {}

  ObjectsLayer* getObjectsLayer() const { return objects_; }
  DataManager* getManager() const { return manager_.get(); }
  int getCrashes() const { return crashes_; }
  int getScore() const { return score_; }

 protected:
  explicit WorldDemoLayer(float laneWidth) : driver_(laneWidth) {}

 private:
  bool init(int playerType);
  void step(float dt);
  void grantContinue();

  ObjectsLayer* objects_ = nullptr;  // a child
  engine::RefPtr<DataManager> manager_;
  DodgeAutopilot driver_;
  std::vector<ControllerEvent> events_;
  int restartIn_ = -1;  // steps until the continue resumes the run; -1: none pending
  int crashes_ = 0;
  int score_ = 0;
};
