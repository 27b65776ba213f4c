// Which resource file a run opens, and what the host can tell about it before the magazine
// opens it: the magazine asks DOS for "KIRNA.EXE" in its current directory, and the host
// decides which host folder that is and which host file answers to the name.
#pragma once

#include <string>

#include "host/command_line.h"

namespace host {

struct IssueCheck {
  int exit_code = 0;    // not 0: the run does not start; `message` says why
  std::string message;  // an error, or one warning line for a run that goes ahead; ends in "\n"
};

// Sets options->dos_directory and dos_files from options->issue_path (a file, or a folder
// holding KIRNA.EXE), else the current directory when it holds KIRNA.EXE, else
// `installed_issue` when that file exists. A folder, device or FIFO behind the name is not
// found (it is never opened, so a FIFO cannot hang the run); a file that cannot be read
// ends the run with exit code 1; a file of the wrong size gets a warning naming the
// resources that lie past its end, and is opened all the same.
IssueCheck LocateIssue(const std::string& installed_issue, Options* options);

// The demo issue installed with the program: share/kirna/KIRNA.EXE beside its bin/ folder.
std::string InstalledIssuePath();

}  // namespace host
