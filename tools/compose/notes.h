// Tracker note names and the periods the player knows (C-1 .. B-3, finetune 0).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kirna::compose {

inline constexpr std::array<uint16_t, 36> kPeriodTable = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

// "C-1", "F#2": index 0..35 into kPeriodTable, or nothing when the text is no note of that range.
std::optional<int> NoteIndex(std::string_view name);
// Index of a period that lies exactly on the table, else nothing.
std::optional<int> PeriodIndex(uint16_t period);

}  // namespace kirna::compose
