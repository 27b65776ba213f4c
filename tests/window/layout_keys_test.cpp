// Keys by the character the layout types, as SDL reports them on a German layout: a key
// goes down with its symbol, then its text comes; the US key that types that text is
// pressed, and its break follows the key up. --keys position presses the key's place.
#include "host/sdl/layout_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

SDL_KeyboardEvent Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode symbol) {
  SDL_KeyboardEvent e{};
  e.type = type;
  e.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.keysym.scancode = scancode;
  e.keysym.sym = symbol;
  return e;
}

using Keys = std::vector<LayoutKeys::Key>;

// One key typed: down, its text (or none), the end of the batch, up.
Keys Type(LayoutKeys& keys, SDL_Scancode scancode, SDL_Keycode symbol, const char* text) {
  Keys out;
  keys.OnKey(Key(SDL_KEYDOWN, scancode, symbol), &out);
  if (text) keys.OnText(text, &out);
  keys.Flush(&out);
  keys.OnKey(Key(SDL_KEYUP, scancode, symbol), &out);
  return out;
}

TEST(LayoutKeys, GermanKeysPressTheUsKeyOfWhatTheyType) {
  struct Case {
    const char* what;
    SDL_Scancode scancode;  // where the key sits (US names)
    SDL_Keycode symbol;     // what the German layout has on it
    const char* text;       // what it typed; null: nothing (a dead key, Ctrl held)
    uint16_t by_character, by_position;
  } cases[] = {
      {"+ where US has ]", SDL_SCANCODE_RIGHTBRACKET, '+', "+", 0x0D, 0x1B},
      {"- where US has /", SDL_SCANCODE_SLASH, '-', "-", 0x0C, 0x35},
      {"AltGr+8 types [", SDL_SCANCODE_8, '8', "[", 0x1A, 0x09},
      {"y where US has z", SDL_SCANCODE_Z, 'y', "y", 0x15, 0x2C},
      {"an umlaut: no US key, its place", SDL_SCANCODE_LEFTBRACKET, 0xFC, "\xC3\xBC", 0x1A, 0x1A},
      {"no text (Ctrl+): by its symbol", SDL_SCANCODE_RIGHTBRACKET, '+', nullptr, 0x0D, 0x1B},
      {"a dead key: its place", SDL_SCANCODE_EQUALS, 0x40000000 | 0x1234, nullptr, 0x0D, 0x0D},
      {"Esc by place", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, nullptr, 0x01, 0x01},
      {"an arrow by place", SDL_SCANCODE_UP, SDLK_UP, nullptr, 0xE048, 0xE048},
      {"the keypad's + by place", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, "+", 0x4E, 0x4E},
  };
  for (const Case& c : cases) {
    for (bool by_character : {true, false}) {
      LayoutKeys keys(by_character);
      const uint16_t code = by_character ? c.by_character : c.by_position;
      EXPECT_EQ(Type(keys, c.scancode, c.symbol, c.text), (Keys{{true, code}, {false, code}}))
          << c.what << (by_character ? " (by character)" : " (by position)");
    }
  }
}

TEST(LayoutKeys, EachTextGoesToItsOwnKeyAndABreakToWhatWasPressed) {
  LayoutKeys keys(true);
  Keys out;
  // Shift (by place) and + on a US layout: Shift+= typed "+", the = key is pressed.
  keys.OnKey(Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), &out);
  keys.OnKey(Key(SDL_KEYDOWN, SDL_SCANCODE_EQUALS, '='), &out);
  keys.OnKey(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHTBRACKET, '+'), &out);  // a second key in the batch
  keys.OnText("+", &out);
  keys.OnText("]", &out);
  keys.Flush(&out);
  keys.OnKey(Key(SDL_KEYUP, SDL_SCANCODE_RIGHTBRACKET, '+'), &out);
  keys.OnKey(Key(SDL_KEYUP, SDL_SCANCODE_EQUALS, '='), &out);
  keys.OnKey(Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), &out);
  EXPECT_EQ(out, (Keys{{true, 0x2A}, {true, 0x0D}, {true, 0x1B}, {false, 0x1B}, {false, 0x0D}, {false, 0x2A}}));
  // Up in the same batch as down, before its text: pressed by its symbol, then let go.
  out.clear();
  keys.OnKey(Key(SDL_KEYDOWN, SDL_SCANCODE_SLASH, '-'), &out);
  keys.OnKey(Key(SDL_KEYUP, SDL_SCANCODE_SLASH, '-'), &out);
  keys.OnText("-", &out);  // late text with no key waiting is dropped
  keys.Flush(&out);
  EXPECT_EQ(out, (Keys{{true, 0x0C}, {false, 0x0C}}));
}

}  // namespace
}  // namespace host
