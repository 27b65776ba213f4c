// The song as the composer holds it between reading the text and writing the module.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kirna::compose {

// Thrown for anything the composer refuses; the message names the source line when there is one.
class ComposeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int kChannels = 4;
inline constexpr int kRowsPerPattern = 64;
inline constexpr int kMaxPatternNumber = 62;  // the player reads all patterns with one 16-bit request
inline constexpr int kMaxSampleBytes = 65534;  // 32,767 words
inline constexpr int kMaxOrders = 128;
inline constexpr int kSampleSlots = 31;

struct Cell {
  uint16_t period = 0;  // 0: no note
  uint8_t sample = 0;   // 0: none
  uint8_t command = 0;  // effect 0..15
  uint8_t param = 0;

  bool has_effect() const { return command != 0 || param != 0; }
  bool operator==(const Cell&) const = default;
};

using Row = std::array<Cell, kChannels>;
struct Pattern {
  std::array<Row, kRowsPerPattern> rows{};
  int source_line = 0;
};

enum class Wave { sine, square, saw, triangle, noise, additive };
enum class Drum { none, kick, snare, hat };

// An instrument is described by a few synthesis parameters and rendered into one sample.
struct Instrument {
  int number = 0;  // sample slot 1..31
  std::string name;
  int source_line = 0;

  Wave wave = Wave::sine;
  std::vector<double> harmonics;  // partial amplitudes 1..n when wave is additive
  Drum drum = Drum::none;

  uint16_t base_period = 428;   // the note the sample is rendered for (C-2 unless told)
  double pitch_hz = 264.0;      // what the base note sounds; 264 Hz is a 32-byte cycle at C-2
  double detune_cents = 0.0;    // spread of a second voice, for chorus beating
  double cutoff_hz = 0.0;       // one-pole low-pass, 0 = open
  double highpass_hz = 0.0;     // one-pole high-pass (hats), 0 = none
  double attack_ms = 2.0;
  double decay_ms = 80.0;       // to the sustain level; for a kick, the pitch sweep time
  double sustain_level = 1.0;   // 0..1
  bool loop = false;
  int length_bytes = 2000;      // one-shot: whole sample; looped: the loop body
  int volume = 64;
  double grow_weight = 0.0;     // share of the padding that --size asks for
  double sweep_hz = 0.0;        // kick: start frequency of the sweep
  double noise_mix = 0.0;       // snare: noise share 0..1; tonal: breath noise share
  uint32_t seed = 1;

  double rate_hz() const { return 3615744.0 / base_period; }
};

struct Song {
  std::string title;
  std::map<int, Instrument> instruments;  // by sample number
  std::map<int, Pattern> patterns;        // by pattern number
  std::vector<int> orders;
};

}  // namespace kirna::compose
