#include "flow/resource_file.h"

#include <cstring>

#include "flow/run_loop.h"
#include "platform/services.h"

namespace kirna {
namespace {

using platform::FarPtr;
using platform::Regs;

FarPtr file_name_area;
FarPtr message_area;
uint16_t handle = 0;

constexpr const char kFileName[] = "KIRNA.EXE";
// The two dashes are the box-drawing character C4h of code page 437.
constexpr const char kMissingFileMessage[] =
    "ERROR \xC4\xC4 File \"KIRNA.EXE\" Not Found... Please run\r\n"
    " from the directory that it is currently in.$";

}  // namespace

void SetUpResourceFile() {
  file_name_area = platform::pc().StaticArea(sizeof kFileName);
  std::memcpy(platform::Memory(file_name_area.segment, file_name_area.offset), kFileName, sizeof kFileName);
  message_area = platform::pc().StaticArea(160);
  handle = 0;
}

void PrintMessage(const char* text_with_dollar) {
  const size_t n = std::strlen(text_with_dollar) + 1;
  std::memcpy(platform::Memory(message_area.segment, message_area.offset), text_with_dollar, n < 160 ? n : 160);
  Regs r;
  r.ax = 0x0900;
  r.ds = message_area.segment;
  r.dx = message_area.offset;
  platform::Int86(0x21, r);
}

void OpenAt(uint32_t offset) {
  Regs r;
  r.ax = 0x3D00;  // open, read-only
  r.ds = file_name_area.segment;
  r.dx = file_name_area.offset;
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
  StopMusic();
  Regs mode;
  mode.ax = 0x0003;  // text mode 3; no font from the file, which cannot be read
  platform::Int86(0x10, mode);
  PrintMessage(kMissingFileMessage);
  Regs exit;
  exit.ax = 0x4C01;  // a failure, reported as one
  platform::Int86(0x21, exit);
  throw platform::ProgramExit{1};  // not reached: the exit service does not return
}

}  // namespace kirna
