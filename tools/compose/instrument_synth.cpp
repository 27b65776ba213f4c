/*
 * Synthesises one instrument as signed 8-bit audio. RenderInstrument picks one of three paths,
 * drum, noise or a sum of sine partials, works in doubles, applies a level curve unless the sound
 * is a drum, then scales the peak to 127. A looped sample is a pre-loop part holding attack and
 * decay, followed by a body that repeats; the loop runs to the end of the data, so each path must
 * make the body's end meet its start. Random values come from the instrument's seed, so equal
 * input gives equal noise and phases.
 */
#include "instrument_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kirna::compose {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Partials above this are left out, so that notes played above the base note do not fold back
// too much at the 16 kHz output with its nearest-sample resampling.
constexpr double kHighestPartialHz = 5000.0;

class NoiseSource {
 public:
  // A zero state would stay zero through every shift and xor, so seed 0 is replaced by a nonzero
  // constant.
  explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  double Next() {  // uniform in [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

// Rounds to the nearest even count, halves upwards: 7.0 gives lround(3.5) = 4 pairs, so 8 bytes.
// Negative input gives 0.
int EvenBytes(double bytes) { return std::max(0, static_cast<int>(std::lround(bytes / 2.0)) * 2); }

// Partial amplitudes of the instrument's waveform, 1-based by index + 1.
std::vector<double> Partials(const Instrument& in) {
  std::vector<double> partials;
  switch (in.wave) {
    case Wave::sine: partials = {1.0}; break;
    case Wave::additive: partials = in.harmonics; break;
    case Wave::noise: break;
    case Wave::saw:
      for (int k = 1; k <= 64; ++k) partials.push_back(1.0 / k);
      break;
    case Wave::square:
      for (int k = 1; k <= 64; ++k) partials.push_back(k % 2 ? 1.0 / k : 0.0);
      break;
    case Wave::triangle:
      // Odd partials only, with alternating sign: k = 1 gives 1, k = 3 gives -1/9, k = 5 gives
      // 1/25.
      for (int k = 1; k <= 64; ++k) partials.push_back(k % 2 ? ((k / 2) % 2 ? -1.0 : 1.0) / (k * k) : 0.0);
      break;
  }
  return partials;
}

// Filtered noise of `total` bytes; when loop_length > 0 the stretch from loop_start wraps
// seamlessly: its last part is cross-faded into the noise that led up to the loop start.
std::vector<double> NoiseStream(const Instrument& in, int total, int loop_start, int loop_length, double rate_hz) {
  const int fade = loop_length > 0 ? std::min(loop_length / 2, 1024) : 0;
  const int lead = fade;  // extra noise in front, so the cross-fade has material before byte 0
  NoiseSource source(in.seed);
  std::vector<double> raw(static_cast<size_t>(lead + total));
  // One-pole filter coefficients. Without a cutoff low_a is 1, so low simply equals the input.
  const double low_a = in.cutoff_hz > 0 ? 1.0 - std::exp(-kTwoPi * in.cutoff_hz / rate_hz) : 1.0;
  const double high_a = in.highpass_hz > 0 ? 1.0 - std::exp(-kTwoPi * in.highpass_hz / rate_hz) : 0.0;
  double low = 0.0, high_state = 0.0;
  for (int warm = 0; warm < 256; ++warm) {  // settle the filters
    low += low_a * (source.Next() - low);
    high_state += high_a * (low - high_state);
  }
  for (double& x : raw) {
    low += low_a * (source.Next() - low);
    high_state += high_a * (low - high_state);
    // The high-pass is the signal minus its own slow average.
    x = in.highpass_hz > 0 ? low - high_state : low;
  }
  std::vector<double> out(raw.begin() + lead, raw.end());
  for (int k = 0; k < fade; ++k) {
    const double w = static_cast<double>(k) / fade;
    const size_t at = static_cast<size_t>(loop_start + loop_length - fade + k);
    // Blends towards the output positions just before loop_start, so the last loop byte leads
    // naturally into the first. With loop_start 100 and loop_length 400 the fade is 200: bytes
    // 300..499 move towards positions -100..99. The negative ones exist only because of the lead,
    // which must therefore be at least as long as the fade.
    out[at] = out[at] * (1.0 - w) + raw[static_cast<size_t>(lead + loop_start - fade + k)] * w;
  }
  return out;
}

// Level of a one-shot after its attack: a decay towards the sustain level, under a tail that
// fades the whole sound out by the end of the sample, whatever length it was given.
double OneShotLevel(const Instrument& in, double t_ms, double total_ms) {
  if (t_ms < in.attack_ms) return t_ms / std::max(in.attack_ms, 1e-9);
  const double after = t_ms - in.attack_ms;
  const double span = std::max(total_ms - in.attack_ms, 1e-9);
  const double decay = in.decay_ms > 0 ? in.sustain_level + (1.0 - in.sustain_level) * std::exp(-5.0 * after / in.decay_ms)
                                       : in.sustain_level;
  double level = decay * std::exp(-4.0 * after / span);
  const double fade_ms = total_ms * 0.03;
  // The exponential alone still leaves about 2% at the end, so the last 3% of the time also ramps
  // down linearly.
  if (t_ms > total_ms - fade_ms) level *= std::max(0.0, (total_ms - t_ms) / fade_ms);
  return level;
}

// Reaches the sustain level exactly when attack plus decay is over, which is where PreLoopBytes
// starts the loop, give or take its rounding. The body thus has a steady level and does not pulse
// on each repeat. A decay of 0 returns before the division.
double LoopedLevel(const Instrument& in, double t_ms) {
  if (t_ms < in.attack_ms) return t_ms / std::max(in.attack_ms, 1e-9);
  const double after = t_ms - in.attack_ms;
  if (after >= in.decay_ms) return in.sustain_level;
  const double remaining = 1.0 - after / in.decay_ms;
  return in.sustain_level + (1.0 - in.sustain_level) * remaining * remaining;
}

// Drums carry their own attack and tail here, which is why RenderInstrument skips the level curves
// for them.
std::vector<double> RenderDrum(const Instrument& in, int total, double rate_hz) {
  std::vector<double> out(static_cast<size_t>(total));
  const std::vector<double> noise = NoiseStream(in, total, 0, 0, rate_hz);
  const double total_ms = total * 1000.0 / rate_hz;
  double phase = 0.0;
  for (int i = 0; i < total; ++i) {
    const double t_ms = i * 1000.0 / rate_hz;
    const double attack = in.attack_ms > 0 ? std::min(1.0, t_ms / in.attack_ms) : 1.0;
    const double tail = std::exp(-5.0 * t_ms / total_ms) * std::min(1.0, (total_ms - t_ms) / (0.03 * total_ms));
    double x = 0.0;
    switch (in.drum) {
      case Drum::kick: {
        // Glides from sweep_hz down to pitch_hz: with 200, 50 and a decay of 40 ms it starts at
        // 200 Hz and is near 105 Hz after 40 ms. A sweep below the pitch gives a constant pitch.
        const double f = in.pitch_hz + (std::max(in.sweep_hz, in.pitch_hz) - in.pitch_hz) *
                                           std::exp(-t_ms / std::max(in.decay_ms, 1.0));
        // The phase is accumulated because the frequency changes per sample; computing it from
        // time times frequency would distort the glide.
        phase += kTwoPi * f / rate_hz;
        const double click = noise[static_cast<size_t>(i)] * std::exp(-t_ms / 2.0);
        x = std::sin(phase) * (1.0 - in.noise_mix) + click * in.noise_mix;
        break;
      }
      case Drum::snare: {
        phase += kTwoPi * in.pitch_hz / rate_hz;
        // The phase must not be wrapped at a full turn: the 1.5 multiple would jump there.
        const double tone = (std::sin(phase) + 0.5 * std::sin(1.5 * phase)) * std::exp(-t_ms / std::max(in.decay_ms, 1.0));
        x = tone * (1.0 - in.noise_mix) + noise[static_cast<size_t>(i)] * in.noise_mix * 2.0;
        break;
      }
      case Drum::hat:
      case Drum::none: x = noise[static_cast<size_t>(i)]; break;
    }
    out[static_cast<size_t>(i)] = x * attack * tail;
  }
  return out;
}

std::vector<double> RenderTonal(const Instrument& in, int total, int loop_start, int loop_length, double rate_hz,
                                double& error_cents) {
  std::vector<double> voices = {in.pitch_hz};
  // Each voice takes half the detune, so 10 cents means 5 down and 5 up, and their geometric mean
  // stays at pitch_hz.
  if (in.detune_cents > 0)
    voices = {in.pitch_hz * std::pow(2.0, -in.detune_cents / 2400.0), in.pitch_hz * std::pow(2.0, in.detune_cents / 2400.0)};
  error_cents = 0.0;
  if (loop_length > 0) {
    // Whole cycles of every voice in the loop body, so the wrap is seamless.
    for (double& f : voices) {
      // For example, 440 Hz in a 100-byte loop at a rate of 16000 is 2.75 cycles, rounded to 3.
      // That plays at 480 Hz, about 151 cents sharp; longer loops allow a finer fit.
      const double cycles = std::max(1.0, std::round(f * loop_length / rate_hz));
      const double adjusted = cycles * rate_hz / loop_length;
      // Must be taken before f is overwritten with the adjusted pitch.
      if (voices.size() == 1) error_cents = 1200.0 * std::log2(adjusted / f);
      f = adjusted;
    }
    if (voices.size() == 2) error_cents = 1200.0 * std::log2(std::sqrt(voices[0] * voices[1]) / in.pitch_hz);
  }
  const std::vector<double> partials = Partials(in);
  std::vector<double> out(static_cast<size_t>(total), 0.0);
  NoiseSource phases(in.seed ^ 0xA5A5A5A5u);
  const double nyquist_guard = std::min(0.45 * rate_hz, kHighestPartialHz);
  for (double f : voices) {
    const double voice_phase = (phases.Next() + 1.0) * std::numbers::pi;
    for (size_t k = 0; k < partials.size(); ++k) {
      const double partial_hz = f * static_cast<double>(k + 1);
      if (partials[k] == 0.0 || partial_hz >= nyquist_guard) continue;
      const double weight = in.cutoff_hz > 0 ? 1.0 / std::sqrt(1.0 + std::pow(partial_hz / in.cutoff_hz, 2.0)) : 1.0;
      const double increment = kTwoPi * partial_hz / rate_hz;
      const double amplitude = partials[k] * weight / static_cast<double>(voices.size());
      // Scaling the start phase by the partial number shifts the whole waveform in time and keeps
      // its shape, while detuned voices start at different points.
      const double start = voice_phase * static_cast<double>(k + 1);
      for (int i = 0; i < total; ++i) out[static_cast<size_t>(i)] += amplitude * std::sin(start + increment * i);
    }
  }
  if (in.noise_mix > 0) {
    const std::vector<double> noise = NoiseStream(in, total, loop_start, loop_length, rate_hz);
    // Noise is scaled by the tone's peak, so noise_mix acts relative to it however many partials
    // were summed.
    double peak = 1e-9;
    for (double x : out) peak = std::max(peak, std::abs(x));
    for (int i = 0; i < total; ++i)
      out[static_cast<size_t>(i)] = out[static_cast<size_t>(i)] * (1.0 - in.noise_mix) + noise[static_cast<size_t>(i)] * peak * in.noise_mix * 3.0;
  }
  return out;
}

}  // namespace

int PreLoopBytes(const Instrument& in) {
  if (!in.loop) return 0;
  return EvenBytes((in.attack_ms + in.decay_ms) * in.rate_hz() / 1000.0);
}

// Smallest even byte count holding whole cycles of the base pitch, or 2 if a cycle is not a whole
// number of bytes. A 32-byte cycle gives 32, a 33-byte one 66. Without detune, a body that is a
// multiple of this needs no pitch adjustment in RenderTonal.
int GrowQuantumBytes(const Instrument& in) {
  if (!in.loop || in.wave == Wave::noise || in.drum != Drum::none) return 2;
  const double cycle = in.rate_hz() / in.pitch_hz;
  const double whole = std::round(cycle);
  if (std::abs(cycle - whole) > 1e-6 || whole < 1) return 2;
  const int bytes = static_cast<int>(whole);
  return bytes % 2 ? bytes * 2 : bytes;
}

RenderedSample RenderInstrument(const Instrument& in, int body_bytes) {
  if (in.loop && in.drum != Drum::none) throw ComposeError("sample " + std::to_string(in.number) + ": drums do not loop");
  // LoopedLevel holds this level throughout the body, so 0 would loop silence.
  if (in.loop && in.sustain_level <= 0.0)
    throw ComposeError("sample " + std::to_string(in.number) + ": a looped instrument needs a sustain level above 0");
  RenderedSample sample;
  const double rate = in.rate_hz();
  const int pre = PreLoopBytes(in);
  const int total = pre + body_bytes;
  // The limit covers the pre-loop part as well, so a long attack or decay leaves less room for the
  // body.
  if (total > kMaxSampleBytes || body_bytes % 2 || body_bytes < 16)
    throw ComposeError("sample " + std::to_string(in.number) + ": " + std::to_string(total) +
                       " bytes is not an even length of 16..65,534");
  // Zero tells the renderers not to cross-fade or adjust the pitch.
  const int loop_length = in.loop ? body_bytes : 0;
  std::vector<double> wave;
  if (in.drum != Drum::none) {
    wave = RenderDrum(in, total, rate);
  } else if (in.wave == Wave::noise) {
    wave = NoiseStream(in, total, pre, loop_length, rate);
  } else {
    wave = RenderTonal(in, total, pre, loop_length, rate, sample.pitch_error_cents);
  }
  if (in.drum == Drum::none) {
    const double total_ms = total * 1000.0 / rate;
    for (int i = 0; i < total; ++i) {
      const double t_ms = i * 1000.0 / rate;
      wave[static_cast<size_t>(i)] *= in.loop ? LoopedLevel(in, t_ms) : OneShotLevel(in, t_ms, total_ms);
    }
  }
  // The small floor avoids dividing by zero; an all-zero wave stays silent.
  double peak = 1e-9;
  for (double x : wave) peak = std::max(peak, std::abs(x));
  sample.data.resize(static_cast<size_t>(total));
  for (int i = 0; i < total; ++i)
    sample.data[static_cast<size_t>(i)] =
        static_cast<int8_t>(std::clamp(std::lround(wave[static_cast<size_t>(i)] * 127.0 / peak), -128L, 127L));
  if (!in.loop) {
    // A one-shot's first word is the idle loop of the original players: keep it quiet.
    sample.data[0] = sample.data[1] = 0;
  }
  sample.loop_start_bytes = in.loop ? pre : 0;
  sample.loop_length_bytes = loop_length;
  return sample;
}

}  // namespace kirna::compose
