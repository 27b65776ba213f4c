// kirna-pack DIR -o FILE        pack a content folder into a resource file
// kirna-pack --test-card -o FILE  write the self-describing test card
// Exit codes: 0 written, 1 a resource was refused or missing, 64 usage.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <string>

#include "pack/pack_folder.h"
#include "pack/test_card.h"
#include "resources/catalogue.h"
#include "resfile/layout.h"

namespace {
constexpr int kExitRefused = 1;
constexpr int kExitUsage = 64;
}  // namespace

// Parses the options, then builds the test card or packs DIR. The whole file image is assembled in
// memory before WriteFile is called, so a refused resource leaves the output path untouched.
int main(int argc, char** argv) {
  CLI::App app{"Packs KIRNA content into a resource file: every resource at its catalogue offset, "
               "4,698,996 bytes in all."};
  std::string content_dir;
  std::string output;
  bool test_card = false;
  std::string base_file;
  app.add_option("DIR", content_dir,
                 "content folder: screens/ID.bin, articles/ID.bin|txt, pictures/ID.png, songs/ID.mod, "
                 "fonts/ID.psf|png")
      ->check(CLI::ExistingDirectory);
  app.add_option("-o,--output", output, "resource file to write (e.g. KIRNA.EXE)")->required();
  app.add_option("--base", base_file,
                 "take every resource that DIR has no source for from this resource file, unchanged")
      ->check(CLI::ExistingFile);
  app.add_flag("--test-card", test_card, "write the self-describing test card instead of packing DIR");
  try {
    app.parse(argc, argv);
    // The two sides are equal when both DIR and --test-card are given (true == true) or neither is
    // (false == false). Throwing inside the try lets the handler below report it like a parse
    // error.
    if (test_card == !content_dir.empty()) throw CLI::ValidationError("give either DIR or --test-card");
  } catch (const CLI::Error& e) {
    const int code = app.exit(e);
    // --help also arrives here as a CLI::Error, with exit code 0, which is passed on; other parse
    // errors become 64, whatever number CLI11 gives them.
    return e.get_exit_code() == 0 ? code : kExitUsage;
  }

  try {
    if (test_card) {
      kirna::layout::WriteFile(output, kirna::testcard::BuildFile());
      return 0;
    }
    std::vector<uint8_t> base;
    if (!base_file.empty()) {
      base = kirna::layout::ReadFile(base_file);
      // PackFolder copies slots out of the base by catalogue offset without checking bounds, so a
      // shorter file would be read past its end. A longer one is accepted.
      if (base.size() < kirna::kResourceFileSize)
        throw std::runtime_error(base_file + " is shorter than a resource file (" + std::to_string(base.size()) +
                                 " bytes)");
    }
    const kirna::pack::PackOutcome outcome =
        kirna::pack::PackFolder(content_dir, base_file.empty() ? nullptr : &base);
    if (!outcome.from_base.empty()) {
      std::fprintf(stderr, "kirna-pack: %zu resource(s) taken from %s:", outcome.from_base.size(), base_file.c_str());
      for (const std::string& id : outcome.from_base) std::fprintf(stderr, " %s", id.c_str());
      std::fprintf(stderr, "\n");
    }
    // PackFolder carries on after a refusal, so one run can report several bad resources.
    for (const std::string& refusal : outcome.refusals) std::fprintf(stderr, "kirna-pack: %s\n", refusal.c_str());
    if (!outcome.refusals.empty()) {
      std::fprintf(stderr, "kirna-pack: %zu resource(s) refused, %s not written\n", outcome.refusals.size(),
                   output.c_str());
      return kExitRefused;
    }
    kirna::layout::WriteFile(output, outcome.file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kirna-pack: %s\n", e.what());
    // The short base file thrown above ends here too, sharing exit code 1 with refusals.
    return kExitRefused;
  }
  return 0;
}
