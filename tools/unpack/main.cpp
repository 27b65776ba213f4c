// kirna-unpack FILE -o DIR: every resource of FILE as sources kirna-pack reads back.
// Exit codes: 0 all written, 1 the file lacks resources (the rest are written) or cannot be
// read, 64 usage.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <string>

#include "resfile/layout.h"
#include "unpack/unpack_file.h"

namespace {
constexpr int kExitIncomplete = 1;
constexpr int kExitUsage = 64;
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Unpacks a KIRNA resource file into a content folder (and previews in DIR/preview)."};
  std::string input;
  std::string out_dir;
  app.add_option("FILE", input, "resource file, e.g. KIRNA.EXE")->required()->check(CLI::ExistingFile);
  app.add_option("-o,--output", out_dir, "folder to write the sources into")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::Error& e) {
    const int code = app.exit(e);
    return e.get_exit_code() == 0 ? code : kExitUsage;
  }
  try {
    const kirna::unpack::UnpackOutcome outcome = kirna::unpack::UnpackFile(kirna::layout::ReadFile(input), out_dir);
    for (const std::string& w : outcome.warnings) std::fprintf(stderr, "kirna-unpack: warning: %s\n", w.c_str());
    for (const std::string& m : outcome.incomplete) std::fprintf(stderr, "kirna-unpack: %s\n", m.c_str());
    if (!outcome.incomplete.empty()) {
      std::fprintf(stderr, "kirna-unpack: %s is short: %zu resource(s) not written\n", input.c_str(),
                   outcome.incomplete.size());
      return kExitIncomplete;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kirna-unpack: %s\n", e.what());
    return kExitIncomplete;
  }
  return 0;
}
