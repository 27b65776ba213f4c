// kirna.wasm's entry: the page runs main with its query string as the one argument.
#include <iostream>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/issue_location.h"
#include "host/web/page_bridge.h"
#include "host/web/query_arguments.h"
#include "host/web/web_host.h"

int main(int argc, char** argv) {
  std::vector<std::string> words{"kirna"};
  if (argc > 1) {
    for (std::string& w : host::ArgumentsOfQuery(argv[1])) words.push_back(std::move(w));
  }
  std::vector<const char*> args;
  for (const std::string& w : words) args.push_back(w.c_str());
  host::Options options;
  const host::ParseOutcome parsed = host::ParseCommandLine(int(args.size()), args.data(), &options);
  if (!parsed.run) {
    host::page::Ended(parsed.exit_code, parsed.message);
    return parsed.exit_code;
  }
  // The page puts the resource file it was given in the current directory.
  const host::IssueCheck issue = host::LocateIssue("", &options);
  if (issue.exit_code != 0) {
    host::page::Ended(issue.exit_code, issue.message);
    return issue.exit_code;
  }
  std::cerr << issue.message;  // a warning, on the browser's console
  return host::RunWeb(options);
}
