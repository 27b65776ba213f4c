// The loaded module: header tables, one DOS block for the patterns and one per sample.
#pragma once

#include <cstdint>

namespace kirna {

constexpr int kSampleCount = 31;
constexpr int kOrderCount = 128;
constexpr int kRowsPerPattern = 64;
constexpr int kPatternBytes = 1024;
constexpr int kCellBytes = 4;
constexpr int kRowBytes = 16;
constexpr int kHeaderBytes = 1084;
// One read request of at most 65,535 bytes takes the whole pattern block.
constexpr int kMaxPatterns = 63;

struct ModuleRecord {
  uint8_t songLength = 0;
  uint8_t restartPos = 0;
  uint8_t orders[kOrderCount] = {};
  // Host pointers into emulated memory, at the start of each DOS block; null when none.
  uint8_t* patterns = nullptr;
  uint8_t* sampleData[kSampleCount] = {};
  uint16_t sampleLength[kSampleCount] = {};
  uint16_t repeatStart[kSampleCount] = {};
  uint16_t repeatLength[kSampleCount] = {};
  uint16_t sampleVolume[kSampleCount] = {};
};

extern ModuleRecord ModuleData;
extern uint32_t moduleOffset;
extern uint16_t loadError;
// Why the last load failed, for tools that report it; null after a successful load.
extern const char* loadErrorReason;

// Reads the module at moduleOffset of the named file (a DOS name in the current
// directory). loadError is 0 on success; on failure ModuleData holds what was allocated.
void LoadModule(const char* fileName);
// Gives back every block ModuleData holds and clears it. Safe when nothing is loaded.
void FreeModule();
void ClearModuleData();

// The DOS segment of a block that ModuleData points at.
uint16_t SegmentOf(const uint8_t* block);

}  // namespace kirna
