/*
 * Turns the program's arguments into Options and a ParseOutcome, which says whether to go on and,
 * if not, with what exit status and text. CLI11 reads the options; of the words it leaves over,
 * one may become the issue's path and the others form the command tail. Values that need more than
 * CLI11's own checks are taken as strings and tested afterwards, and the first bad one ends the
 * parse. The Options are filled along the way, so after a failure they may be half set.
 */
#include "host/command_line.h"
#include "host/exit_status.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace host {
namespace {

constexpr const char* kVersion = "kirna 0.1.0";

// A whole number in `base` that is all of `text` and at most `most`: no sign, no blanks,
// no wrap past 32 bits.
bool ParseBounded(std::string_view text, int base, unsigned most, unsigned* value) {
  // An empty field, like the minutes in 12::30, is refused here.
  if (text.empty()) return false;
  unsigned v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v, base);
  // from_chars stops at the first character that is no digit, so the end must be compared too: 5x
  // yields 5 but leaves the x. The caller's value is written only on success.
  if (error != std::errc() || end != text.data() + text.size() || v > most) return false;
  *value = v;
  return true;
}

// Takes none or PORT,IRQ. The Options change only once both halves have passed; none sets the port
// to 0 and leaves the IRQ alone.
bool ParseSoundBlaster(const std::string& text, Options* o) {
  if (text == "none") {
    o->sb_port = 0;
    return true;
  }
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  std::string_view port_text = std::string_view(text).substr(0, comma);
  // from_chars does not know the 0x prefix and would stop at the x. A bare 0x is not stripped, so
  // it fails below.
  if (port_text.size() > 2 && port_text[0] == '0' && (port_text[1] == 'x' || port_text[1] == 'X'))
    port_text.remove_prefix(2);
  unsigned port = 0, irq = 0;
  if (!ParseBounded(port_text, 16, 0x3F0, &port) || !ParseBounded(std::string_view(text).substr(comma + 1), 10, 15, &irq))
    return false;
  // ParseBounded checks only the upper limit. The lower one also keeps 0, the mark for no card,
  // from being given as a port: 0,5 is refused.
  if (port < 0x100) return false;
  o->sb_port = uint16_t(port);
  o->sb_irq = uint8_t(irq);
  return true;
}

// Noon is 43,200 seconds and gives 786,520 ticks. The product outgrows 32 bits before the first
// hour is over, hence the 64-bit arithmetic. Division rounds down, so 23:59:59 gives 1,573,021,
// still within the day.
bool ParseClock(const std::string& text, uint32_t* ticks) {
  const size_t first = text.find(':');
  // A missing first colon makes the second npos as well, so one test below covers both cases.
  const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos) return false;
  const std::string_view t(text);
  unsigned h = 0, m = 0, s = 0;
  // Fields may have one digit, as in 7:5:0. A third colon ends up in the seconds and fails there.
  if (!ParseBounded(t.substr(0, first), 10, 23, &h) || !ParseBounded(t.substr(first + 1, second - first - 1), 10, 59, &m) ||
      !ParseBounded(t.substr(second + 1), 10, 59, &s))
    return false;
  // 1,573,040 ticks a day, 18.2065 a second.
  *ticks = uint32_t((uint64_t(h * 3600 + m * 60 + s) * 0x1800B0) / 86400);
  return true;
}

// CLI11 knows options only; the usage line also names the issue and the program's words.
class UsageFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App*, std::string) const override {
    return "Usage: kirna [OPTIONS] [PATH] [WORD...]\n";
  }
};

}  // namespace

// Must agree with CommandTailSaysNoSound, which compares the same four letters at the start of the
// tail. So "nosb x" wants no device, but "x nosb" does.
bool WantsSoundDevice(const Options& o) { return o.sb_port != 0 && o.command_tail.compare(0, 4, "nosb") != 0; }

ParseOutcome ParseCommandLine(int argc, const char* const* argv, Options* o) {
  // Split off the words after "--" first: they all belong to the program.
  std::vector<std::string> host_args, words;
  // Only the first -- is dropped; a later one is passed on as a word.
  bool rest_are_words = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (rest_are_words) {
      words.push_back(a);
    } else if (a == "--") {
      rest_are_words = true;
    } else {
      host_args.push_back(a);
    }
  }

  CLI::App app{"KIRNA, a disk magazine for the PC.\n"
               "Runs in a window where there is a display, else in the terminal.\n"
               "PATH, the first word that names an existing file or folder, is the issue to open:\n"
               "a file is read as the resource file whatever its name, a folder must hold a\n"
               "KIRNA.EXE (any case). Without PATH: KIRNA.EXE in the current directory, else the\n"
               "installed demo issue. The other words (and all words after --) are handed to the\n"
               "magazine as its command line: `kirna nosb` runs it without sound.",
               "kirna"};
  // Keeps unmatched words for remaining() instead of failing on them. Unknown options get through
  // as well, which is why they are looked for after the parse.
  app.allow_extras();
  app.formatter(std::make_shared<UsageFormatter>());
  app.footer("\nKeys: arrows, Enter and Esc in the menus; arrows, PgUp/PgDn, Home/End and the mouse in an\n"
             "article; F1 for the options screen. Window: Alt+Enter fullscreen, F12 screenshot.\n\n" +
             std::string(kExitStatusHelp));
  app.set_version_flag("--version", kVersion);
  bool headless = false, tty = false, window = false;
  // The defaults are written as a user would type them and go through the same checks.
  std::string sb = "220,5", vesa = "64", clock, renderer = "software", keys = "character";
  app.add_flag("--headless", headless, "Run without a display, in virtual time, from --script");
  app.add_flag("--tty", tty, "Show the magazine in this terminal");
  app.add_flag("--window", window, "Open a window (needs a display)");
  app.add_option("--script", o->script_file, "Headless: the script of keys, waits and shots")->type_name("FILE");
  app.add_option("--out", o->out_dir, "Headless: where shots are written (default .)")->type_name("DIR");
  app.add_option("--wav", o->wav_file, "Record what the sound card plays to this WAV file")->type_name("FILE");
  app.add_option("--sb", sb, "Sound Blaster PORT,IRQ in hex,decimal, or none (default 220,5)")->type_name("PORT,IRQ");
  app.add_option("--vesa", vesa, "VESA window granularity in KiB: 64, 4, or none (default 64)")->type_name("64|4|none");
  app.add_option("--clock", clock, "Time of day at start, HH:MM:SS (default: now; headless 00:00:00)")->type_name("HH:MM:SS");
  app.add_option("--keys", keys,
                 "Window: keys that print a character go by the character the layout types (the default,\n"
                 "so + is + on every layout) or by their position on a US keyboard")
      ->type_name("character|position");
  app.add_flag("--stats", o->stats, "Print timing and sound statistics on exit");
  app.add_flag("--fullscreen", o->fullscreen, "Window: start in fullscreen (Alt+Enter toggles)");
  app.add_flag("--integer-scaling", o->integer_scaling, "Window: scale by whole multiples only");
  app.add_option("--renderer", renderer, "Window: draw on the CPU (software, the default) or with GL")
      ->type_name("software|gl");

  // CLI11 takes a vector of arguments last first, without the program's name.
  std::vector<std::string> reversed(host_args.rbegin(), host_args.rend());
  try {
    // Requests for help and version also arrive as exceptions derived from ParseError, so their
    // handlers must stand before the general one.
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return ParseOutcome{false, 0, app.help()};
  } catch (const CLI::CallForVersion&) {
    return ParseOutcome{false, 0, std::string(kVersion) + "\n"};
  } catch (const CLI::ParseError& e) {
    return ParseOutcome{false, kExitUsage, std::string("kirna: ") + e.what() + "\nTry 'kirna --help'.\n"};
  }
  std::vector<std::string> extras = app.remaining();
  for (const std::string& w : extras) {
    // A mistyped option is reported instead of reaching the magazine. Words after -- are not in
    // this list yet, so there they may begin with dashes.
    if (w.rfind("--", 0) == 0)
      return ParseOutcome{false, kExitUsage, "kirna: unknown option " + w + "\nTry 'kirna --help'.\n"};
  }
  for (auto it = extras.begin(); it != extras.end(); ++it) {
    struct stat st {};
    // With a folder named demo present, "kirna demo nosb" opens demo and leaves nosb for the tail.
    // Erasing invalidates the iterator, so the loop has to end at once.
    if (stat(it->c_str(), &st) == 0) {
      o->issue_path = *it;
      extras.erase(it);
      break;
    }
  }
  // Added only after the search for the path, so a word after -- is never taken as the issue, even
  // if such a file exists.
  extras.insert(extras.end(), words.begin(), words.end());
  // One blank goes between words and none in front, so the first word stands at the very start of
  // the tail, where nosb is looked for.
  for (const std::string& w : extras) o->command_tail += (o->command_tail.empty() ? "" : " ") + w;

  if (!ParseSoundBlaster(sb, o))
    return ParseOutcome{false, kExitUsage, "kirna: --sb wants PORT,IRQ (like 220,5) or none, not '" + sb + "'\n"};
  if (keys != "character" && keys != "position")
    return ParseOutcome{false, kExitUsage, "kirna: --keys wants character or position, not '" + keys + "'\n"};
  o->keys_by_character = keys == "character";
  // Only exact spellings pass, so stoi sees nothing but 64 or 4 and cannot throw.
  if (vesa == "none") o->vesa_granularity_kib = 0;
  else if (vesa == "64" || vesa == "4") o->vesa_granularity_kib = uint16_t(std::stoi(vesa));
  else return ParseOutcome{false, kExitUsage, "kirna: --vesa wants 64, 4 or none, not '" + vesa + "'\n"};
  if (renderer == "software") o->renderer = WindowRenderer::kSoftware;
  else if (renderer == "gl") o->renderer = WindowRenderer::kGl;
  else return ParseOutcome{false, kExitUsage, "kirna: --renderer wants software or gl, not '" + renderer + "'\n"};
  // Without --clock the start time stays as the caller had it.
  if (!clock.empty()) {
    uint32_t ticks = 0;
    if (!ParseClock(clock, &ticks)) return ParseOutcome{false, kExitUsage, "kirna: --clock wants HH:MM:SS\n"};
    o->start_ticks = ticks;
  }
  if (int(headless) + int(tty) + int(window) > 1)
    return ParseOutcome{false, kExitUsage, "kirna: choose one of --headless, --tty, --window\n"};
  // With none of the three flags the host keeps the value it came with, and the script rules below
  // are applied to that.
  if (headless) o->host = HostKind::kHeadless;
  if (tty) o->host = HostKind::kTerminal;
  if (window) o->host = HostKind::kWindow;
  if (o->host == HostKind::kHeadless && o->script_file.empty())
    return ParseOutcome{false, kExitUsage, "kirna: --headless needs --script FILE\n"};
  if (o->host != HostKind::kHeadless && !o->script_file.empty())
    return ParseOutcome{false, kExitUsage, "kirna: --script works with --headless only\n"};
  return ParseOutcome{true, 0, {}};
}

}  // namespace host
