// The composer's own count of the rows and order positions that play, against libxmp's player.
#include <gtest/gtest.h>
#include <xmp.h>

#include <fstream>
#include <sstream>

#include "compose.h"
#include "fixture.h"
#include "song_parser.h"

namespace kirna::compose {
namespace {

struct XmpPlay {
  int rows = 0;
  std::vector<int> order_positions;
};

// Plays the module to its end in libxmp and notes the rows and order positions it passes through.
// The return value rules out ASSERT macros, so a failed load is recorded and execution goes on.
XmpPlay PlayInXmp(const std::vector<uint8_t>& module) {
  XmpPlay play;
  xmp_context ctx = xmp_create_context();
  EXPECT_EQ(xmp_load_module_from_memory(ctx, module.data(), static_cast<long>(module.size())), 0);
  EXPECT_EQ(xmp_start_player(ctx, 16000, 0), 0);
  // The frame limit keeps a module that never reports a loop from hanging the test.
  for (int frame = 0; frame < 2'000'000 && xmp_play_frame(ctx) == 0; ++frame) {
    xmp_frame_info info{};
    xmp_get_frame_info(ctx, &info);
    // A loop count above 0 means the song has wrapped. Leaving before the counting below keeps the
    // second pass out of the totals.
    if (info.loop_count > 0) break;
    // A frame is one tick, so a row is counted on its first tick and skipped on the rest.
    if (info.frame != 0) continue;
    ++play.rows;
    // A position is added only when it changes, so a pattern of 64 rows gives one entry.
    if (play.order_positions.empty() || play.order_positions.back() != info.pos) play.order_positions.push_back(info.pos);
  }
  xmp_end_player(ctx);
  xmp_release_module(ctx);
  xmp_free_context(ctx);
  return play;
}

TEST(Playback, FixtureBreaksAndRowsMatchLibxmp) {
  const ComposedModule module = ComposeModule(ParseSong(testing::kFixtureSong, "fixture"), std::nullopt);
  // The orders are patterns 0, 2, 1, 2. The first two play in full, D10 on row 15 ends pattern 1
  // after 16 rows, and the last pattern enters at row 10, leaving 54.
  EXPECT_EQ(module.walk.rows_played, 64 + 64 + 16 + 54);
  EXPECT_EQ(module.walk.order_positions, (std::vector<int>{0, 1, 2, 3}));
  // Speed 5 from pattern 1 on: 128 rows at 6 ticks, then 70 at 5.
  EXPECT_EQ(module.walk.ticks, 128 * 6 + 70 * 5);
  // At the default tempo there are 50 ticks a second, so 16000 Hz gives 320 samples a tick.
  EXPECT_EQ(module.walk.output_samples, module.walk.ticks * 320);
  const XmpPlay xmp = PlayInXmp(module.bytes);
  EXPECT_EQ(xmp.rows, module.walk.rows_played);
  EXPECT_EQ(xmp.order_positions, module.walk.order_positions);
}

TEST(Playback, JumpsAndTempoFollowThePlayer) {
  const ComposedModule module = ComposeModule(ParseSong(R"(
title "J"
instrument 1 "a"
pattern 0
  00: C-2 01 F20
  07: ... | B02 | D32
pattern 1
  C-2 01
pattern 2
  C-2 01 F03
order 0 1 1 2
)", "j"), std::nullopt);
  // Pattern 0 for 8 rows, order 2 from row 32, then order 3 at speed 3.
  EXPECT_EQ(module.walk.order_positions, (std::vector<int>{0, 2, 3}));
  // B02 and D32 on row 7 act together: B02 picks order position 2 and D32 the row to enter it at.
  // Position 1 is therefore skipped.
  EXPECT_EQ(module.walk.rows_played, 8 + 32 + 64);
  // F20 is 0x20, a tempo of 32; 32 * 2 / 5 truncates to 12 ticks a second. F03 is below 0x20 and
  // sets the speed instead, so the sum is 432 ticks.
  EXPECT_EQ(module.walk.output_samples, (40 * 6 + 64 * 3) * 1333);  // F20: 16000 / 12
  const XmpPlay xmp = PlayInXmp(module.bytes);
  EXPECT_EQ(xmp.rows, module.walk.rows_played);
  EXPECT_EQ(xmp.order_positions, module.walk.order_positions);
}

// Returns the whole song text, or an empty string if the file cannot be opened.
std::string ReadSong(const std::string& name) {
  std::ifstream in(std::string(KIRNA_SONG_DIR) + "/" + name + ".song");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DemoSongs, FillTheirSlotsAndPlayAMinuteOrMoreInLibxmp) {
  const struct {
    const char* name;
    const char* title;
    int slot_bytes;
    int highest_pattern;
  } songs[] = {
      {"orbital_drift", "Orbital Drift", 25064, 10}, {"night_bus", "Night Bus", 118872, 30},
      {"monolith", "Monolith", 144348, 12},          {"glasswork", "Glasswork", 184220, 34},
      {"tide", "Tide", 298676, 32},
  };
  for (const auto& s : songs) {
    SCOPED_TRACE(s.name);
    const Song song = ParseSong(ReadSong(s.name), s.name);
    const ComposedModule module = ComposeModule(song, s.slot_bytes);
    EXPECT_EQ(static_cast<int>(module.bytes.size()), s.slot_bytes);
    // Building the string from a bare pointer stops at the first zero, which works because these
    // titles are shorter than the 20-byte field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(module.bytes.data())), s.title);
    // Patterns are numbered from 0, so the count is one more than the highest number.
    EXPECT_EQ(module.pattern_count, s.highest_pattern + 1);
    EXPECT_GE(module.walk.seconds(), 60.0);
    const XmpPlay xmp = PlayInXmp(module.bytes);
    EXPECT_EQ(xmp.rows, module.walk.rows_played);
    EXPECT_EQ(xmp.order_positions, module.walk.order_positions);
  }
}

}  // namespace
}  // namespace kirna::compose
