#include "resources/resource_file.h"

#include "platform/services.h"

namespace kirna {
namespace {

using platform::FarPtr;

constexpr const char kFileName[] = "KIRNA.EXE";

platform::StaticBuffer file_name_area(sizeof kFileName, 1);
platform::DosFile file;  // one handle serves every reader
void (*stop_music)() = nullptr;

// The two dashes are the box-drawing character C4h of code page 437.
constexpr const char kMissingFileMessage[] =
    "ERROR \xC4\xC4 File \"KIRNA.EXE\" Not Found... Please run\r\n"
    " from the directory that it is currently in.$";

}  // namespace

void SetUpResourceFile(void (*stopMusic)()) {
  file = {};
  stop_music = stopMusic;
}

void OpenAt(uint32_t offset) {
  if (!file.Open(file_name_area, kFileName)) MissingFileExit();
  file.Seek(offset);
}

uint16_t Read(FarPtr destination, uint16_t count) {
  uint16_t moved = 0;
  return file.Read(destination, count, &moved) ? moved : 0;
}

void Close() { file.Close(); }

void ReadResource(uint32_t offset, uint16_t count, FarPtr destination) {
  // The article viewer holds the file open while it sets text mode again, and that loads a
  // font through here: put the viewer's handle back afterwards, or its later Close would
  // close the font's handle twice and leave the article's open for good, until DOS runs
  // out of handles some fifteen articles later.
  const platform::DosFile outer = file;
  OpenAt(offset);
  Read(destination, count);
  Close();
  file = outer;
}

void MissingFileExit() {
  if (stop_music) stop_music();
  platform::SetVideoMode(0x03);  // no font from the file, which cannot be read
  platform::DosPrint(kMissingFileMessage);
  platform::DosExit(1);  // a failure, reported as one
}

}  // namespace kirna
