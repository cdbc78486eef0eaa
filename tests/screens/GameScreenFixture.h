#pragma once
// The game's screens on the scene harness: 1/90 s frames on a virtual clock,
// the generated assets (atlas, fonts, models, sky) on the search paths, a
// scratch settings store and writable folder, the recording audio backend and
// a stand-in video facility whose reports the test makes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "SceneHarness.h"
#include "Scenes/GameScene.h"
#include "ScratchStore.h"
#include "VideoAd/VideoAdUtil.h"
#include "engine/base/Random.h"
#include "engine/scene/Scene.h"

class GameLayer;

// Videos that are there when `available` says so; the test plays the host.
class StandInVideos : public VideoAdUtil {
 public:
  StandInVideos() { share(); }
  bool showAdVideo(VideoAdDelegate* delegate) override {
    ++shown;
    delegate_ = delegate;
    return available;
  }
  void setDelegate(VideoAdDelegate* delegate) override { delegate_ = delegate; }
  void destroyDelegate() override { delegate_ = nullptr; }
  bool getIsVideoAvailable() override { return available; }
  VideoAdDelegate* getDelegate() const override { return delegate_; }
  // The host's two reports.
  void finish() {
    if (delegate_) delegate_->showVideoAdCallbackDidFinishVideoSucceeded();
  }
  void close() {
    if (delegate_) delegate_->onReportVideoAdClosed();
  }
  // A stand-in with no picture of its own starts playing.
  void report(float seconds) {
    if (delegate_) delegate_->onVideoShown(seconds);
  }
  void closeVideo() override { ++closedEarly; }

  bool available = true;
  int shown = 0;
  int closedEarly = 0;  // the close button's asks

 private:
  VideoAdDelegate* delegate_ = nullptr;
};

class GameScreenFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 90.0;

  explicit GameScreenFixture(int frameWidth = 960);
  ~GameScreenFixture() override;

  void show(const engine::RefPtr<engine::Scene>& scene) { harness_.run(scene); }
  void advance(double seconds) { harness_.advance(seconds); }
  void step(int frames = 1) { harness_.step(frames); }
  std::size_t plays(const std::string& file) const {
    return audio_->count(engine::AudioCall::Kind::PlayEffect, file);
  }
  std::filesystem::path writable() const { return writable_; }

  // A fresh game scene for the stored character, entered.
  GameScene& showGame(bool isReturning = false);
  GameScene& game() const { return *game_; }
  GameLayer& gameLayer() const;
  // Until the curtain has gone and the title takes its touch.
  void waitForTitle() { advance(1.7); }
  // The title touched beside its buttons, and its fade over.
  void startRun();
  // The title, then the run under way.
  GameScene& showRun();
  // The player crashes; the result screen is up after its 1 s and the
  // menu's 0.3 s.
  void crash();
  engine::Node* child(int tag) const { return game_->getChildByTag(tag); }
  // The video watched to the end and closed, in the host's order.
  void watchVideo();

  // One road for every run of a test: with the system's generator a car could
  // end a run before the moment a test crashes it itself.
  engine::SeededRandom random_{1};
  engine::ScopedRandomSource randomScope_{random_};
  ScratchStore store_;
  RecordedAudio audio_;
  StandInVideos videos_;
  engine::testing::SceneHarness harness_;

 private:
  GameScene* game_ = nullptr;
  std::filesystem::path writable_;
  std::vector<std::string> savedSearchPaths_;
};
