// The sequencer on small modules: row timing, tempo, breaks and jumps, the effects and
// the values a module can carry past the tables.
#include <gtest/gtest.h>

#include "module_builder.h"
#include "music/module.h"
#include "music/player.h"
#include "music_machine.h"

namespace kirna {
namespace {

using testing::ModuleBuilder;
using testing::MusicMachine;

// Builds small modules, writes them to a file, loads them and drives the player tick by tick, then
// compares the channel state with values worked out by hand. A test sets its cells in the builder
// first, because Start writes them into the file, and then moves on with Ticks or NextRow. Ticks
// read rows and apply effects but mix no sound, so a sample position stays where a row or the test
// put it. The module and PlayerState are globals, so a test that starts several songs frees the
// module between them.
class Sequencer : public ::testing::Test {
 protected:
  ModuleBuilder b;
  MusicMachine m;

  void SetUp() override {
    // The first number is the length in words, half the bytes that follow (16 words, 32 bytes);
    // the second is the default volume. Cells count samples from 1, so samples[0] is sample 1.
    b.samples[0] = {16, 40, 0, 0, std::vector<uint8_t>(32, 1)};
    b.samples[1] = {32, 50, 0, 0, std::vector<uint8_t>(64, 2)};
    b.samples[2] = {16, 99, 0, 0, std::vector<uint8_t>(32, 3)};  // volume byte above 64
  }
  // Also runs after tests that have freed their last module or loaded none, so FreeModule has to
  // accept having nothing to free.
  void TearDown() override { FreeModule(); }

  // Loads the module and plays up to and including its first row.
  void Start() {
    // The module begins 100 bytes into the file, and moduleOffset has to say so before LoadModule
    // reads it.
    m.WriteFile("KIRNA.EXE", b.Build(), 100);
    moduleOffset = 100;
    LoadModule("KIRNA.EXE");
    ASSERT_EQ(loadError, 0);
    // InitPlayer derives samplesPerTick and StepTable from the mixing rate, so the rate has to be
    // set first.
    mixRate = 16000;
    InitPlayer();
    // The tick counter starts at the default speed of 6, so the sixth tick reads row 0.
    for (int i = 0; i < 6; ++i) AdvanceTick();
    ASSERT_EQ(PlayerState.rowsPlayed, 1u);
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) AdvanceTick();
  }
  // Plays ticks up to the next row read.
  void NextRow() {
    const uint32_t rows = PlayerState.rowsPlayed;
    // The limit is well above the longest row of 31 ticks, and it ends the loop when the song is
    // over and rowsPlayed no longer changes.
    for (int i = 0; i < 256 && PlayerState.rowsPlayed == rows; ++i) AdvanceTick();
  }
  ChannelState& ch(int n) { return PlayerState.channels[n]; }
};

TEST_F(Sequencer, InitPlayerBuildsTheStepTable) {
  mixRate = 16000;
  InitPlayer();
  // At this rate a step is 57600 / period, rounded down: 57600 / 428 = 134.6 gives 134. Period 0
  // has the same step as period 1, as it cannot be divided by.
  const std::pair<int, uint16_t> entries[] = {{0, 57600}, {1, 57600}, {113, 509}, {214, 269}, {428, 134}, {856, 67}};
  for (auto [period, step] : entries) EXPECT_EQ(StepTable[period], step) << period;
  EXPECT_EQ(PlayerState.samplesPerTick, 320);
  // Row 64 is one past the last row of a pattern, so the first read takes up the first order
  // position at row 0.
  EXPECT_EQ(PlayerState.row, 64);
  EXPECT_EQ(PlayerState.tickCounter, 6);
}

TEST_F(Sequencer, FirstRowComesOnTheSixthTick) {
  b.SetCell(0, 0, 0, 1, 428);
  m.WriteFile("KIRNA.EXE", b.Build());
  moduleOffset = 0;
  LoadModule("KIRNA.EXE");
  InitPlayer();
  Ticks(5);
  EXPECT_EQ(PlayerState.rowsPlayed, 0u);
  EXPECT_EQ(ch(0).step, 0);
  AdvanceTick();
  EXPECT_EQ(PlayerState.rowsPlayed, 1u);
  EXPECT_EQ(ch(0).step, 134);
  EXPECT_EQ(ch(0).volume, 40);
  // orderPos already points to the following position while the first one plays; playedOrderPos is
  // the one to compare with the row being heard.
  EXPECT_EQ(PlayerState.orderPos, 1);
}

TEST_F(Sequencer, SetSpeedAndTempo) {
  struct Case {
    uint8_t parameter;
    uint8_t speed;
    uint16_t samplesPerTick;
  };
  // Parameter 0 changes nothing, 0x01 to 0x1F set the speed and 0x20 upwards set the tempo. The
  // tick rate is tempo * 2 / 5, rounded down before it divides the mixing rate: 32 gives 12 ticks
  // a second and 16000 / 12 = 1333, while 255 gives 102 and 156.
  const Case cases[] = {{0x00, 6, 320}, {0x01, 1, 320}, {0x1F, 31, 320},
                        {0x20, 6, 1333}, {0x7D, 6, 320}, {0xFF, 6, 156}};
  for (const Case& c : cases) {
    b.SetCell(0, 0, 1, 0, 0, 0xF, c.parameter);
    Start();
    EXPECT_EQ(PlayerState.speed, c.speed) << int(c.parameter);
    EXPECT_EQ(PlayerState.tickCounter, c.speed) << "the current row lasts the new speed";
    EXPECT_EQ(PlayerState.samplesPerTick, c.samplesPerTick) << int(c.parameter);
    FreeModule();
  }
}

TEST_F(Sequencer, BreaksAndJumps) {
  struct Case {
    const char* what;
    int command1, parameter1, command2, parameter2;
    uint8_t orderPos, row;  // where the next row comes from
  };
  // The break row is read as two decimal digits, high nibble * 10 + low nibble, so 0x1A is 10 + 10
  // = 20. Results above 63 become row 0. The two commands sit in channels 0 and 2 of one row and
  // take effect in channel order.
  const Case cases[] = {
      {"D25", 0xD, 0x25, 0, 0, 1, 25},
      {"D1A reads as 20", 0xD, 0x1A, 0, 0, 1, 20},
      {"D64 is past the pattern: row 0", 0xD, 0x64, 0, 0, 1, 0},
      {"D99", 0xD, 0x99, 0, 0, 1, 0},
      {"B03 with D10", 0xB, 0x03, 0xD, 0x10, 3, 10},
      {"D10 then B02: the jump keeps the break row", 0xD, 0x10, 0xB, 0x02, 2, 10},
  };
  for (const Case& c : cases) {
    b.songLength = 4;
    for (int i = 0; i < 4; ++i) b.orders[i] = uint8_t(i);
    b.SetCell(0, 0, 0, 0, 0, c.command1, c.parameter1);
    b.SetCell(0, 0, 2, 0, 0, c.command2, c.parameter2);
    Start();
    NextRow();
    EXPECT_EQ(PlayerState.playedOrderPos, c.orderPos) << c.what;
    EXPECT_EQ(PlayerState.playedRow, c.row) << c.what;
    FreeModule();
  }
}

TEST_F(Sequencer, SongEndAndRestart) {
  // Two order positions; a volume slide on the last row keeps running after the end.
  b.songLength = 2;
  b.orders[1] = 1;
  b.SetCell(1, 63, 0, 1, 428, 0xA, 0x01);
  b.restartByte = 127;
  Start();
  while (PlayerState.rowsPlayed < 128) AdvanceTick();
  EXPECT_EQ(PlayerState.playedOrderPos, 1);
  EXPECT_EQ(PlayerState.playedRow, 63);
  EXPECT_EQ(ch(0).volume, 40);
  // Ticks still run the effects once the song has ended, so A01 has ample time to take the volume
  // from 40 to 0.
  Ticks(600);
  EXPECT_EQ(PlayerState.rowsPlayed, 128u) << "no row after the end";
  EXPECT_EQ(ch(0).volume, 0) << "the last row's slide goes on";
  FreeModule();

  // A restart byte inside the song length loops, whereas 127 above ended the song. The 64 rows
  // after the first 128 are therefore order position 1 again, and so is the row after them.
  b.restartByte = 1;  // loops on order position 1
  Start();
  while (PlayerState.rowsPlayed < 128 + 64) AdvanceTick();
  EXPECT_EQ(PlayerState.playedOrderPos, 1);
  NextRow();
  EXPECT_EQ(PlayerState.playedOrderPos, 1);
  EXPECT_EQ(PlayerState.playedRow, 0);
}

TEST_F(Sequencer, SongLengthZeroNeverReadsARow) {
  b.songLength = 0;
  m.WriteFile("KIRNA.EXE", b.Build());
  moduleOffset = 0;
  LoadModule("KIRNA.EXE");
  InitPlayer();
  Ticks(1000);
  EXPECT_EQ(PlayerState.rowsPlayed, 0u);
}

TEST_F(Sequencer, JumpPastTheOrderListStaysInIt) {
  // A song length byte of 200 plays no further than the 128 entries of the order list,
  // and a jump to 200 is past the end of the song.
  b.songLength = 200;
  // The restart byte also lies past the order list, so the song cannot loop and the jump leaves
  // rowsPlayed at 1.
  b.restartByte = 150;
  b.SetCell(0, 0, 0, 0, 0, 0xB, 200);
  Start();
  for (int i = 0; i < 2000; ++i) {
    AdvanceTick();
    EXPECT_LT(PlayerState.playedOrderPos, 128);
  }
  EXPECT_EQ(PlayerState.rowsPlayed, 1u);
}

// Effects such as slides run on the ticks between two rows. At speed 1 each tick reads a row, so
// there are none between and A0F never gets to act.
TEST_F(Sequencer, SpeedOneRunsNoTickEffects) {
  b.SetCell(0, 0, 0, 1, 428, 0xF, 1);
  b.SetCell(0, 1, 0, 0, 0, 0xA, 0x0F);
  Start();
  Ticks(1);
  EXPECT_EQ(PlayerState.rowsPlayed, 2u);
  EXPECT_EQ(ch(0).volume, 40) << "the slide row's own tick does not slide";
  Ticks(1);
  EXPECT_EQ(PlayerState.rowsPlayed, 3u);
  EXPECT_EQ(ch(0).volume, 40);
}

TEST_F(Sequencer, VolumeEffects) {
  struct Case {
    const char* what;
    int setVolume;  // C parameter on the first row, or -1 for the sample's volume
    int command, parameter, ticks;
    uint8_t volume;
  };
  // The high nibble slides up and the low nibble down, once per tick, held to 0..64: 3 - 15 stops
  // at 0, 60 + 15 stops at 64, and A51 makes 10 - 1 + 5 = 14.
  const Case cases[] = {
      {"C50 is held to 64", 0x50, 0, 0, 0, 64},  {"A0F on 3", 3, 0xA, 0x0F, 1, 0},
      {"AF0 on 60", 60, 0xA, 0xF0, 1, 64},      {"A51 on 10: down, then up", 10, 0xA, 0x51, 1, 14},
      {"A01 over five ticks", 10, 0xA, 0x01, 5, 5},
  };
  for (const Case& c : cases) {
    b.SetCell(0, 0, 0, 1, 428, 0xC, c.setVolume);
    b.SetCell(0, 1, 0, 0, 0, c.command, c.parameter);
    Start();
    // Without a command on row 1 the volume is checked straight after the first row.
    if (c.command) {
      NextRow();
      Ticks(c.ticks);
    }
    EXPECT_EQ(ch(0).volume, c.volume) << c.what;
    FreeModule();
  }
}

TEST_F(Sequencer, SampleVolumeAbove64IsHeldTo64) {
  b.SetCell(0, 0, 0, 3, 428);
  Start();
  EXPECT_EQ(ch(0).volume, 64);
}

TEST_F(Sequencer, Slides) {
  struct Case {
    int period, command, parameter;
    int16_t result;
  };
  // Command 1 lowers the period and stops at 113: 120 - 10 = 110 becomes 113. Command 2 raises it
  // and stops at 856, which even pulls 906 back. Sliding 906 down by 6 gives 900, as command 1
  // does not apply the upper limit.
  const Case cases[] = {{120, 1, 10, 113}, {850, 2, 10, 856}, {428, 1, 1, 427},
                        {906, 2, 1, 856},  {906, 1, 6, 900}};
  for (const Case& c : cases) {
    b.SetCell(0, 0, 0, 1, c.period, c.command, c.parameter);
    Start();
    Ticks(1);
    EXPECT_EQ(ch(0).period, c.result) << c.period << " " << c.command;
    // The step table ends at 856, so a period of 900 is kept as it is but plays with the last
    // entry.
    EXPECT_EQ(ch(0).step, StepTable[std::min<int>(c.result, 856)]);
    FreeModule();
  }
}

TEST_F(Sequencer, PeriodsPastTheTablePlayAt856) {
  b.SetCell(0, 0, 0, 1, 906);
  b.SetCell(0, 0, 1, 1, 4095);
  Start();
  EXPECT_EQ(ch(0).period, 906);
  EXPECT_EQ(ch(0).step, StepTable[856]);
  EXPECT_EQ(ch(1).step, StepTable[856]);
}

TEST_F(Sequencer, TonePortamento) {
  b.SetCell(0, 0, 0, 1, 428);
  b.SetCell(0, 1, 0, 1, 400, 0x3, 0x05);  // keeps the old note, sets the target
  b.SetCell(0, 2, 0, 0, 0, 0x3, 0x00);    // remembered speed 5
  b.SetCell(0, 3, 0, 2, 300, 0x5, 0x01);  // 5 starts the note at once
  Start();
  NextRow();
  EXPECT_EQ(ch(0).period, 428) << "3 with a note keeps the old period";
  EXPECT_EQ(ch(0).portaTarget, 400);
  // A row of 6 ticks leaves 5 for sliding, which takes 428 to 403, still short of the target.
  Ticks(5);
  EXPECT_EQ(ch(0).period, 428 - 5 * 5);
  NextRow();
  EXPECT_EQ(ch(0).effect, 0x305) << "the remembered speed is filled in";
  // 403 - 5 would be 398, past the target, so the period is held at 400.
  Ticks(1);
  EXPECT_EQ(ch(0).period, 400) << "a slide stops on the target";
  // A position other than 0 makes the restart by the next row visible.
  ch(0).position = 77;
  NextRow();
  EXPECT_EQ(ch(0).period, 300);
  EXPECT_EQ(ch(0).position, 0) << "5 restarts the sample";
  EXPECT_EQ(ch(0).volume, 50);
  // Command 5 also slides the volume by its own parameter, here down 1 per tick from 50.
  Ticks(2);
  EXPECT_EQ(ch(0).period, 300) << "target reached: no slide";
  EXPECT_EQ(ch(0).volume, 48);
}

TEST_F(Sequencer, TonePortamentoKeepsTheSamplePlaying) {
  b.SetCell(0, 0, 0, 1, 428);
  // The cell has a note but no sample number; neither the position nor the step may change when
  // the row is read.
  b.SetCell(0, 1, 0, 0, 214, 0x3, 0x10);
  Start();
  ch(0).position = 9;
  NextRow();
  EXPECT_EQ(ch(0).period, 428);
  EXPECT_EQ(ch(0).position, 9);
  EXPECT_EQ(ch(0).step, StepTable[428]);
}

TEST_F(Sequencer, Vibrato) {
  b.SetCell(0, 0, 0, 1, 428, 0x4, 0x3C);
  // A zero nibble keeps its remembered value: 0x80 sets speed 8 and leaves depth 12.
  b.SetCell(0, 1, 0, 0, 0, 0x4, 0x80);
  b.SetCell(0, 2, 0, 1, 428, 0x4, 0x8F);
  Start();
  EXPECT_EQ(ch(0).vibratoParam, 0x3C);
  NextRow();
  EXPECT_EQ(ch(0).vibratoParam, 0x8C) << "speed 8, depth 12";
  EXPECT_EQ(ch(0).effect, 0x48C);
  NextRow();
  EXPECT_EQ(ch(0).vibratoPos, 0) << "a note restarts the vibrato";
  Ticks(1);
  // A tick moves the position by speed * 4 = 32 and then looks up entry 32 / 4 = 8. The offset 180
  // * 15 >> 7 = 21 goes into the step alone; the period stays the note's own.
  EXPECT_EQ(ch(0).vibratoPos, 32);
  EXPECT_EQ(ch(0).step, StepTable[428 + 21]) << "table entry 8 (180) x 15 >> 7";
  EXPECT_EQ(ch(0).period, 428);
}

TEST_F(Sequencer, Arpeggio) {
  struct Case {
    int period, parameter;
    int notes[3];
  };
  // Parameter 0x37 adds 3 and 7 semitones to the table note found for the period.
  const Case cases[] = {
      {428, 0x37, {428, 360, 285}},
      {430, 0x37, {428, 360, 285}},  // between two entries: the higher note
      {100, 0x37, {113, 113, 113}},  // below the table: B-3
      {226, 0xFC, {226, 113, 113}},  // past B-3: held there
  };
  for (const Case& c : cases) {
    b.SetCell(0, 0, 0, 1, c.period, 0x0, c.parameter);
    Start();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ch(0).arpSteps[i], StepTable[c.notes[i]]) << c.period << " " << i;
    uint16_t played[5];
    // The ticks after the row cycle through base, first and second note, so the fourth is the base
    // again.
    for (uint16_t& s : played) {
      AdvanceTick();
      s = ch(0).step;
    }
    EXPECT_EQ(played[0], StepTable[c.notes[0]]);
    EXPECT_EQ(played[1], StepTable[c.notes[1]]);
    EXPECT_EQ(played[2], StepTable[c.notes[2]]);
    EXPECT_EQ(played[3], StepTable[c.notes[0]]);
    FreeModule();
  }
}

TEST_F(Sequencer, SampleOffset) {
  b.SetCell(0, 0, 0, 1, 428, 0x9, 0x10);
  b.SetCell(0, 1, 0, 0, 428, 0x9, 0x00);
  Start();
  // The parameter counts 256 bytes: 0x10 * 256 = 4096. The position is set even though this sample
  // has 32 bytes; parameter 0 on the next row reuses 0x10.
  EXPECT_EQ(ch(0).position, 4096);
  NextRow();
  EXPECT_EQ(ch(0).position, 4096);
  EXPECT_EQ(ch(0).offsetParam, 0x10);
}

TEST_F(Sequencer, SampleNumbers) {
  b.SetCell(0, 0, 0, 1, 428, 0xC, 0x10);
  b.SetCell(0, 1, 0, 2, 0);   // a sample without a note: swaps it under the position
  b.SetCell(0, 2, 0, 32, 0);  // no sample 32: nothing changes
  // An unknown sample number does not stop the note: it plays at period 214 with sample 2, which
  // is still in place.
  b.SetCell(0, 3, 0, 255, 214);
  Start();
  ch(0).position = 5;
  NextRow();
  EXPECT_EQ(ch(0).volume, 50);
  EXPECT_EQ(ch(0).sampleData, ModuleData.sampleData[1]);
  EXPECT_EQ(ch(0).length, 64);
  EXPECT_EQ(ch(0).position, 5);
  NextRow();
  EXPECT_EQ(ch(0).sampleData, ModuleData.sampleData[1]);
  EXPECT_EQ(ch(0).volume, 50);
  NextRow();
  EXPECT_EQ(ch(0).sampleData, ModuleData.sampleData[1]);
  EXPECT_EQ(ch(0).period, 214) << "the note still plays";
}

}  // namespace
}  // namespace kirna
