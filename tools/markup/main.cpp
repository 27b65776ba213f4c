// kirna-markup: lays out one article source into the cells of its slot. The slot comes from
// the catalogue by the id the file is named after (TXT_S3_1.txt is TXT_S3_1), unless
// --slot gives another size.
#include <CLI/CLI.hpp>

#include "tool_command_line.h"
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "resources/catalogue.h"
#include "markup/markup.h"
#include "resfile/layout.h"

int main(int argc, char** argv) {
  CLI::App app{"Lay out a KIRNA article (UTF-8 markup) into its slot of text rows"};
  std::string input;
  uint32_t slot_bytes = 0;
  std::string output;
  bool preview = false;
  bool ansi = false;
  app.add_option("FILE", input, "article source named after its slot, e.g. TXT_S3_1.txt")
      ->required()
      ->check(CLI::ExistingFile);
  app.add_option("--slot", slot_bytes, "the slot's size in bytes (160 per row); default: the catalogue's")
      ->check(CLI::PositiveNumber);
  app.add_option("-o,--output", output, "write the laid-out cells here");
  app.add_flag("--preview", preview, "print the rows as UTF-8 text");
  app.add_flag("--ansi", ansi, "with --preview: show the colours with terminal escape sequences");
  KIRNA_TOOL_PARSE(app, argc, argv);

  // Binary mode hands over the bytes as stored, so line endings are dealt with in one place,
  // DecodeLines.
  std::ifstream in(input, std::ios::binary);
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Zero can only mean that --slot was absent, because its check rejects a zero given by hand.
  // Only then must the file name match a catalogue article.
  if (slot_bytes == 0) {
    const std::string id = kirna::markup::IdFromFileName(input);
    const kirna::CatalogueEntry* entry = kirna::FindResource(id, kirna::ResourceKind::kArticle);
    if (!entry) {
      std::cerr << input << ": " << id << " is not an article of the catalogue; name the file after one "
                << "(TXT_S3_1.txt) or give --slot BYTES\n";
      return 1;
    }
    slot_bytes = entry->length;
  }
  // The path goes in as typed, so messages quote it that way, while the id drops its folder and
  // extension.
  const kirna::markup::LayoutResult result = kirna::markup::LayoutArticle(source, input, slot_bytes);
  for (const auto& error : result.errors) std::cerr << error.ToString() << '\n';
  // The summary goes to standard output even when the layout failed; the errors go to standard
  // error.
  std::cout << result.Summary() << ", " << result.Margin() << '\n';
  // A failed layout leaves no bytes, so stopping here keeps an output file from an earlier run
  // untouched.
  if (!result.ok()) return 1;

  // --ansi alone also prints the preview.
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
