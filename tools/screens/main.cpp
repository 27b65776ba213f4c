// kirna-screen: compiles one screen source into the 4,000 bytes of a text screen.
#include <CLI/CLI.hpp>

#include "tool_command_line.h"
#include <fstream>
#include <iostream>
#include <iterator>

#include "markup/markup.h"
#include "resfile/layout.h"
#include "screens/screen_source.h"

// Returns 0 on success, 1 when the source has errors or the output cannot be written. With neither
// an output nor a preview option it only checks the source.
int main(int argc, char** argv) {
  CLI::App app{"Compile a KIRNA text screen (text layer + colour layer) into 4,000 bytes"};
  std::string input;
  std::string output;
  bool preview = false;
  bool ansi = false;
  app.add_option("FILE", input, "screen source, e.g. SCR_MAIN.screen")->required()->check(CLI::ExistingFile);
  app.add_option("-o,--output", output, "write the screen here");
  app.add_flag("--preview", preview, "print the screen as UTF-8 text");
  app.add_flag("--ansi", ansi, "print the screen with its colours as terminal escape sequences");
  // The macro contains return statements, so it has to stand directly in main, after all options
  // are registered.
  KIRNA_TOOL_PARSE(app, argc, argv);

  std::ifstream in(input, std::ios::binary);
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const kirna::screens::ScreenResult result = kirna::screens::CompileScreen(source, input);
  // Every error is printed before giving up, and the return below comes ahead of preview and
  // output, so a faulty source never replaces an existing output file.
  for (const auto& error : result.errors) std::cerr << error.ToString() << '\n';
  if (!result.ok()) return 1;
  if (preview || ansi) std::cout << kirna::markup::PreviewUtf8(result.bytes, ansi);
  if (!output.empty()) {
    try {
      kirna::layout::WriteFile(output, result.bytes);
    } catch (const std::exception& e) {
      std::cerr << e.what() << '\n';
      return 1;
    }
  }
  return 0;
}
