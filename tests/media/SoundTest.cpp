/*
 * Decodes the sounds the media catalogue lists and checks length, channel count, peak, offset,
 * joins and loudness. The parameterised tests run once per catalogue entry, and they and the plain
 * tests fetch samples through one shared cache, so their order does not matter. The last test
 * checks the loudness measure itself on made-up tones, since the comparison with the median rests
 * on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "MediaTestSupport.h"
#include "media/MediaCatalog.h"
#include "sounds/Mastering.h"

namespace assetgen::media {
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SoundAsset. Failures then name the sound's file.
void PrintTo(const SoundAsset& asset, std::ostream* out) {
  *out << asset.file;
}
}  // namespace assetgen::media

namespace {

using namespace mediatest;
namespace media = assetgen::media;

// Decoded once per process, on first use.
const DecodedSound* sound(const std::string& file) {
  // A failed decode is stored too, as an empty optional, so a bad file is tried once and gives
  // null each time. Map nodes do not move on insertion, so pointers handed out earlier stay valid.
  static std::map<std::string, std::optional<DecodedSound>> cache;
  auto found = cache.find(file);
  if (found == cache.end())
    found =
        cache.emplace(file, decodeMp3(assetPath(std::string(media::kSoundsFolder) + "/" + file)))
            .first;
  return found->second ? &*found->second : nullptr;
}

class Sounds : public ::testing::TestWithParam<media::SoundAsset> {};

TEST_P(Sounds, DecodeToTheirLengthWithoutClipping) {
  const DecodedSound* decodedSound = sound(GetParam().file);
  ASSERT_NE(decodedSound, nullptr) << "does not decode";
  EXPECT_EQ(decodedSound->rate, 44100);
  EXPECT_EQ(decodedSound->channels, GetParam().kind == media::SoundKind::Music ? 2 : 1);
  // The stream carries its encoder delay and padding, so decoding gives back
  // exactly the frames that were made (to the millisecond).
  EXPECT_NEAR(static_cast<double>(decodedSound->frames()) / 44100.0, GetParam().seconds, 0.001);
  float peak = 0;
  for (float sample : decodedSound->samples) peak = std::max(peak, std::abs(sample));
  EXPECT_LT(peak, 0.99f);
  // The lower bound catches a file that decodes to the right length but holds next to nothing.
  EXPECT_GT(peak, 0.05f);
}

// An offset from zero wastes headroom and clicks where a sound starts or stops.
TEST_P(Sounds, SitCentredOnZero) {
  const DecodedSound* s = sound(GetParam().file);
  ASSERT_NE(s, nullptr);
  const auto channels = static_cast<std::size_t>(s->channels);
  for (std::size_t c = 0; c < channels; ++c) {
    double sum = 0;
    // Samples are interleaved, so channel c sits at c, c + channels, c + 2 * channels and so on.
    for (std::size_t i = c; i < s->samples.size(); i += channels) sum += s->samples[i];
    EXPECT_NEAR(sum / static_cast<double>(s->frames()), 0.0, 0.005) << "channel " << c;
  }
}

// A loop must run from its last sample into its first as smoothly as anywhere
// inside it; a one-shot starts and ends on silence.
TEST_P(Sounds, JoinWithoutAClick) {
  const DecodedSound* s = sound(GetParam().file);
  ASSERT_NE(s, nullptr);
  const auto channels = static_cast<std::size_t>(s->channels);
  const std::size_t n = s->frames();
  if (GetParam().kind == media::SoundKind::Music) {
    for (std::size_t c = 0; c < channels; ++c) {
      double sum = 0;
      for (std::size_t i = 1; i < n; ++i) {
        const double step = s->samples[i * channels + c] - s->samples[(i - 1) * channels + c];
        sum += step * step;
      }
      // Root mean square of the n - 1 steps between neighbouring frames. A typical step of 0.01
      // allows a seam of 0.042; the fixed 0.002 leaves room in very quiet loops.
      const double typical = std::sqrt(sum / static_cast<double>(n - 1));
      const double seam = std::abs(s->samples[c] - s->samples[(n - 1) * channels + c]);
      EXPECT_LE(seam, 4 * typical + 0.002) << "channel " << c;
    }
  } else {
    EXPECT_LT(std::abs(s->samples.front()), 0.02f);
    EXPECT_LT(std::abs(s->samples.back()), 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Sounds, ::testing::ValuesIn(media::sounds()),
                         [](const auto& test) {
                           // Test names may hold only letters, digits and underscores, so the four
                           // characters of ".mp3" go and hyphens are replaced: "SE_Bike.mp3" runs
                           // as "SE_Bike".
                           std::string name = test.param.file.substr(0, test.param.file.size() - 4);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// Reads the catalogue's lengths, not the decoded ones; DecodeToTheirLengthWithoutClipping ties the
// two together.
TEST(SoundLengths, MusicLoopsLastFifteenToFortySeconds) {
  for (const auto& asset : media::sounds())
    if (asset.kind == media::SoundKind::Music) {
      EXPECT_GE(asset.seconds, 15.0) << asset.file;
      EXPECT_LE(asset.seconds, 40.0) << asset.file;
    }
}

// The vehicle replays its engine sound every interval; the sound must fill it.
TEST(SoundLengths, EngineLoopsLastTheirReplayInterval) {
  const std::pair<const char*, double> intervals[] = {{"SE_Bike.mp3", 5.027},
                                                      {"SE_Turn.mp3", 2.866},
                                                      {"SE_BicycleStraight.mp3", 11.99},
                                                      {"SE_BicycleTurn.mp3", 5.25}};
  for (const auto& [file, seconds] : intervals) {
    const DecodedSound* s = sound(file);
    ASSERT_NE(s, nullptr) << file;
    EXPECT_NEAR(static_cast<double>(s->frames()) / 44100.0, seconds, 0.002) << file;
  }
}

TEST(SoundLevels, AllSoundsAreWithinThreeDecibelsOfTheMedian) {
  std::vector<std::pair<double, std::string>> levels;
  for (const auto& asset : media::sounds()) {
    const DecodedSound* s = sound(asset.file);
    ASSERT_NE(s, nullptr) << asset.file;
    levels.emplace_back(assetgen::sounds::gatedLoudness(s->samples, s->channels), asset.file);
  }
  // Pairs sort by level first. With an even number of sounds the median taken is the upper of the
  // two middle levels.
  std::sort(levels.begin(), levels.end());
  const double median = levels[levels.size() / 2].first;
  for (const auto& [level, file] : levels) EXPECT_NEAR(level, median, 3.0) << file;
}

// The level measure ignores silence around a sound and reads a sine right.
TEST(SoundLevels, GatedLoudnessMeasuresWhereTheSoundIs) {
  // A step of 0.0627 radians a sample is about 440 Hz at 44100 samples a second.
  const auto sine = [](std::size_t frames, float amplitude) {
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i)
      out[i] = amplitude * std::sin(static_cast<float>(i) * 0.0627f);
    return out;
  };
  const std::vector<float> tone = sine(44100, 0.5f);
  // A sine's effective value is its amplitude over the square root of 2: 0.5 gives 0.354, about
  // -9.03 dB.
  EXPECT_NEAR(assetgen::sounds::gatedLoudness(tone, 1), 20 * std::log10(0.5 / std::sqrt(2.0)), 0.1);
  // One second of silence, the tone, one more of silence. A plain average over all three would
  // read about 4.8 dB lower, far outside the 0.2 allowed.
  std::vector<float> padded(44100 * 3, 0.0f);
  std::copy(tone.begin(), tone.end(), padded.begin() + 44100);
  EXPECT_NEAR(assetgen::sounds::gatedLoudness(padded, 1), assetgen::sounds::gatedLoudness(tone, 1),
              0.2);
  // A tenth of the amplitude must read 20 dB lower.
  EXPECT_NEAR(assetgen::sounds::gatedLoudness(sine(44100, 0.05f), 1),
              assetgen::sounds::gatedLoudness(tone, 1) - 20, 0.1);
}

}  // namespace
