#include "host/headless/shot_guard.h"

#include <filesystem>
#include <system_error>

#include "host/common/screen_dump.h"

namespace host {

bool ShotsSpareScript(const Script& script, const std::string& script_file, const std::string& out_dir,
                      std::string* error) {
  namespace fs = std::filesystem;
  for (const ScriptEvent& e : script.events) {
    if (e.kind != ScriptEvent::Kind::kShot) continue;
    for (const char* ending : kShotFileEndings) {
      const fs::path target = fs::path(out_dir) / (e.name + ending);
      std::error_code ec;  // a file that is not there yet cannot be the script
      if (!fs::equivalent(target, script_file, ec)) continue;
      *error = script_file + ":" + std::to_string(e.line) + ": shot " + e.name + " would write over the script " +
               script_file + "; give the shot another name or the shots another folder";
      return false;
    }
  }
  return true;
}

}  // namespace host
