// Sound Blaster output: find the card, keep it playing the mixer's output from a
// 2,048-byte buffer that DMA channel 1 runs through by itself, refill the half the DMA
// has left on every timer tick.
#pragma once

#include <cstdint>

#include "platform/services.h"

namespace kirna {

constexpr uint16_t kDmaBufferBytes = 2048;
constexpr uint16_t kDmaHalfBytes = 1024;
constexpr uint16_t kDmaAreaBytes = 4096;

struct SoundBlasterRecord {
  uint16_t basePort = 0;
  uint16_t irq = 0;
  uint16_t nextHalf = 0;
  platform::FarPtr DmaArea{};  // 4,096 bytes of static data; the buffer lies inside
  uint16_t dmaBufferStart = 0;
  platform::FarPtr savedIrqVector{};
  platform::FarPtr savedTimerVector{};
};

extern SoundBlasterRecord SoundBlasterState;

// Finds the card (base 210h..260h, IRQ 2, 3, 5 or 7). When none answers it prints the
// message and ends the program with exit code 3; it returns only on success.
void DetectSoundBlaster();
void StartPlaying();
void StopPlaying();
void RefillDmaHalf();
bool ResetDsp();
void WriteDsp(uint8_t value);

// Interrupt handlers, installed with SetVector(n, HandlerAddress(...)).
void TimerTickHandler();
void PlaybackIrqHandler();
template <int line>
void ProbeIrqHandler();
extern template void ProbeIrqHandler<2>();
extern template void ProbeIrqHandler<3>();
extern template void ProbeIrqHandler<5>();
extern template void ProbeIrqHandler<7>();

// Where the DMA buffer starts inside a DmaArea at physical address `physical`, so that
// its 2,048 bytes do not cross a 64 KiB boundary.
uint16_t DmaBufferStartFor(uint32_t physical);

}  // namespace kirna
