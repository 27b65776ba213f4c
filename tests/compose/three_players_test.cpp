// The demo songs in three players: the magazine's own (through kirna-modrender's renderer:
// LoadModule, the sequencer, the mixer) and libopenmpt play them for as long as the
// composer's walk of the order list says.
#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "compose.h"
#include "render.h"
#include "song_parser.h"
#include "support/resource_fixture.h"

namespace kirna::compose {
namespace {

struct DemoSong {
  const char* name;
  int slot_bytes;
};

constexpr DemoSong kSongs[] = {
    {"orbital_drift", 25064}, {"night_bus", 118872}, {"monolith", 144348}, {"glasswork", 184220}, {"tide", 298676},
};

std::string ReadSongSource(const std::string& name) {
  std::ifstream in(std::string(KIRNA_SONG_DIR) + "/" + name + ".song");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// libopenmpt's count of the rows it plays before the song ends.
int RowsInOpenmpt(const std::vector<uint8_t>& module) {
  openmpt_module* mod = openmpt_module_create_from_memory2(module.data(), module.size(), nullptr, nullptr, nullptr,
                                                           nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(mod, nullptr);
  if (!mod) return -1;
  int rows = 0, last_order = -1, last_row = -1;
  int16_t buffer[1024];
  while (openmpt_module_read_mono(mod, 16000, 1024, buffer) > 0) {
    const int order = openmpt_module_get_current_order(mod), row = openmpt_module_get_current_row(mod);
    if (order != last_order || row != last_row) {
      ++rows;
      last_order = order;
      last_row = row;
    }
  }
  openmpt_module_destroy(mod);
  // Past the end it reports the start position again: that is not a row played.
  if (rows > 1 && last_order == 0 && last_row == 0) --rows;
  return rows;
}

TEST(ThreePlayers, DemoSongsPlayAsLongInOurPlayerAndInLibopenmpt) {
  testing_support::TempDirectory dir;
  for (const DemoSong& s : kSongs) {
    SCOPED_TRACE(s.name);
    const ComposedModule module = ComposeModule(ParseSong(ReadSongSource(s.name), s.name), s.slot_bytes);
    testing_support::WriteFile(dir.path() / "SONG.MOD", module.bytes);

    modrender::RenderRequest request;
    request.module = dir.path() / "SONG.MOD";
    request.until_end = true;
    const modrender::RenderResult ours = modrender::Render(request, [](const uint8_t*, size_t) { return true; });
    ASSERT_TRUE(ours.loaded) << ours.error;
    // Our player ends where no further row is read, as the walk does; before the first row
    // it plays the six ticks of 320 samples that InitPlayer's counter runs down.
    EXPECT_EQ(int64_t(ours.samples), module.walk.output_samples + 6 * 320);

    // libopenmpt reports the row in play after each block of 1,024 samples; every row of
    // these songs lasts longer than a block, so none is passed unseen.
    EXPECT_EQ(RowsInOpenmpt(module.bytes), module.walk.rows_played);
  }
}

}  // namespace
}  // namespace kirna::compose
