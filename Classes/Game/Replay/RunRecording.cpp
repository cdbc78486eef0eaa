#include "Game/Replay/RunRecording.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr char kMagic[8] = {'T', 'Q', 'R', 'E', 'P', 'L', 'A', 'Y'};
// A ten-hour run at 90 steps a second stays far below it; a length field
// beyond it is damage, not a run.
constexpr std::uint64_t kMaxItems = std::uint64_t{1} << 28;

std::uint32_t checksum(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char byte : bytes) hash = (hash ^ byte) * 16777619u;
  return hash;
}

void put32(std::string& out, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>(value >> (8 * k)));
}

void put64(std::string& out, std::uint64_t value) {
  put32(out, static_cast<std::uint32_t>(value));
  put32(out, static_cast<std::uint32_t>(value >> 32));
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool get32(std::uint32_t& value) {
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

bool readCounts(Reader& in, std::uint32_t (&counts)[3], std::string& error) {
  for (std::uint32_t& count : counts) {
    if (!in.get32(count) || count > kMaxItems) {
      error = "its lengths are damaged";
      return false;
    }
  }
  const std::uint64_t need =
      (std::uint64_t{counts[0]} + counts[2]) * 4 + std::uint64_t{counts[1]} * 8;
  if (in.left() != need) {
    error = "it is cut short or has bytes left over";
    return false;
  }
  return true;
}

}  // namespace

void RunRecording::clear() {
  playerType = 1;
  score = 0;
  crashStep = -1;
  stepSeconds.clear();
  touches.clear();
  numbers.clear();
}

std::string encodeRunRecording(const RunRecording& recording) {
  std::string out(kMagic, sizeof kMagic);
  put32(out, RunRecording::kVersion);
  put32(out, static_cast<std::uint32_t>(recording.playerType));
  put32(out, static_cast<std::uint32_t>(recording.score));
  put64(out, static_cast<std::uint64_t>(recording.crashStep));
  put32(out, static_cast<std::uint32_t>(recording.stepSeconds.size()));
  put32(out, static_cast<std::uint32_t>(recording.touches.size()));
  put32(out, static_cast<std::uint32_t>(recording.numbers.size()));
  for (float seconds : recording.stepSeconds) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &seconds, sizeof bits);
    put32(out, bits);
  }
  for (const RecordedTouch& touch : recording.touches) {
    put32(out, touch.step);
    put32(out, static_cast<std::uint32_t>(touch.controller) << 1 | (touch.began ? 1u : 0u));
  }
  for (std::uint32_t number : recording.numbers) put32(out, number);
  put32(out, checksum(out));
  return out;
}

std::optional<RunRecording> decodeRunRecording(std::string_view bytes, std::string& error) {
  if (bytes.size() < sizeof kMagic + 4 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = "it is not a replay file";
    return std::nullopt;
  }
  std::uint32_t stored = 0;
  Reader tail(bytes.substr(bytes.size() - 4));
  tail.get32(stored);
  Reader in(bytes.substr(sizeof kMagic, bytes.size() - sizeof kMagic - 4));
  std::uint32_t version = 0;
  in.get32(version);
  if (version != RunRecording::kVersion) {
    error = "it is of version " + std::to_string(version) + ", this game reads version " +
            std::to_string(RunRecording::kVersion);
    return std::nullopt;
  }
  if (checksum(bytes.substr(0, bytes.size() - 4)) != stored) {
    error = "it is damaged (its checksum does not match)";
    return std::nullopt;
  }
  RunRecording recording;
  std::uint32_t playerType = 0, score = 0, counts[3] = {};
  std::uint64_t crash = 0;
  if (!in.get32(playerType) || !in.get32(score) || !in.get64(crash) ||
      !readCounts(in, counts, error)) {
    if (error.empty()) error = "it is cut short";
    return std::nullopt;
  }
  recording.playerType = static_cast<std::int32_t>(playerType);
  recording.score = static_cast<std::int32_t>(score);
  recording.crashStep = static_cast<std::int64_t>(crash);
  recording.stepSeconds.resize(counts[0]);
  for (float& seconds : recording.stepSeconds) {
    std::uint32_t bits = 0;
    in.get32(bits);
    std::memcpy(&seconds, &bits, sizeof bits);
  }
  recording.touches.resize(counts[1]);
  for (RecordedTouch& touch : recording.touches) {
    std::uint32_t what = 0;
    in.get32(touch.step);
    in.get32(what);
    if (what > 3) {
      error = "a controller event in it is damaged";
      return std::nullopt;
    }
    touch.controller = static_cast<std::uint8_t>(what >> 1);
    touch.began = (what & 1) != 0;
  }
  recording.numbers.resize(counts[2]);
  for (std::uint32_t& number : recording.numbers) in.get32(number);
  return recording;
}

bool writeRunRecording(const std::string& path, const RunRecording& recording, std::string& error) {
  const std::string bytes = encodeRunRecording(recording);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) {
    error = "cannot write the replay " + path;
    return false;
  }
  return true;
}

std::optional<RunRecording> readRunRecording(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read the replay " + path;
    return std::nullopt;
  }
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  auto recording = decodeRunRecording(bytes, error);
  if (!recording) error = "the replay " + path + " is refused: " + error;
  return recording;
}
