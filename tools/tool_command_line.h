// The command line of every kirna tool: a usage error is reported as CLI11 reports it and
// ends the tool with 64 (EX_USAGE), as kirna itself and kirna-pack do; --help gives 0.
#pragma once

#include <CLI/CLI.hpp>

inline constexpr int kToolExitUsage = 64;

// Used in main() in place of CLI11_PARSE.
#define KIRNA_TOOL_PARSE(app, argc, argv)                         \
  try {                                                          \
    (app).parse((argc), (argv));                                 \
  } catch (const CLI::ParseError& e) {                           \
    const int cli_status = (app).exit(e);                        \
    return e.get_exit_code() == 0 ? cli_status : kToolExitUsage; \
  }
