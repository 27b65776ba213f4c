// DOS as the program uses it (INT 21h): files opened read-only by name in the current
// directory (a host folder, and names mapped to host files, both chosen by the host), seek,
// read, close; memory blocks in paragraphs kept as a real chain of memory control blocks;
// print up to "$"; exit.
//
// At start-up the program's own block holds all free memory below A000h, as DOS gives it
// to an EXE, so allocations fail until the program shrinks its block (AH=4Ah).
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "platform/cp437.h"  // the print service speaks UTF-8 to the host

namespace platform {

class Pc;
struct Regs;

// The host path of `dos_name` in `folder` ("" = the process's current directory), found
// whatever its case, as DOS would; empty when there is none.
std::string FindInFolder(const std::string& folder, const std::string& dos_name);

class Dos {
 public:
  static constexpr uint16_t kTopOfMemory = 0xA000;  // first paragraph above conventional memory

  // `first_block` is the segment of the program segment prefix; the arena starts just below.
  Dos(Pc& pc, uint16_t psp_segment);
  ~Dos();

  // Memory services, also used directly by tests. Return DOS error codes (0 = success).
  int Allocate(uint16_t paragraphs, uint16_t* segment, uint16_t* largest);
  int Free(uint16_t segment);
  int Resize(uint16_t segment, uint16_t paragraphs, uint16_t* largest);
  uint16_t LargestFree() const;
  // The size in paragraphs that the control block of the block at `segment` gives.
  uint16_t BlockParagraphs(uint16_t segment) const;
  int open_files() const { return int(files_.size()); }

 private:
  void Service(Regs& r);
  void Print(uint32_t address);
  std::string HostPathFor(const std::string& dos_name) const;
  void Coalesce();
  // Held while DOS walks or changes the chain of memory control blocks: under
  // AddressSanitizer the arena is poisoned outside the program's blocks the rest of the time.
  class ArenaOpen;

  Pc& pc_;
  uint16_t arena_start_;  // segment of the first memory control block
  std::map<uint16_t, std::FILE*> files_;
  uint16_t next_handle_ = 5;  // 0-4 are the standard devices
  mutable int arena_open_ = 0;  // nesting of ArenaOpen
};


}  // namespace platform
