// The music subsystem as the run loop drives it.
#pragma once

#include <cstdint>

#include "platform/pc.h"

namespace kirna {

extern uint32_t moduleOffset;
extern uint16_t loadError;
extern uint16_t mixRate;

void DetectSoundBlaster();
void LoadModule(platform::FarPtr fileName);
void FreeModule();
void StartPlaying();
void StopPlaying();
void TimerTickHandler();

}  // namespace kirna
