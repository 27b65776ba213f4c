/*
 * Reads the machine's video and mouse state and writes it out as up to three files sharing one
 * base name. The text and JSON builders only return strings; WriteShotText stores both, and
 * WriteShot calls it first and then renders the frame for the PNG. The first failure ends the shot
 * with its reason in `error`, and files already written stay.
 */
#include "host/common/screen_dump.h"

#include <nlohmann/json.hpp>

#include "host/common/atomic_file.h"
#include "host/common/png_file.h"
#include "platform/cp437.h"
#include "platform/mouse.h"
#include "platform/vga.h"

namespace host {

std::string VisibleTextUtf8(platform::Pc& pc) {
  platform::Vga& vga = pc.vga();
  if (vga.graphics()) return "graphics 640x480\n";
  std::string out;
  for (const auto& row : vga.Text()) {
    for (const platform::TextCell& cell : row) out += platform::Cp437ToUtf8(cell.character);
    out += '\n';
  }
  return out;
}

std::string DisplayStateJson(platform::Pc& pc) {
  platform::Vga& vga = pc.vga();
  // The ordered type keeps the keys as inserted, so dumps of two states line up when compared.
  nlohmann::ordered_json j;
  j["time_us"] = pc.now_us();
  j["mode"] = vga.graphics() ? "101h" : "3";
  j["dac"] = std::vector<int>(vga.dac().begin(), vga.dac().end());
  // Two upper-case digits name each register, so 0Ah becomes the key "0A".
  auto hex = [](int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02X", v);
    return std::string(b);
  };
  nlohmann::ordered_json crtc;
  for (int reg : {0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x18}) crtc[hex(reg)] = vga.crtc(reg);
  j["crtc"] = crtc;
  j["start_address"] = vga.start_address();
  j["preset_row_scan"] = vga.preset_row_scan();
  j["line_compare"] = vga.line_compare();
  j["window_position"] = vga.window_position();
  const uint16_t location = vga.cursor_location();
  j["cursor"] = {{"visible", vga.cursor_enabled()},
                 {"row", location / 80},
                 {"column", location % 80},
                 {"start", vga.crtc(0x0A) & 0x1F},
                 {"end", vga.crtc(0x0B) & 0x1F}};
  const platform::Mouse& mouse = pc.mouse();
  j["mouse"] = {{"visible", mouse.pointer_visible()}, {"x", mouse.x()}, {"y", mouse.y()}, {"buttons", mouse.buttons()}};
  return j.dump(1) + "\n";
}

// Each of the three files is written whole or not at all.
bool WriteShotText(platform::Pc& pc, const std::string& dir, const std::string& name, std::string* error) {
  const std::string base = dir + "/" + name;
  return WriteFileAtomically(base + ".txt", VisibleTextUtf8(pc), error) &&
         WriteFileAtomically(base + ".json", DisplayStateJson(pc), error);
}

bool WriteShot(platform::Pc& pc, const std::string& dir, const std::string& name, std::string* error) {
  if (!WriteShotText(pc, dir, name, error)) return false;
  platform::Frame frame;
  pc.vga().Render(&frame);
  return WritePng(dir + "/" + name + ".png", frame, error);
}

}  // namespace host
