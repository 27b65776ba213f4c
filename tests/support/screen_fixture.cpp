/*
 * Boots a machine with the test card in place and turns a test's keys, mouse moves and probes into
 * timed actions on the recording host. A test schedules these first and then calls the screen,
 * whose run carries virtual time past them. Boot also puts a routine in front of the BIOS wait,
 * which hands the wait to the watch set by OnEveryWait. Probes are counted until they run, and
 * TearDown expects none to be left.
 */
#include "support/screen_fixture.h"

#include <filesystem>
#include <fstream>

#include "flow/run_loop.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/services.h"
#include "platform/vga.h"
#include "textui/fader.h"

namespace testing_support {

void ScreenTest::Boot(platform::PcConfig config) {
  wait_watch_ = nullptr;  // it may look at a previous boot's locals
  std::error_code ignored;
  // A second Boot in the same test finds the first one's link, and create_symlink fails on a name
  // that exists.
  std::filesystem::remove(dir_.path() / "KIRNA.EXE", ignored);
  std::filesystem::create_symlink(KIRNA_TEST_CARD, dir_.path() / "KIRNA.EXE");
  MachineTest::Boot(std::move(config));
  kirna::SetUpProgram();
  kirna::soundOff = 1;
  kirna::SaveStartupPalette();
  // Every BIOS wait passes the watch first, then the BIOS's own routine.
  const platform::FarPtr bios_wait = pc_->ReadVector(0x15);
  platform::Pc* machine = pc_.get();
  const platform::FarPtr watched = machine->InstallBiosRoutine([this, machine, bios_wait](platform::Regs& r) {
    // CX holds the high word of the microseconds and DX the low one: CX 0 and DX 0x0BB8 make 3000.
    if (r.ah() == 0x86 && wait_watch_) wait_watch_(*machine, (uint32_t(r.cx) << 16) | r.dx);
    const platform::FarPtr self = machine->ReadVector(0x15);
    // With the BIOS vector back in place, the nested interrupt reaches the BIOS routine instead of
    // entering this one again.
    machine->WriteVector(0x15, bios_wait);
    machine->Int(0x15, r);
    machine->WriteVector(0x15, self);
  });
  pc_->WriteVector(0x15, watched);
}

void ScreenTest::TearDown() {
  EXPECT_EQ(probes_pending_, 0) << "probes that never ran: the screen returned before their time";
  MachineTest::TearDown();
}

void ScreenTest::Probe(uint64_t at_us, RecordingHost::Action action) {
  ++probes_pending_;
  host_.At(at_us, [this, action = std::move(action)](platform::Pc& pc) {
    --probes_pending_;
    action(pc);
  });
}

void ScreenTest::Key(uint64_t at_us, uint16_t code, uint64_t hold_us) {
  // With a hold of 0 both actions share one time; the multimap keeps equal keys in insertion
  // order, so the press still comes first.
  host_.At(at_us, [code](platform::Pc& pc) { pc.keyboard().Press(code); });
  host_.At(at_us + hold_us, [code](platform::Pc& pc) { pc.keyboard().Release(code); });
}

void ScreenTest::Mouse(uint64_t at_us, int dx, int dy) {
  host_.At(at_us, [dx, dy](platform::Pc& pc) { pc.mouse().Move(dx, dy); });
}

void ScreenTest::Buttons(uint64_t at_us, uint8_t buttons) {
  host_.At(at_us, [buttons](platform::Pc& pc) { pc.mouse().SetButtons(buttons); });
}

void ScreenTest::OnEveryWait(std::function<void(platform::Pc&, uint32_t)> watch) { wait_watch_ = std::move(watch); }

uint8_t* ScreenTest::TextMemory() { return pc().At(platform::kTextSegment, 0); }

std::vector<uint8_t> ScreenTest::CardBytes(uint32_t offset, uint32_t length) {
  std::ifstream in(KIRNA_TEST_CARD, std::ios::binary);
  in.seekg(offset);
  std::vector<uint8_t> bytes(length);
  in.read(reinterpret_cast<char*>(bytes.data()), length);
  // After a short read the rest of the vector stays zero, and the test is marked as failed but
  // goes on.
  EXPECT_EQ(uint32_t(in.gcount()), length) << "the test card is shorter than its layout";
  return bytes;
}

std::string ScreenTest::VisibleRow(int row) {
  const platform::VisibleText text = pc().vga().Text();
  std::string out;
  for (const platform::TextCell& cell : text[row]) out += char(cell.character);
  return out;
}

}  // namespace testing_support
