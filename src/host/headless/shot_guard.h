// A shot writes NAME.txt, NAME.json and NAME.png into the output folder; a script that
// lives in that folder under one of those names would be overwritten by its own shot,
// and a folder that cannot take files would fail the run only at its first shot.
#pragma once

#include <string>

#include "host/headless/script.h"

namespace host {

// False with "FILE:LINE: shot NAME would write over the script FILE" in `error` when a
// shot of `script` would write to the file `script_file` itself (the same file by any
// path: relative, absolute, through a link).
bool ShotsSpareScript(const Script& script, const std::string& script_file, const std::string& out_dir,
                      std::string* error);

// False with "shots cannot be written to DIR: REASON" in `error` when `script` takes a
// shot and `out_dir` is not a folder a file can be made in (tried with a file that is
// removed again).
bool OutFolderTakesShots(const Script& script, const std::string& out_dir, std::string* error);

}  // namespace host
