/*
 * Runs one LAME session over a whole buffer: set the parameters, encode in one call, flush the
 * rest, then overwrite the first frame with the finished Info tag.
 */
#include "sounds/Mp3.h"

#include <lame/lame.h>

#include <cstdio>
#include <memory>

namespace assetgen::sounds {

std::optional<std::vector<std::uint8_t>> encodeMp3(const Samples& interleaved, int channels,
                                                   int kbps) {
  // The deleter closes the encoder on each return path, early failures included.
  const std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
  if (!lame) return std::nullopt;
  lame_set_in_samplerate(lame.get(), kRate);
  lame_set_out_samplerate(lame.get(), kRate);
  lame_set_num_channels(lame.get(), channels);
  lame_set_mode(lame.get(), channels == 1 ? MONO : JOINT_STEREO);
  lame_set_brate(lame.get(), kbps);
  lame_set_quality(lame.get(), 5);
  lame_set_bWriteVbrTag(lame.get(), 1);
  // An automatic ID3 tag would sit at the start of the stream, where the Info frame is copied at
  // the end.
  lame_set_write_id3tag_automatic(lame.get(), 0);
  if (lame_init_params(lame.get()) < 0) {
    std::fprintf(stderr, "sound_assets: LAME refuses the settings\n");
    return std::nullopt;
  }
  const int frameCount = static_cast<int>(interleaved.size() / static_cast<std::size_t>(channels));
  // 1.25 bytes a sample plus 7200 is LAME's documented worst case for an encode call; the other
  // 8192 leave room for the flush, which appends to the same buffer.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(frameCount) * 5 / 4 + 7200 + 8192);
  int written =
      channels == 1
          ? lame_encode_buffer_ieee_float(lame.get(), interleaved.data(), interleaved.data(),
                                          frameCount, out.data(), static_cast<int>(out.size()))
          : lame_encode_buffer_interleaved_ieee_float(lame.get(), interleaved.data(), frameCount,
                                                      out.data(), static_cast<int>(out.size()));
  if (written < 0) return std::nullopt;
  const int flushed =
      lame_encode_flush(lame.get(), out.data() + written, static_cast<int>(out.size()) - written);
  if (flushed < 0) return std::nullopt;
  out.resize(static_cast<std::size_t>(written + flushed));
  // The first frame was left for the Info tag, which is known only now.
  std::uint8_t tag[4096];
  // The frame must come after the flush, when the totals are final. It replaces bytes already
  // reserved, so the stream keeps its length.
  const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
  if (tagSize == 0 || tagSize > out.size()) return std::nullopt;
  std::copy(tag, tag + tagSize, out.begin());
  return out;
}

}  // namespace assetgen::sounds
