/*
 * Marks DOS arena memory for AddressSanitizer by following the chain of control blocks, each a
 * 16-byte header with type, owner and size in paragraphs. The chain must be accessible when
 * PoisonArena starts, since it reads the headers.
 */
#include "platform/arena_poisoning.h"

#include <algorithm>

#include "platform/pc.h"

#if defined(__SANITIZE_ADDRESS__)
#define KIRNA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIRNA_ASAN 1
#endif
#endif

#ifdef KIRNA_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace platform {

#ifdef KIRNA_ASAN

namespace {

uint8_t* At(Pc& pc, uint16_t segment) { return pc.Linear(uint32_t(segment) << 4); }

}  // namespace

void UnpoisonArena(Pc& pc, uint16_t first_mcb, uint16_t top_segment) {
  ASAN_UNPOISON_MEMORY_REGION(At(pc, first_mcb), size_t(top_segment - first_mcb) * 16);
}

void PoisonArena(Pc& pc, uint16_t first_mcb, uint16_t top_segment) {
  for (uint32_t seg = first_mcb; seg < top_segment;) {
    const uint8_t type = pc.Peek8(seg << 4);
    if (type != 'M' && type != 'Z') return;
    const uint16_t owner = pc.Peek16((seg << 4) + 1);
    const uint32_t size = pc.Peek16((seg << 4) + 3);
    // The next header follows the block: one at 1000h with size 10h leads to 1011h. The clamp
    // keeps a bad size inside the arena.
    const uint32_t end = std::min<uint32_t>(seg + 1 + size, top_segment);
    // Comes after all reads of this header, which would otherwise be reported.
    ASAN_POISON_MEMORY_REGION(At(pc, uint16_t(seg)), 16);
    if (owner == 0 && end > seg + 1) ASAN_POISON_MEMORY_REGION(At(pc, uint16_t(seg + 1)), size_t(end - seg - 1) * 16);
    if (type == 'Z') return;
    seg = end;
  }
}

#else

void UnpoisonArena(Pc&, uint16_t, uint16_t) {}
void PoisonArena(Pc&, uint16_t, uint16_t) {}

#endif

}  // namespace platform
