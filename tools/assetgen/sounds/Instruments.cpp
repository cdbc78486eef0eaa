/*
 * Renders notes and drum strokes into a shared stereo loop, adding each sample to what is already
 * there, so parts can overlap and be played in any order. playNote shapes oscillators with an
 * envelope, or hands plucked notes to a string model; playDrum builds its strokes from noise and a
 * tone. echo works on the finished channels, so it has to run after the notes it should repeat.
 */
#include "sounds/Instruments.h"

#include <algorithm>
#include <vector>

namespace assetgen::sounds {

namespace {

// Seconds a note rings on after its written length. playNote adds this to the length and also
// passes it to the envelopes.
float releaseOf(Instrument instrument) {
  switch (instrument) {
    case Instrument::Pluck:
      return 0.35f;
    case Instrument::Bell:
      return 0.9f;
    case Instrument::Pad:
      return 0.3f;
    default:
      return 0.08f;
  }
}

// Karplus-Strong string: a burst of noise circulating in a damped delay line.
void pluck(Loop& loop, const Note& note, std::size_t first, std::size_t count) {
  // One trip round the line is one period of the note, cut to whole samples: 100.6 becomes 100.
  // The minimum of 2 leaves each sample a neighbour to be averaged with.
  const auto period =
      static_cast<std::size_t>(std::max(2.0f, static_cast<float>(kRate) / midiHz(note.midi)));
  std::vector<float> line(period);
  // The seed depends on pitch and start, so repeated notes do not all begin with the same burst.
  Noise noise(static_cast<std::uint32_t>(note.midi * 131.0f) + static_cast<std::uint32_t>(first));
  Filter soften;
  for (float& value : line) value = soften.lowpass(noise.next(), 3000.0f);
  const float held = static_cast<float>(note.length);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t k = i % period;
    const float out = line[k];
    // The loss applies once per trip. After 100 trips a held string keeps about 67% from this
    // factor, a released one about 5%.
    const float damping = static_cast<float>(i) / kRate < held ? 0.996f : 0.97f;
    // Averaging two neighbours dulls the high partials first, as on a real string.
    line[k] = 0.5f * (out + line[(k + 1) % period]) * damping;
    loop.add(first + i, out * note.velocity * 0.7f, note.pan);
  }
}

}  // namespace

void playNote(Loop& loop, Instrument instrument, const Note& note) {
  const float release = releaseOf(instrument);
  const auto first = frames(note.start);
  const float length = static_cast<float>(note.length) + release;
  const auto count = frames(length);
  // A string needs a delay line in place of oscillators, so it leaves before the loop and its case
  // in the switch has nothing to do.
  if (instrument == Instrument::Pluck) return pluck(loop, note, first, count);
  const float hz = midiHz(note.midi);
  Oscillator a, b(0.37f), vibrato;
  Filter filter;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The vibrato reaches its full depth of 0.6% after 0.25 s, so short notes stay steady. At 440
    // Hz that is about 2.6 Hz either way.
    const float wobble = 1.0f + 0.006f * std::min(1.0f, t * 4.0f) * vibrato.next(5.5f, Wave::Sine);
    float value = 0;
    switch (instrument) {
      case Instrument::Lead:
        value = filter.lowpass(a.next(hz * wobble, Wave::Square, 0.3f),
                               1800.0f + 2400.0f * decay(t, 0.15f)) *
                adsr(t, length, 0.01f, 0.12f, 0.7f, release);
        break;
      case Instrument::Brass:
        // Just one of the two saws follows the vibrato, so their detuning keeps moving. The cutoff
        // opens within 0.083 s and then sinks towards 2460 Hz, like a blown attack.
        value = filter.lowpass(
                    a.next(hz * wobble, Wave::Saw) + b.next(hz * 1.004f, Wave::Saw),
                    900.0f + 2600.0f * std::min(1.0f, t * 12.0f) * (0.6f + 0.4f * decay(t, 0.3f))) *
                0.6f * adsr(t, length, 0.03f, 0.2f, 0.8f, release);
        break;
      case Instrument::Flute:
        value =
            (a.next(hz * wobble, Wave::Triangle) * 0.8f + b.next(hz * 2.0f, Wave::Sine) * 0.15f) *
            adsr(t, length, 0.04f, 0.2f, 0.85f, release);
        break;
      case Instrument::Chip:
        value = a.next(hz, Wave::Square, 0.125f) * 0.55f *
                adsr(t, length, 0.003f, 0.08f, 0.6f, release);
        break;
      case Instrument::Bell:
        value = (a.next(hz, Wave::Sine) * decay(t, 0.45f) +
                 0.35f * b.next(hz * 4.0f, Wave::Sine) * decay(t, 0.08f)) *
                std::min(1.0f, t * 400.0f) * adsr(t, length, 0.001f, 1.0f, 1.0f, release);
        break;
      case Instrument::Bass:
        value = (filter.lowpass(a.next(hz, Wave::Square, 0.5f), 400.0f + 900.0f * decay(t, 0.08f)) *
                     0.7f +
                 b.next(hz, Wave::Sine) * 0.5f) *
                adsr(t, length, 0.004f, 0.15f, 0.75f, release);
        break;
      case Instrument::Pad:
        // The saws lie 0.3% to either side of the pitch. At 440 Hz they beat about 2.6 times a
        // second, which gives the pad its slow motion.
        value = filter.lowpass(a.next(hz * 0.997f, Wave::Saw) + b.next(hz * 1.003f, Wave::Saw),
                               1400.0f) *
                0.35f * adsr(t, length, 0.12f, 0.4f, 0.8f, release);
        break;
      case Instrument::Pluck:
        break;
    }
    loop.add(first + i, value * note.velocity, note.pan);
  }
}

void playDrum(Loop& loop, Drum drum, double start, float velocity, std::uint32_t seed) {
  const auto first = frames(start);
  Noise noise(seed);
  Oscillator body;
  Filter filter;
  // Seconds per drum, indexed by the enum's value, so the entries must keep the order of Drum.
  const float lengths[] = {0.35f, 0.22f, 0.05f, 0.2f, 0.2f, 0.06f};
  const auto count = frames(lengths[static_cast<int>(drum)]);
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    float value = 0, pan = 0;
    switch (drum) {
      case Drum::Kick:
        // The pitch drops from 158 Hz towards 48 Hz within a few hundredths of a second, which
        // makes the thud.
        value = body.next(48.0f + 110.0f * decay(t, 0.03f), Wave::Sine) * decay(t, 0.12f) * 1.3f;
        break;
      case Drum::Snare:
        value = (filter.bandpass(noise.next(), 2400.0f, 0.3f) * 1.4f * decay(t, 0.07f) +
                 body.next(185.0f, Wave::Triangle) * 0.5f * decay(t, 0.04f));
        break;
      case Drum::Hat:
        value = filter.highpass(noise.next(), 7000.0f) * 0.45f * decay(t, 0.015f);
        pan = 0.35f;
        break;
      case Drum::OpenHat:
        value = filter.highpass(noise.next(), 6500.0f) * 0.35f * decay(t, 0.07f);
        pan = 0.35f;
        break;
      case Drum::Clap: {
        // fmod restarts the decay every 11 ms, giving bursts at 0, 11 and 22 ms like hands not
        // quite together. The gate stops them at 33 ms.
        const float bursts = decay(std::fmod(t, 0.011f), 0.003f) * (t < 0.033f ? 1.0f : 0.0f) +
                             decay(t - 0.033f, 0.05f);
        value = filter.bandpass(noise.next(), 1400.0f, 0.4f) * bursts * 1.4f;
        pan = -0.2f;
        break;
      }
      case Drum::Rim:
        value =
            (body.next(820.0f, Wave::Triangle) + filter.bandpass(noise.next(), 3000.0f) * 0.5f) *
            0.5f * decay(t, 0.012f);
        pan = -0.3f;
        break;
    }
    // The gain starts at 0.2 and is full after 0.4 ms, which softens the click and keeps the
    // punch.
    loop.add(first + i, value * velocity * std::min(1.0f, t * 2000.0f + 0.2f), pan);
  }
}

void echo(Loop& loop, double delaySeconds, float feedback, float mix) {
  // The delay is taken round the loop, so echoes of its end sound at its start. With 10 samples
  // and a delay of 3, sample 1 reads sample 8. Reducing the delay by % n first keeps the unsigned
  // subtraction from going below zero.
  const std::size_t n = loop.size(), delay = frames(delaySeconds);
  for (Samples* channel : {&loop.left(), &loop.right()}) {
    Samples& dry = *channel;
    Samples wet(n, 0.0f);
    // Three trips round the loop let the feedback settle into its steady state.
    for (int pass = 0; pass < 3; ++pass)
      for (std::size_t i = 0; i < n; ++i)
        wet[i] = dry[(i + n - delay % n) % n] + feedback * wet[(i + n - delay % n) % n];
    // Mixed in only after all passes, since they must read the channel without its echoes.
    for (std::size_t i = 0; i < n; ++i) dry[i] += mix * wet[i];
  }
}

}  // namespace assetgen::sounds
