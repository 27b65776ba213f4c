/*
 * Carries calls between the C++ host and the page's controller through small JavaScript functions,
 * each behind a C++ wrapper that converts the types. Pointers reach JavaScript as byte offsets
 * into the module's memory, and times as doubles, which are plain numbers there. The sleep alone
 * suspends the C++ stack until the page's promise settles.
 */
#include "host/web/page_bridge.h"

#include <emscripten.h>

// The page hands the module its controller as Module.kirnaPage (see page.js).
EM_JS(void, kirna_show_frame, (const uint8_t* rgba, int width, int height),
      { Module.kirnaPage.showFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });
EM_JS(void, kirna_retrace, (double now_us), { Module.kirnaPage.retrace(now_us); });
// Kind 1 is kKey, whose name takes the first place after the kind, so its two numbers sit one
// place later than those of other events.
EM_JS(int, kirna_next_input_event, (int* out, char* name, int name_size), {
  const e = Module.kirnaPage.nextInputEvent();
  if (!e) return 0;
  if (e[0] == 1) {
    stringToUTF8(e[1], name, name_size);
    HEAP32[out >> 2] = e[2];
    HEAP32[(out >> 2) + 1] = e[3] || 0;
  } else {
    HEAP32[(out >> 2) + 0] = e[1];
    HEAP32[(out >> 2) + 1] = e[2];
  }
  return e[0];
});
// slice copies, since the web host clears and refills its buffer after the call; the frame above
// is passed as a view.
EM_JS(void, kirna_play_sound, (const uint8_t* bytes, size_t count, uint32_t rate_hz, double time_us),
      { Module.kirnaPage.playSound(HEAPU8.slice(bytes, bytes + count), rate_hz, time_us); });
EM_ASYNC_JS(int, kirna_sleep, (double ms), { return await Module.kirnaPage.sleep(ms); });
EM_JS(double, kirna_queued_sound_ms, (), { return Module.kirnaPage.queuedSoundMs(); });
EM_JS(void, kirna_ended, (int status, const char* printed),
      { Module.kirnaPage.ended(status, UTF8ToString(printed)); });

namespace host::page {

void ShowFrame(const uint8_t* rgba, int width, int height) { kirna_show_frame(rgba, width, height); }

void Retrace(uint64_t now_us) { kirna_retrace(double(now_us)); }

InputEvent NextInputEvent() {
  // Zeroed because without an event the JavaScript writes nothing and returns 0, which is kNone.
  int ab[2] = {0, 0};
  char name[32] = {};
  const int kind = kirna_next_input_event(ab, name, sizeof name);
  return InputEvent{InputEvent::Kind(kind), ab[0], ab[1], name};
}

void PlaySound(const uint8_t* bytes, size_t count, uint32_t rate_hz, uint64_t time_us) {
  kirna_play_sound(bytes, count, rate_hz, double(time_us));
}
double QueuedSound_ms() { return kirna_queued_sound_ms(); }
double Now_ms() { return emscripten_get_now(); }
bool Sleep_ms(double ms) { return kirna_sleep(ms) != 0; }
void Ended(int status, const std::string& printed) { kirna_ended(status, printed.c_str()); }

}  // namespace host::page
