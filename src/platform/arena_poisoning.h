// Under AddressSanitizer: the emulated 1 MiB is one host allocation, so a read past a DOS
// block into free memory or into the next memory control block looks valid to it. Here
// the arena's memory that no block owns, and every control block, are poisoned, so any
// access outside a block the program owns stops the run at once. DOS itself opens the
// arena while it walks or changes the chain, and poisons it again afterwards.
//
// In a build without AddressSanitizer these do nothing.
#pragma once

#include <cstdint>

namespace platform {

class Pc;

// Makes the whole arena, from `first_mcb` to the top of conventional memory, accessible.
void UnpoisonArena(Pc& pc, uint16_t first_mcb, uint16_t top_segment);
// Walks the chain from `first_mcb` and poisons each control block and each free block.
// A chain that is broken (not 'M' or 'Z') is left open from there on.
void PoisonArena(Pc& pc, uint16_t first_mcb, uint16_t top_segment);

}  // namespace platform
