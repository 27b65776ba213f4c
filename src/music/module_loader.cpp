// LoadModule, FreeModule, ClearModuleData: the module is read through DOS into DOS
// memory blocks, one for all patterns and one per sample.
#include <cstring>

#include "music/module.h"
#include "platform/services.h"

namespace kirna {

ModuleRecord ModuleData;
uint32_t moduleOffset = 0;
uint16_t loadError = 0;
const char* loadErrorReason = nullptr;

namespace {


constexpr int kSampleHeaderBytes = 30;
constexpr int kSampleHeadersAt = 20;
constexpr int kSongLengthAt = 950;
constexpr int kOrdersAt = 952;
constexpr int kSignatureAt = 1080;
// The 15-sample layout: song length, restart and orders sit right after sample 15.
constexpr int kShortSongLengthAt = 470;
constexpr int kShortPatternsAt = 600;
// Samples shorter than this are not loaded at all (length / 16 rounds to 0 paragraphs).
constexpr uint16_t kMinLoadedSampleBytes = 16;

platform::StaticBuffer headerBuffer(kHeaderBytes, 16);
platform::StaticBuffer fileNameBuffer(128, 1);

// A block of `paragraphs`, cleared so that what a short read leaves unread is silence
// (sample bytes 0) and empty cells (patterns).
uint8_t* Allocate(uint16_t paragraphs) {
  uint16_t segment = 0;
  if (!platform::DosAllocate(paragraphs, &segment)) return nullptr;
  uint8_t* block = platform::Memory(segment, 0);
  std::memset(block, 0, size_t(paragraphs) * 16);
  return block;
}

void Free(const uint8_t* block) { platform::DosFree(SegmentOf(block)); }

uint16_t BigEndianWord(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

}  // namespace

uint16_t SegmentOf(const uint8_t* block) { return platform::SegmentOf(block); }

void ClearModuleData() { ModuleData = ModuleRecord{}; }

void LoadModule(const char* fileName) {
  loadError = 1;
  loadErrorReason = "the file cannot be opened";
  ClearModuleData();

  platform::DosFile file;
  if (!file.Open(fileNameBuffer, fileName)) return;
  file.Seek(moduleOffset);

  // The buffer is cleared first so a header cut short by the end of the file reads as
  // zeros rather than as the previous module's.
  uint8_t* header = headerBuffer.data();
  std::memset(header, 0, kHeaderBytes);
  const platform::FarPtr headerAt = headerBuffer.address();
  if (!file.Read(headerAt, kHeaderBytes)) {
    loadErrorReason = "the header cannot be read";
    file.Close();
    return;
  }

  const bool longLayout = std::memcmp(header + kSignatureAt, "M.K.", 4) == 0 ||
                          std::memcmp(header + kSignatureAt, "FLT4", 4) == 0;
  if (!longLayout) {
    std::memmove(header + kSongLengthAt, header + kShortSongLengthAt, 130);
    std::memset(header + kShortSongLengthAt, 0, kSongLengthAt - kShortSongLengthAt);
    file.Seek(moduleOffset + kShortPatternsAt);
  }

  ModuleData.songLength = header[kSongLengthAt];
  const uint8_t restart = header[kSongLengthAt + 1];
  ModuleData.restartPos = restart < ModuleData.songLength ? restart : 127;
  std::memcpy(ModuleData.orders, header + kOrdersAt, kOrderCount);
  int highestPattern = 0;
  for (uint8_t p : ModuleData.orders) highestPattern = p > highestPattern ? p : highestPattern;

  // Refused before anything is allocated: a pattern block that one 16-bit read cannot
  // take, or a sample whose length does not fit 16 bits in bytes.
  if (highestPattern >= kMaxPatterns) {
    loadErrorReason = "more than 63 patterns";
    file.Close();
    return;
  }
  for (int n = 0; n < kSampleCount; ++n) {
    if (BigEndianWord(header + kSampleHeadersAt + n * kSampleHeaderBytes + 22) >= 0x8000) {
      loadErrorReason = "a sample of 65,536 bytes or more";
      file.Close();
      return;
    }
  }

  const uint16_t patternCount = uint16_t(highestPattern + 1);
  ModuleData.patterns = Allocate(uint16_t(patternCount * (kPatternBytes / 16)));
  if (!ModuleData.patterns) {
    loadErrorReason = "no memory for the patterns";
    file.Close();
    return;
  }
  if (!file.Read(platform::FarPtr{0, SegmentOf(ModuleData.patterns)}, uint16_t(patternCount * kPatternBytes))) {
    loadErrorReason = "the patterns cannot be read";
    file.Close();
    return;
  }

  for (int n = 0; n < kSampleCount; ++n) {
    const uint8_t* h = header + kSampleHeadersAt + n * kSampleHeaderBytes;
    ModuleData.sampleLength[n] = uint16_t(BigEndianWord(h + 22) * 2);
    ModuleData.sampleVolume[n] = h[25];
    ModuleData.repeatStart[n] = uint16_t(BigEndianWord(h + 26) * 2);
    ModuleData.repeatLength[n] = uint16_t(BigEndianWord(h + 28) * 2);
  }

  // Where each sample's bytes start in the file (a 32-bit sum, as every other seek).
  uint32_t sampleAt = moduleOffset + uint32_t(longLayout ? kHeaderBytes : kShortPatternsAt) +
                      uint32_t(patternCount) * kPatternBytes;
  for (int n = 0; n < kSampleCount; ++n) {
    const uint16_t length = ModuleData.sampleLength[n];
    sampleAt += length;
    if (length < kMinLoadedSampleBytes) {
      if (length > 0) file.Seek(sampleAt);  // pass over its bytes
      continue;
    }
    ModuleData.sampleData[n] = Allocate(uint16_t(length / 16 + 1));
    if (!ModuleData.sampleData[n]) {
      loadErrorReason = "no memory for a sample";
      file.Close();
      return;
    }
    if (!file.Read(platform::FarPtr{0, SegmentOf(ModuleData.sampleData[n])}, length)) {
      loadErrorReason = "a sample cannot be read";
      file.Close();
      return;
    }
  }

  loadError = 0;
  loadErrorReason = nullptr;
  file.Close();
}

void FreeModule() {
  if (ModuleData.patterns) Free(ModuleData.patterns);
  for (int n = 0; n < kSampleCount; ++n)
    if (ModuleData.sampleLength[n] != 0 && ModuleData.sampleData[n]) Free(ModuleData.sampleData[n]);
  ClearModuleData();
}

}  // namespace kirna
