// Reading the resource file: every access opens "KIRNA.EXE" anew by that name in the
// current directory, seeks to an absolute offset, reads and closes. One handle serves all
// readers, since no two accesses overlap. A failed open ends the program.
#pragma once

#include <cstdint>

#include "platform/services.h"

namespace kirna {

// Opens the file read-only and sets the read position; takes the missing-file exit when
// the file cannot be opened.
void OpenAt(uint32_t offset);
// Copies `count` (1..65,535) bytes from the read position to `destination`; returns the
// bytes moved, which callers do not test (a short read leaves the rest as it was).
uint16_t Read(platform::FarPtr destination, uint16_t count);
void Close();
void ReadResource(uint32_t offset, uint16_t count, platform::FarPtr destination);

// Stops the music, sets text mode 3 without a font from the file, prints the message and
// ends the program with exit code 1.
[[noreturn]] void MissingFileExit();

// Forgets the handle of an earlier run (called at start-up) and takes the way to stop the
// music, which the missing-file exit calls first: the music belongs to the run loop above.
void SetUpResourceFile(void (*stopMusic)());

}  // namespace kirna
