/*
 * Two checks on a parsed script, meant to run before its first shot: one compares each shot's
 * files with the script file, the other tries the output folder. Both only read the script and
 * give the reason in error.
 */
#include "host/headless/shot_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

bool OutFolderTakesShots(const Script& script, const std::string& out_dir, std::string* error) {
  bool shots = false;
  // Without a shot the folder is not tried at all, so it need not exist.
  for (const ScriptEvent& e : script.events) shots = shots || e.kind == ScriptEvent::Kind::kShot;
  if (!shots) return true;
  // mkstemp replaces the six X with a name not yet in use, so the probe cannot touch an existing
  // file.
  std::string probe = out_dir + "/.kirna-shot-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    *error = "shots cannot be written to " + out_dir + ": " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace host
