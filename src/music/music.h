// The music subsystem as the run loop drives it: the module loader, the player and the
// Sound Blaster output.
#pragma once

#include "music/mixer.h"
#include "music/module.h"
#include "music/player.h"
#include "music/sound_output.h"
