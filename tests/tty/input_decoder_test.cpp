// What the terminal sends, and the strokes and mouse reports the host makes of it.
#include "host/tty/input_decoder.h"

#include <gtest/gtest.h>

namespace host {
namespace {

// Plain keys use one byte, such as 0x1E for A; keys with the E0 prefix carry it in the high byte,
// so Up is 0xE048.
InputEvent Key(uint16_t code) { return InputEvent{InputEvent::Kind::kKey, code, 0, 0, 0}; }
// Columns and rows count from 0, though the terminal's reports count from 1: "10;5" becomes
// Mouse(9, 4). The buttons are a mask of what is down after the report: 1 left, 2 right, 3 both.
InputEvent Mouse(int column, int row, uint8_t buttons) {
  return InputEvent{InputEvent::Kind::kMouse, 0, column, row, buttons};
}
InputEvent Interrupt() { return InputEvent{InputEvent::Kind::kInterrupt, 0, 0, 0, 0}; }

struct Case {
  // Becomes part of the test's name through the lambda at the end of the table, so it must be
  // unique and made of letters and digits.
  const char* name;
  // Built from a plain literal, so the bytes would stop at a NUL.
  std::string bytes;
  std::vector<InputEvent> events;
};

class DecodesSequences : public ::testing::TestWithParam<Case> {};

TEST_P(DecodesSequences, AllAtOnce) {
  const Case& c = GetParam();
  InputDecoder decoder;
  decoder.Feed(c.bytes, 0);
  // Taken at the same instant as the Feed, so a case must not end in an Esc that is still waiting;
  // it would give no event here.
  EXPECT_EQ(decoder.Take(0), c.events);
}

TEST_P(DecodesSequences, OneByteAtATime) {
  // A terminal may hand a sequence over in pieces; within the Esc wait they still join.
  const Case& c = GetParam();
  InputDecoder decoder;
  std::vector<InputEvent> events;
  for (size_t i = 0; i < c.bytes.size(); ++i) {
    // Byte i arrives at i milliseconds, so a three-byte arrow is complete 2 ms after its Esc.
    // Taking after each byte also shows that no half sequence leaks out as keys.
    decoder.Feed(c.bytes.substr(i, 1), i * 1000);
    for (const InputEvent& e : decoder.Take(i * 1000)) events.push_back(e);
  }
  EXPECT_EQ(events, c.events);
}

// Modifiers are dropped: "1;5A" is plain Up. Shifted and unshifted characters share a key, so "+"
// and "=" both give 0x0D. In mouse reports the first number is the button (0 left, 2 right, 3
// none), 32 more means motion and 64 up is the wheel; a final "m" is a release. Cells are held to
// 0 through 4095, even when the number is too long for an int.
INSTANTIATE_TEST_SUITE_P(
    Terminal, DecodesSequences,
    ::testing::Values(
        Case{"CsiArrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {Key(0xE048), Key(0xE050), Key(0xE04D), Key(0xE04B)}},
        Case{"Ss3Arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {Key(0xE048), Key(0xE050), Key(0xE04D), Key(0xE04B)}},
        Case{"ArrowWithModifier", "\x1b[1;5A\x1b[1;2D", {Key(0xE048), Key(0xE04B)}},
        Case{"HomeEndAllForms", "\x1b[H\x1b[F\x1b[1~\x1b[4~\x1bOH\x1bOF\x1b[7~\x1b[8~",
             {Key(0xE047), Key(0xE04F), Key(0xE047), Key(0xE04F), Key(0xE047), Key(0xE04F), Key(0xE047),
              Key(0xE04F)}},
        Case{"PagesInsertDelete", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {Key(0xE049), Key(0xE051), Key(0xE052), Key(0xE053)}},
        Case{"FunctionKeysSs3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {Key(0x3B), Key(0x3C), Key(0x3D), Key(0x3E)}},
        Case{"FunctionKeysTilde", "\x1b[11~\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~",
             {Key(0x3B), Key(0x3F), Key(0x40), Key(0x44), Key(0x57), Key(0x58)}},
        Case{"FunctionKeysLinuxConsole", "\x1b[[A\x1b[[E", {Key(0x3B), Key(0x3F)}},
        Case{"ApplicationKeypad", "\x1bOp\x1bOx\x1bOM\x1bOk\x1bOm",
             {Key(0x52), Key(0x48), Key(0xE01C), Key(0x4E), Key(0x4A)}},
        Case{"MagazineKeys", "+-[]\r =",
             {Key(0x0D), Key(0x0C), Key(0x1A), Key(0x1B), Key(0x1C), Key(0x39), Key(0x0D)}},
        Case{"LettersDigitsEitherCase", "aA1!0\x7f\t\n",
             {Key(0x1E), Key(0x1E), Key(0x02), Key(0x02), Key(0x0B), Key(0x0E), Key(0x0F), Key(0x1C)}},
        Case{"KeysAroundASequence", "q\x1b[Bq", {Key(0x10), Key(0xE050), Key(0x10)}},
        Case{"EscThenSequence", "\x1b\x1b[A", {Key(0x01), Key(0xE048)}},
        Case{"EscThenLetterIsTwoKeys", "\x1bx", {Key(0x01), Key(0x2D)}},
        Case{"CtrlC", "\x03", {Interrupt()}},
        Case{"CtrlZ", "\x1a", {InputEvent{InputEvent::Kind::kSuspend, 0, 0, 0, 0}}},
        Case{"NonAsciiTypesNothing", "\xc3\xa9z", {Key(0x2C)}},
        Case{"UnknownSequencesDropped", "\x1b[99~\x1b[?1;2c\x1bOz", {}},
        Case{"MouseLeftDragRelease", "\x1b[<0;10;5M\x1b[<32;11;5M\x1b[<0;11;6m",
             {Mouse(9, 4, 1), Mouse(10, 4, 1), Mouse(10, 5, 0)}},
        Case{"MouseBothButtons", "\x1b[<0;1;1M\x1b[<2;1;1M\x1b[<0;1;1m",
             {Mouse(0, 0, 1), Mouse(0, 0, 3), Mouse(0, 0, 2)}},
        Case{"MouseMotionWithoutButton", "\x1b[<35;80;25M", {Mouse(79, 24, 0)}},
        Case{"WheelIgnored", "\x1b[<64;5;5M\x1b[<65;5;5M", {}},
        Case{"MouseCellsOutOfRangeAreHeld", "\x1b[<0;-2147483648;0M\x1b[<32;99999999999999999999;7M\x1b[<32;70000;9M",
             {Mouse(0, 0, 1), Mouse(4095, 6, 1), Mouse(4095, 8, 1)}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LoneEscape, IsTheEscKeyOnlyOnceItsWaitIsOver) {
  InputDecoder decoder;
  decoder.Feed("\x1b", 1000);
  EXPECT_EQ(decoder.escape_deadline_us(), 1000 + InputDecoder::kLoneEscape_us);
  // One microsecond early still gives nothing; the deadline itself already counts as over.
  EXPECT_TRUE(decoder.Take(1000 + InputDecoder::kLoneEscape_us - 1).empty());
  EXPECT_EQ(decoder.Take(1000 + InputDecoder::kLoneEscape_us), std::vector<InputEvent>{Key(0x01)});
  // Zero means that no Esc is waiting.
  EXPECT_EQ(decoder.escape_deadline_us(), 0u);
}

TEST(LoneEscape, RestOfASequenceInTimeMakesOneKey) {
  InputDecoder decoder;
  decoder.Feed("\x1b", 0);
  decoder.Feed("[6~", 20000);
  // The sequence was complete at 20 ms, so collecting it late must not split it into Esc and
  // letters.
  EXPECT_EQ(decoder.Take(100000), std::vector<InputEvent>{Key(0xE051)});
}

TEST(LoneEscape, UnfinishedSequenceFallsBackToItsKeys) {
  // Esc then "[" typed slowly enough: the Esc, then the "[" key, then what follows.
  InputDecoder decoder;
  decoder.Feed("\x1b[", 0);
  EXPECT_TRUE(decoder.Take(10000).empty());
  // 0x1A is the "[" key. Both held-back bytes come out together when the wait ends.
  EXPECT_EQ(decoder.Take(InputDecoder::kLoneEscape_us), (std::vector<InputEvent>{Key(0x01), Key(0x1A)}));
  decoder.Feed("b", 40000);
  // The "[" has been given up as a key, so this "b" is an ordinary letter and not the end of a
  // sequence.
  EXPECT_EQ(decoder.Take(40000), std::vector<InputEvent>{Key(0x30)});
}

TEST(LoneEscape, WaitRunsFromTheEscNotFromEarlierBytes) {
  InputDecoder decoder;
  decoder.Feed("\x1b", 0);
  decoder.Feed("x\x1b", 25000);  // Esc x now; the second Esc waits from 25 ms
  // The x settles the first Esc without any wait, while the second is still held at 40 ms.
  EXPECT_EQ(decoder.Take(40000), (std::vector<InputEvent>{Key(0x01), Key(0x2D)}));
  EXPECT_EQ(decoder.Take(25000 + InputDecoder::kLoneEscape_us), std::vector<InputEvent>{Key(0x01)});
}

}  // namespace
}  // namespace host
