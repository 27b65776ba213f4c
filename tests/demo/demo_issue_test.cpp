// The demo issue, read end to end by the kirna binary in virtual time: every menu shows
// its items' labels under the cells its bar covers, every item opens what it should, and
// every article opens on a first screen that shows its own headline.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flow/menu_tree.h"
#include "kirna_run.h"

namespace {

constexpr int kMainMenu = 0;
constexpr int kGalleryMenu = 5;
constexpr int kConclusionItem = 6;  // the main menu's one article

// What each menu's items say, in item order (down the first column, then the second).
const std::array<std::vector<std::string>, 6> kMenuLabels = {{
    {"Cover Story", "PC Previews", "Reviews", "Strategy", "Screen Shots", "Conclusion"},
    {"Into the Deepvault", "Boathouse Interview", "Water Works", "Stone and Sound", "Hands-On",
     "A Studio Afloat", "Level Design Diary", "The Verdict"},
    {"Redline Rally '96", "Tales of Hollowmere", "Iron Tide", "Neon Saints", "Gravity Well",
     "Battlecrate"},
    {"Starlance: Vanguard", "Brickton", "Pogo Panic", "Skyward Ace", "Mirefall",
     "Gridiron Manager '96", "Steel Front", "Ghost Circuit", "Dragonmarch", "Harbour Lights",
     "Rotor Storm", "Quarry Quest", "Bloodstone Arena", "Pinball Carnival",
     "Lost Colony of Veyra", "Mutant Golf", "Wreckers"},
    {"Deepvault, part one", "Deepvault, part two", "Starlance Flight 101", "Brickton Handbook",
     "Pogo Panic Secrets", "Skyward Checklists", "Mirefall Walkthrough", "Dragonmarch Generals",
     "Harbour Casebook", "Veyra: Winning 4X", "Bloodstone Moves", "Cheats Corner"},
    {"Deepvault", "Starlance: Vanguard", "Brickton", "Redline Rally '96", "Tales of Hollowmere",
     "Pogo Panic", "Skyward Ace"},
}};

// One section menu entered from the main menu and the items (1-based) opened in it.
struct Visit {
  int menu;
  std::vector<int> items;
};

// One program run: the intro, some visits, and optionally the way out through the credits.
struct ProgramRun {
  const char* name;
  std::vector<Visit> visits;
  bool conclusion;  // open the main menu's Conclusion article
  bool leave;       // Esc on the main menu: the exit picture, then the closing credits
};

void PrintTo(const ProgramRun& run, std::ostream* out) { *out << run.name; }

std::vector<int> Items(int first, int last) {
  std::vector<int> items;
  for (int i = first; i <= last; ++i) items.push_back(i);
  return items;
}

// The tour is split into five runs, which ctest runs side by side. (One run could open
// every article: leaving an article closes its file, which the file-handle test in
// tests/flow guards.)
const ProgramRun kRuns[] = {
    {"CoverStoryAndConclusion", {{1, Items(1, 8)}}, true, false},
    {"PreviewsAndGallery", {{2, Items(1, 6)}, {kGalleryMenu, Items(1, 7)}}, false, false},
    {"ReviewsFirstColumn", {{3, Items(1, 9)}}, false, false},
    {"ReviewsSecondColumnAndCredits", {{3, Items(10, 17)}}, false, true},
    {"Strategy", {{4, Items(1, 12)}}, false, false},
};

// The script for a run and what each of its shots should show.
class Tour {
 public:
  struct MenuShot {
    std::string shot;
    int menu;
  };
  struct ArticleShot {
    std::string shot;
    std::string id;
  };

  explicit Tour(const ProgramRun& run) {
    Line("wait 2500");
    Key("Space");  // the publisher's logo
    Line("wait 2500");
    Key("Space");  // the second intro picture
    Line("wait 2500");
    Article("intro", "TXT_INTRO");
    Key("Esc");
    Line("wait 1500");
    Menu("menu0", kMainMenu);
    for (const Visit& visit : run.visits) {
      MoveBar(visit.menu);
      Key("Enter");
      Line("wait 1500");
      Menu("menu" + std::to_string(visit.menu), visit.menu);
      int bar = 1;  // a section menu always opens on its first item
      for (int item : visit.items) {
        for (; bar < item; ++bar) Key("Down");
        Key("Enter");
        const std::string shot = "menu" + std::to_string(visit.menu) + "_" + std::to_string(item);
        if (visit.menu == kGalleryMenu) {
          Line("wait 2500");
          Line("shot " + shot);
          pictures.push_back(shot);
          Key("Space");
          Line("wait 2500");
        } else {
          // An article is named after its slot: item i of section m opens TXT_Sm_i.
          Line("wait 1500");
          Article(shot, "TXT_S" + std::to_string(visit.menu) + "_" + std::to_string(item));
          Key("Esc");
          Line("wait 1500");
        }
      }
      Key("Esc");
      Line("wait 1500");
    }
    if (run.conclusion) {
      MoveBar(kConclusionItem);
      Key("Enter");
      Line("wait 1500");
      Article("conclusion", "TXT_MAIN_" + std::to_string(kConclusionItem));
      Key("Esc");
      Line("wait 1500");
    }
    if (run.leave) {
      Key("Esc");
      Line("wait 2500");
      Key("Space");  // the exit picture
      // The credits scroll by themselves; their headline is on screen from about 0.9 to
      // 1.9 seconds after the picture is left.
      Line("wait 1300");
      Article("credits", "TXT_CLOSING");
      Line("wait 30000");  // long enough for the credits to roll out and the program to end
    }
  }



  std::string script;
  std::vector<MenuShot> menus;
  std::vector<ArticleShot> articles;
  std::vector<std::string> pictures;

 private:
  void Line(const std::string& line) { script += line + "\n"; }
  void Key(const std::string& name) {
    Line("key " + name);
    Line("wait 100");
  }
  void Menu(const std::string& shot, int menu) {
    Line("shot " + shot);
    menus.push_back({shot, menu});
  }
  void Article(const std::string& shot, const std::string& id) {
    Line("shot " + shot);
    articles.push_back({shot, id});
  }
  // The main menu keeps its bar where it was left; it only ever moves down in a run.
  void MoveBar(int item) {
    for (; main_bar_ < item; ++main_bar_) Key("Down");
  }

  int main_bar_ = 1;
};

std::string ReadText(const std::filesystem::path& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

// A text shot as rows of cells, one UTF-8 character per cell.
std::vector<std::vector<std::string>> Cells(const std::string& shot_text) {
  std::vector<std::vector<std::string>> rows(1);
  for (size_t i = 0; i < shot_text.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(shot_text[i]);
    if (byte == '\n') {
      rows.emplace_back();
    } else if ((byte & 0xC0) == 0x80 && !rows.back().empty()) {
      rows.back().back() += char(byte);  // a continuation byte of the character before
    } else {
      rows.back().push_back(std::string(1, char(byte)));
    }
  }
  return rows;
}

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The first `# ` line of an article's source file, as the headline bar shows it.
std::string Headline(const std::string& id) {
  std::ifstream source(std::filesystem::path(KIRNA_DEMO_ARTICLES) / (id + ".txt"));
  std::string line;
  while (std::getline(source, line)) {
    if (line.rfind("# ", 0) == 0) return Trim(line.substr(2));
  }
  ADD_FAILURE() << id << ".txt has no headline";
  return {};
}

// The text under the bar of `item` (0-based): the bar starts at the menu's first column, or
// the second column's offset further right for the items past the first column.
std::string TextUnderBar(const std::vector<std::vector<std::string>>& cells, const kirna::MenuSpec& spec,
                         int item) {
  const bool second = item >= spec.perColumn;
  const int row = spec.firstRow - 1 + (second ? item - spec.perColumn : item) * spec.rowsPerItem;
  const int column = spec.firstColumn - 1 + (second ? kirna::kSecondColumnOffset : 0);
  if (row < 0 || row >= int(cells.size())) return "(row " + std::to_string(row) + " is off the shot)";
  std::string text;
  for (int c = column; c < column + spec.width && c < int(cells[row].size()); ++c) text += cells[row][c];
  return Trim(text);
}

class DemoIssueTour : public testing::TestWithParam<ProgramRun> {};

TEST_P(DemoIssueTour, MenusShowTheirLabelsUnderTheBarAndItemsOpenTheirArticles) {
  const Tour tour(GetParam());
  testing_support::KirnaDirectory dir(testing_support::KirnaDirectory::Contents::kDemoIssue);
  std::string out, err;
  std::ofstream("tour.txt") << tour.script;
  const int status = dir.Run("--headless --script tour.txt --out . nosb", &out, &err);
  // A run that leaves through the credits ends the program; any other outlives its script.
  EXPECT_EQ(status, GetParam().leave ? 0 : 124) << out << err;

  for (const Tour::MenuShot& shot : tour.menus) {
    SCOPED_TRACE("menu " + std::to_string(shot.menu) + ", shot " + shot.shot);
    const kirna::MenuSpec& spec = kirna::MenuTree(shot.menu).spec;
    const std::vector<std::string>& labels = kMenuLabels[shot.menu];
    ASSERT_EQ(spec.count, labels.size());
    const auto cells = Cells(ReadText(shot.shot + ".txt"));
    for (int item = 0; item < spec.count; ++item) {
      EXPECT_EQ(TextUnderBar(cells, spec, item), "∙ " + labels[item]) << "item " << item + 1;
    }
  }
  for (const Tour::ArticleShot& shot : tour.articles) {
    const std::string headline = Headline(shot.id);
    EXPECT_NE(ReadText(shot.shot + ".txt").find(headline), std::string::npos)
        << shot.shot << " should open " << shot.id << " on its headline \"" << headline << "\"";
  }
  for (const std::string& shot : tour.pictures) {
    EXPECT_EQ(ReadText(shot + ".txt"), "graphics 640x480\n") << shot << " should show a picture";
  }
}

// The runs between them open every item of every section menu and the Conclusion.
TEST(DemoIssue, TheRunsOpenEveryItem) {
  std::array<std::vector<int>, 6> opened;
  bool conclusion = false;
  for (const ProgramRun& run : kRuns) {
    for (const Visit& visit : run.visits) {
      opened[visit.menu].insert(opened[visit.menu].end(), visit.items.begin(), visit.items.end());
    }
    conclusion = conclusion || run.conclusion;
  }
  EXPECT_TRUE(conclusion);
  for (int menu = 1; menu < 6; ++menu) {
    std::sort(opened[menu].begin(), opened[menu].end());
    EXPECT_EQ(opened[menu], Items(1, kirna::MenuTree(menu).spec.count)) << "menu " << menu;
  }
}

INSTANTIATE_TEST_SUITE_P(DemoIssue, DemoIssueTour, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<ProgramRun>& info) { return std::string(info.param.name); });

}  // namespace
