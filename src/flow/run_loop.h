// The life of the program: start-up, the restart point, the first run, the exit, and the
// order in which the music is started and stopped around everything else.
#pragma once

#include <cstdint>

#include "platform/services.h"

namespace kirna {

enum RunState : uint8_t { FirstRun = 1, SongChanged = 3, Exiting = 4 };

extern RunState runState;
extern uint8_t currentSong;  // SongNumber, 1..5
extern uint8_t soundOff;
extern platform::FarPtr previousTickVector;

// The program as DOS starts it. Ends through the DOS exit service.
void ProgramMain();

// Back to the restart point without unwinding: runs the start-up steps again for the new
// `currentSong`, then goes on by `runState`: after a song change it returns to its caller,
// the options screen, which redraws itself; when exiting it runs the exit sequence.
void Restart();
void StopMusic();

// True when the four bytes of the command tail at 82h are "nosb".
bool CommandTailSaysNoSound();

// Puts every global of the program as it is when DOS starts it (tests run many programs
// in one process). ProgramMain begins with it; tests that call single operations call it
// first. The buffers DOS and the BIOS must see are platform::StaticBuffers, reserved on
// each machine at their first use.
void SetUpProgram();

}  // namespace kirna
