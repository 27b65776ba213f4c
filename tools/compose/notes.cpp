/*
 * Maps note names and periods to one shared index, 0..35, on which semitone steps are plain
 * additions.
 */
#include "notes.h"

namespace kirna::compose {

std::optional<int> NoteIndex(std::string_view name) {
  if (name.size() != 3) return std::nullopt;
  // The position in the string is the semitone: F stands at 5, so "F#2" gives 12 + 6 = 18, period
  // 302. The gaps mark the sharps, hence the separate test for a space.
  static constexpr std::string_view kLetters = "C D EF G A B";  // semitone of each letter
  const auto letter_at = kLetters.find(name[0]);
  if (name[0] == ' ' || letter_at == std::string_view::npos) return std::nullopt;
  int semitone = static_cast<int>(letter_at);
  if (name[1] == '#') {
    if (name[0] == 'E' || name[0] == 'B') return std::nullopt;
    ++semitone;
  } else if (name[1] != '-') {
    return std::nullopt;
  }
  if (name[2] < '1' || name[2] > '3') return std::nullopt;
  return (name[2] - '1') * 12 + semitone;
}

std::optional<int> PeriodIndex(uint16_t period) {
  for (int i = 0; i < static_cast<int>(kPeriodTable.size()); ++i)
    if (kPeriodTable[i] == period) return i;
  return std::nullopt;
}

}  // namespace kirna::compose
