// The options screen, over any menu (F1): the current song's title and font mode's name;
// "+" and "-" step through the songs, "[" and "]" through the font modes, Esc goes back.
#pragma once

#include "resources/catalogue.h"

namespace kirna {

// Runs the options screen over the menu whose screen is `menuScreen`; returns on Esc
// with that screen back in text memory and faded in.
void OptionsScreen(ResourceRef menuScreen);

// The redraw step: the options screen again with the current song and font, faded in only
// when the screen is not already visible. A song change comes back here after the restart.
void ResumeOptions();

const char* SongTitle(int song);
const char* FontModeName(int mode);

}  // namespace kirna
