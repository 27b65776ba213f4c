#include "resources/resource_file.h"

#include <cstring>

#include "platform/services.h"

namespace kirna {
namespace {

using platform::FarPtr;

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
  if (!platform::DosOpen(file_name_area.address(), &handle)) MissingFileExit();
  platform::DosSeek(handle, offset);
}

uint16_t Read(FarPtr destination, uint16_t count) {
  uint16_t moved = 0;
  return platform::DosRead(handle, destination, count, &moved) ? moved : 0;
}

void Close() { platform::DosClose(handle); }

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
  platform::SetVideoMode(0x03);  // no font from the file, which cannot be read
  platform::DosPrint(kMissingFileMessage);
  platform::DosExit(1);  // a failure, reported as one
}

}  // namespace kirna
