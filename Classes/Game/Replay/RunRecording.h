#pragma once
// What plays one run of the game again exactly, and its file: the character,
// each step's elapsed time, the controller presses and releases by step, the
// continue by video by step, every random number the run drew, and the
// outcome (score and every crash step) the replay must reach. The file begins
// with a magic and a version and ends with a checksum, so a damaged or
// foreign one is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/WholeFile.h"

struct RecordedTouch {
  std::uint32_t step = 0;       // applied before this step (0 the first)
  std::uint8_t controller = 0;  // 0 left, 1 right
  bool began = false;
};

// The continue by video, as the game screen leads it, each before a step.
enum class RunContinue : std::uint8_t {
  Granted,    // the video was watched: the road ahead cleared, the run frozen
  CountDown,  // the video closed: the count-down began
  Resumed,    // the count-down ended: the run drives again
};

struct RecordedContinue {
  std::uint32_t step = 0;
  RunContinue what = RunContinue::Granted;
};

struct RunRecording {
  // 1 held a run up to its first crash only (still read: such a run has one
  // crash and no continue).
  static constexpr std::uint32_t kVersion = 2;
  // The longest step a file may hold: the director lets no frame last more
  // than 0.1 s, and a step takes at most that and what its timer had left.
  static constexpr float kMaxStepSeconds = 0.25f;
  // The game's characters (its PlayerType), the only ones a run is made of.
  static constexpr std::int32_t kFirstCharacter = 1;
  static constexpr std::int32_t kLastCharacter = 10;

  std::int32_t playerType = 1;
  std::int32_t score = 0;
  std::vector<std::uint32_t> crashSteps;  // the steps whose update crashed, in order
  std::vector<float> stepSeconds;
  std::vector<RecordedTouch> touches;
  std::vector<RecordedContinue> continues;
  std::vector<std::uint32_t> numbers;

  void clear();
};

std::string encodeRunRecording(const RunRecording& recording);
// Empty, with `error` saying why, for anything but a whole file of a version
// this game reads whose run the game could have driven (its character, its
// step times, its crashes within its steps).
std::optional<RunRecording> decodeRunRecording(std::string_view bytes, std::string& error);

bool writeRunRecording(const std::string& path, const RunRecording& recording, std::string& error);
// `links`: Refuse for the replays kept in the data folder, where a planted
// link must not make another file pass for the player's replay.
std::optional<RunRecording> readRunRecording(const std::string& path, std::string& error,
                                             engine::Links links = engine::Links::Follow);
