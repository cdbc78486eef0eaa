#pragma once
// A collection screen on the scene harness: the run's 1/90 s frames, the
// generated pictures, fonts, sounds and models on the search path with the
// atlas loaded, a scratch settings store (sound on), a scratch writable
// directory, the recording audio backend, and a stand-in game scene that the
// screens' buttons lead to.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "AudioTestSupport.h"
#include "SceneHarness.h"
#include "ScratchStore.h"
#include "engine/scene/Scene.h"

// What the screens asked the game scene for.
struct GameSceneRequest {
  int mode = -1;
  bool isReturning = false;
};

// `node`, which the test cannot go on without: a missing one ends the test
// program with the name of what was missing.
template <typename T>
T& need(T* node, const char* what) {
  if (!node) {
    std::fprintf(stderr, "missing node: %s\n", what);
    std::abort();
  }
  return *node;
}

class ScreenFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 90.0;

  ScreenFixture();
  ~ScreenFixture() override;

  void advance(double seconds) { harness_.advance(seconds); }
  void step(int frames = 1) { harness_.step(frames); }

  // How many effects of `file` the backend was asked to play.
  std::size_t plays(const std::string& file) const {
    return audio_->count(engine::AudioCall::Kind::PlayEffect, file);
  }
  // The id the backend gave the last play of `file`; 0 when none.
  engine::EffectId lastId(const std::string& file) const;
  bool stopped(engine::EffectId id) const;

  void unlock(std::initializer_list<int> characters);
  // Does what the running scene's key table makes of `input` going down (and
  // up again): its touch, or else its command (a move of the highlight);
  // false when the input has nothing to touch now.
  bool key(std::string_view input);
  std::string writablePath() const { return writable_.string() + "/"; }

  ScratchStore store_;
  RecordedAudio audio_;
  engine::testing::SceneHarness harness_;
  std::vector<GameSceneRequest> gameScenes_;

 private:
  std::filesystem::path writable_;
  std::vector<std::string> savedSearchPaths_;
  std::string savedWritable_;
};
