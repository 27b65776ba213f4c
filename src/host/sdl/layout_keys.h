// The window's keys as the PC keyboard's make and break codes. The magazine tells keys apart
// by scan code, as its US keyboard did, and its screens name keys by what they type ("+",
// "-", "[", "]"). So a key that prints a character goes by the character the reader's
// layout types: the US key that types it is pressed (on a German layout "+" has a key of
// its own, where a US keyboard has "]"; it still changes the song). The arrows, Esc, the
// function keys, Enter, Space, the modifiers and the keypad go by position, and so does
// everything with `by_character` off (--keys position).
//
// SDL reports a key going down, then the text it typed; a key that types nothing (with
// Ctrl held, a dead key) goes by its key symbol when that is a US character, else by its
// position, once the batch of events is done.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

namespace host {

class LayoutKeys {
 public:
  struct Key {
    bool down = false;
    uint16_t code = 0;  // set-1 make code, E0xxh for the grey keys
    bool operator==(const Key&) const = default;
  };

  explicit LayoutKeys(bool by_character) : by_character_(by_character) {}

  // A key went down or up (repeats left out).
  void OnKey(const SDL_KeyboardEvent& key, std::vector<Key>* out);
  // The text the layout typed (SDL_TEXTINPUT), for the key that went down last.
  void OnText(const char* utf8, std::vector<Key>* out);
  // The batch of events is done: keys still waiting for their text go by symbol or place.
  void Flush(std::vector<Key>* out);

 private:
  struct Waiting {
    SDL_Scancode scancode;
    SDL_Keycode symbol;
  };
  void Press(SDL_Scancode scancode, uint16_t code, std::vector<Key>* out);
  void PressBySymbol(const Waiting& waiting, std::vector<Key>* out);

  bool by_character_;
  std::vector<Waiting> waiting_;
  std::map<SDL_Scancode, uint16_t> pressed_;  // what each key down pressed, for its break
};

}  // namespace host
