// Makes the music and sound effects as MP3 files.
//   sound_assets <asset dir>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "common/Files.h"
#include "media/MediaCatalog.h"
#include "media/Output.h"
#include "sounds/Effects.h"
#include "sounds/Mastering.h"
#include "sounds/Mp3.h"
#include "sounds/Music.h"

namespace {

using assetgen::media::SoundAsset;
using assetgen::media::SoundKind;
namespace sounds = assetgen::sounds;

// Takes one asset from recipe to file and returns false at the first step that fails. It runs on
// several threads at once and keeps its working data in locals.
bool makeSound(const std::string& folder, const SoundAsset& asset) {
  sounds::Samples interleaved;
  int channels = 1;
  if (asset.kind == SoundKind::Music) {
    const sounds::Stereo tune = sounds::composeTune(asset.file, asset.seconds);
    channels = 2;
    // The encoder takes the channels interleaved, left first; effects are mono and need no such
    // step.
    for (std::size_t i = 0; i < tune.left.size(); ++i) {
      interleaved.push_back(tune.left[i]);
      interleaved.push_back(tune.right[i]);
    }
  } else {
    interleaved = sounds::makeEffect(asset.file, asset.seconds);
  }
  if (interleaved.empty()) {
    std::fprintf(stderr, "sound_assets: no recipe for %s\n", asset.file.c_str());
    return false;
  }
  // Levels are set before encoding, since the ceiling leaves room for the encoder.
  sounds::master(interleaved, channels);
  const auto mp3 =
      sounds::encodeMp3(interleaved, channels, asset.kind == SoundKind::Music ? 128 : 96);
  if (!mp3) {
    std::fprintf(stderr, "sound_assets: cannot encode %s\n", asset.file.c_str());
    return false;
  }
  return assetgen::writeFile(folder + asset.file,
                             {reinterpret_cast<const char*>(mp3->data()), mp3->size()},
                             "sound_assets");
}

// The cores this process may run on (taskset limits count), at most four.
unsigned workers() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // If the affinity can't be read, one worker does all the work.
  const int allowed = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
  return static_cast<unsigned>(std::clamp(allowed, 1, 4));
}

}  // namespace

// Exit codes: 2 without an output folder, 1 if at least one sound failed, 0 when all were written.
int main(int argc, char** argv) {
  const auto output =
      assetgen::media::outputFolder(argc, argv, "sound_assets", assetgen::media::kSoundsFolder);
  if (!output) return 2;
  const std::string& folder = *output;
  const auto& assets = assetgen::media::sounds();
  std::atomic<std::size_t> next{0};
  std::atomic<bool> ok{true};
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < workers(); ++w)
    pool.emplace_back([&] {
      // The atomic increment hands each index to exactly one thread. A failure only clears `ok`,
      // so the remaining sounds are still made.
      for (std::size_t i = next++; i < assets.size(); i = next++)
        if (!makeSound(folder, assets[i])) ok = false;
    });
  // The threads use main's locals by reference, so they must finish before `ok` is judged and
  // before main returns.
  for (auto& thread : pool) thread.join();
  if (!ok) return 1;
  const auto music = std::count_if(assets.begin(), assets.end(),
                                   [](const SoundAsset& s) { return s.kind == SoundKind::Music; });
  std::printf("sounds: %td music loops, %td effects\n", music,
              static_cast<std::ptrdiff_t>(assets.size()) - music);
  return 0;
}
