#include "host/headless/script.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/common/key_names.h"

namespace host {
namespace {

bool ParseNumber(const std::string& word, double* value) {
  if (word.empty()) return false;
  size_t used = 0;
  try {
    *value = std::stod(word, &used);
  } catch (...) {
    return false;
  }
  return used == word.size() && std::isfinite(*value);
}

bool ParseInteger(const std::string& word, int* value) {
  double v = 0;
  if (!ParseNumber(word, &v) || v != std::floor(v) || std::fabs(v) > 32767) return false;
  *value = int(v);
  return true;
}

// The longest one line may wait or hold a key: a day of virtual time. Anything longer is
// a slip (1e15 ms is thirty thousand years), and would keep a run going for ever.
constexpr double kMostMilliseconds = 24.0 * 60 * 60 * 1000;
const std::string kMostMillisecondsText = "86400000 (24 virtual hours)";

// A shot writes NAME plus its longest ending (".json"); a file name has at most 255 bytes.
constexpr size_t kLongestShotName = 250;

using Words = std::vector<std::string>;
// One line's command: adds its events (each starts from `e`, which has the line's time and
// number) and returns what is wrong with the line, or nothing.
using Error = std::optional<std::string>;

// A key at word `i`: NAME, or `scan HH`. Returns how many words it took, 0 when it is not
// a key.
size_t KeyAt(const Words& w, size_t i, uint16_t* code, bool* raw) {
  if (i >= w.size()) return 0;
  if (w[i] == "scan") {
    if (i + 1 >= w.size()) return 0;
    const std::string& hex = w[i + 1];
    if (hex.empty() || hex.size() > 2 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
      return 0;
    *code = uint16_t(std::stoul(hex, nullptr, 16));
    *raw = true;
    return 2;
  }
  const auto c = ScanCodeOfKeyName(w[i]);
  if (!c) return 0;
  *code = *c;
  *raw = false;
  return 1;
}

Error Wait(const Words& w, uint64_t* now_us) {
  double ms = 0;
  if (w.size() != 2 || !ParseNumber(w[1], &ms) || ms < 0 || ms > kMostMilliseconds)
    return "wait needs one number of milliseconds, 0 to " + kMostMillisecondsText;
  *now_us += uint64_t(std::llround(ms * 1000));
  return std::nullopt;
}

// key NAME [HOLD_MS], press NAME, release NAME.
Error Key(const Words& w, ScriptEvent e, std::vector<ScriptEvent>* events) {
  const std::string& verb = w[0];
  uint16_t code = 0;
  bool raw = false;
  const size_t used = KeyAt(w, 1, &code, &raw);
  if (!used) {
    if (w.size() < 2) return verb + " needs a key name";
    if (w[1] == "scan")
      return w.size() < 3 ? "scan needs a code: one byte in hex, 00 to FF"
                          : "scan code '" + w[2] + "' is not one byte in hex, 00 to FF";
    return "unknown key '" + w[1] + "'";
  }
  size_t next = 1 + used;
  double hold_ms = 40;
  if (verb == "key" && next < w.size()) {
    if (!ParseNumber(w[next], &hold_ms) || hold_ms < 0 || hold_ms > kMostMilliseconds)
      return "hold time must be a number of milliseconds, 0 to " + kMostMillisecondsText;
    ++next;
  }
  if (next != w.size()) return "unexpected '" + w[next] + "'";
  const uint64_t release_us = e.time_us + uint64_t(std::llround(hold_ms * 1000));
  e.code = code;
  if (raw) {
    // A raw byte is sent as it is; `release` of a raw make code sends its break byte.
    e.kind = ScriptEvent::Kind::kRawByte;
    if (verb == "release") e.code = uint16_t(code | 0x80);
    events->push_back(e);
    if (verb == "key") {
      e.code = uint16_t(code | 0x80);
      e.time_us = release_us;
      events->push_back(e);
    }
  } else {
    e.kind = verb == "release" ? ScriptEvent::Kind::kRelease : ScriptEvent::Kind::kPress;
    events->push_back(e);
    if (verb == "key") {
      e.kind = ScriptEvent::Kind::kRelease;
      e.time_us = release_us;
      events->push_back(e);
    }
  }
  return std::nullopt;
}

Error Mouse(const Words& w, ScriptEvent e, std::vector<ScriptEvent>* events) {
  if (w.size() != 3 || !ParseInteger(w[1], &e.dx) || !ParseInteger(w[2], &e.dy))
    return "mouse needs two whole numbers of mickeys: mouse DX DY";
  e.kind = ScriptEvent::Kind::kMouseMove;
  events->push_back(e);
  return std::nullopt;
}

Error Button(const Words& w, ScriptEvent e, std::vector<ScriptEvent>* events) {
  static const std::pair<const char*, uint16_t> kButtons[] = {{"none", 0}, {"left", 1}, {"right", 2}, {"both", 3}};
  if (w.size() == 2) {
    for (const auto& [name, bits] : kButtons) {
      if (w[1] != name) continue;
      e.code = bits;
      e.kind = ScriptEvent::Kind::kButtons;
      events->push_back(e);
      return std::nullopt;
    }
  }
  return "button needs one of left, right, both, none";
}

Error Shot(const Words& w, ScriptEvent e, std::vector<ScriptEvent>* events) {
  if (w.size() != 2) return "shot needs one name";
  if (w[1].find_first_of("/\\") != std::string::npos || w[1] == "." || w[1] == "..")
    return "a shot name cannot reach into another directory";
  if (w[1].size() > kLongestShotName)
    return "a shot name has at most " + std::to_string(kLongestShotName) + " characters";
  e.kind = ScriptEvent::Kind::kShot;
  e.name = w[1];
  events->push_back(e);
  return std::nullopt;
}

}  // namespace

bool ParseScript(const std::string& text, const std::string& file_name, Script* script, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  uint64_t now_us = 0;
  int number = 0;
  std::vector<ScriptEvent> events;
  while (std::getline(lines, line)) {
    ++number;
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    Words w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    const std::string& verb = w[0];
    ScriptEvent e;
    e.time_us = now_us;
    e.line = number;
    Error wrong;
    if (verb == "wait") wrong = Wait(w, &now_us);
    else if (verb == "key" || verb == "press" || verb == "release") wrong = Key(w, e, &events);
    else if (verb == "mouse") wrong = Mouse(w, e, &events);
    else if (verb == "button") wrong = Button(w, e, &events);
    else if (verb == "shot") wrong = Shot(w, e, &events);
    else wrong = "unknown command '" + verb + "'";
    if (wrong) {
      *error = file_name + ":" + std::to_string(number) + ": " + *wrong;
      return false;
    }
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time_us < b.time_us; });
  script->events = std::move(events);
  script->end_us = now_us;
  for (const ScriptEvent& e : script->events) script->end_us = std::max(script->end_us, e.time_us);
  return true;
}

}  // namespace host

