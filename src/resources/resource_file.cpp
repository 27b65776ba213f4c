#include "resources/resource_file.h"

#include <cstring>

#include "platform/services.h"
#include "platform/static_buffer.h"

namespace kirna {
namespace {

using platform::FarPtr;
using platform::Regs;

constexpr const char kFileName[] = "KIRNA.EXE";

platform::StaticBuffer file_name_area(sizeof kFileName, 1);
uint16_t handle = 0;
void (*stop_music)() = nullptr;

// The two dashes are the box-drawing character C4h of code page 437.
constexpr const char kMissingFileMessage[] =
    "ERROR \xC4\xC4 File \"KIRNA.EXE\" Not Found... Please run\r\n"
    " from the directory that it is currently in.$";

}  // namespace

void SetUpResourceFile(void (*stopMusic)()) {
  handle = 0;
  stop_music = stopMusic;
}

void OpenAt(uint32_t offset) {
  std::memcpy(file_name_area.data(), kFileName, sizeof kFileName);
  const FarPtr name = file_name_area.address();
  Regs r;
  r.ax = 0x3D00;  // open, read-only
  r.ds = name.segment;
  r.dx = name.offset;
  platform::Int86(0x21, r);
  if (r.carry) MissingFileExit();
  handle = r.ax;
  Regs seek;
  seek.ax = 0x4200;  // from the start of the file
  seek.bx = handle;
  seek.cx = uint16_t(offset >> 16);
  seek.dx = uint16_t(offset & 0xFFFF);
  platform::Int86(0x21, seek);
}

uint16_t Read(FarPtr destination, uint16_t count) {
  Regs r;
  r.ax = 0x3F00;
  r.bx = handle;
  r.cx = count;
  r.ds = destination.segment;
  r.dx = destination.offset;
  platform::Int86(0x21, r);
  return r.carry ? 0 : r.ax;
}

void Close() {
  Regs r;
  r.ax = 0x3E00;
  r.bx = handle;
  platform::Int86(0x21, r);
}

void ReadResource(uint32_t offset, uint16_t count, FarPtr destination) {
  // The article viewer holds the file open while it sets text mode again, and that loads a
  // font through here: put the viewer's handle back afterwards, or its later Close would
  // close the font's handle twice and leave the article's open for good, until DOS runs
  // out of handles some fifteen articles later.
  const uint16_t outer = handle;
  OpenAt(offset);
  Read(destination, count);
  Close();
  handle = outer;
}

void MissingFileExit() {
  if (stop_music) stop_music();
  Regs mode;
  mode.ax = 0x0003;  // text mode 3; no font from the file, which cannot be read
  platform::Int86(0x10, mode);
  platform::DosPrint(kMissingFileMessage);
  Regs exit;
  exit.ax = 0x4C01;  // a failure, reported as one
  platform::Int86(0x21, exit);
  throw platform::ProgramExit{1};  // not reached: the exit service does not return
}

}  // namespace kirna
