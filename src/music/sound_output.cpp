// DetectSoundBlaster, StartPlaying, StopPlaying, the refill and the interrupt handlers.
#include <cstdlib>
#include <cstring>

#include "music/mixer.h"
#include "music/player.h"
#include "music/sound_output.h"
#include "platform/services.h"

namespace kirna {

// Shared by the main program and the interrupt handlers; DetectSoundBlaster fills basePort and
// irq, which the playback code relies on.
SoundBlasterRecord SoundBlasterState;

namespace {

using platform::DisableInterrupts;
using platform::EnableInterrupts;
using platform::FarPtr;
using platform::GetVector;
using platform::HandlerAddress;
using platform::InPort;
using platform::OutPort;
using platform::SetVector;

// DSP ports, from the base.
constexpr uint16_t kDspReset = 0x06;
constexpr uint16_t kDspReadData = 0x0A;
constexpr uint16_t kDspWrite = 0x0C;
constexpr uint16_t kDspReadStatus = 0x0E;
constexpr uint8_t kDspResetAnswer = 0xAA;
constexpr int kResetPolls = 100;

// DSP commands.
constexpr uint8_t kSpeakerOn = 0xD1;
constexpr uint8_t kSpeakerOff = 0xD3;
constexpr uint8_t kHaltDma = 0xD0;
constexpr uint8_t kTimeConstant = 0x40;
constexpr uint8_t kDmaOutput8 = 0x14;
constexpr uint8_t kRequestIrq = 0xF2;

// The 8259 and the 8237.
constexpr uint16_t kPicCommand = 0x20;
constexpr uint16_t kPicMask = 0x21;
constexpr uint8_t kEndOfInterrupt = 0x20;
constexpr uint16_t kDmaMask = 0x0A;
constexpr uint16_t kDmaMode = 0x0B;
constexpr uint16_t kDmaFlipFlop = 0x0C;
constexpr uint16_t kDmaAddress1 = 0x02;
constexpr uint16_t kDmaCount1 = 0x03;
constexpr uint16_t kDmaPage1 = 0x83;
// Bits 0 and 1 pick the channel and bit 2 masks it, so 5 stops channel 1 and 1 releases it.
constexpr uint8_t kDmaMaskChannel1 = 0x05;
constexpr uint8_t kDmaUnmaskChannel1 = 0x01;
// Single transfer, address increment, auto-initialisation, memory to device, channel 1.
constexpr uint8_t kDmaModePlay1 = 0x59;

constexpr uint8_t kTimerTickVector = 0x1C;
constexpr int kProbeWaitPasses = 65536;
// The probe unmasks IRQ 2, 3, 5 and 7 and leaves 0, 1, 4 and 6 as they were.
constexpr uint8_t kProbeLinesOpen = 0x53;
// A pass of the probe's wait takes an I/O delay on the POST port, as loops on the ISA
// bus did, so the wait has a length in time.
constexpr uint16_t kIoDelayPort = 0x80;

const char kNoCardMessage[] =
    "Sound Blaster not found or IRQ error.\r\nTry running by typing \"KIRNA nosb\" to disable sound\n\r$";

constexpr uint16_t kBasePorts[] = {0x210, 0x220, 0x230, 0x240, 0x250, 0x260};

// Twice the buffer's size, so a stretch of 2,048 bytes free of a 64 KiB boundary always fits.
platform::StaticBuffer dmaAreaBuffer(kDmaAreaBytes, 16);

struct ProbeVector {
  uint8_t vector;
  platform::InterruptHandler handler;
};
// IRQ n arrives at vector n + 8 on the first interrupt controller.
const ProbeVector kProbeVectors[] = {
    {0x0A, &ProbeIrqHandler<2>}, {0x0B, &ProbeIrqHandler<3>},
    {0x0D, &ProbeIrqHandler<5>}, {0x0F, &ProbeIrqHandler<7>}};

uint8_t* DmaBuffer() {
  return platform::Memory(SoundBlasterState.DmaArea.segment,
                          uint16_t(SoundBlasterState.DmaArea.offset + SoundBlasterState.dmaBufferStart));
}

[[noreturn]] void NoCardExit() {
  platform::DosPrint(kNoCardMessage);
  platform::DosExit(3);
}

}  // namespace

// Handlers take no arguments, so each line gets its own instance to record which one fired. The
// status read acknowledges the card, and the port 20h write lets the controller deliver further
// interrupts.
template <int line>
void ProbeIrqHandler() {
  SoundBlasterState.irq = line;
  InPort(uint16_t(SoundBlasterState.basePort + kDspReadStatus));
  OutPort(kPicCommand, kEndOfInterrupt);
}
template void ProbeIrqHandler<2>();
template void ProbeIrqHandler<3>();
template void ProbeIrqHandler<5>();
template void ProbeIrqHandler<7>();

// At physical 2FC00h only 1,024 bytes remain before the boundary, so the buffer starts 1,024 bytes
// in, at 30000h. The largest result is 2,047, which still ends inside the 4,096-byte area.
uint16_t DmaBufferStartFor(uint32_t physical) {
  const uint32_t beforeBoundary = 65536 - (physical % 65536);
  return beforeBoundary < kDmaBufferBytes ? uint16_t(beforeBoundary) : 0;
}

// Pulses the reset port, with four port reads as the delay between 1 and 0, then waits a bounded
// number of polls for AAh.
bool ResetDsp() {
  const uint16_t base = SoundBlasterState.basePort;
  OutPort(uint16_t(base + kDspReset), 1);
  for (int i = 0; i < 4; ++i) InPort(uint16_t(base + kDspReset));
  OutPort(uint16_t(base + kDspReset), 0);
  for (int poll = 0; poll < kResetPolls; ++poll) {
    // Bit 7 says that a byte is waiting; the data port is read only then.
    if ((InPort(uint16_t(base + kDspReadStatus)) & 0x80) &&
        InPort(uint16_t(base + kDspReadData)) == kDspResetAnswer)
      return true;
  }
  return false;
}

void WriteDsp(uint8_t value) {
  // A card that stays busy (or a port with no card behind it, which reads FFh) would hold
  // the program here for ever; after 65,536 polls the byte is dropped.
  const uint16_t port = uint16_t(SoundBlasterState.basePort + kDspWrite);
  for (int poll = 0; poll < 65536; ++poll) {
    // Bit 7 set means that the DSP is still busy.
    if (!(InPort(port) & 0x80)) {
      OutPort(port, value);
      return;
    }
  }
}

// The first base whose DSP answers the reset is kept. The card is then told to raise its
// interrupt, and whichever probe handler runs reveals the line.
void DetectSoundBlaster() {
  SoundBlasterRecord& sb = SoundBlasterState;
  bool found = false;
  for (uint16_t base : kBasePorts) {
    // ResetDsp takes its port from the record, so the candidate is stored before the try.
    sb.basePort = base;
    if (ResetDsp()) {
      found = true;
      break;
    }
  }
  if (!found) NoCardExit();

  DisableInterrupts();
  const uint8_t savedMask = InPort(kPicMask);
  // All lines stay masked while the vectors are swapped.
  OutPort(kPicMask, 0xFF);
  FarPtr savedVectors[4];
  for (int i = 0; i < 4; ++i) {
    savedVectors[i] = GetVector(kProbeVectors[i].vector);
    SetVector(kProbeVectors[i].vector, HandlerAddress(kProbeVectors[i].handler));
  }
  OutPort(kPicMask, savedMask & kProbeLinesOpen);
  EnableInterrupts();

  // Cleared before the request, so a quick answer is not overwritten.
  sb.irq = 0;
  WriteDsp(kRequestIrq);
  for (int pass = 0; pass < kProbeWaitPasses && sb.irq == 0; ++pass) InPort(kIoDelayPort);

  OutPort(kPicMask, savedMask);
  DisableInterrupts();
  for (int i = 0; i < 4; ++i) SetVector(kProbeVectors[i].vector, savedVectors[i]);
  EnableInterrupts();
  // Tested only after the vectors are back, so the exit leaves none pointing into the ended
  // program.
  if (sb.irq == 0) NoCardExit();
}

// Needs a successful DetectSoundBlaster. The order is to reset player and mixer, program the DMA,
// hook the interrupt, start the card, and only then open its line.
void StartPlaying() {
  SoundBlasterRecord& sb = SoundBlasterState;
  InitPlayer();
  InitMixer();

  DisableInterrupts();
  const uint8_t savedMask = InPort(kPicMask);
  OutPort(kPicMask, 0xFF);
  sb.nextHalf = 0;

  sb.DmaArea = dmaAreaBuffer.address();
  sb.dmaBufferStart = DmaBufferStartFor(sb.DmaArea.linear());
  const uint32_t physical = sb.DmaArea.linear() + sb.dmaBufferStart;
  // The 8237 counts one less than the number of bytes.
  const uint16_t lastByte = kDmaBufferBytes - 1;
  OutPort(kDmaMask, kDmaMaskChannel1);
  // Address and count go through 8-bit ports, low byte first; clearing the flip-flop makes the
  // next write the low one.
  OutPort(kDmaFlipFlop, 0);
  OutPort(kDmaAddress1, uint8_t(physical & 0xFF));
  OutPort(kDmaAddress1, uint8_t((physical >> 8) & 0xFF));
  // The page holds address bits 16 to 19 and takes no carry from the 16-bit address, hence the
  // boundary rule.
  OutPort(kDmaPage1, uint8_t((physical >> 16) & 0x0F));
  OutPort(kDmaCount1, uint8_t(lastByte & 0xFF));
  OutPort(kDmaCount1, uint8_t(lastByte >> 8));
  OutPort(kDmaMode, kDmaModePlay1);
  OutPort(kDmaMask, kDmaUnmaskChannel1);

  // Filled before the card starts, so it plays silence until the first refill.
  std::memset(DmaBuffer(), kSilence, kDmaBufferBytes);

  sb.savedIrqVector = GetVector(uint8_t(sb.irq + 8));
  SetVector(uint8_t(sb.irq + 8), HandlerAddress(&PlaybackIrqHandler));
  sb.savedTimerVector = GetVector(kTimerTickVector);

  if (ResetDsp()) {
    WriteDsp(kSpeakerOn);
    // At 16,000 Hz this is 256 - 62 = 194.
    const uint8_t timeConstant = uint8_t(256 - 1000000 / mixRate);
    WriteDsp(kTimeConstant);
    WriteDsp(timeConstant);
    WriteDsp(kDmaOutput8);
    // FFFFh asks for 65,536 bytes, again one less than the count. The DMA circles its 2,048 bytes
    // meanwhile, so the card interrupts only about every four seconds.
    WriteDsp(0xFF);
    WriteDsp(0xFF);
  }

  OutPort(kPicMask, uint8_t(savedMask & ~(1u << sb.irq)));
  EnableInterrupts();
}

// Needs an earlier StartPlaying, which saved the vectors put back here. The card's line is left
// masked.
void StopPlaying() {
  SoundBlasterRecord& sb = SoundBlasterState;
  DisableInterrupts();
  const uint8_t savedMask = InPort(kPicMask);
  OutPort(kPicMask, 0xFF);
  SetVector(uint8_t(sb.irq + 8), sb.savedIrqVector);
  SetVector(kTimerTickVector, sb.savedTimerVector);
  WriteDsp(kHaltDma);
  WriteDsp(kSpeakerOff);
  OutPort(kPicMask, uint8_t(savedMask | (1u << sb.irq)));
  EnableInterrupts();
}

// The count runs down from 2,047: 1,024 or more means the DMA is in the first half, less means the
// second. Only the half it has left is written, at most one per call. At 16,000 Hz a half lasts 64
// ms, longer than the standard 55 ms timer tick.
void RefillDmaHalf() {
  SoundBlasterRecord& sb = SoundBlasterState;
  // The byte pointer is in its low-byte state: StartPlaying cleared it and every access
  // since came in pairs.
  const uint8_t low = InPort(kDmaCount1);
  const uint16_t count = uint16_t(low | (InPort(kDmaCount1) << 8));
  uint8_t* buffer = DmaBuffer();
  if (sb.nextHalf == 0) {
    if (count < kDmaHalfBytes) {
      GetSamples(buffer, kDmaHalfBytes);
      sb.nextHalf = 1;
    }
  } else if (count >= kDmaHalfBytes) {
    GetSamples(buffer + kDmaHalfBytes, kDmaHalfBytes);
    sb.nextHalf = 0;
  }
}

void TimerTickHandler() { RefillDmaHalf(); }

// Acknowledges the card and orders the next 65,536 bytes; the DMA needs no new setup because it
// reloads itself.
void PlaybackIrqHandler() {
  InPort(uint16_t(SoundBlasterState.basePort + kDspReadStatus));
  WriteDsp(kDmaOutput8);
  WriteDsp(0xFF);
  WriteDsp(0xFF);
  OutPort(kPicCommand, kEndOfInterrupt);
}

}  // namespace kirna
