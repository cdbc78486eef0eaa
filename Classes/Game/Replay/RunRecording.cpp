/*
 * Turns a recorded run into bytes and back, and refuses bytes that fail its checks. Reading
 * narrows step by step: magic, length, version, checksum, then readBody for the layout and
 * checkBody for the values; the first check that fails ends the reading with a reason in `error`.
 * The encoder and readBody must keep the same field order and item sizes, since the file holds
 * counts but no field names. Numbers are stored byte by byte, lowest first, so the file does not
 * depend on the processor.
 */
#include "Game/Replay/RunRecording.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/base/WholeFile.h"

#include "engine/storage/DurableFile.h"

namespace {

// Listed letter by letter so that no terminating zero joins it: sizeof is 8, exactly the length
// written and compared.
constexpr char kMagic[8] = {'T', 'Q', 'R', 'E', 'P', 'L', 'A', 'Y'};
// A ten-hour run at 90 steps a second stays far below it; a length field
// beyond it is damage, not a run.
constexpr std::uint64_t kMaxItems = std::uint64_t{1} << 28;
// Ten hours of a busy run take some 40 MiB.
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

std::uint32_t checksum(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  // Bytes are taken as unsigned, because a negative char would widen into the upper 24 bits and
  // give another hash where char is signed.
  for (unsigned char byte : bytes) hash = (hash ^ byte) * 16777619u;
  return hash;
}

// Appends the lowest byte first: 0x01020304 becomes 04 03 02 01. Reader::get32 undoes it.
void put32(std::string& out, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>(value >> (8 * k)));
}

// A cursor over bytes it does not own, so they must outlive it. A get32 that finds fewer than four
// bytes left answers false and leaves both the value and the position alone.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool get32(std::uint32_t& value) {
    // at_ moves only after this check, so it never passes the size and the subtraction cannot
    // wrap.
    if (bytes_.size() - at_ < 4) return false;
    value = 0;
    for (int k = 0; k < 4; ++k)
      value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_ + k])) << (8 * k);
    at_ += 4;
    return true;
  }
  bool get64(std::uint64_t& value) {
    std::uint32_t low = 0, high = 0;
    if (!get32(low) || !get32(high)) return false;
    value = low | static_cast<std::uint64_t>(high) << 32;
    return true;
  }
  std::size_t left() const { return bytes_.size() - at_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// Each count with the bytes one of its items takes; the rest of the file must
// be exactly those items.
template <std::size_t N>
bool readCounts(Reader& in, std::uint32_t (&counts)[N], const unsigned (&sizes)[N],
                std::string& error) {
  std::uint64_t need = 0;
  for (std::size_t i = 0; i < N; ++i) {
    if (!in.get32(counts[i]) || counts[i] > kMaxItems) {
      error = "its lengths are damaged";
      return false;
    }
    // Widened before multiplying: five counts at the limit need about 7.5 billion bytes, more than
    // 32 bits hold.
    need += std::uint64_t{counts[i]} * sizes[i];
  }
  // Checked before any list is sized, so a false count cannot make readBody allocate more than the
  // file has bytes for.
  if (in.left() != need) {
    error = "it is cut short or has bytes left over";
    return false;
  }
  return true;
}

// Copies the float's bits rather than its text, so a step's time comes back exactly and the
// replayed run does not drift through rounding.
void putFloat(std::string& out, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  put32(out, bits);
}

// The result of get32 goes unchecked: readCounts has already matched the bytes left to the number
// of items.
float getFloat(Reader& in) {
  std::uint32_t bits = 0;
  in.get32(bits);
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Fills a list already sized to its count; the order of the steps is left to checkStepOrder.
bool readTouches(Reader& in, std::vector<RecordedTouch>& touches, std::string& error) {
  for (RecordedTouch& touch : touches) {
    std::uint32_t what = 0;
    in.get32(touch.step);
    in.get32(what);
    // Bit 0 is the press and bit 1 the controller: 3 is right pressed, 2 right released, 1 left
    // pressed, 0 left released. Higher values have no meaning.
    if (what > 3) {
      error = "a controller event in it is damaged";
      return false;
    }
    touch.controller = static_cast<std::uint8_t>(what >> 1);
    touch.began = (what & 1) != 0;
  }
  return true;
}

bool readContinues(Reader& in, std::vector<RecordedContinue>& continues, std::string& error) {
  for (RecordedContinue& entry : continues) {
    std::uint32_t what = 0;
    in.get32(entry.step);
    in.get32(what);
    // Resumed has to stay the last enumerator for this bound to hold; without it the cast below
    // could make a value that names no continue.
    if (what > static_cast<std::uint32_t>(RunContinue::Resumed)) {
      error = "a continue in it is damaged";
      return false;
    }
    entry.what = static_cast<RunContinue>(what);
  }
  return true;
}

// Version 1: one crash step (-1 for none) in the header, no crash list and no
// continues.
bool readBody(Reader& in, std::uint32_t version, RunRecording& recording, std::string& error) {
  std::uint32_t playerType = 0, score = 0;
  // Answers false without a reason when the header runs out; decodeRunRecording then supplies the
  // text.
  if (!in.get32(playerType) || !in.get32(score)) return false;
  recording.playerType = static_cast<std::int32_t>(playerType);
  recording.score = static_cast<std::int32_t>(score);
  std::uint32_t counts[5] = {};
  if (version == 1) {
    std::uint64_t crash = 0;
    std::uint32_t first[3] = {};
    if (!in.get64(crash) || !readCounts(in, first, {4, 8, 4}, error)) return false;
    // The last two counts stay 0, so the crash and continue lists of a version 1 file read nothing
    // further below.
    std::copy(std::begin(first), std::end(first), counts);
    // The stored -1 reads as the largest 64-bit number, fails this test and leaves the list empty.
    if (crash <= kMaxItems) recording.crashSteps.push_back(static_cast<std::uint32_t>(crash));
  } else if (!readCounts(in, counts, {4, 8, 4, 4, 8}, error)) {
    return false;
  }
  recording.stepSeconds.resize(counts[0]);
  for (float& seconds : recording.stepSeconds) seconds = getFloat(in);
  recording.touches.resize(counts[1]);
  if (!readTouches(in, recording.touches, error)) return false;
  recording.numbers.resize(counts[2]);
  for (std::uint32_t& number : recording.numbers) in.get32(number);
  // Grows the list instead of setting its size, which keeps the crash a version 1 header may have
  // put there.
  recording.crashSteps.resize(recording.crashSteps.size() + counts[3]);
  for (std::size_t i = recording.crashSteps.size() - counts[3]; i < recording.crashSteps.size();
       ++i)
    in.get32(recording.crashSteps[i]);
  recording.continues.resize(counts[4]);
  return readContinues(in, recording.continues, error);
}

std::string secondsText(float seconds) {
  char text[32];
  // %g drops trailing zeros, so the limit reads 0.25 and not 0.250000.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
  return text;
}

// Tests that each step lies below `end` and does not go back; `strictly` also refuses repeats.
// With `end` 10, the steps 4, 4, 9 pass unless `strictly` is set. An empty list passes.
template <typename T, typename Step>
bool stepsInOrder(const std::vector<T>& items, Step stepOf, std::size_t end, bool strictly) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::uint32_t step = stepOf(items[i]);
    if (step >= end) return false;
    if (i > 0 && (strictly ? step <= stepOf(items[i - 1]) : step < stepOf(items[i - 1])))
      return false;
  }
  return true;
}

bool checkCharacterAndScore(const RunRecording& recording, std::string& error) {
  if (recording.playerType < RunRecording::kFirstCharacter ||
      recording.playerType > RunRecording::kLastCharacter) {
    error = "its character " + std::to_string(recording.playerType) + " is not one of " +
            std::to_string(RunRecording::kFirstCharacter) + " to " +
            std::to_string(RunRecording::kLastCharacter);
    return false;
  }
  // The file holds the score as unsigned, so a stored 4294967295 arrives here as -1.
  if (recording.score < 0) {
    error = "its score " + std::to_string(recording.score) + " is below 0";
    return false;
  }
  return true;
}

bool checkStepTimes(const std::vector<float>& seconds, std::string& error) {
  for (std::size_t i = 0; i < seconds.size(); ++i) {
    // Refuses NaN and infinity as well as zero, negative and overlong times.
    if (std::isfinite(seconds[i]) && seconds[i] > 0 && seconds[i] <= RunRecording::kMaxStepSeconds)
      continue;
    error = "step " + std::to_string(i) + " lasts " + secondsText(seconds[i]) +
            " s, not a step of the game (more than 0 and at most " +
            secondsText(RunRecording::kMaxStepSeconds) + " s)";
    return false;
  }
  return true;
}

bool checkStepOrder(const RunRecording& recording, std::string& error) {
  const std::size_t steps = recording.stepSeconds.size();
  const std::string within = " not in order within its " + std::to_string(steps) + " steps";
  // One step can crash only once, hence the strict order. With 100 steps a crash may name 0 to 99,
  // while touches and continues may also name 100 and may share a step.
  if (!stepsInOrder(
          recording.crashSteps, [](std::uint32_t step) { return step; }, steps, true)) {
    error = "its crash steps are" + within;
    return false;
  }
  const auto touchStep = [](const RecordedTouch& touch) { return touch.step; };
  const auto continueStep = [](const RecordedContinue& entry) { return entry.step; };
  if (!stepsInOrder(recording.touches, touchStep, steps + 1, false) ||
      !stepsInOrder(recording.continues, continueStep, steps + 1, false)) {
    error = "its touches or continues are" + within;
    return false;
  }
  return true;
}

// What the game itself could have written: a character of its own, steps as
// long as the director ever lets a frame be, a crash only in a recorded step,
// touches and continues in order before a step of the run (or just after its
// last). Anything else would have the replayed run drive where no run goes.
bool checkBody(const RunRecording& recording, std::string& error) {
  return checkCharacterAndScore(recording, error) && checkStepTimes(recording.stepSeconds, error) &&
         checkStepOrder(recording, error);
}

}  // namespace

// Returns to the state of a new record, character 1 with no steps; the vectors keep their capacity
// for the next run.
void RunRecording::clear() {
  playerType = 1;
  score = 0;
  crashSteps.clear();
  stepSeconds.clear();
  touches.clear();
  continues.clear();
  numbers.clear();
}

// Writes without checking the values; decodeRunRecording is where they are judged. An empty run
// takes 44 bytes: 8 of magic, eight 32-bit header fields and the checksum. Two steps and one touch
// bring it to 60.
std::string encodeRunRecording(const RunRecording& recording) {
  std::string out(kMagic, sizeof kMagic);
  put32(out, RunRecording::kVersion);
  put32(out, static_cast<std::uint32_t>(recording.playerType));
  put32(out, static_cast<std::uint32_t>(recording.score));
  // The order of these counts is the order of the lists below and of the indices in readBody.
  for (std::size_t count :
       {recording.stepSeconds.size(), recording.touches.size(), recording.numbers.size(),
        recording.crashSteps.size(), recording.continues.size()})
    put32(out, static_cast<std::uint32_t>(count));
  for (float seconds : recording.stepSeconds) putFloat(out, seconds);
  for (const RecordedTouch& touch : recording.touches) {
    put32(out, touch.step);
    put32(out, static_cast<std::uint32_t>(touch.controller) << 1 | (touch.began ? 1u : 0u));
  }
  for (std::uint32_t number : recording.numbers) put32(out, number);
  for (std::uint32_t step : recording.crashSteps) put32(out, step);
  for (const RecordedContinue& entry : recording.continues) {
    put32(out, entry.step);
    put32(out, static_cast<std::uint32_t>(entry.what));
  }
  // The checksum is computed before put32 appends it, so it covers everything ahead of it, the
  // magic included.
  put32(out, checksum(out));
  return out;
}

std::optional<RunRecording> decodeRunRecording(std::string_view bytes, std::string& error) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = "it is not a replay file";
    return std::nullopt;
  }
  // The magic, a version and the checksum at the least.
  if (bytes.size() < sizeof kMagic + 8) {
    error = "it is cut short";
    return std::nullopt;
  }
  std::uint32_t stored = 0;
  Reader tail(bytes.substr(bytes.size() - 4));
  tail.get32(stored);
  // Leaves out the magic and the checksum, so that readCounts finds only items after the counts.
  Reader in(bytes.substr(sizeof kMagic, bytes.size() - sizeof kMagic - 4));
  std::uint32_t version = 0;
  in.get32(version);
  // Tested ahead of the checksum, so that a file of a version this game does not read is reported
  // as such and not as damaged.
  if (version != 1 && version != RunRecording::kVersion) {
    error = "it is of version " + std::to_string(version) + ", this game reads versions 1 to " +
            std::to_string(RunRecording::kVersion);
    return std::nullopt;
  }
  if (checksum(bytes.substr(0, bytes.size() - 4)) != stored) {
    error = "it is damaged (its checksum does not match)";
    return std::nullopt;
  }
  RunRecording recording;
  if (!readBody(in, version, recording, error)) {
    if (error.empty()) error = "it is cut short";
    return std::nullopt;
  }
  if (!checkBody(recording, error)) return std::nullopt;
  return recording;
}

bool writeRunRecording(const std::string& path, const RunRecording& recording, std::string& error) {
  // Whole or not at all: a crash cut short by a kill or a full disk keeps the
  // replay kept before.
  if (engine::writeFileWhole(path, encodeRunRecording(recording), error)) return true;
  error = "the replay was not written: " + error;
  return false;
}

std::optional<RunRecording> readRunRecording(const std::string& path, std::string& error) {
  std::string problem;
  const std::optional<std::string> bytes = engine::readWholeFile(path, kMaxFileBytes, problem);
  // An unreadable file and a refused one get different messages, both naming the path.
  if (!bytes) {
    error = "the replay " + path + " " + problem;
    return std::nullopt;
  }
  auto recording = decodeRunRecording(*bytes, error);
  if (!recording) error = "the replay " + path + " is refused: " + error;
  return recording;
}
