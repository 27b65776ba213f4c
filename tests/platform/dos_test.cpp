// DOS memory blocks, files and print.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>

#include "platform/dos.h"
#include "support/machine_fixture.h"
#include "support/resource_fixture.h"

namespace {

using testing_support::MachineTest;

// Calls the emulated DOS interrupt 21h the way a program does and checks the registers, the
// emulated memory and the host's side of the result. The function number goes in the high byte of
// AX; a set carry flag means failure, with the error code in AX. File names and read buffers are
// placed at offset 0 of segments 0x2000 and 0x3000, where DS points for the call. Memory sizes and
// block addresses count in paragraphs of 16 bytes.
platform::Regs Dos(uint16_t ax, uint16_t bx = 0, uint16_t es = 0) {
  platform::Regs r;
  r.ax = ax;
  r.bx = bx;
  r.es = es;
  platform::Int86(0x21, r);
  return r;
}

class DosMemory : public MachineTest {};

TEST_F(DosMemory, AllocationFailsUntilTheProgramShrinksItsBlock) {
  // The program starts out owning all memory, so even a small request fails until function 4Ah
  // shrinks its block.
  platform::Regs r = Dos(0x4800, 0x100);
  EXPECT_TRUE(r.carry);
  EXPECT_EQ(r.ax, 8);  // not enough memory
  EXPECT_EQ(r.bx, 0);  // nothing free at all
  const uint16_t psp = pc().psp_segment();
  r = Dos(0x4A00, 0x1000, psp);
  ASSERT_FALSE(r.carry);
  r = Dos(0x4800, 0x100);
  ASSERT_FALSE(r.carry);
  EXPECT_EQ(r.ax, psp + 0x1000 + 1);  // right behind the shrunk block and its header
}

TEST_F(DosMemory, FreedBlockCanBeHadAgainAndTooLargeReportsLargest) {
  ASSERT_FALSE(Dos(0x4A00, 0x1000, pc().psp_segment()).carry);
  const uint16_t largest = pc().dos().LargestFree();
  const uint16_t a = Dos(0x4800, 0x2000).ax;
  const uint16_t b = Dos(0x4800, 0x2000).ax;
  // The second block follows the 0x2000 paragraphs of the first and one paragraph for its own
  // header.
  EXPECT_EQ(b, a + 0x2001);
  ASSERT_FALSE(Dos(0x4900, 0, a).carry);
  EXPECT_EQ(Dos(0x4800, 0x2000).ax, a);  // the same place again
  // Freeing both blocks has to join them with the free memory behind; otherwise the largest free
  // block would come out smaller than before.
  ASSERT_FALSE(Dos(0x4900, 0, a).carry);
  ASSERT_FALSE(Dos(0x4900, 0, b).carry);
  EXPECT_EQ(pc().dos().LargestFree(), largest);  // merged back into one
  // No block can be this large, so the call fails and reports in BX the largest size that would
  // succeed.
  const platform::Regs r = Dos(0x4800, 0xFFFF);
  EXPECT_TRUE(r.carry);
  EXPECT_EQ(r.bx, largest);
  EXPECT_TRUE(Dos(0x4900, 0, 0x1234).carry);  // not a block
}

class DosFiles : public MachineTest {
 protected:
  // Names the program opens are looked up here unless a config names another folder.
  testing_support::TempDirectory dir_;
};

TEST_F(DosFiles, ReadIsShortAtEndOfFileAndLeavesTheRestAlone) {
  testing_support::WriteFile(dir_.path() / "KIRNA.EXE", {1, 2, 3, 4, 5});
  // Ten bytes take in the zero that ends the name.
  std::memcpy(pc().At(0x2000, 0), "KIRNA.EXE", 10);
  platform::Regs r;
  r.ax = 0x3D00;
  r.ds = 0x2000;
  platform::Int86(0x21, r);
  ASSERT_FALSE(r.carry);
  const uint16_t handle = r.ax;
  platform::Regs seek;
  // Function 42h with AL = 0 seeks from the start of the file. Position 3 of 5 leaves two bytes,
  // fewer than the ten asked for below.
  seek.ax = 0x4200;
  seek.bx = handle;
  seek.dx = 3;
  platform::Int86(0x21, seek);
  // The fill value shows whether the read wrote past the two bytes it reports.
  std::memset(pc().At(0x3000, 0), 0xEE, 16);
  platform::Regs read;
  read.ax = 0x3F00;
  read.bx = handle;
  read.cx = 10;
  read.ds = 0x3000;
  platform::Int86(0x21, read);
  EXPECT_EQ(read.ax, 2);
  EXPECT_EQ(pc().At(0x3000, 0)[0], 4);
  EXPECT_EQ(pc().At(0x3000, 0)[1], 5);
  EXPECT_EQ(pc().At(0x3000, 0)[2], 0xEE);
}

TEST_F(DosFiles, OpenFailsForAnythingButAFileInTheDirectory) {
  std::filesystem::create_directory(dir_.path() / "ISSUES");
  ASSERT_EQ(::mkfifo((dir_.path() / "PIPE.MOD").c_str(), 0600), 0);  // no writer: a plain open blocks
  std::filesystem::create_symlink("/dev/zero", dir_.path() / "ZERO.DAT");
  testing_support::WriteFile(dir_.path() / "LOCKED.EXE", {1});
  std::filesystem::permissions(dir_.path() / "LOCKED.EXE", std::filesystem::perms::none);
  const bool root = ::geteuid() == 0;  // root reads a file whatever its mode
  struct Case {
    const char* name;
    uint16_t error;
  };
  // Error 2 is file not found and also covers paths out of the directory, a folder, a pipe and a
  // link to a device. Error 5, access denied, is for a file that exists but may not be read.
  const Case cases[] = {
      {"KIRNA.EXE", 2}, {"../KIRNA.EXE", 2}, {"/etc/passwd", 2}, {"", 2},
      {"ISSUES", 2},    {"PIPE.MOD", 2},     {"ZERO.DAT", 2},    {"LOCKED.EXE", 5},
  };
  for (const Case& k : cases) {
    if (root && k.error == 5) continue;
    // The names are copied without their final zero, so the buffer is cleared to end each one and
    // to remove the rest of a longer name before it.
    std::memset(pc().At(0x2000, 0), 0, 64);
    std::memcpy(pc().At(0x2000, 0), k.name, std::strlen(k.name));
    platform::Regs r;
    r.ax = 0x3D00;
    r.ds = 0x2000;
    platform::Int86(0x21, r);
    EXPECT_TRUE(r.carry) << k.name;
    EXPECT_EQ(r.ax, k.error) << k.name;
  }
  // A failed open must not leave a handle behind.
  EXPECT_EQ(pc().dos().open_files(), 0);
}

TEST_F(DosFiles, NamesAreFoundWhateverTheirCase) {
  testing_support::WriteFile(dir_.path() / "kirna.exe", {9});
  std::memcpy(pc().At(0x2000, 0), "KIRNA.EXE", 10);
  platform::Regs r;
  r.ax = 0x3D00;
  r.ds = 0x2000;
  platform::Int86(0x21, r);
  EXPECT_FALSE(r.carry);
}

// The host shows another folder as the current directory, or a file of any name as one
// the program asks for; the first byte read tells which file was opened.
TEST_F(DosFiles, HostChoosesTheFolderAndTheFileBehindAName) {
  const std::filesystem::path mags = dir_.path() / "mags";
  std::filesystem::create_directories(mags);
  testing_support::WriteFile(dir_.path() / "KIRNA.EXE", {1});
  testing_support::WriteFile(mags / "Kirna.exe", {2});
  testing_support::WriteFile(mags / "issue2.bin", {3});
  struct Case {
    std::string folder;
    std::map<std::string, std::string> files;
    int first_byte;  // -1: not found
  } cases[] = {
      {"", {}, 1},
      {mags.string(), {}, 2},
      {"", {{"KIRNA.EXE", (mags / "issue2.bin").string()}}, 3},
      {mags.string(), {{"KIRNA.EXE", ""}}, -1},
  };
  for (const Case& c : cases) {
    platform::PcConfig config;
    config.current_directory = c.folder;
    config.files_by_name = c.files;
    // Starts a new machine for the case, as folder and file mapping are part of its configuration.
    // Emulated memory is filled in afterwards.
    Boot(config);
    // The program asks in lower case while the mapping has the name in capitals; both the mapping
    // and the folder search have to ignore case.
    std::memcpy(pc().At(0x2000, 0), "kirna.exe", 10);
    platform::Regs open;
    open.ax = 0x3D00;
    open.ds = 0x2000;
    platform::Int86(0x21, open);
    const std::string what = c.folder + " -> " + (c.files.empty() ? "-" : c.files.begin()->second);
    if (c.first_byte < 0) {
      EXPECT_TRUE(open.carry) << what;
      // After a failed open AX holds an error code, not a handle, so there is nothing to read
      // from.
      continue;
    }
    ASSERT_FALSE(open.carry) << what;
    platform::Regs read;
    read.ax = 0x3F00;
    read.bx = open.ax;
    read.cx = 1;
    read.ds = 0x3000;
    platform::Int86(0x21, read);
    EXPECT_EQ(read.ax, 1) << what;
    EXPECT_EQ(pc().At(0x3000, 0)[0], c.first_byte) << what;
  }
}

TEST_F(DosMemory, PrintStopsAtDollarAndSpeaksUtf8) {
  // 0xC4 is the horizontal line of the DOS character set, which the host console gets as UTF-8.
  // The console also receives the line end as a single newline, without the carriage return.
  std::memcpy(pc().At(0x2000, 0), "ERROR \xC4\xC4 x\r\n$not this", 20);
  platform::Regs r;
  r.ax = 0x0900;
  r.ds = 0x2000;
  platform::Int86(0x21, r);
  EXPECT_EQ(host_.console, "ERROR ── x\n");
  EXPECT_EQ(pc().At(0xB800, 0)[0], 'E');  // on the emulated screen too
  // A text cell is two bytes, character and attribute. The x is in column 9, after ERROR, a blank,
  // two line characters and another blank.
  EXPECT_EQ(pc().At(0xB800, 0)[9 * 2], 'x');
  EXPECT_EQ(pc().Peek8(0x450), 0);  // the BIOS cursor: column 0 of row 1
  EXPECT_EQ(pc().Peek8(0x451), 1);
}

TEST_F(DosMemory, ExitEndsTheProgramWithItsCode) {
  // Exit does not return to its caller but throws ProgramExit, which carries the low byte of AX as
  // the exit code.
  try {
    Dos(0x4C03);
    FAIL() << "exit returned";
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.code, 3);
  }
}

TEST_F(DosMemory, CommandTailFollowsOneBlankAfterTheProgramName) {
  platform::PcConfig c;
  c.command_tail = "nosb extra";
  Boot(c);
  const uint8_t* psp = pc().At(pc().psp_segment(), 0);
  // The length byte at 0x80 counts the leading blank but not the carriage return: 1 + 10 = 11. The
  // text fills 0x81 to 0x8B and the carriage return follows at 0x8C.
  EXPECT_EQ(psp[0x80], 11);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(psp + 0x81), 11), " nosb extra");
  EXPECT_EQ(psp[0x8C], 0x0D);
}

}  // namespace
