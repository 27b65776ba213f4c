// Where an interactive host sends the sound card's bytes when it has a sound device.
// The terminal host runs silently without one; with one, the device's queue paces virtual
// time in place of the wall clock (see Pace).
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Every byte the card plays: unsigned 8-bit mono at `rate_hz`, from virtual `time_us` on.
  virtual void OnSound(const uint8_t* bytes, size_t count, uint32_t rate_hz, uint64_t time_us) = 0;
  // Holds virtual time `now_us` back to what the device has played. True when it paced
  // (a card is playing), so the host leaves the wall clock alone; false when it is idle.
  virtual bool Pace(uint64_t now_us) = 0;
};

}  // namespace host
