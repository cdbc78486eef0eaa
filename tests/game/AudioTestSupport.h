/*
 * Swaps the installed audio engine for a recording one during the object's life, and puts the
 * former engine back at the end.
 */
#pragma once
// A recording audio backend installed for one test, and a fresh sound manager.

#include <memory>

#include "Game/Sound/SoundManager.h"
#include "RecordingAudioEngine.h"

class RecordedAudio {
 public:
  RecordedAudio() {
    auto recorder = std::make_unique<engine::RecordingAudioEngine>();
    // Taken before ownership moves to the audio engine slot; valid until the destructor swaps the
    // engines back.
    recorder_ = recorder.get();
    previous_ = engine::setAudioEngine(std::move(recorder));
  }
  ~RecordedAudio() {
    // The manager goes first, while the recorder is still installed.
    delete SoundManager::getInstance();
    engine::setAudioEngine(std::move(previous_));
  }
  RecordedAudio(const RecordedAudio&) = delete;
  RecordedAudio& operator=(const RecordedAudio&) = delete;

  engine::RecordingAudioEngine& operator*() const { return *recorder_; }
  engine::RecordingAudioEngine* operator->() const { return recorder_; }

 private:
  engine::RecordingAudioEngine* recorder_ = nullptr;
  std::unique_ptr<engine::AudioEngine> previous_;
};
