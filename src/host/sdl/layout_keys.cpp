#include "host/sdl/layout_keys.h"

#include <algorithm>

#include "host/common/us_keyboard.h"
#include "host/sdl/scancodes.h"

namespace host {
namespace {

// The keys of the main block that print a character on some layout.
bool PrintsACharacter(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_0) return true;  // letters, then 1..9, 0
  switch (s) {
    case SDL_SCANCODE_MINUS: case SDL_SCANCODE_EQUALS: case SDL_SCANCODE_LEFTBRACKET:
    case SDL_SCANCODE_RIGHTBRACKET: case SDL_SCANCODE_BACKSLASH: case SDL_SCANCODE_NONUSHASH:
    case SDL_SCANCODE_SEMICOLON: case SDL_SCANCODE_APOSTROPHE: case SDL_SCANCODE_GRAVE:
    case SDL_SCANCODE_COMMA: case SDL_SCANCODE_PERIOD: case SDL_SCANCODE_SLASH:
    case SDL_SCANCODE_NONUSBACKSLASH:
      return true;
    default:
      return false;
  }
}

}  // namespace

void LayoutKeys::Press(SDL_Scancode scancode, uint16_t code, std::vector<Key>* out) {
  if (!code) code = Set1CodeOf(scancode);
  if (!code) return;
  pressed_[scancode] = code;
  out->push_back({true, code});
}

void LayoutKeys::PressBySymbol(const Waiting& waiting, std::vector<Key>* out) {
  const uint16_t code = waiting.symbol > 0 && waiting.symbol < 0x80 ? ScanCodeOfCharacter(uint8_t(waiting.symbol)) : 0;
  Press(waiting.scancode, code, out);
}

void LayoutKeys::OnKey(const SDL_KeyboardEvent& key, std::vector<Key>* out) {
  const SDL_Scancode s = key.keysym.scancode;
  if (key.type == SDL_KEYDOWN) {
    if (by_character_ && PrintsACharacter(s)) {
      waiting_.push_back({s, key.keysym.sym});
    } else {
      Press(s, 0, out);
    }
    return;
  }
  // Up before its text came (both in one batch): it goes down by its symbol first.
  auto w = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& x) { return x.scancode == s; });
  if (w != waiting_.end()) {
    const Waiting waiting = *w;
    waiting_.erase(w);
    PressBySymbol(waiting, out);
  }
  auto p = pressed_.find(s);
  if (p == pressed_.end()) return;
  out->push_back({false, p->second});
  pressed_.erase(p);
}

void LayoutKeys::OnText(const char* utf8, std::vector<Key>* out) {
  if (waiting_.empty()) return;
  const Waiting waiting = waiting_.front();
  waiting_.erase(waiting_.begin());
  const unsigned char c = static_cast<unsigned char>(utf8[0]);
  // One ASCII character that a US key types; anything else (an umlaut) by symbol or place.
  const uint16_t code = c > 0 && c < 0x80 && utf8[1] == 0 ? ScanCodeOfCharacter(c) : 0;
  if (code) Press(waiting.scancode, code, out);
  else PressBySymbol(waiting, out);
}

void LayoutKeys::Flush(std::vector<Key>* out) {
  for (const Waiting& waiting : waiting_) PressBySymbol(waiting, out);
  waiting_.clear();
}

}  // namespace host
