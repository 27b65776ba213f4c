// The sound card's bytes to the sound device. SDL converts the card's 8-bit stream at its
// own rate to the device's format; the queue holds about 50 ms. While the card plays, the
// queue's fill is the clock that paces virtual time: the device drains it at its own
// rate, and the host holds virtual time back while the queue is above its target.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace host {

class AudioSink {
 public:
  static constexpr double kTargetQueue_ms = 50;

  ~AudioSink();
  // Opens the default device; false (with the reason) when there is none.
  bool Open(std::string* why);
  bool is_open() const { return device_ != 0; }

  void Push(const uint8_t* bytes, size_t count, uint32_t rate_hz, uint64_t time_us);
  double queued_ms() const;
  // Sleeps until the queue is down to its target, waking `on_wake` at least every
  // kLongestSleep_ms (the window takes its input there). Sleeps as long as the excess, not
  // a millisecond at a time, to keep wake-ups few: the program runs on only when the queue
  // has room, so a shorter sleep would not answer a key any sooner.
  static constexpr double kLongestSleep_ms = 40;
  template <typename OnWake>
  void WaitForRoom(OnWake on_wake) {
    for (double excess = queued_ms() - kTargetQueue_ms; excess > 0; excess = queued_ms() - kTargetQueue_ms) {
      SDL_Delay(uint32_t(excess < 1 ? 1 : excess > kLongestSleep_ms ? kLongestSleep_ms : excess));
      on_wake();
    }
  }
  // True while the card has played lately: then the queue paces virtual time.
  bool playing(uint64_t now_us) const { return is_open() && last_sound_us_ + 200000 > now_us && received_ > 0; }
  // Notes an empty queue while playing (an under-run); call often.
  void Watch(uint64_t now_us);
  uint64_t underruns() const { return underruns_; }
  int device_rate_hz() const { return spec_.freq; }

 private:
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  SDL_AudioStream* stream_ = nullptr;
  uint32_t stream_rate_hz_ = 0;
  uint64_t last_sound_us_ = 0;
  uint64_t received_ = 0;
  uint64_t underruns_ = 0;
  bool was_empty_ = true;
};

}  // namespace host
