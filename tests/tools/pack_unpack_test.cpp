// kirna-pack and kirna-unpack as programs: the test card survives unpack -> pack byte for
// byte; sources that do not fit their slots are refused by id; a short file unpacks what
// it holds.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "resources/catalogue.h"
#include "resfile/indexed_png.h"
#include "resfile/layout.h"
#include "resfile/psf_font.h"

namespace {

namespace fs = std::filesystem;
using kirna::kContentStart;
using kirna::kResourceFileSize;

// Runs the command-line tools through the shell and judges them by exit code, error text and the
// files they leave. The suite fixture packs one test card and unpacks it once, and the tests then
// read that shared result or spoil copies of it. Round trips compare bytes, refusals look for the
// resource id in the error text, and the last tests cover short input, bad usage and writes that
// fail midway. Each scenario writes under names of its own inside one scratch root.
struct RunResult {
  int exit_code = -1;
  std::string errors;
};

// The scratch folder must exist, because the shell creates the error file in it before the tool
// starts. Each call overwrites the previous error text. The redirection is appended at the end, so
// in a chain of commands it covers only the last one.
RunResult RunTool(const std::string& command, const fs::path& scratch) {
  const fs::path err = scratch / "stderr.txt";
  const int status = std::system((command + " 2>" + err.string()).c_str());
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  // system() returns a wait status, not an exit code, so it has to be unpacked; -1 stands for a
  // shell that did not exit normally and matches no expected code.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// Keeps spaces in paths from splitting the command; the path itself must not contain a single
// quote.
std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// One test card and its unpacked folder for the whole suite.
class PackUnpackTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes running side by side out of each other's folders.
    root_ = fs::temp_directory_path() / ("kirna_tools_test_" + std::to_string(::getpid()));
    // Clears anything an earlier process with the same id left behind, and must come before the
    // folder is created again.
    fs::remove_all(root_);
    fs::create_directories(root_);
    card_ = root_ / "card.exe";
    unpacked_ = root_ / "card";
    ASSERT_EQ(RunTool(std::string(KIRNA_PACK_EXE) + " --test-card -o " + Quote(card_), root_).exit_code, 0);
    ASSERT_EQ(RunTool(std::string(KIRNA_UNPACK_EXE) + " " + Quote(card_) + " -o " + Quote(unpacked_), root_).exit_code, 0);
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }

  // A fresh copy of the unpacked test card to spoil.
  fs::path CopyOfContent(const std::string& name) {
    const fs::path copy = root_ / name;
    // fs::copy fails on files that already exist unless told to overwrite, so an old copy has to
    // go first.
    fs::remove_all(copy);
    fs::copy(unpacked_, copy, fs::copy_options::recursive);
    return copy;
  }

  // Static because the suite set-up is static and GoogleTest builds a new fixture object for each
  // test.
  static fs::path root_;
  static fs::path card_;
  static fs::path unpacked_;
};
fs::path PackUnpackTest::root_;
fs::path PackUnpackTest::card_;
fs::path PackUnpackTest::unpacked_;

// The test card with module slots that hold more than their module: in the first each
// module's header says 40 bytes fewer than the slot and those bytes are non-zero
// padding; the last one holds bytes without an "M.K." signature at all.
fs::path PaddedModuleSlots(const fs::path& card, const fs::path& into) {
  std::vector<uint8_t> bytes = kirna::layout::ReadFile(card);
  std::vector<const kirna::CatalogueEntry*> modules;
  for (const kirna::CatalogueEntry& e : kirna::ResourceCatalogue)
    if (e.kind == kirna::ResourceKind::kModule) modules.push_back(&e);
  for (const kirna::CatalogueEntry* e : modules) {
    uint8_t* slot = bytes.data() + e->offset;
    if (e == modules.back()) {
      // The signature sits behind the 20-byte title, 31 sample headers of 30 bytes, two single
      // bytes and the 128-byte order table: 20 + 930 + 2 + 128 = 1080.
      std::memcpy(slot + 1080, "junk", 4);
      continue;
    }
    for (int sample = 0; sample < 31; ++sample) {  // the first sample of 20 words or more
      // Sample headers start at byte 20, and the length is at offset 22 of each, so the first one
      // is at byte 42. It is stored high byte first and counts 16-bit words.
      uint8_t* words = slot + 20 + 30 * sample + 22;
      const int length = (words[0] << 8) | words[1];
      // Taking 20 words from a shorter sample would go below zero.
      if (length < 20) continue;
      // 20 words are 40 bytes, so the header now accounts for exactly 40 bytes fewer than the slot
      // holds.
      words[0] = uint8_t((length - 20) >> 8);
      words[1] = uint8_t(length - 20);
      break;
    }
    // Overwrites those last 40 bytes with a pattern that changes with the position, so lost or
    // shifted padding shows up in the comparison.
    for (uint32_t i = e->length - 40; i < e->length; ++i) slot[i] = uint8_t(0xA5 ^ i);
  }
  kirna::layout::WriteFile(into, bytes);
  return into;
}

TEST_F(PackUnpackTest, UnpackThenPackGivesBackEveryContentByte) {
  // The test card, the demo issue as the build packed it, and a card with padded modules.
  for (const fs::path& original_file :
       {card_, fs::path(KIRNA_DEMO_ISSUE), PaddedModuleSlots(card_, root_ / "padded.exe")}) {
    SCOPED_TRACE(original_file.string());
    // The stem goes into both names, so the three inputs do not overwrite each other's results.
    const fs::path folder = root_ / ("again-" + original_file.stem().string());
    const fs::path repacked = root_ / ("repacked-" + original_file.stem().string() + ".exe");
    ASSERT_EQ(RunTool(std::string(KIRNA_UNPACK_EXE) + " " + Quote(original_file) + " -o " + Quote(folder), root_)
                  .exit_code,
              0);
    const RunResult run = RunTool(std::string(KIRNA_PACK_EXE) + " " + Quote(folder) + " -o " + Quote(repacked), root_);
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    const std::vector<uint8_t> original = kirna::layout::ReadFile(original_file);
    const std::vector<uint8_t> again = kirna::layout::ReadFile(repacked);
    // Both sizes are asserted first because the three-iterator mismatch below does not check the
    // end of the second range.
    ASSERT_EQ(original.size(), kResourceFileSize);
    ASSERT_EQ(again.size(), kResourceFileSize);
    // Bytes before the content start are left out of the comparison.
    const auto first_difference =
        std::mismatch(original.begin() + kContentStart, original.end(), again.begin() + kContentStart);
    EXPECT_TRUE(first_difference.first == original.end())
        << "first difference at byte " << (first_difference.first - original.begin());
  }
}

// One zero byte at the end takes an article of 16960 bytes to 16961, the size its refusal names.
void AppendByte(const fs::path& file) {
  std::ofstream(file, std::ios::binary | std::ios::app).put('\0');
}

// The file must not be empty, or the unsigned size would wrap. SCR_MAIN goes from 4000 to 3999
// bytes.
void DropLastByte(const fs::path& file) { fs::resize_file(file, fs::file_size(file) - 1); }

// The size is the right 640x480, so the missing palette is the only thing to refuse.
void WriteRgbPng(const fs::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 640;
  image.height = 480;
  image.format = PNG_FORMAT_RGB;
  const std::vector<uint8_t> pixels(640 * 480 * 3, 0x80);
  // A row stride of 0 lets libpng derive it from the width, and the null pointer stands for no
  // colour map.
  ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr));
}

void ShrinkPicture(const fs::path& file) {
  kirna::png::IndexedImage image = kirna::png::ReadIndexed(file);
  image.height = 479;
  // The pixel buffer shrinks along with the height to 306,560 bytes, which keeps the PNG valid and
  // leaves only its size wrong.
  image.pixels.resize(640 * 479);
  kirna::png::WriteIndexed(file, image);
}

void BlankGlyphA(const fs::path& file) {
  kirna::font::FontImage font = kirna::font::ReadPsf(file);
  // 'A' is 65, so its 16 lines are bytes 1040 to 1055; the packer reports the same code as 41h.
  std::fill_n(font.begin() + 'A' * 16, 16, 0);
  kirna::font::WritePsf2(file, font);
}

// A PSF1 font that ends after 200 of its 256 glyphs.
void TruncatePsf(const fs::path& file) {
  std::vector<uint8_t> psf1 = {0x36, 0x04, 0x00, 16};
  // Resizing fills only the added bytes, so the four header bytes stay. The file ends at 3204
  // bytes, where 256 glyphs would need 4100.
  psf1.resize(4 + 200 * 16, 0x18);
  kirna::layout::WriteFile(file, psf1);
}

void WrongSheetSize(const fs::path& dir) {
  // The unpacked font has to go first, or the resource would have two sources and be refused for
  // that instead.
  fs::remove(dir / "fonts/FONT_NORMAL.psf");
  kirna::png::IndexedImage sheet;
  sheet.width = 128;
  sheet.height = 224;
  sheet.palette = {{0, 0, 0}, {255, 255, 255}};
  // 128x224 has room for 224 cells of 8x16 dots, 32 short of a full set.
  sheet.pixels.assign(128 * 224, 1);
  kirna::png::WriteIndexed(dir / "fonts/FONT_NORMAL.png", sheet);
}

// The module's size bytes say one more sample word than the file holds.
void SpoilModuleHeader(const fs::path& file) {
  std::vector<uint8_t> module = kirna::layout::ReadFile(file);
  // Byte 43 is the low byte of the first sample's length. One more word is two more bytes, hence
  // the 184222 in the expected message; a value of 255 would wrap to 0 instead.
  module[20 + 22 + 1] += 1;
  kirna::layout::WriteFile(file, module);
}

// The spoil step is a plain function pointer, so the lambdas in the table may not capture
// anything; they get the content folder as their argument. The expected text is matched as a
// substring.
struct RefusalCase {
  const char* name;
  void (*spoil)(const fs::path& content_dir);
  const char* expected;  // in the error output
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// Each case damages a single resource, which the test relies on when it looks for a count of one
// refusal. Where the expected text ends after the id, the reason is left open.
const RefusalCase kRefusals[] = {
    {"ScreenOneByteShort", [](const fs::path& d) { DropLastByte(d / "screens/SCR_MAIN.bin"); },
     "SCR_MAIN: SCR_MAIN.bin is 3999 bytes, the slot holds 4000"},
    {"ArticleOneByteLong", [](const fs::path& d) { AppendByte(d / "articles/TXT_S3_12.bin"); },
     "TXT_S3_12: TXT_S3_12.bin is 16961 bytes, the slot holds 16960"},
    {"ClosingArticleOneByteShort", [](const fs::path& d) { DropLastByte(d / "articles/TXT_CLOSING.bin"); },
     "TXT_CLOSING: TXT_CLOSING.bin is 17079 bytes, the slot holds 17080"},
    {"PictureNotIndexed", [](const fs::path& d) { WriteRgbPng(d / "pictures/PIC_GALLERY_3.png"); },
     "PIC_GALLERY_3: "},
    {"PictureNotIndexedSaysSo", [](const fs::path& d) { WriteRgbPng(d / "pictures/PIC_INTRO_1.png"); },
     "not an indexed (palette) PNG"},
    {"PictureWrongSize", [](const fs::path& d) { ShrinkPicture(d / "pictures/PIC_EXIT.png"); },
     "PIC_EXIT: PIC_EXIT.png is 640x479, 640x480 needed"},
    {"ModuleWrongSize", [](const fs::path& d) { AppendByte(d / "songs/MOD_SONG_1.mod"); AppendByte(d / "songs/MOD_SONG_1.mod"); },
     "MOD_SONG_1: MOD_SONG_1.mod is 25066 bytes, the slot holds 25064"},
    {"ModuleHeaderDisagreesWithSlot", [](const fs::path& d) { SpoilModuleHeader(d / "songs/MOD_SONG_4.mod"); },
     "MOD_SONG_4: the header of MOD_SONG_4.mod describes 184222 bytes"},
    {"FontMissingAGlyph", [](const fs::path& d) { BlankGlyphA(d / "fonts/FONT_SMALL.psf"); },
     "FONT_SMALL: FONT_SMALL.psf has empty glyphs for 41h"},
    {"FontFileEndsEarly", [](const fs::path& d) { TruncatePsf(d / "fonts/FONT_NORMAL.psf"); },
     "FONT_NORMAL: "},
    {"GlyphSheetWrongSize", WrongSheetSize, "FONT_NORMAL.png: glyph sheet is 128x224, 128x256 needed"},
    {"SourceMissing", [](const fs::path& d) { fs::remove(d / "songs/MOD_SONG_5.mod"); },
     "MOD_SONG_5: missing source, expected songs/MOD_SONG_5.mod"},
    {"TwoSources", [](const fs::path& d) { std::ofstream(d / "articles/TXT_INTRO.txt") << "# Hello\n"; },
     "TXT_INTRO: two sources"},
};

// GoogleTest treats this as a suite of its own and runs the inherited set-up again, so the card is
// packed and unpacked anew for these cases.
class RefusalTest : public PackUnpackTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, PackRefusesWithIdAndSizesAndWritesNothing) {
  const RefusalCase& c = GetParam();
  const fs::path content = CopyOfContent(c.name);
  c.spoil(content);
  // The output lies beside the content folder and is not created beforehand, so its absence after
  // the run shows that the packer wrote nothing there.
  const fs::path output = root_ / (std::string(c.name) + ".exe");
  const RunResult run = RunTool(std::string(KIRNA_PACK_EXE) + " " + Quote(content) + " -o " + Quote(output), root_);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.errors.find(c.expected), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("1 resource(s) refused"), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists(output));
  // Drops the full content copy now instead of keeping one per case until the suite ends.
  fs::remove_all(content);
}

INSTANTIATE_TEST_SUITE_P(Sources, RefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackUnpackTest, ShortFileUnpacksWhatItHoldsAndNamesTheRest) {
  // Cut inside PIC_GALLERY_7's pixels: the fonts behind it are missing altogether.
  const uint32_t cut = kirna::res::PIC_GALLERY_7.pixels + 1000;
  std::vector<uint8_t> bytes = kirna::layout::ReadFile(card_);
  bytes.resize(cut);
  const fs::path short_file = root_ / "short.exe";
  kirna::layout::WriteFile(short_file, bytes);
  const fs::path out = root_ / "short";
  const RunResult run = RunTool(std::string(KIRNA_UNPACK_EXE) + " " + Quote(short_file) + " -o " + Quote(out), root_);
  // A partial unpack still counts as a failure, although the complete resources are written.
  EXPECT_EQ(run.exit_code, 1);
  // 307968 is 640 * 480 pixels plus a 768-byte palette; the cut leaves the first 1000 of them.
  EXPECT_NE(run.errors.find("PIC_GALLERY_7: 1000 of 307968 bytes present"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("FONT_NORMAL: missing"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("FONT_SMALL: missing"), std::string::npos) << run.errors;
  // The cut picture and the two fonts behind it make three.
  EXPECT_NE(run.errors.find("3 resource(s) not written"), std::string::npos) << run.errors;
  EXPECT_TRUE(fs::exists(out / "pictures/PIC_GALLERY_6.png"));
  EXPECT_TRUE(fs::exists(out / "screens/SCR_OPTIONS.bin"));
  EXPECT_FALSE(fs::exists(out / "pictures/PIC_GALLERY_7.png"));
  EXPECT_FALSE(fs::exists(out / "fonts/FONT_NORMAL.psf"));
}

// 64 is the usual code for a usage error, which keeps a wrong command line apart from the 1 that
// refused resources give.
TEST_F(PackUnpackTest, UsageErrorsExitWith64) {
  EXPECT_EQ(RunTool(std::string(KIRNA_PACK_EXE) + " --test-card", root_).exit_code, 64);  // no -o
  EXPECT_EQ(RunTool(std::string(KIRNA_PACK_EXE) + " -o x.exe", root_).exit_code, 64);     // neither DIR nor --test-card
  EXPECT_EQ(RunTool(std::string(KIRNA_UNPACK_EXE) + " " + Quote(card_), root_).exit_code, 64);
  // The other tools as well, not CLI11's own 104-106; and modrender's --seconds bounds.
  const std::string module = Quote(KIRNA_TEST_MODULE);
  for (const std::string& command :
       {std::string(KIRNA_COMPOSE_EXE), std::string(KIRNA_SCREEN_EXE) + " --frobnicate", std::string(KIRNA_MARKUP_EXE),
        std::string(KIRNA_MODRENDER_EXE) + " " + module + " -o x.wav --seconds 1e30",
        std::string(KIRNA_MODRENDER_EXE) + " " + module + " -o x.wav --seconds 1e-9",
        std::string(KIRNA_MODRENDER_EXE) + " /nonexistent.mod -o x.wav"})
    EXPECT_EQ(RunTool(command, root_).exit_code, 64) << command;
}

// A write that fails half-way (here the file size limit, as a full disk would) leaves the
// file that was there before as it was, no temporary beside it, and says what failed.
TEST_F(PackUnpackTest, FailedWriteKeepsTheOldFile) {
  const std::string demo = KIRNA_DEMO_CONTENT_DIR;
  struct Case {
    const char* name;
    std::string command;  // writes `target`
    const char* target;
    // Counted in the shell's blocks, 512 bytes each in POSIX. Two blocks are 1024 bytes, well
    // short of the 4000 a screen takes.
    int limit_blocks;     // ulimit -f
    // modrender reports a failed write as 74, the others as 1.
    int status;
  };
  const Case cases[] = {
      {"pack", std::string(KIRNA_PACK_EXE) + " --test-card -o out", "out", 1000, 1},
      {"compose", std::string(KIRNA_COMPOSE_EXE) + " -q " + Quote(demo + "/songs/glasswork.song") + " -o out", "out", 20, 1},
      {"screen", std::string(KIRNA_SCREEN_EXE) + " " + Quote(demo + "/screens/SCR_MAIN.screen") + " -o out", "out", 2, 1},
      {"markup", std::string(KIRNA_MARKUP_EXE) + " " + Quote(demo + "/articles/TXT_INTRO.txt") + " -o out", "out", 1, 1},
      {"unpack", std::string(KIRNA_UNPACK_EXE) + " " + Quote(card_) + " -o dir", "dir/pictures/PIC_GALLERY_1.png", 100, 1},
      {"modrender", std::string(KIRNA_MODRENDER_EXE) + " " + Quote(KIRNA_TEST_MODULE) + " --seconds 5 -o out", "out", 10, 74},
  };
  for (const Case& c : cases) {
    const fs::path dir = root_ / (std::string("limited_") + c.name);
    fs::remove_all(dir);
    // Made for every case, though only unpack writes there; its target file has to exist before
    // the run.
    fs::create_directories(dir / "dir/pictures");
    const std::string old = "the file that was here before";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool starts.
    std::ofstream(dir / c.target) << old;
    // The folder change and the limit last only as long as this shell. Ignoring XFSZ is inherited
    // by the tool and turns the limit into a failed write it can report; by default the signal
    // would kill it. The error file falls under the same limit, so the message has to fit as well.
    const RunResult run = RunTool("cd " + Quote(dir) + " && ulimit -f " + std::to_string(c.limit_blocks) +
                                      " && trap '' XFSZ && " + c.command,
                                  dir);
    EXPECT_EQ(run.exit_code, c.status) << c.name << ": " << run.errors;
    EXPECT_NE(run.errors.find("cannot write"), std::string::npos) << c.name << ": " << run.errors;
    std::stringstream kept;
    kept << std::ifstream(dir / c.target).rdbuf();
    EXPECT_EQ(kept.str(), old) << c.name;
    // unpack writes many files, and those before the failure are whole; the others one.
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file())
        EXPECT_TRUE(e.path().filename() == "stderr.txt" || e.path() == dir / c.target ||
                    (std::string(c.name) == "unpack" && e.path().filename().string()[0] != '.'))
            << c.name << " left " << e.path();
  }
}

}  // namespace
