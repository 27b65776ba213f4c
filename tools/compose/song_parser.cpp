/*
 * Reads song text line by line into a Song, stopping with a ComposeError at the first mistake. The
 * first word of a line either is a keyword, which closes the open block and may start a new one,
 * or the line belongs to the block that is open. Note rows pass from text through CellText to
 * Merge, which lays them over the cells already there. Tracks are kept aside and reach the song
 * only when a pattern uses them, so they must be defined before that pattern.
 */
#include "song_parser.h"

#include <charconv>
#include <optional>
#include <sstream>
#include <vector>

#include "notes.h"

namespace kirna::compose {
namespace {

// One cell as written: every field is optional so that a cell written over another
// (a pattern row over a placed track) changes only what it names.
struct CellText {
  // Kept as a table index rather than a period, so that Merge can still transpose it.
  std::optional<int> note_index;
  std::optional<int> sample;
  // Command and parameter are set together, so an explicit 000 clears an effect written earlier.
  std::optional<std::pair<int, int>> effect;
  int effect_rows = 1;  // "A01*8": the effect stands on this row and the 7 below it

  bool empty() const { return !note_index && !sample && !effect; }
};

// The row counts from the start of the track. Two entries may name the same row, as when a
// repeated effect reaches into the next line; they are merged in stored order, so the later one
// wins for the fields it names.
struct TrackRow {
  int row = 0;
  CellText cell;
};

// Good for one run, since Run moves the finished song out. The text is held as a view, so it must
// outlive the parser.
class Parser {
 public:
  Parser(std::string_view text, std::string source_name) : text_(text), source_name_(std::move(source_name)) {}

  Song Run() {
    std::istringstream lines{std::string(text_)};
    std::string raw;
    while (std::getline(lines, raw)) {
      // Blank and comment lines count too, so messages give the line an editor shows.
      ++line_number_;
      const std::string line = StripComment(raw);
      std::vector<std::string> words = Split(line);
      if (words.empty()) continue;
      Statement(line, words);
    }
    // These two are known only at the end of the text, so their messages carry the number of the
    // last line.
    if (song_.title.empty()) Fail("the song has no title");
    if (song_.orders.empty()) Fail("the song has no order list");
    return std::move(song_);
  }

 private:
  enum class Block { none, instrument, track, pattern };

  [[noreturn]] void Fail(const std::string& message) const {
    throw ComposeError(source_name_ + ":" + std::to_string(line_number_) + ": " + message);
  }

  // A '#' starts a comment at the start of a line or after a space or tab, which keeps sharps
  // whole: "F#2 # lead" becomes "F#2 ".
  static std::string StripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i)
      if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
  }

  // Any run of white space separates words, and a carriage return counts as white space, so files
  // with CR LF line ends read the same.
  static std::vector<std::string> Split(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
  }

  int Integer(const std::string& word, int low, int high, const char* what) const {
    int value = 0;
    // Both tests are needed: the error code catches text without a number and overflow, the end
    // pointer catches trailing characters, as in "12x".
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < low || value > high)
      Fail(std::string(what) + " must be a whole number " + std::to_string(low) + ".." + std::to_string(high) +
           ", not '" + word + "'");
    return value;
  }

  double Number(const std::string& word, double low, double high, const char* what) const {
    // stod throws on text without a number and on overflow; swallowing that leads both to the one
    // message below. Fail stands outside the try, because its ComposeError would be caught here as
    // well. NaN fails both comparisons and is refused.
    try {
      size_t used = 0;
      const double value = std::stod(word, &used);
      if (used == word.size() && value >= low && value <= high) return value;
    } catch (const std::exception&) {
    }
    Fail(std::string(what) + " must be a number " + std::to_string(low) + ".." + std::to_string(high) + ", not '" +
         word + "'");
  }

  // Works on the whole line, since splitting into words would lose the spaces inside the quotes.
  // The text runs from the first quote to the last, so quotes in between stay part of it; a single
  // quote mark is refused.
  std::string Quoted(const std::string& line, const char* what) const {
    const auto first = line.find('"');
    const auto last = line.rfind('"');
    if (first == std::string::npos || last == first) Fail(std::string(what) + " must be given in double quotes");
    return line.substr(first + 1, last - first - 1);
  }

  // Keywords are tested before the open block, so they work inside any block without an end
  // marker. The current_ pointers are set before block_ changes, so a block's handler finds its
  // target in place.
  void Statement(const std::string& line, const std::vector<std::string>& words) {
    const std::string& keyword = words[0];
    if (keyword == "title") {
      song_.title = Quoted(line, "the title");
      if (song_.title.empty() || song_.title.size() > 20) Fail("the title must be 1..20 characters");
      block_ = Block::none;
    } else if (keyword == "instrument") {
      if (words.size() < 2) Fail("instrument needs a sample number");
      const int number = Integer(words[1], 1, kSampleSlots, "the sample number");
      // Tested before the lookup below, because operator[] would hand back the existing instrument
      // and let this one overwrite it.
      if (song_.instruments.count(number)) Fail("sample " + std::to_string(number) + " is defined twice");
      Instrument& instrument = song_.instruments[number];
      instrument.number = number;
      instrument.name = Quoted(line, "the instrument name");
      if (instrument.name.size() > 22) Fail("an instrument name has at most 22 characters");
      instrument.source_line = line_number_;
      // The product wraps at 32 bits, and as the factor is odd, no two slots get the same seed. A
      // 'seed' line replaces it.
      instrument.seed = static_cast<uint32_t>(number) * 2654435761u;
      current_instrument_ = &instrument;
      block_ = Block::instrument;
    } else if (keyword == "track") {
      if (words.size() != 2) Fail("track needs exactly one name");
      if (tracks_.count(words[1])) Fail("track '" + words[1] + "' is defined twice");
      current_track_ = &tracks_[words[1]];
      next_row_ = 0;
      block_ = Block::track;
    } else if (keyword == "pattern") {
      if (words.size() != 2) Fail("pattern needs exactly one number");
      const int number = Integer(words[1], 0, kMaxPatternNumber, "the pattern number");
      if (song_.patterns.count(number)) Fail("pattern " + std::to_string(number) + " is defined twice");
      current_pattern_ = &song_.patterns[number];
      current_pattern_->source_line = line_number_;
      next_row_ = 0;
      block_ = Block::pattern;
    } else if (keyword == "order") {
      // Entries are appended, so a long list may be spread over several order lines.
      for (size_t i = 1; i < words.size(); ++i) OrderEntry(words[i]);
      block_ = Block::none;
    } else if (block_ == Block::instrument) {
      InstrumentProperty(words);
    } else if (block_ == Block::track) {
      TrackLine(line);
    } else if (block_ == Block::pattern) {
      PatternLine(line, words);
    } else {
      Fail("unknown statement '" + keyword + "'");
    }
  }

  void OrderEntry(const std::string& word) {
    // "12" or "12*3" (pattern 12 three times)
    const auto star = word.find('*');
    const int pattern = Integer(word.substr(0, star), 0, kMaxPatternNumber, "an order entry");
    const int times = star == std::string::npos ? 1 : Integer(word.substr(star + 1), 1, kMaxOrders, "a repeat count");
    for (int i = 0; i < times; ++i) song_.orders.push_back(pattern);
    // Tested after adding; one entry adds at most 128, so the list stays small even when it is
    // refused.
    if (song_.orders.size() > kMaxOrders) Fail("the order list holds at most 128 entries");
  }

  // A property written twice keeps its last value; one left out keeps the default from Instrument.
  void InstrumentProperty(const std::vector<std::string>& words) {
    Instrument& in = *current_instrument_;
    const std::string& key = words[0];
    auto value = [&]() -> const std::string& {
      if (words.size() != 2) Fail("'" + key + "' takes one value");
      return words[1];
    };
    if (key == "wave") {
      // Additive is not offered here, since it needs partials; the harmonics line selects it.
      static const std::map<std::string, Wave> kWaves = {{"sine", Wave::sine},         {"square", Wave::square},
                                                         {"saw", Wave::saw},           {"triangle", Wave::triangle},
                                                         {"noise", Wave::noise}};
      const auto found = kWaves.find(value());
      if (found == kWaves.end()) Fail("wave is one of sine, square, saw, triangle, noise");
      in.wave = found->second;
    } else if (key == "harmonics") {
      // The keyword counts as a word, so 49 words are 48 partials.
      if (words.size() < 2 || words.size() > 49) Fail("harmonics takes 1..48 partial amplitudes");
      in.harmonics.clear();
      for (size_t i = 1; i < words.size(); ++i) in.harmonics.push_back(Number(words[i], -1.0, 1.0, "a partial"));
      in.wave = Wave::additive;
    } else if (key == "drum") {
      static const std::map<std::string, Drum> kDrums = {{"kick", Drum::kick}, {"snare", Drum::snare}, {"hat", Drum::hat}};
      const auto found = kDrums.find(value());
      if (found == kDrums.end()) Fail("drum is one of kick, snare, hat");
      in.drum = found->second;
    } else if (key == "base") {
      const auto index = NoteIndex(value());
      if (!index) Fail("base must be a note C-1..B-3");
      // "A-2" is index 21 and gives period 254, from which rate_hz() derives the playback rate.
      in.base_period = kPeriodTable[*index];
    } else if (key == "pitch") {
      in.pitch_hz = Number(value(), 10.0, 4000.0, "pitch");
    } else if (key == "detune") {
      in.detune_cents = Number(value(), 0.0, 100.0, "detune");
    } else if (key == "cutoff") {
      in.cutoff_hz = Number(value(), 0.0, 20000.0, "cutoff");
    } else if (key == "highpass") {
      in.highpass_hz = Number(value(), 0.0, 20000.0, "highpass");
    } else if (key == "attack") {
      in.attack_ms = Number(value(), 0.0, 5000.0, "attack");
    } else if (key == "decay") {
      in.decay_ms = Number(value(), 0.0, 10000.0, "decay");
    } else if (key == "sustain") {
      in.sustain_level = Number(value(), 0.0, 1.0, "sustain");
    } else if (key == "loop") {
      if (value() != "yes" && value() != "no") Fail("loop is yes or no");
      in.loop = value() == "yes";
    } else if (key == "length") {
      // For a looped instrument this is the loop body alone; PlanSize checks the whole length,
      // attack and decay included.
      in.length_bytes = Integer(value(), 16, kMaxSampleBytes, "length");
      if (in.length_bytes % 2) Fail("length must be even");
    } else if (key == "volume") {
      in.volume = Integer(value(), 0, 64, "volume");
    } else if (key == "grow") {
      in.grow_weight = Number(value(), 0.0, 1000.0, "grow");
    } else if (key == "sweep") {
      in.sweep_hz = Number(value(), 0.0, 4000.0, "sweep");
    } else if (key == "noise") {
      in.noise_mix = Number(value(), 0.0, 1.0, "noise");
    } else if (key == "seed") {
      in.seed = static_cast<uint32_t>(Integer(value(), 0, 1 << 30, "seed"));
    } else {
      Fail("unknown instrument property '" + key + "'");
    }
  }

  // Splits a leading "NN:" row number off a line.
  std::string TakeRowPrefix(const std::string& line) {
    // Besides returning the rest of the line, this moves next_row_: "16: C-2 01" writes row 16,
    // and a following line without a number goes to row 17. A number may also lead back to rows
    // already written, which are then merged over.
    const auto colon = line.find(':');
    if (colon == std::string::npos) return line;
    std::string head = line.substr(0, colon);
    const auto words = Split(head);
    if (words.size() != 1) Fail("a row number is written 'NN:' at the start of the line");
    next_row_ = Integer(words[0], 0, kRowsPerPattern - 1, "a row number");
    return line.substr(colon + 1);
  }

  // Tokens are told apart by their form, so their order in the cell does not matter: "10" is
  // sample 10, while "010" is an arpeggio effect with parameter 0x10. Notes cannot be taken for
  // effects, because their second character is '-' or '#'.
  CellText ParseCell(const std::string& text) const {
    CellText cell;
    for (std::string token : Split(text)) {
      // Tokens made up of dots and dashes, such as "..." or "---", name nothing and leave that
      // field as it is.
      if (token.find_first_not_of(".-") == std::string::npos) continue;  // placeholder
      if (const auto star = token.find('*'); star != std::string::npos && star == 3) {
        cell.effect_rows = Integer(token.substr(star + 1), 1, kRowsPerPattern, "an effect's row count");
        token = token.substr(0, star);
      }
      if (const auto note = NoteIndex(token)) {
        if (cell.note_index) Fail("two notes in one cell");
        cell.note_index = note;
      } else if (token.size() <= 2 && token.find_first_not_of("0123456789") == std::string::npos) {
        if (cell.sample) Fail("two sample numbers in one cell");
        cell.sample = Integer(token, 1, kSampleSlots, "a sample number");
      } else if (token.size() == 3 && std::isxdigit(static_cast<unsigned char>(token[0])) &&
                 std::isxdigit(static_cast<unsigned char>(token[1])) &&
                 std::isxdigit(static_cast<unsigned char>(token[2]))) {
        if (cell.effect) Fail("two effects in one cell");
        // The digits were checked above, so stoi cannot throw here. "C40" becomes command 12 with
        // parameter 64.
        const int command = std::stoi(token.substr(0, 1), nullptr, 16);
        const int param = std::stoi(token.substr(1), nullptr, 16);
        cell.effect = {command, param};
      } else {
        Fail("'" + token + "' is neither a note (C-1..B-3), a sample number (1..31) nor an effect (three hex digits)");
      }
    }
    return cell;
  }

  void TrackLine(const std::string& line) {
    const std::string rest = TakeRowPrefix(line);
    if (rest.find('|') != std::string::npos) Fail("a track holds one channel; '|' belongs in patterns");
    // Tested after the prefix, which may have brought the row back into range. Without one, the
    // row is 64 once row 63 has been written.
    if (next_row_ >= kRowsPerPattern) Fail("a track holds at most 64 rows");
    const CellText cell = ParseCell(rest);
    current_track_->push_back({next_row_, cell});
    for (int k = 1; k < cell.effect_rows; ++k) {
      if (next_row_ + k >= kRowsPerPattern) Fail("the repeated effect runs past row 63");
      CellText effect_only;
      effect_only.effect = cell.effect;
      // The repeats are stored as entries of their own without note or sample. "A01*3" on row 4
      // also fills rows 5 and 6, and the next line can still add a note to row 5 or replace its
      // effect.
      current_track_->push_back({next_row_ + k, effect_only});
    }
    // Moves on by one row even after a repeated effect, so the lines below can fill the rows it
    // covers.
    ++next_row_;
  }

  // Fields the text does not name keep their value. Transposing adds semitones to the index: C-1
  // with +12 goes from 0 to 12, so the period from 856 to 428.
  void Merge(Cell& into, const CellText& from, int transpose) const {
    if (from.note_index) {
      const int index = *from.note_index + transpose;
      if (index < 0 || index >= static_cast<int>(kPeriodTable.size()))
        Fail("transposing puts a note outside C-1..B-3");
      into.period = kPeriodTable[index];
    }
    if (from.sample) into.sample = static_cast<uint8_t>(*from.sample);
    if (from.effect) {
      into.command = static_cast<uint8_t>(from.effect->first);
      into.param = static_cast<uint8_t>(from.effect->second);
    }
  }

  void PatternLine(const std::string& line, const std::vector<std::string>& words) {
    Pattern& pattern = *current_pattern_;
    if (words[0] == "copy") {
      if (words.size() != 2) Fail("copy takes one pattern number");
      const int from = Integer(words[1], 0, kMaxPatternNumber, "the pattern to copy");
      const auto found = song_.patterns.find(from);
      // The current pattern is already in the map, so copying it from itself has to be caught by
      // comparing addresses.
      if (found == song_.patterns.end() || &found->second == &pattern) Fail("copy names a pattern not defined before");
      // Replaces all 64 rows, including those written earlier in this block, so copy belongs
      // before use and row lines. The row counter stays where it was.
      pattern.rows = found->second.rows;
      return;
    }
    if (words[0] == "use") {
      // use CHANNEL TRACK [+N|-N] [@ROW]
      if (words.size() < 3 || words.size() > 5) Fail("use CHANNEL TRACK [+N] [@ROW]");
      const int channel = Integer(words[1], 1, kChannels, "the channel");
      const auto track = tracks_.find(words[2]);
      if (track == tracks_.end()) Fail("track '" + words[2] + "' is not defined before this pattern");
      int transpose = 0;
      int at_row = 0;
      // Transposition and start row may come in either order; if one is given twice, the last
      // counts.
      for (size_t i = 3; i < words.size(); ++i) {
        if (words[i][0] == '@') at_row = Integer(words[i].substr(1), 0, kRowsPerPattern - 1, "the start row");
        else if (words[i][0] == '+') transpose = Integer(words[i].substr(1), 0, 35, "a transposition");
        else if (words[i][0] == '-') transpose = -Integer(words[i].substr(1), 0, 35, "a transposition");
        else Fail("use takes +N / -N to transpose and @ROW to place");
      }
      for (const TrackRow& tr : track->second) {
        const int row = at_row + tr.row;
        // Judged by the rows the track really names, so a short track may start late: one ending
        // at its row 15 fits at @48 but not at @49.
        if (row >= kRowsPerPattern) Fail("track '" + words[2] + "' placed at row " + std::to_string(at_row) + " runs past row 63");
        // Laid over what the pattern holds by now, so lines further down can still change single
        // fields. next_row_ is not moved, and row lines go on as if the track were not there.
        Merge(pattern.rows[row][channel - 1], tr.cell, transpose);
      }
      return;
    }
    const std::string rest = TakeRowPrefix(line);
    if (next_row_ >= kRowsPerPattern) Fail("a pattern holds at most 64 rows");
    std::vector<std::string> cells;
    std::string::size_type start = 0;
    // Empty pieces are kept, because a piece's position is its channel: "C-2 01 | | A04" leaves
    // channel 2 alone and puts A04 on channel 3. Channels missing at the end of the line are left
    // alone too.
    while (true) {
      const auto bar = rest.find('|', start);
      cells.push_back(rest.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    if (cells.size() > kChannels) Fail("a row holds four cells separated by '|'");
    for (size_t channel = 0; channel < cells.size(); ++channel) {
      const CellText cell = ParseCell(cells[channel]);
      Merge(pattern.rows[next_row_][channel], cell, 0);
      for (int k = 1; k < cell.effect_rows; ++k) {
        if (next_row_ + k >= kRowsPerPattern) Fail("the repeated effect runs past row 63");
        CellText effect_only;
        effect_only.effect = cell.effect;
        // Written into the rows below at once, so a later line that names an effect there replaces
        // it, while one with just a note keeps it.
        Merge(pattern.rows[next_row_ + k][channel], effect_only, 0);
      }
    }
    ++next_row_;
  }

  std::string_view text_;
  std::string source_name_;
  int line_number_ = 0;
  Song song_;
  Block block_ = Block::none;
  // These three point into maps, whose elements stay in place when others are added, so they
  // remain valid while the song grows.
  Instrument* current_instrument_ = nullptr;
  std::vector<TrackRow>* current_track_ = nullptr;
  Pattern* current_pattern_ = nullptr;
  std::map<std::string, std::vector<TrackRow>> tracks_;
  // Shared by tracks and patterns, and set back to 0 when either begins.
  int next_row_ = 0;
};

}  // namespace

Song ParseSong(std::string_view text, const std::string& source_name) { return Parser(text, source_name).Run(); }

}  // namespace kirna::compose
