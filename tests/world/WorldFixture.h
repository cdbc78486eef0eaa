#pragma once
// A screen for the 3D world's tests: a scene harness stepping at the run's
// 1/90 s, the generated models on the search path, six plain sky images, a
// scratch settings store (sound on) and the recording audio backend.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "SceneHarness.h"
#include "ScratchStore.h"
#include "engine/scene/Scene.h"

class WorldFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 90.0;

  WorldFixture();
  ~WorldFixture() override;

  // Runs a scene holding `layer` (so it enters and its transition finishes).
  void show(engine::Node* layer);
  // Frames of one step each until `seconds` of game time have passed.
  void advance(double seconds) { harness_.advance(seconds); }

  // How many effects of `file` the backend was asked to play.
  std::size_t plays(const std::string& file) const {
    return audio_->count(engine::AudioCall::Kind::PlayEffect, file);
  }

  ScratchStore store_;
  RecordedAudio audio_;
  engine::testing::SceneHarness harness_;
  engine::RefPtr<engine::Scene> scene_;

 private:
  std::filesystem::path skyDir_;
  std::vector<std::string> savedSearchPaths_;
};
