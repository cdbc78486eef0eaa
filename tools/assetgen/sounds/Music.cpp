/*
 * Composes a named tune from its recipe as note and drum events on a grid of sixteenths, and
 * renders them to two channels. The backing is laid down bar by bar from the chord of each bar,
 * while the melody is drawn afterwards in two-bar phrases from the recipe's seed, so the same
 * recipe and length give the same notes. Backing and melody go into separate loops of equal
 * length, because only the melody gets an echo before the two are summed. Tempo is not stored
 * anywhere: it follows from fitting the recipe's bars into the requested seconds.
 */
#include "sounds/Music.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "Assets/AssetNames.h"

#include "sounds/Instruments.h"

namespace assetgen::sounds {

namespace {

struct Chord {
  int root;  // semitones above the key
  bool minor;
};

// The tones of bVII are 10, 14 and 17, and 10 is not in kMajorScale, so a tune with this chord can
// leave the major scale.
constexpr Chord I{0, false}, ii{2, true}, iii{4, true}, IV{5, false}, V{7, false}, vi{9, true},
    bVII{10, false};

enum class Groove { Pop, Floor, Rock, Light };
enum class BassLine { Eighths, OomPa, Bounce };
enum class Comp { Pad, Stabs, Arpeggio };

struct Recipe {
  const char* file;
  int key;                      // MIDI note of the tonic
  // Even, because the melody counts in two-bar phrases, and a multiple of 8 so that the chord
  // cycle is complete where the loop wraps.
  int bars;                     // 8 or 16
  std::array<Chord, 8> chords;  // one a bar, repeated
  Instrument lead;
  Groove groove;
  BassLine bass;
  Comp comp;
  // Drives the melody's draws and the drum noise; changing it gives another tune over the same
  // chords.
  std::uint32_t seed;
};

const Recipe kRecipes[] = {
    {AssetNames::Music::kInGame1,
     60,
     16,
     {I, V, vi, IV, I, V, IV, V},
     Instrument::Lead,
     Groove::Pop,
     BassLine::Eighths,
     Comp::Stabs,
     11},
    {AssetNames::Music::kInGame2,
     65,
     16,
     {I, IV, V, I, vi, IV, V, I},
     Instrument::Pluck,
     Groove::Light,
     BassLine::OomPa,
     Comp::Arpeggio,
     23},
    {AssetNames::Music::kInGame3,
     67,
     16,
     {I, vi, IV, V, I, vi, ii, V},
     Instrument::Flute,
     Groove::Pop,
     BassLine::Bounce,
     Comp::Arpeggio,
     37},
    {AssetNames::Music::kInGame4,
     62,
     16,
     {I, bVII, IV, I, I, bVII, IV, V},
     Instrument::Brass,
     Groove::Rock,
     BassLine::Eighths,
     Comp::Stabs,
     41},
    {AssetNames::Music::kInGame5,
     70,
     16,
     {I, iii, IV, V, I, vi, IV, V},
     Instrument::Bell,
     Groove::Light,
     BassLine::OomPa,
     Comp::Pad,
     53},
    {AssetNames::Music::kInGame6,
     62,
     16,
     {I, IV, V, I, vi, IV, bVII, V},
     Instrument::Brass,
     Groove::Floor,
     BassLine::Eighths,
     Comp::Pad,
     67},
    {AssetNames::Music::kInGame7,
     64,
     16,
     {I, vi, ii, V, I, vi, IV, V},
     Instrument::Chip,
     Groove::Light,
     BassLine::Bounce,
     Comp::Arpeggio,
     71},
    {AssetNames::Music::kInGame8,
     57,
     16,
     {I, I, IV, IV, V, IV, I, V},
     Instrument::Flute,
     Groove::Rock,
     BassLine::OomPa,
     Comp::Stabs,
     83},
    {AssetNames::Music::kClear,
     60,
     8,
     {I, IV, V, I, vi, IV, V, I},
     Instrument::Brass,
     Groove::Floor,
     BassLine::Bounce,
     Comp::Arpeggio,
     97},
    {AssetNames::Music::kSelect,
     67,
     16,
     {I, iii, vi, IV, I, IV, ii, V},
     Instrument::Bell,
     Groove::Light,
     BassLine::Bounce,
     Comp::Pad,
     101},
};

constexpr int kMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};

// Root, third and fifth above the key, not folded into one octave: V gives 7, 11, 14.
std::array<int, 3> triad(const Chord& chord) {
  return {chord.root, chord.root + (chord.minor ? 3 : 4), chord.root + 7};
}

// Compares pitch classes, so octaves don't matter: semitone 2 is in V because 2 - 14 = -12 divides
// evenly by 12. Negative differences are fine, since only a remainder of zero counts.
bool inChord(int semitone, const Chord& chord) {
  for (int tone : triad(chord))
    if ((semitone - tone) % 12 == 0) return true;
  return false;
}

// Nearest note (relative to the key) at or around `near` that the test accepts.
template <typename Accept>
int nearest(int near, Accept accept) {
  // Distances 0 to 11 reach every pitch class, so `near` itself comes back unaccepted only if the
  // test rejects all twelve. The lower candidate is tried first and wins a tie. The test sees the
  // candidate folded into 0..11, also for negative ones, but the result keeps its octave.
  for (int distance = 0; distance < 12; ++distance)
    for (int candidate : {near - distance, near + distance})
      if (accept(((candidate % 12) + 12) % 12)) return candidate;
  return near;
}

// Expects a semitone already folded into 0..11, as nearest() passes it; 12 would be refused.
bool inScale(int semitone) {
  return std::find(std::begin(kMajorScale), std::end(kMajorScale), semitone) !=
         std::end(kMajorScale);
}

// Rhythms of a two-bar phrase: note starts and lengths in sixteenths.
struct Hit {
  int step, length;
};
// Starts rise within 0..31 and no note rings past step 32. The melody relies on the order: it
// takes the last entry as the end of the phrase.
const std::vector<std::vector<Hit>> kRhythms = {
    {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}, {16, 3}, {19, 1}, {20, 4}, {24, 8}},
    {{0, 3}, {3, 1}, {4, 2}, {6, 2}, {8, 4}, {12, 4}, {16, 2}, {18, 2}, {20, 2}, {22, 2}, {24, 6}},
    {{0, 4}, {4, 2}, {6, 2}, {8, 6}, {14, 2}, {16, 4}, {20, 4}, {24, 4}, {28, 4}},
    {{0, 2},
     {2, 1},
     {3, 1},
     {4, 2},
     {6, 2},
     {8, 2},
     {10, 2},
     {12, 4},
     {16, 2},
     {18, 2},
     {20, 4},
     {24, 8}},
};

class Composer {
 public:
  Composer(const Recipe& recipe, double seconds)
      : recipe_(recipe),
        step_(seconds / (recipe.bars * 16)),
        lead_(frames(seconds)),
        band_(frames(seconds)),
        noise_(recipe.seed) {}

  // Can run only once per composer, because the band's buffers are moved out into the result.
  Stereo render() {
    for (int bar = 0; bar < recipe_.bars; ++bar) {
      drums(bar);
      bass(bar);
      comp(bar);
    }
    melody();
    // The echo trails by three sixteenths, so it falls between the beats. It must come before the
    // sum below, or it would no longer be the melody's alone.
    echo(lead_, step_ * 3, 0.3f, 0.22f);
    Stereo out{std::move(band_.left()), std::move(band_.right())};
    for (std::size_t i = 0; i < out.left.size(); ++i) {
      out.left[i] += lead_.left()[i];
      out.right[i] += lead_.right()[i];
    }
    return out;
  }

 private:
  const Chord& chordAt(int bar) const { return recipe_.chords[bar % 8]; }
  // Computed from the start of the loop each time, so rounding errors don't add up from bar to
  // bar.
  double at(int bar, int sixteenth) const { return (bar * 16 + sixteenth) * step_; }
  float pitch(int semitone, int octave) const {
    return static_cast<float>(recipe_.key + semitone + 12 * octave);
  }

  void drums(int bar) {
    auto hit = [&](Drum drum, int sixteenth, float velocity) {
      playDrum(band_, drum, at(bar, sixteenth), velocity,
               recipe_.seed * 977u + static_cast<std::uint32_t>(bar * 16 + sixteenth));
    };
    // Every fourth bar ends in three extra snare hits on top of the groove, rising in velocity
    // from 0.45 over 0.55 to 0.65.
    const bool fill = bar % 4 == 3;
    switch (recipe_.groove) {
      case Groove::Pop:
        for (int s : {0, 8, 10}) hit(Drum::Kick, s, 0.9f);
        for (int s : {4, 12}) hit(Drum::Snare, s, 0.7f);
        for (int s = 0; s < 16; s += 2) hit(Drum::Hat, s, s % 4 == 0 ? 0.8f : 0.5f);
        break;
      case Groove::Floor:
        for (int s = 0; s < 16; s += 4) hit(Drum::Kick, s, 0.9f);
        for (int s : {4, 12}) hit(Drum::Clap, s, 0.6f);
        for (int s = 2; s < 16; s += 4) hit(Drum::OpenHat, s, 0.6f);
        break;
      case Groove::Rock:
        for (int s : {0, 6, 8}) hit(Drum::Kick, s, 0.95f);
        for (int s : {4, 12}) hit(Drum::Snare, s, 0.8f);
        for (int s = 0; s < 16; ++s) hit(Drum::Hat, s, s % 2 == 0 ? 0.6f : 0.3f);
        break;
      case Groove::Light:
        hit(Drum::Kick, 0, 0.8f);
        hit(Drum::Kick, 8, 0.6f);
        for (int s : {4, 12}) hit(Drum::Rim, s, 0.6f);
        for (int s = 2; s < 16; s += 4) hit(Drum::Hat, s, 0.5f);
        break;
    }
    if (fill)
      for (int s : {13, 14, 15}) hit(Drum::Snare, s, 0.35f + 0.1f * static_cast<float>(s - 12));
  }

  void bass(int bar) {
    const Chord& chord = chordAt(bar);
    auto note = [&](int sixteenth, int length, int semitone) {
      // Held for nine tenths of its steps, so repeated notes stay apart. Two octaves down, a key
      // of 60 puts the tonic at 36.
      playNote(band_, Instrument::Bass,
               {at(bar, sixteenth), length * step_ * 0.9, pitch(semitone, -2), 0.8f, 0.0f});
    };
    switch (recipe_.bass) {
      case BassLine::Eighths:
        // The last eighth steps up to the fifth and leads into the next bar.
        for (int s = 0; s < 16; s += 2) note(s, 2, chord.root + (s == 14 ? 7 : 0));
        break;
      case BassLine::OomPa:
        for (int s = 0; s < 16; s += 4) note(s, 3, chord.root + (s % 8 == 0 ? 0 : 7));
        break;
      case BassLine::Bounce:
        for (int s = 0; s < 16; s += 4) {
          note(s, 2, chord.root);
          note(s + 2, 2, chord.root + 12);
        }
        break;
    }
  }

  void comp(int bar) {
    const auto tones = triad(chordAt(bar));
    switch (recipe_.comp) {
      case Comp::Pad:
        // Held for the whole bar without a gap, so one chord hands over to the next; root left,
        // third right, fifth in the middle.
        for (std::size_t k = 0; k < tones.size(); ++k)
          playNote(band_, Instrument::Pad,
                   {at(bar, 0), 16 * step_, pitch(tones[k], 0), 0.45f,
                    k == 0   ? -0.5f
                    : k == 1 ? 0.5f
                             : 0.0f});
        break;
      case Comp::Stabs:
        for (int s = 2; s < 16; s += 4)
          for (std::size_t k = 0; k < tones.size(); ++k)
            playNote(band_, Instrument::Pluck,
                     {at(bar, s), step_, pitch(tones[k], 0), 0.4f, -0.4f});
        break;
      case Comp::Arpeggio:
        for (int s = 0; s < 16; ++s) {
          const int tone =
              tones[static_cast<std::size_t>(s % 4 == 3 ? 1 : s % 4)] + (s % 8 >= 4 ? 12 : 0);
          playNote(band_, Instrument::Bell, {at(bar, s), step_, pitch(tone, 0), 0.28f, 0.45f});
        }
        break;
    }
  }

  // Two-bar phrases A A' B A'', the second half of a long tune an octave's
  // colour higher; the last note lands on the tonic so the loop closes home.
  void melody() {
    const int phrases = recipe_.bars / 2;
    std::vector<int> rhythm(4);
    // Every draw advances noise_, so adding, removing or reordering draws changes all notes after
    // it.
    for (int& r : rhythm) r = noise_.pick(static_cast<int>(kRhythms.size()));
    // Starts on a tone of the tonic chord an octave above the key: scale indices 0, 2 and 4 give
    // 12, 16 or 19.
    int current = 12 + kMajorScale[noise_.pick(3) * 2];
    for (int phrase = 0; phrase < phrases; ++phrase) {
      const int shape = phrase % 4 == 2 ? rhythm[2] : rhythm[0];
      const auto& hits = kRhythms[static_cast<std::size_t>(shape)];
      const bool lastPhrase = phrase == phrases - 1;
      for (std::size_t h = 0; h < hits.size(); ++h) {
        const int bar = phrase * 2 + hits[h].step / 16, sixteenth = hits[h].step % 16;
        const Chord& chord = chordAt(bar);
        const bool strong = sixteenth % 4 == 0;
        const int move = noise_.pick(5) - 2;
        // Moves by at most four semitones, within 7..24. The snap below may still go slightly
        // outside: 7 over IV becomes 5.
        int target = std::clamp(current + move * 2, 7, 24);
        if (lastPhrase && h + 1 == hits.size())
          target = nearest(current, [](int s) { return s == 0; });
        else
          target = strong ? nearest(target, [&](int s) { return inChord(s, chord); })
                          : nearest(target, inScale);
        current = target;
        const float velocity = strong ? 0.85f : 0.7f;
        playNote(
            lead_, recipe_.lead,
            {at(bar, sixteenth), hits[h].length * step_ * 0.85, pitch(current, 0), velocity, 0.1f});
      }
    }
  }

  const Recipe& recipe_;
  double step_;
  Loop lead_, band_;
  Noise noise_;
};

}  // namespace

// Matches the whole file name against the table; an unknown name gives empty channels, which the
// caller can test for.
Stereo composeTune(const std::string& file, double seconds) {
  for (const Recipe& recipe : kRecipes)
    if (file == recipe.file) return Composer(recipe, seconds).render();
  return {};
}

}  // namespace assetgen::sounds
