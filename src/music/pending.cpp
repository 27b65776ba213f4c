// Until the player and the card driver are in, there is no sound card to find.
#include "flow/resource_file.h"
#include "music/music.h"
#include "platform/services.h"

namespace kirna {

uint32_t moduleOffset = 0;
uint16_t loadError = 0;
uint16_t mixRate = 0;

void DetectSoundBlaster() {
  PrintMessage("Sound Blaster not found or IRQ error.\r\nTry running by typing \"KIRNA nosb\" to disable sound\n\r$");
  platform::Regs r;
  r.ax = 0x4C03;
  platform::Int86(0x21, r);
}
void LoadModule(platform::FarPtr) { loadError = 1; }
void FreeModule() {}
void StartPlaying() {}
void StopPlaying() {}
void TimerTickHandler() {}

}  // namespace kirna
