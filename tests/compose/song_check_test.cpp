/*
 * Feeds short song texts to the parser and composer and looks for a telling fragment in the
 * ComposeError message. One test covers songs that parse but are refused for how they would play,
 * along with near misses that must be accepted; the other covers mistakes reported with a line
 * number.
 */
#include <gtest/gtest.h>

#include "compose.h"
#include "song_parser.h"

namespace kirna::compose {
namespace {

// Puts the given rows into pattern 0 of a small song and returns the refusal message, or an empty
// string if the song is accepted. Pattern 1 is always defined, so orders "0 1" are valid in
// themselves.
std::string Refusal(const std::string& rows, const std::string& orders = "0") {
  const std::string text = "title \"C\"\ninstrument 1 \"a\"\n  loop yes\n  length 512\npattern 0\n" + rows +
                           "\npattern 1\n  C-2 01\norder " + orders + "\n";
  try {
    ComposeModule(ParseSong(text, "c"), std::nullopt);
  } catch (const ComposeError& e) {
    return e.what();
  }
  return "";
}

TEST(SongCheck, RefusesWhatThePlayerWouldNotPlayAsWritten) {
  // Several cases sit just past a limit: C41 is 65, D64 is one row too far, and 905 starts 5 * 256
  // = 1280 bytes into a 512-byte sample. D1A fails because the row is written in decimal digits.
  const struct {
    const char* rows;
    const char* orders;
    const char* reason;
  } cases[] = {
      {"C-2 01 E01", "0 1", "is not played"},
      {"C-2 01 710", "0 1", "is not played"},
      {"C-2 01 502", "0 1", "restarts the note"},
      {"A-3 01 037", "0 1", "above B-3"},
      {"... .. 037", "0 1", "needs a note"},
      {"... .. 904", "0 1", "goes with a note"},
      {"C-2 01 905", "0 1", "past the sample's end"},
      {"C-2 01 D64", "0 1", "00..63"},
      {"C-2 01 D1A", "0 1", "00..63"},
      {"C-2 01 B05", "0 1", "leaves the order list"},
      {"C-2 01 C41", "0 1", "up to 64"},
      {"C-2 02", "0 1", "sample 2 is not defined"},
      {"C-2 01 B00", "0 1", "never ends"},
      {"C-2 01 D10 | ... B01", "0 1", "earlier channel than the break"},
      {"C-2 01", "0 2", "pattern 2 is missing"},
      {"C-2 01", "0", "above the highest"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    // An accepted song gives an empty string, in which no reason is found, so it fails here too.
    EXPECT_NE(Refusal(c.rows, c.orders).find(c.reason), std::string::npos) << Refusal(c.rows, c.orders);
  }
  // The matching values inside the limits: 901 starts at byte 256 of 512, and D63 names the last
  // row.
  EXPECT_EQ(Refusal("C-2 01 901 | C-2 01 037 | D-3 01 D63 | C-2 01 FFF", "0 1"), "");
  // With the jump in the earlier channel, the same pair of effects is accepted.
  EXPECT_EQ(Refusal("C-2 01 B01 | ... D10", "0 1"), "");
}

TEST(SongParser, ReportsTheLineOfAMistake) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"title \"C\"\npattern 0\n  H-2 01\norder 0\n", "c:3: 'H-2'"},
      {"title \"Twenty-one characters\"\n", "c:1: the title must be 1..20"},
      {"title \"C\"\npattern 0\n  64: C-2\n", "c:3: a row number"},
      {"title \"C\"\npattern 0\n  C-2 | | | | C-2\n", "c:3: a row holds four cells"},
      {"title \"C\"\ninstrument 1 \"a\"\n  wave piano\n", "c:3: wave is one of"},
      {"title \"C\"\ntrack t\n  B-3\npattern 0\n  use 1 t +1\n", "c:5: transposing"},
  };
  for (const auto& c : cases) {
    try {
      ParseSong(c.text, "c");
      ADD_FAILURE() << c.text;
    } catch (const ComposeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace kirna::compose
