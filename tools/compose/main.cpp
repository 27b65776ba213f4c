// kirna-compose SONG -o FILE.mod [--size BYTES]: builds a four-channel module from song text.
#include <CLI/CLI.hpp>

#include "host/common/atomic_file.h"
#include "tool_command_line.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "compose.h"
#include "song_parser.h"

namespace {

// Opens in binary mode so that the bytes reach the parser unchanged, whatever the platform's line
// ends. A file that cannot be opened becomes a ComposeError, which main reports like a mistake in
// the song. An empty file gives an empty string, which the parser refuses for want of a title.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw kirna::compose::ComposeError("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void PrintSummary(const kirna::compose::Song& song, const kirna::compose::ComposedModule& module) {
  std::printf("%s: %zu bytes, %d patterns, %zu orders, %d rows, %.1f s\n", song.title.c_str(), module.bytes.size(),
              module.pattern_count, song.orders.size(), module.walk.rows_played, module.walk.seconds());
  for (const auto& [number, s] : module.samples) {
    std::printf("  %2d %-22s %6zu bytes", number, song.instruments.at(number).name.c_str(), s.data.size());
    // A loop length of 0 marks a one-shot, so loop and tuning are left out for it.
    if (s.loop_length_bytes) std::printf(", loop %d+%d, tuning %+.1f cents", s.loop_start_bytes, s.loop_length_bytes, s.pitch_error_cents);
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Build a four-channel M.K. module from a song text"};
  std::string song_path;
  std::string output_path;
  // Stays empty when --size is not given, so "no size asked for" differs from every number.
  std::optional<int> size_bytes;
  bool quiet = false;
  app.add_option("SONG", song_path, "song source text")->required()->check(CLI::ExistingFile);
  app.add_option("-o,--output", output_path, "module to write")->required();
  app.add_option("--size", size_bytes, "make the module exactly this many bytes by lengthening instruments");
  app.add_flag("-q,--quiet", quiet, "print nothing on success");
  KIRNA_TOOL_PARSE(app, argc, argv);
  try {
    const auto song = kirna::compose::ParseSong(ReadFile(song_path), song_path);
    const auto module = kirna::compose::ComposeModule(song, size_bytes);
    std::string error;
    // The whole module exists in memory before the output path is used, so a song that is refused
    // leaves an existing file as it was.
    if (!host::WriteFileAtomically(output_path, module.bytes, &error)) throw kirna::compose::ComposeError(error);
    if (!quiet) PrintSummary(song, module);
  } catch (const kirna::compose::ComposeError& error) {
    std::cerr << "kirna-compose: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
