#pragma once
// What plays one run of the game again exactly, and its file: the character,
// each step's elapsed time, the controller presses and releases by step,
// every random number the run drew from its start, and the outcome (score and
// crash step) the replay must reach. The file begins with a magic and a
// version and ends with a checksum, so a damaged or foreign one is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RecordedTouch {
  std::uint32_t step = 0;       // applied before this step (0 the first)
  std::uint8_t controller = 0;  // 0 left, 1 right
  bool began = false;
};

struct RunRecording {
  static constexpr std::uint32_t kVersion = 1;

  std::int32_t playerType = 1;
  std::int32_t score = 0;
  std::int64_t crashStep = -1;  // the step whose update crashed; -1 none
  std::vector<float> stepSeconds;
  std::vector<RecordedTouch> touches;
  std::vector<std::uint32_t> numbers;

  void clear();
};

std::string encodeRunRecording(const RunRecording& recording);
// Empty, with `error` saying why, for anything but a whole file of this version.
std::optional<RunRecording> decodeRunRecording(std::string_view bytes, std::string& error);

bool writeRunRecording(const std::string& path, const RunRecording& recording, std::string& error);
std::optional<RunRecording> readRunRecording(const std::string& path, std::string& error);
