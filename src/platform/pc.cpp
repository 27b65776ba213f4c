#include "platform/pc.h"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "platform/dma.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/pic.h"
#include "platform/pit.h"
#include "platform/sound_blaster.h"
#include "platform/vga.h"

namespace platform {
namespace {

// Where things live in the emulated megabyte. The program segment prefix sits where DOS
// with a few drivers would put it; the load image follows it, then the 1,536-byte stack.
constexpr uint16_t kPspSegment = 0x1000;
constexpr uint32_t kLoadImageBytes = 45552;
constexpr uint16_t kStackBytes = 1536;
constexpr uint16_t kBiosCodeSegment = 0xF000;
constexpr uint16_t kProgramCodeSegment = 0x1010;  // the load image: handlers' addresses
constexpr uint16_t kFirstStaticOffset = 0x8000;   // program data in the load image from here

}  // namespace

Pc::Pc(PcConfig config, Host* host)
    : config_(std::move(config)), host_(host), memory_(kMemorySize, 0), port_map_(0x10000, nullptr) {
  // Unused vectors point at an IRET in the BIOS, hardware lines at a handler that only
  // ends the interrupt, as a PC BIOS sets them up.
  const FarPtr iret = InstallBiosRoutine([](Regs&) {});
  const FarPtr end_of_interrupt = InstallBiosRoutine([this](Regs&) { Out(0x20, 0x20); });
  for (int v = 0; v < 256; ++v) WriteVector(uint8_t(v), (v >= 8 && v < 16) ? end_of_interrupt : iret);

  pic_ = std::make_unique<Pic>(*this);
  pit_ = std::make_unique<Pit>(*this);
  keyboard_ = std::make_unique<Keyboard>(*this);
  mouse_ = std::make_unique<Mouse>(*this);
  vga_ = std::make_unique<Vga>(*this);
  AddDevice(pit_.get());
  AddDevice(keyboard_.get());
  AddDevice(vga_.get());
  {
    static uint64_t machines_built = 0;
    instance_id_ = ++machines_built;
  }
  auto dma = std::make_unique<Dma>(*this);
  dma_ = dma.get();
  Own(std::move(dma));
  if (config_.sb_port != 0) {
    auto card = std::make_unique<SoundBlaster>(*this, *dma_, config_.sb_port, config_.sb_irq);
    sound_blaster_ = card.get();
    Own(std::move(card));
  }
  BuildProgramImage();
  dos_ = std::make_unique<Dos>(*this, psp_segment_);
  // The BIOS wait: INT 15h AH=86h, CX:DX microseconds, with interrupts enabled.
  WriteVector(0x15, InstallBiosRoutine([this](Regs& r) {
    if (r.ah() != 0x86) {
      r.carry = true;
      r.set_ah(0x86);
      return;
    }
    const uint64_t wait_us = (uint64_t(r.cx) << 16) | r.dx;
    const bool was_enabled = interrupt_flag_;
    interrupt_flag_ = true;
    Spend_us(wait_us);
    interrupt_flag_ = was_enabled;
    r.carry = false;
  }));
}

Pc::~Pc() = default;

void Pc::BuildProgramImage() {
  psp_segment_ = kPspSegment;
  image_segment_ = uint16_t(kPspSegment + 0x10);
  const uint16_t image_paragraphs = uint16_t((kLoadImageBytes + 15) / 16);
  stack_segment_ = uint16_t(image_segment_ + image_paragraphs);
  stack_pointer_ = kStackBytes;

  uint8_t* psp = At(psp_segment_, 0);
  psp[0] = 0xCD;  // INT 20h, as every PSP begins
  psp[1] = 0x20;
  const uint16_t top = Dos::kTopOfMemory;
  psp[2] = top & 0xFF;
  psp[3] = top >> 8;
  // The command tail: a count at 80h, the text from 81h (one blank after the program
  // name, then the words), closed by a carriage return that the count does not include.
  std::string tail = config_.command_tail.empty() ? std::string() : " " + config_.command_tail;
  if (tail.size() > 126) tail.resize(126);
  psp[0x80] = uint8_t(tail.size());
  std::memcpy(psp + 0x81, tail.data(), tail.size());
  psp[0x81 + tail.size()] = 0x0D;
}

FarPtr Pc::StaticArea(uint16_t size_bytes, uint16_t align) {
  uint32_t offset = kFirstStaticOffset + static_used_;
  offset = (offset + align - 1) / align * align;
  static_used_ = offset + size_bytes - kFirstStaticOffset;
  if (offset + size_bytes > kLoadImageBytes) {
    std::cerr << "kirna: the program's static data does not fit its load image\n";
    std::abort();
  }
  return FarPtr{uint16_t(offset), image_segment_};
}

uint32_t Pc::CopyIn(uint32_t address, const void* src, uint32_t count) {
  if (address >= kMemorySize) return 0;
  const uint32_t n = std::min<uint32_t>(count, kMemorySize - address);
  std::memcpy(memory_.data() + address, src, n);
  return n;
}

// --- interrupts and vectors ---

FarPtr Pc::ReadVector(uint8_t vector) const { return FarPtr::FromPacked(Peek32(uint32_t(vector) * 4)); }

void Pc::WriteVector(uint8_t vector, FarPtr value) { Poke32(uint32_t(vector) * 4, value.packed()); }

FarPtr Pc::AddressOf(InterruptHandler handler) {
  for (size_t i = 0; i < program_handlers_.size(); ++i)
    if (program_handlers_[i] == handler) return FarPtr{uint16_t(i * 16), kProgramCodeSegment};
  program_handlers_.push_back(handler);
  return FarPtr{uint16_t((program_handlers_.size() - 1) * 16), kProgramCodeSegment};
}

FarPtr Pc::InstallBiosRoutine(std::function<void(Regs&)> routine) {
  bios_routines_.push_back(std::move(routine));
  return FarPtr{uint16_t((bios_routines_.size() - 1) * 4), kBiosCodeSegment};
}

void Pc::CallVector(uint8_t vector, Regs* r) {
  const FarPtr target = ReadVector(vector);
  Regs scratch;
  Regs& regs = r ? *r : scratch;
  if (target.segment == kBiosCodeSegment && target.offset % 4 == 0 &&
      target.offset / 4 < bios_routines_.size()) {
    // A deque keeps the routine in place even if it installs further routines.
    bios_routines_[target.offset / 4](regs);
  } else if (target.segment == kProgramCodeSegment && target.offset % 16 == 0 &&
             target.offset / 16 < program_handlers_.size()) {
    program_handlers_[target.offset / 16]();
  }
  // Any other address holds no code we know: it acts as an IRET.
}

void Pc::Int(uint8_t vector, Regs& r) {
  Spend_us(kServiceCost_us);
  // INT clears the interrupt flag; IRET puts the caller's back. The blocking services
  // enable interrupts themselves while they wait, as the BIOS does.
  const bool was_enabled = interrupt_flag_;
  interrupt_flag_ = false;
  CallVector(vector, &r);
  interrupt_flag_ = was_enabled;
  SafePoint();
}

void Pc::Cli() {
  interrupt_flag_ = false;
}

void Pc::Sti() {
  interrupt_flag_ = true;
  SafePoint();
}

void Pc::RaiseIrq(int line) {
  pic_->Raise(line);
  next_event_valid_ = false;  // the next advance takes the slow path and delivers it
}

void Pc::DeliverInterrupts() {
  // A handler runs with the flag clear and ends with an end of interrupt, so a line is
  // never re-entered; lines that come due meanwhile wait for the next safe point.
  while (interrupt_flag_) {
    const int line = pic_->Pending();
    if (line < 0) return;
    pic_->Acknowledge(line);
    interrupt_flag_ = false;
    CallVector(uint8_t(line + 8), nullptr);
    interrupt_flag_ = true;
  }
}

// --- ports ---

void Pc::MapPorts(uint16_t first, uint16_t last, PortReader reader, PortWriter writer) {
  ports_.push_back(PortRange{std::move(reader), std::move(writer)});
  for (uint32_t port = first; port <= last; ++port)
    if (!port_map_[port]) port_map_[port] = &ports_.back();
}

// --- the clock ---

void Pc::AddDevice(Device* device) {
  devices_.push_back(device);
  next_event_valid_ = false;
}

void Pc::Own(std::unique_ptr<Device> device) {
  AddDevice(device.get());
  owned_devices_.push_back(std::move(device));
}

uint64_t Pc::NextEvent() {
  if (!next_event_valid_) {
    uint64_t next = host_->next_input_us();
    for (Device* d : devices_) next = std::min(next, d->next_event_us());
    next_event_us_ = next;
    next_event_valid_ = true;
  }
  return next_event_us_;
}

void Pc::RunDevices() {
  if (host_->next_input_us() <= now_us_) host_->PollInput(*this);
  for (Device* d : devices_) d->Advance(now_us_);
  next_event_valid_ = false;
}

void Pc::AdvanceToSlow(uint64_t target_us) {
  while (NextEvent() <= target_us) {
    now_us_ = std::max(now_us_, NextEvent());
    RunDevices();
    DeliverInterrupts();
  }
  now_us_ = std::max(now_us_, target_us);
  if (interrupt_flag_ && pic_->Pending() >= 0) DeliverInterrupts();
  if (now_us_ - last_pace_us_ >= kPaceInterval_us) {
    last_pace_us_ = now_us_;
    host_->Pace(*this);
    next_event_valid_ = false;
  }
}

void Pc::SafePointSlow() {
  if (NextEvent() <= now_us_) RunDevices();
  if (interrupt_flag_ && pic_->Pending() >= 0) DeliverInterrupts();
}

// Spend_us delivers everything that falls due on the way, up to and including the end;
// what the flag or the 8259 held back waits for the Sti, unmask or end of interrupt that
// lets it through, each of which is a safe point of its own.

void Pc::SpinPass() {
  // A pass of 1 us reaches each event exactly at its time, and the pace at exactly
  // last_pace_us_ + kPaceInterval_us; so does this jump, one pass for the whole gap.
  const uint64_t next = std::min(NextEvent(), last_pace_us_ + kPaceInterval_us);
  AdvanceTo(std::max(next, now_us_ + 1));
}

void Pc::IdleUntil(const std::function<bool()>& done) {
  const bool was_enabled = interrupt_flag_;
  interrupt_flag_ = true;
  SafePoint();
  while (!done()) {
    // Jump to the next thing that can happen, but never further than a pacing interval,
    // so interactive hosts keep taking input while the program sleeps here.
    const uint64_t next = std::min(NextEvent(), now_us_ + kPaceInterval_us);
    AdvanceTo(std::max(next, now_us_ + 1));
    SafePoint();
  }
  interrupt_flag_ = was_enabled;
}

}  // namespace platform
