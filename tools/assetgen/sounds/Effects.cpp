/*
 * Synthesises short sound effects from oscillators, noise and filters instead of recordings.
 * makeEffect looks a file name up in a table of makers, runs the maker for the requested length,
 * then removes the offset and fades the edges. Most makers hand render a lambda that gives one
 * sample for a time in seconds; the lambda owns its oscillators, filters and noise, so no running
 * state passes from one sound to the next. A few makers mix two finished buffers instead, which
 * relies on both being made for the same length.
 */
#include "sounds/Effects.h"

#include <algorithm>
#include <functional>
#include <map>

#include "Assets/AssetNames.h"

namespace assetgen::sounds {

namespace {

// Samples of a function of time t (seconds) and the sound's length.
template <typename Voice>
Samples render(double seconds, Voice voice) {
  // Voices carry running state, so each sample is asked for once and in rising order. Time comes
  // from the index rather than a running sum, so rounding errors do not build up over a long
  // sound.
  Samples out(frames(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = voice(static_cast<float>(i) / kRate);
  return out;
}

// A struck note: fast attack, exponential ring.
float strike(float t, float start, float tau) {
  // The attack reaches full level after 1/600 s, about 1.7 ms. Before start the result is 0, so
  // strikes with different starts can simply be added up or multiplied onto a source that is
  // already running.
  return t < start ? 0.0f : std::min(1.0f, (t - start) * 600.0f) * decay(t - start, tau);
}

// Two notes from one oscillator. At switchAt the second strike starts again from 0, so the jump in
// pitch falls on a silent sample.
Samples blip(double s, float from, float to, float switchAt) {
  return render(s, [osc = Oscillator(), filter = Filter(), from, to, switchAt](float t) mutable {
    return filter.lowpass(osc.next(t < switchAt ? from : to, Wave::Square, 0.4f), 5000.0f) * 0.5f *
           (t < switchAt ? strike(t, 0, 0.05f) : strike(t, switchAt, 0.06f));
  });
}

// The pitch climbs in a straight line while the strike dies away: 500 Hz at the start, 820 Hz
// after 0.1 s.
Samples slide(double s) {
  return render(s, [osc = Oscillator()](float t) mutable {
    return osc.next(500.0f + 3200.0f * t, Wave::Triangle) * strike(t, 0, 0.07f);
  });
}

// Two steps, at 0 and 0.25 s, shape one continuous mix of dull noise and a 95 Hz tone. A length
// under 0.25 s would hold only the first step.
Samples walk(double s) {
  return render(s, [noise = Noise(3), filter = Filter(), osc = Oscillator()](float t) mutable {
    const float step = strike(t, 0, 0.04f) + strike(t, 0.25f, 0.04f);
    return (filter.lowpass(noise.next(), 700.0f) * 1.5f + osc.next(95.0f, Wave::Sine) * 0.6f) *
           step;
  });
}

// Three layers are summed: a noise burst whose low-pass closes towards 400 Hz as it fades, a thump
// sliding down towards 40 Hz, and ringing metal.
Samples crash(double s) {
  return render(s, [noise = Noise(5), filter = Filter(), thump = Oscillator(),
                    m = std::array<Oscillator, 4>()](float t) mutable {
    const float burst =
        filter.lowpass(noise.next(), 400.0f + 6000.0f * decay(t, 0.15f), 0.3f) * decay(t, 0.35f);
    const float low = thump.next(40.0f + 60.0f * decay(t, 0.05f), Wave::Sine) * decay(t, 0.18f);
    // The partials are not whole multiples of the lowest one, which makes the sum clang like sheet
    // metal rather than sound as a note.
    const float partials[] = {523.0f, 1187.0f, 1734.0f, 2560.0f};
    float metal = 0;
    for (std::size_t k = 0; k < 4; ++k) metal += m[k].next(partials[k], Wave::Sine);
    // The four oscillators run on throughout and only their envelope is struck again, at 0, 0.28
    // and 0.55 s. Each strike is weaker and shorter than the one before, like debris settling.
    metal *= 0.18f * (strike(t, 0.0f, 0.25f) + 0.7f * strike(t, 0.28f, 0.2f) +
                      0.4f * strike(t, 0.55f, 0.15f));
    return burst + low + metal;
  });
}

// Notes of a bell at times, MIDI pitches.
Samples chime(double s, std::vector<std::pair<float, float>> notes, float tau) {
  // Keeps no state: every sine is worked out from the time since its own note began, so each note
  // starts at phase zero and any number of them may overlap. The partial two octaves up fades
  // within a fraction of the ring and gives the tap of the strike.
  return render(s, [notes = std::move(notes), tau](float t) {
    float sum = 0;
    for (const auto& [start, midi] : notes) {
      if (t < start) continue;
      const float hz = midiHz(midi), u = t - start;
      sum += (std::sin(kTau * hz * u) + 0.3f * std::sin(kTau * hz * 4.0f * u) * decay(u, 0.06f)) *
             strike(t, start, tau);
    }
    return sum * 0.5f;
  });
}

// Brass notes (start, length, MIDI) over a held chord.
Samples brass(double s, std::vector<std::array<float, 3>> notes) {
  // Each note needs an oscillator of its own, and there are eight. A ninth note would share the
  // first one's and step it twice per sample, putting both out of tune; the longest list here has
  // seven.
  return render(s, [notes = std::move(notes), osc = std::vector<Oscillator>(8),
                    filter = Filter()](float t) mutable {
    float sum = 0;
    for (std::size_t k = 0; k < notes.size(); ++k) {
      const auto& [start, length, midi] = notes[k];
      // The oscillator above the range test is stepped even while its note is silent. Notes sound
      // 0.1 s past their length: one at 0 lasting 0.12 s ends at 0.22 s, overlapping a next one at
      // 0.15 s.
      const float u = t - start;
      const float saw = osc[k % osc.size()].next(
          midiHz(midi) * (1.0f + 0.004f * std::sin(kTau * 5.0f * t)), Wave::Saw);
      if (u >= 0 && u <= length + 0.1f)
        sum += saw * adsr(u, length + 0.1f, 0.02f, 0.2f, 0.75f, 0.1f);
    }
    return filter.lowpass(sum, 2600.0f) * 0.35f;
  });
}

// An engine: firing pulses at `rate(t)` Hz through a low-pass body, with rumble.
Samples engine(double s, std::function<float(float)> rate, float brightness, std::uint32_t seed) {
  // The rate is asked for at every sample, so it may vary freely over time. The sine at half the
  // rate adds weight below the pulses, and brightness is the cutoff of the body's low-pass in Hz.
  return render(s, [rate = std::move(rate), brightness, osc = Oscillator(), sub = Oscillator(),
                    filter = Filter(), noise = Noise(seed), rumble = Filter()](float t) mutable {
    const float hz = rate(t);
    const float pulse = osc.next(hz, Wave::Square, 0.22f) + 0.5f * sub.next(hz * 0.5f, Wave::Sine);
    return filter.lowpass(pulse, brightness, 0.4f) * 0.8f +
           rumble.lowpass(noise.next(), 250.0f) * 0.5f;
  });
}

// Two saws about a major third apart start 3% flat and slide up to pitch, the lower from about 403
// to 415 Hz. The envelope is laid out for 0.55 s whatever length is asked for.
Samples horn(double s) {
  return render(s, [a = Oscillator(), b = Oscillator(0.3f), filter = Filter()](float t) mutable {
    const float bend = 1.0f - 0.03f * decay(t, 0.03f);
    return filter.lowpass(a.next(415.0f * bend, Wave::Saw) + b.next(523.0f * bend, Wave::Saw),
                          2400.0f, 0.3f) *
           0.45f * adsr(t, 0.55f, 0.01f, 0.1f, 0.85f, 0.06f);
  });
}

Samples engineStart(double s) {
  return engine(
      s,
      [](float t) {
        // Cranking: the rate swings between 8 and 20 Hz, three times a second, until the engine
        // catches at 0.45 s.
        if (t < 0.45f) return 14.0f + 6.0f * std::sin(kTau * 3.0f * t);
        // From 38 Hz the rate climbs to 78 Hz at 0.7 s, then settles back towards 38 Hz. The ramp
        // factor is 0 at 0.45 s and 1 at 0.7 s, so the two halves meet without a jump.
        return 30.0f + 40.0f * decay(t - 0.7f, 0.25f) * (t > 0.7f ? 1.0f : (t - 0.45f) / 0.25f) +
               8.0f;
      },
      900.0f, 9);
}

// Clicks of a freewheel at `rate` Hz with air noise under them.
Samples freewheel(double s, float rate, float hiss, std::uint32_t seed) {
  return render(s, [rate, hiss, noise = Noise(seed), click = Filter(),
                    air = Filter()](float t) mutable {
    // Ticks fall between the ends, so a replayed copy joins on the hiss alone.
    const float phase = std::fmod(t * rate + 0.5f, 1.0f) / rate;
    // Here phase is the seconds since the last tick, and it begins half a period in. At 9 Hz the
    // first tick comes at 0.056 s and the others follow every 0.111 s.
    const float tick = click.bandpass(noise.next(), 3000.0f, 0.3f) * decay(phase, 0.008f) * 0.4f;
    return tick + air.lowpass(noise.next(), 700.0f) * hiss;
  });
}

// The tones at 2100 and 2107 Hz beat against each other seven times a second, which gives the
// shimmer; the high partial fades early and leaves the hum.
Samples bell(double s, std::vector<float> rings) {
  return render(s, [rings = std::move(rings)](float t) {
    float sum = 0;
    for (float start : rings) {
      if (t < start) continue;
      const float u = t - start;
      sum += (std::sin(kTau * 2100.0f * u) + std::sin(kTau * 2107.0f * u) +
              0.6f * std::sin(kTau * 5796.0f * u) * decay(u, 0.1f)) *
             strike(t, start, 0.25f);
    }
    return sum * 0.35f;
  });
}

Samples bicycleStart(double s) {
  const Samples ring = bell(s, {0.0f});
  Samples clicks = freewheel(s, 11.0f, 0.0f, 21);
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The ring has the first quarter second to itself. At 11 Hz one tick falls at 0.227 s and has
    // nearly died when the clicks are let in; the first one heard whole is at 0.318 s.
    clicks[i] = ring[i] + clicks[i] * (t > 0.25f ? 0.8f : 0.0f);
  }
  return clicks;
}

Samples siren(double s) {
  return render(s, [osc = Oscillator(), filter = Filter()](float t) mutable {
    // One sweep from 650 up to 1150 Hz and back takes 2 s, so a length in whole multiples of 2 s
    // ends on the pitch it began with.
    const float hz = 650.0f + 500.0f * (0.5f - 0.5f * std::cos(kTau * t / 2.0f));
    return filter.lowpass(osc.next(hz, Wave::Square, 0.5f), 2200.0f) * 0.6f;
  });
}

Samples whoosh(double s) {
  return render(s, [noise = Noise(31), filter = Filter(), osc = Oscillator()](float t) mutable {
    // The loudness is a bell curve peaking at 0.24 s while the band's centre falls from 2200 to
    // 600 Hz over 0.5 s. At the peak the centre is about 1430 Hz and the saw under it about 86 Hz,
    // as of something rushing past.
    const float swell = std::exp(-std::pow((t - 0.24f) / 0.12f, 2.0f));
    const float centre = 2200.0f - 1600.0f * std::clamp(t / 0.5f, 0.0f, 1.0f);
    return (filter.bandpass(noise.next(), centre, 0.35f) * 1.4f +
            osc.next(centre * 0.06f, Wave::Saw) * 0.25f) *
           swell;
  });
}

Samples fire(double s) {
  return render(s, [noise = Noise(41), roar = Filter(), crackle = Filter(), spark = Noise(43),
                    last = -1.0f, next = 0.0f](float t) mutable {
    // With next starting at 0, the first sample already sets off a crackle. For noise between -1
    // and 1 the gap to the following one is 0.02 to 0.12 s. The gaps come from a generator of
    // their own, so they do not disturb the noise that is heard.
    if (t >= next) {
      last = t;
      next = t + 0.02f + 0.1f * (spark.next() * 0.5f + 0.5f);
    }
    const float pop = crackle.highpass(noise.next(), 2000.0f) * decay(t - last, 0.004f);
    const float body = roar.lowpass(noise.next(), 350.0f + 300.0f * decay(t, 0.4f)) *
                       (0.9f + 0.4f * decay(t, 0.3f));
    return body * 1.2f + pop * 0.35f;
  });
}

Samples drumRoll(double s) {
  return render(s, [noise = Noise(51), filter = Filter()](float t) mutable {
    const float rate = 12.0f + 10.0f * t / 3.2f;
    // A hit lands whenever t * rate passes a whole number. As the rate itself grows, from 12 to 22
    // over 3.2 s, the hits crowd together faster than it does: about 12 a second at first, 32 at
    // the end.
    const float hitAt = std::floor(t * rate) / rate;
    const float level = 0.35f + 0.65f * t / 3.2f;
    return filter.bandpass(noise.next(), 2200.0f, 0.3f) * decay(t - hitAt, 0.035f) * level * 1.5f;
  });
}

Samples fanfare(double s) {
  Samples tune = brass(s, {{0.0f, 0.12f, 67},
                           {0.15f, 0.12f, 67},
                           {0.3f, 0.12f, 67},
                           {0.45f, 1.6f, 72},
                           {0.45f, 1.6f, 76},
                           {0.45f, 1.6f, 79},
                           {0.45f, 1.6f, 60}});
  // The crash of noise enters with the chord at 0.45 s. It is added after brass has applied its
  // 2600 Hz low-pass, which would otherwise swallow nearly all of it.
  Noise noise(61);
  Filter bright;
  for (std::size_t i = 0; i < tune.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    tune[i] += bright.highpass(noise.next(), 5000.0f) * 0.25f * strike(t, 0.45f, 0.5f);
  }
  return tune;
}

Samples gang(double s) {
  return engine(
      s,
      [](float t) {
        // Squaring the sine keeps it positive and doubles its pace, so the engine is revved 3.2
        // times a second, from 40 Hz to at most 85 Hz, each rev lower than the last.
        return 40.0f + 45.0f * std::pow(std::sin(kTau * 1.6f * t), 2.0f) * decay(t, 1.5f);
      },
      1400.0f, 71);
}

Samples hero(double s) {
  Samples rise =
      render(s, [osc = Oscillator(), b = Oscillator(0.5f), filter = Filter()](float t) mutable {
        // Rises three octaves a second and holds from 0.8 s, at about 950 Hz, just as the
        // sparkle's first note enters. The second saw stays a fifth above.
        const float hz = 180.0f * std::exp2(std::min(t, 0.8f) * 3.0f);
        return filter.lowpass(osc.next(hz, Wave::Saw) + b.next(hz * 1.5f, Wave::Saw),
                              600.0f + 4000.0f * std::min(t, 0.8f)) *
               0.35f * adsr(t, 1.3f, 0.05f, 0.5f, 0.8f, 0.5f);
      });
  const Samples sparkle = chime(s, {{0.8f, 84}, {0.87f, 88}, {0.94f, 91}, {1.01f, 96}}, 0.2f);
  for (std::size_t i = 0; i < rise.size(); ++i) rise[i] += sparkle[i];
  return rise;
}

Samples telepathy(double s) {
  return render(s,
                [carrier = Oscillator(), mod = Oscillator(), lfo = Oscillator()](float t) mutable {
                  const float wobble = lfo.next(6.0f, Wave::Sine);
                  // A fast and a slow wobble add up, so the pitch stays within 180 to 1140 Hz. The
                  // modulator follows at 1.5 times that pitch and bends the carrier's phase, which
                  // makes the tone glassy.
                  const float hz = 660.0f + 180.0f * wobble + 300.0f * std::sin(kTau * 0.7f * t);
                  return std::sin(kTau * 0.5f * carrier.next(hz, Wave::Triangle) +
                                  2.0f * mod.next(hz * 1.5f, Wave::Sine)) *
                         0.5f * adsr(t, 1.4f, 0.08f, 0.3f, 0.8f, 0.4f);
                });
}

Samples beep(double s, float hz, float tau) {
  return render(s, [hz, tau, a = Oscillator(), b = Oscillator()](float t) mutable {
    return (a.next(hz, Wave::Sine) * 0.7f + b.next(hz * 2.0f, Wave::Triangle) * 0.2f) *
           strike(t, 0, tau);
  });
}

// Engine loops are replayed every interval: short ramps at both ends keep the
// joins click-free without a dip in the hum.
constexpr double kLoopFade = 0.006;

}  // namespace

Samples makeEffect(const std::string& file, double s) {
  using Maker = std::function<Samples(double)>;
  // Built once, on the first call. The number beside each maker is its fade-in in seconds.
  static const std::map<std::string, std::pair<Maker, double>> makers = {
      {AssetNames::Effect::kEnter,
       {[](double d) { return blip(d, 880.0f, 1320.0f, 0.05f); }, 0.003}},
      {AssetNames::Effect::kSelect, {slide, 0.003}},
      {AssetNames::Effect::kWalk, {walk, 0.003}},
      {AssetNames::Effect::kDie, {crash, 0.002}},
      {AssetNames::Effect::kPeace,
       {[](double d) {
          return chime(d, {{0.0f, 72}, {0.09f, 76}, {0.18f, 79}, {0.27f, 84}}, 0.3f);
        },
        0.002}},
      {AssetNames::Effect::kBestRecord,
       {[](double d) {
          return brass(d, {{0.0f, 0.09f, 67},
                           {0.1f, 0.09f, 72},
                           {0.2f, 0.09f, 76},
                           {0.3f, 1.2f, 79},
                           {0.3f, 1.2f, 84},
                           {0.3f, 1.2f, 72}});
        },
        0.003}},
      {AssetNames::Effect::kPause,
       {[](double d) { return blip(d, 988.0f, 659.0f, 0.08f); }, 0.003}},
      {AssetNames::Effect::kHorn, {horn, 0.004}},
      {AssetNames::Effect::kStart, {engineStart, 0.01}},
      {AssetNames::Effect::kBike,
       {[](double d) {
          return engine(
              d, [](float t) { return 38.0f + 1.5f * std::sin(kTau * t); }, 700.0f, 81);
        },
        kLoopFade}},
      {AssetNames::Effect::kTurn,
       {[](double d) {
          return engine(
              d, [](float t) { return 46.0f + 4.0f * std::sin(kTau * 0.35f * t); }, 950.0f, 83);
        },
        kLoopFade}},
      {AssetNames::Effect::kBicycleStart, {bicycleStart, 0.002}},
      {AssetNames::Effect::kBicycleStraight,
       {[](double d) { return freewheel(d, 9.0f, 0.5f, 91); }, kLoopFade}},
      {AssetNames::Effect::kBicycleTurn,
       {[](double d) { return freewheel(d, 14.0f, 0.5f, 93); }, kLoopFade}},
      {AssetNames::Effect::kSiren, {siren, 0.01}},
      {AssetNames::Effect::kCar, {whoosh, 0.005}},
      {AssetNames::Effect::kFire, {fire, 0.02}},
      {AssetNames::Effect::kScore,
       {[](double d) {
          return chime(d, {{0.0f, 84}, {0.1f, 91}}, 0.25f);
        },
        0.002}},
      {AssetNames::Effect::kPresent, {drumRoll, 0.01}},
      {AssetNames::Effect::kFanfare, {fanfare, 0.003}},
      {AssetNames::Effect::kGang, {gang, 0.01}},
      {AssetNames::Effect::kBell,
       {[](double d) {
          return bell(d, {0.0f, 0.3f});
        },
        0.002}},
      {AssetNames::Effect::kHero, {hero, 0.005}},
      {AssetNames::Effect::kTelepathy, {telepathy, 0.005}},
      {AssetNames::Effect::kCoin,
       {[](double d) { return blip(d, 988.0f, 1319.0f, 0.07f); }, 0.002}},
      {AssetNames::Effect::kCountDown1, {[](double d) { return beep(d, 880.0f, 0.09f); }, 0.002}},
      {AssetNames::Effect::kCountDown2, {[](double d) { return beep(d, 1760.0f, 0.25f); }, 0.002}},
  };
  const auto found = makers.find(file);
  // An unknown name gives an empty buffer, not an error, so the caller has to check for it.
  if (found == makers.end()) return {};
  Samples out = found->second.first(s);
  // Centred before the fades, so it still starts and ends on silence.
  removeOffset(out);
  // Every effect starts and ends on silence; a one-shot's tail ramp is long
  // enough to hide the cut of a ringing note.
  const double fadeIn = found->second.second;
  // The exact comparison works because loop entries store kLoopFade itself; a one-shot given the
  // same 0.006 would be treated as a loop. Other tails take a fifth of the length up to 0.05 s:
  // 0.02 s for a 0.1 s sound, 0.05 s from 0.25 s on.
  fadeEdges(out, fadeIn, fadeIn == kLoopFade ? kLoopFade : std::min(0.05, s * 0.2));
  return out;
}

}  // namespace assetgen::sounds
