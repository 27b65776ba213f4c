// The virtual PC: one clock, 1 MiB of memory, ports, the interrupt system and the
// services of DOS, the BIOS and the mouse driver that the magazine calls.
//
// The magazine code talks to the machine through the free functions in services.h
// (Int86, InPort, OutPort, Cli/Sti, Memory); this class is what they reach. Every one of
// those calls costs a little virtual time and is a safe point: hardware interrupts whose
// time has come are delivered there, in order, if the interrupt flag and the 8259 allow.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/pic.h"
#include "platform/regs.h"

namespace platform {

// Ends the program: thrown by the DOS exit service and caught by the host's main.
struct ProgramExit {
  int code;
};

// Ends the run from the host's side (the window closed, a script ran out).
struct HostStop {
  int code;
  std::string message;  // printed on standard error when not empty
};

struct PcConfig {
  // Words after the host options, joined by single blanks; becomes the command tail.
  std::string command_tail;
  // The BIOS tick count at power-on (time of day in ticks, 0..1800AFh).
  uint32_t start_ticks = 0;
  // VESA window granularity in KiB: 64 or 4; 0 means the adapter has no VESA BIOS.
  uint16_t vesa_granularity_kib = 64;
  // Sound Blaster base port and IRQ; port 0 means no card.
  uint16_t sb_port = 0x220;
  uint8_t sb_irq = 5;
  // The host folder that DOS shows as the current directory; empty: the process's own.
  std::string current_directory;
  // Names (upper case, as DOS spells them) that DOS finds in its current directory as the
  // given host file instead, whatever that file is called; an empty path is not found.
  std::map<std::string, std::string> files_by_name;
};

// How often, in virtual time, the host is asked to pace.
constexpr uint64_t kPaceInterval_us = 1000;

class Device {
 public:
  virtual ~Device() = default;
  // The virtual time of this device's next event, or kNever.
  virtual uint64_t next_event_us() const = 0;
  // Brings the device up to `now_us`, acting on every event due by then.
  virtual void Advance(uint64_t now_us) = 0;
};

class Vga;
class Keyboard;
class Mouse;
class Dos;
class Pic;
class Pit;
class Dma;
class SoundBlaster;

class Pc {
 public:
  static constexpr uint32_t kMemorySize = 1u << 20;
  // Virtual cost of one port access and of one service call, about what an ISA-bus PC took:
  // an I/O cycle on the bus, and an INT into a BIOS or driver routine and back (a few
  // hundred cycles of a 486). A poll loop therefore makes progress, and costs what it did.
  static constexpr uint32_t kPortCost_us = 1;
  static constexpr uint32_t kServiceCost_us = 10;

  Pc(PcConfig config, Host* host);
  ~Pc();
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  const PcConfig& config() const { return config_; }
  Host& host() { return *host_; }

  // --- the clock ---
  uint64_t now_us() const { return now_us_; }
  // Lets virtual time pass, delivering every interrupt that falls due on the way.
  void Spend_us(uint64_t us) { AdvanceTo(now_us_ + us); }
  // One pass of a busy loop that only reads memory, waiting for an interrupt handler or
  // the BIOS to change it. Passes of 1 us each would see nothing new before the next
  // device event, so time goes straight there (never past the next pacing moment, so the
  // host is paced at the same moments as by 1 us passes).
  void SpinPass();
  // Waits with interrupts enabled until `done` holds, jumping from event to event so an
  // idle wait costs nothing real in the headless host. Used by the blocking BIOS services.
  void IdleUntil(const std::function<bool()>& done);
  // Devices that act on their own in time (timer, keyboard, retrace, DMA, DSP) register
  // here; the clock asks each for its next event and advances it there.
  void AddDevice(Device* device);
  // A device whose next event moved earlier calls this so the clock sees it.
  void Reschedule() { next_event_valid_ = false; }

  // --- memory ---
  uint8_t* memory() { return memory_.data(); }
  uint8_t* Linear(uint32_t address) { return memory_.data() + (address & (kMemorySize - 1)); }
  uint8_t* At(uint16_t segment, uint16_t offset) { return Linear((uint32_t(segment) << 4) + offset); }
  uint8_t Peek8(uint32_t a) const { return memory_[a & (kMemorySize - 1)]; }
  uint16_t Peek16(uint32_t a) const { return uint16_t(Peek8(a) | (Peek8(a + 1) << 8)); }
  uint32_t Peek32(uint32_t a) const { return Peek16(a) | (uint32_t(Peek16(a + 2)) << 16); }
  void Poke8(uint32_t a, uint8_t v) { memory_[a & (kMemorySize - 1)] = v; }
  void Poke16(uint32_t a, uint16_t v) { Poke8(a, v & 0xFF); Poke8(a + 1, v >> 8); }
  void Poke32(uint32_t a, uint32_t v) { Poke16(a, v & 0xFFFF); Poke16(a + 2, v >> 16); }
  // Copies into emulated memory, never past its end; returns the bytes copied.
  uint32_t CopyIn(uint32_t address, const void* src, uint32_t count);

  // --- ports (each access costs kPortCost_us and is a safe point) ---
  uint8_t In(uint16_t port) {
    Spend_us(kPortCost_us);
    const PortRange* range = port_map_[port];
    return range ? range->reader(port) : 0xFF;  // 0xFF: an open ISA bus
  }
  void Out(uint16_t port, uint8_t value) {
    Spend_us(kPortCost_us);
    if (const PortRange* range = port_map_[port]) range->writer(port, value);
    SafePoint();  // an unmask or end of interrupt may let a waiting line through
  }
  using PortReader = std::function<uint8_t(uint16_t)>;
  using PortWriter = std::function<void(uint16_t, uint8_t)>;
  // Ports already mapped keep their first owner.
  void MapPorts(uint16_t first, uint16_t last, PortReader reader, PortWriter writer);

  // --- interrupts ---
  void Cli();
  void Sti();
  bool interrupts_enabled() const { return interrupt_flag_; }
  // A software interrupt (INT n): the service or handler on vector n runs with `r`.
  void Int(uint8_t vector, Regs& r);
  FarPtr ReadVector(uint8_t vector) const;
  void WriteVector(uint8_t vector, FarPtr value);  // one 32-bit store
  // Gives a program handler a code address that the vector table can hold.
  FarPtr AddressOf(InterruptHandler handler);
  // Raises a hardware interrupt line of the first 8259 (edge).
  void RaiseIrq(int line);
  // Built-in BIOS code: a routine at F000:offset, called when a vector points there.
  FarPtr InstallBiosRoutine(std::function<void(Regs&)> routine);

  // --- the program's place in memory ---
  uint16_t psp_segment() const { return psp_segment_; }
  uint16_t stack_segment() const { return stack_segment_; }
  uint16_t stack_pointer() const { return stack_pointer_; }
  // Reserves a fixed area of the program's static data (in its load image) and gives
  // its address. Buffers that DOS, the BIOS or the DMA controller must see live there.
  FarPtr StaticArea(uint16_t size_bytes, uint16_t align = 16);

  // --- devices ---
  Vga& vga() { return *vga_; }
  Keyboard& keyboard() { return *keyboard_; }
  Mouse& mouse() { return *mouse_; }
  Dos& dos() { return *dos_; }
  Pic& pic() { return *pic_; }
  Pit& pit() { return *pit_; }
  // Devices added by other parts of the platform (the sound hardware) live here.
  void Own(std::unique_ptr<Device> device);
  // The 8237 DMA controller of the mainboard, and the sound card (null when the
  // configuration has none).
  Dma& dma() { return *dma_; }
  SoundBlaster* sound_blaster() { return sound_blaster_; }
  // Tells machines apart, including one built where a destroyed one lay; the program's
  // static areas belong to one machine.
  uint64_t instance_id() const { return instance_id_; }

 private:
  // Runs the devices whose events are due and delivers what the flag and the 8259 let
  // through; the usual case, nothing due and nothing pending, stays inline.
  void SafePoint() {
    if (next_event_valid_ && next_event_us_ > now_us_ && !(interrupt_flag_ && pic_->AnyUnmaskedRequest())) return;
    SafePointSlow();
  }
  void SafePointSlow();
  void AdvanceTo(uint64_t target_us) {
    // The usual case: nothing falls due on the way.
    if (next_event_valid_ && next_event_us_ > target_us && target_us - last_pace_us_ < kPaceInterval_us) {
      if (target_us > now_us_) now_us_ = target_us;
      return;
    }
    AdvanceToSlow(target_us);
  }
  void AdvanceToSlow(uint64_t target_us);
  void RunDevices();
  uint64_t NextEvent();
  void DeliverInterrupts();
  void CallVector(uint8_t vector, Regs* r);
  void BuildProgramImage();

  PcConfig config_;
  Host* host_;
  std::vector<uint8_t> memory_;
  uint64_t now_us_ = 0;
  uint64_t next_event_us_ = 0;
  bool next_event_valid_ = false;
  std::vector<Device*> devices_;
  uint64_t last_pace_us_ = 0;
  bool interrupt_flag_ = true;

  struct PortRange {
    PortReader reader;
    PortWriter writer;
  };
  std::deque<PortRange> ports_;  // a deque: the map points into it
  std::vector<const PortRange*> port_map_;  // one entry a port; null where nothing answers
  std::vector<InterruptHandler> program_handlers_;
  std::deque<std::function<void(Regs&)>> bios_routines_;  // built-in code at F000h; stable

  uint16_t psp_segment_ = 0;
  uint16_t image_segment_ = 0;
  uint16_t stack_segment_ = 0;
  uint16_t stack_pointer_ = 0;
  uint32_t static_used_ = 0;

  std::unique_ptr<Pic> pic_;
  std::unique_ptr<Pit> pit_;
  std::unique_ptr<Keyboard> keyboard_;
  std::unique_ptr<Mouse> mouse_;
  std::unique_ptr<Vga> vga_;
  std::unique_ptr<Dos> dos_;
  std::vector<std::unique_ptr<Device>> owned_devices_;
  Dma* dma_ = nullptr;                     // owned through owned_devices_
  SoundBlaster* sound_blaster_ = nullptr;  // owned through owned_devices_
  uint64_t instance_id_ = 0;
};

}  // namespace platform
