/*
 * Supplies a run's random numbers from a recorded list, from another source while keeping a copy,
 * or from a stream computed from a seed. A seed arrives as text through parseStreamSeed and keys
 * the stream, which makes sixteen numbers at a time.
 */
#include "Game/Replay/RunRandom.h"

#include <sodium.h>

#include "engine/base/Log.h"

std::uint32_t FileRandom::next() {
  if (next_ >= numbers_.size()) {
    // Set only by a draw past the end: with three numbers, the third draw leaves it false and the
    // fourth sets it.
    exhausted_ = true;
    return 0;
  }
  return numbers_[next_++];
}

std::uint32_t RecordingRandom::next() {
  const std::uint32_t number = source_.next();
  numbers_.push_back(number);
  return number;
}

std::optional<StreamSeed> parseStreamSeed(std::string_view hex) {
  StreamSeed seed{};
  if (hex.size() != seed.size() * 2) return std::nullopt;
  std::size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, the parser can stop at a foreign character without failing, so the
  // length and the stopping point are checked too.
  if (sodium_hex2bin(seed.data(), seed.size(), hex.data(), hex.size(), nullptr, &length, &end) !=
          0 ||
      length != seed.size() || end != hex.data() + hex.size())
    return std::nullopt;
  return seed;
}

std::string streamSeedText(const StreamSeed& seed) {
  // 64 digits and the terminating zero that sodium_bin2hex writes.
  std::array<char, 65> text{};
  sodium_bin2hex(text.data(), text.size(), seed.data(), seed.size());
  return std::string(text.data(), 64);
}

ChaChaRandom::ChaChaRandom(const StreamSeed& seed) : key_(seed) {
  // Picks the fastest implementation for this processor; safe to repeat.
  if (sodium_init() < 0) engine::logWarning("libsodium cannot start; the seeded stream is zeros");
}

std::uint32_t ChaChaRandom::next() {
  // used_ starts at 16, so the first draw fills block 0.
  if (used_ == block_.size()) refill();
  return block_[used_++];
}

void ChaChaRandom::refill() {
  static constexpr std::array<unsigned char, crypto_stream_chacha20_ietf_NONCEBYTES> kNonce{};
  std::array<unsigned char, 64> bytes{};
  // XOR over zero bytes leaves the key stream itself; the counter moves on so that the next refill
  // continues the stream.
  crypto_stream_chacha20_ietf_xor_ic(bytes.data(), bytes.data(), bytes.size(), kNonce.data(),
                                     nextBlock_++, key_.data());
  for (std::size_t i = 0; i < block_.size(); ++i)
    block_[i] = static_cast<std::uint32_t>(bytes[4 * i]) |
                static_cast<std::uint32_t>(bytes[4 * i + 1]) << 8 |
                static_cast<std::uint32_t>(bytes[4 * i + 2]) << 16 |
                static_cast<std::uint32_t>(bytes[4 * i + 3]) << 24;
  used_ = 0;
}
