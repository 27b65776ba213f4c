#include "host/tty/input_decoder.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "host/common/us_keyboard.h"
#include "platform/scan_codes.h"

namespace host {
namespace {

constexpr char kEsc = '\x1B';
// A sequence longer than this is garbage (a paste of binary, a terminal we do not know).
constexpr size_t kLongestSequence = 32;
// The largest cell a mouse report may name: far beyond any grid (cell_grid.h), small
// enough that no sum or scaling of two of them overflows.
constexpr long long kMostMouseCell = 4096;

using platform::Grey;
constexpr uint16_t kUp = Grey(platform::kScanUp), kDown = Grey(platform::kScanDown);
constexpr uint16_t kLeft = Grey(platform::kScanLeft), kRight = Grey(platform::kScanRight);
constexpr uint16_t kHome = Grey(platform::kScanHome), kEnd = Grey(platform::kScanEnd);
constexpr uint16_t kPgUp = Grey(platform::kScanPgUp), kPgDn = Grey(platform::kScanPgDn);
constexpr uint16_t kInsert = 0xE052, kDelete = 0xE053;
constexpr uint16_t kF1 = platform::kScanF1, kF11 = 0x57, kF12 = 0x58;

// The final letters CSI and SS3 share: cursor keys, Home/End, F1-F4, the keypad's 5.
uint16_t CodeOfFinal(char final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'E': return 0x4C;  // keypad 5 without Num Lock
    case 'P': return kF1;
    case 'Q': return kF1 + 1;
    case 'R': return kF1 + 2;
    case 'S': return kF1 + 3;
    case 'Z': return 0x0F;  // Shift+Tab
    default: return 0;
  }
}

// "CSI n ~" keys, by n (VT220 and xterm numbering; rxvt's 7/8 for Home/End).
uint16_t CodeOfTilde(int n) {
  switch (n) {
    case 1: case 7: return kHome;
    case 2: return kInsert;
    case 3: return kDelete;
    case 4: case 8: return kEnd;
    case 5: return kPgUp;
    case 6: return kPgDn;
    case 11: case 12: case 13: case 14: case 15: return uint16_t(kF1 + (n - 11));
    case 17: case 18: case 19: case 20: case 21: return uint16_t(kF1 + 5 + (n - 17));
    case 23: return kF11;
    case 24: return kF12;
    default: return 0;
  }
}

// SS3 keys of the keypad in application mode ("ESC O p" is keypad 0 ...).
uint16_t CodeOfKeypad(char c) {
  static constexpr std::array<uint16_t, 10> kDigits = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
  if (c >= 'p' && c <= 'y') return kDigits[size_t(c - 'p')];
  switch (c) {
    case 'M': return Grey(platform::kScanEnter);  // keypad Enter
    case 'j': return 0x37;    // *
    case 'k': return platform::kScanKeypadPlus;
    case 'l': return 0x53;    // , (the keypad's . on a PC)
    case 'm': return platform::kScanKeypadMinus;
    case 'n': return 0x53;    // .
    case 'o': return 0xE035;  // /
    default: return 0;
  }
}

int FirstNumber(std::string_view params, int fallback) {
  int n = fallback;
  std::from_chars(params.data(), params.data() + params.size(), n);
  return n;
}

}  // namespace

void InputDecoder::Feed(std::string_view bytes, uint64_t now_us) {
  if (bytes.empty()) return;
  if (pending_.empty()) pending_since_us_ = now_us;
  pending_.append(bytes);
  Decode();
  // What is left is the start of a sequence; its wait runs from when its first byte came.
  if (!pending_.empty() && pending_.size() <= bytes.size()) pending_since_us_ = now_us;
}

std::vector<InputEvent> InputDecoder::Take(uint64_t now_us) {
  // An unfinished sequence whose time is up was a lone Esc; what followed it is read anew.
  while (!pending_.empty() && now_us >= pending_since_us_ + kLoneEscape_us) {
    Key(platform::kScanEsc);
    pending_.erase(0, 1);
    if (!pending_.empty() && pending_[0] != kEsc) {
      // A byte after the Esc that opened no sequence ("[" or "O" alone) is its own key.
      if (const uint16_t code = ScanCodeOfCharacter(static_cast<unsigned char>(pending_[0]))) Key(code);
      pending_.erase(0, 1);
    }
    Decode();
  }
  std::vector<InputEvent> out;
  out.swap(ready_);
  return out;
}

uint64_t InputDecoder::escape_deadline_us() const {
  return pending_.empty() ? 0 : pending_since_us_ + kLoneEscape_us;
}

void InputDecoder::Key(uint16_t code) { ready_.push_back(InputEvent{InputEvent::Kind::kKey, code, 0, 0, 0}); }

void InputDecoder::Decode() {
  while (!pending_.empty()) {
    const unsigned char c = static_cast<unsigned char>(pending_[0]);
    if (c == kEsc) {
      const size_t used = DecodeEscape();
      if (used == 0) return;  // wait for the rest, or for the Esc's time to run out
      pending_.erase(0, used);
      continue;
    }
    size_t used = 1;
    if (c == 0x03) {
      ready_.push_back(InputEvent{InputEvent::Kind::kInterrupt, 0, 0, 0, 0});
    } else if (c == 0x1A) {
      ready_.push_back(InputEvent{InputEvent::Kind::kSuspend, 0, 0, 0, 0});
    } else if (c >= 0x80) {
      // A character outside ASCII types nothing on a PC keyboard: skip all of its bytes.
      while (used < pending_.size() && (static_cast<unsigned char>(pending_[used]) & 0xC0) == 0x80) ++used;
    } else if (const uint16_t code = ScanCodeOfCharacter(c)) {
      Key(code);
    }
    pending_.erase(0, used);
  }
}

size_t InputDecoder::DecodeEscape() {
  if (pending_.size() < 2) return 0;
  const char second = pending_[1];
  if (second == '[') return DecodeCsi();
  if (second == 'O') {
    if (pending_.size() < 3) return 0;
    const char c = pending_[2];
    if (const uint16_t code = CodeOfFinal(c)) {
      Key(code);
    } else if (const uint16_t pad = CodeOfKeypad(c)) {
      Key(pad);
    }
    return 3;
  }
  // Esc and then another key (Alt+key, or two keys typed fast): the Esc on its own.
  Key(platform::kScanEsc);
  return 1;
}

size_t InputDecoder::DecodeCsi() {
  // The Linux console's F1-F5: "ESC [ [ A" .. "ESC [ [ E".
  if (pending_.size() >= 3 && pending_[2] == '[') {
    if (pending_.size() < 4) return 0;
    const char c = pending_[3];
    if (c >= 'A' && c <= 'E') Key(uint16_t(kF1 + (c - 'A')));
    return 4;
  }
  size_t end = 2;
  while (end < pending_.size()) {
    const unsigned char c = static_cast<unsigned char>(pending_[end]);
    if (c >= 0x40 && c <= 0x7E) break;  // the final byte
    ++end;
  }
  if (end >= pending_.size()) {
    if (pending_.size() > kLongestSequence) return pending_.size();  // drop what cannot be a key
    return 0;
  }
  const char final = pending_[end];
  std::string_view params(pending_.data() + 2, end - 2);
  if (!params.empty() && params[0] == '<') {
    if (final == 'M' || final == 'm') DecodeMouse(params.substr(1), final == 'm');
  } else if (final == '~') {
    if (const uint16_t code = CodeOfTilde(FirstNumber(params, 0))) Key(code);
  } else if (const uint16_t code = CodeOfFinal(final)) {
    // Modifiers ("ESC [ 1 ; 5 A" for Ctrl+Up) change nothing a DOS program reads here.
    Key(code);
  }
  return end + 1;
}

void InputDecoder::DecodeMouse(std::string_view params, bool release) {
  // The button field and the 1-based cell: a number out of range is held to the nearest
  // value that can be, so no later sum or scaling can overflow.
  constexpr long long kLeast[3] = {0, 1, 1};
  constexpr long long kMost[3] = {255, kMostMouseCell, kMostMouseCell};
  int fields[3] = {0, 0, 0};
  const char* p = params.data();
  const char* const last = params.data() + params.size();
  for (int i = 0; i < 3; ++i) {
    long long value = 0;
    const auto [next, error] = std::from_chars(p, last, value);
    if (error == std::errc::invalid_argument) return;
    if (error == std::errc::result_out_of_range) value = *p == '-' ? kLeast[i] : kMost[i];
    fields[i] = int(std::clamp(value, kLeast[i], kMost[i]));
    p = next;
    if (i < 2) {
      if (p == last || *p != ';') return;
      ++p;
    }
  }
  const int b = fields[0];
  const bool motion = b & 32, wheel = b & 64;
  if (wheel) return;
  if (!motion) {
    const int button = b & 3;
    const uint8_t bit = button == 0 ? 0x01 : button == 2 ? 0x02 : 0;
    if (release) {
      buttons_ &= uint8_t(~bit);
    } else {
      buttons_ |= bit;
    }
  }
  ready_.push_back(InputEvent{InputEvent::Kind::kMouse, 0, fields[1] - 1, fields[2] - 1, buttons_});
}

}  // namespace host
