// A reader's whole tour of the test card through the headless host: the intro pictures and
// article, every menu, an article from each section, a gallery picture, the options screen
// and the exit with the closing article scrolling by itself, each screen checked against
// what it must show (text, DAC, CRTC).
#include <gtest/gtest.h>

#include <fstream>

#include <string>
#include <vector>

#include "resources/catalogue.h"
#include "kirna_run.h"

namespace {

using testing_support::ReadShot;
using testing_support::Shot;

class Script {
 public:
  Script& Wait(int ms) { return Line("wait " + std::to_string(ms)); }
  // A key typed, and time for the screen to take it.
  Script& Key(const std::string& name) { return Line("key " + name).Wait(150); }
  Script& Shot(const std::string& name) { return Line("shot " + name); }
  const std::string& text() const { return text_; }

 private:
  Script& Line(const std::string& line) {
    text_ += line + "\n";
    return *this;
  }
  std::string text_;
};

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

int Rows(const char* id) { return int((kirna::FindResource(id)->length + 159) / 160); }

// Text screens fade in to the start-up palette and stop one step below it.
void ExpectTextColours(const Shot& shot) {
  EXPECT_EQ(shot.state["mode"], "3");
  EXPECT_EQ(shot.state["dac"][7 * 3], 41);  // light grey 42 shown as 41
  EXPECT_EQ(shot.state["dac"][7 * 3 + 1], 41);
  EXPECT_EQ(shot.state["dac"][7 * 3 + 2], 41);
  EXPECT_EQ(shot.state["dac"][15 * 3 + 0] == 0, false);
}

// An article just opened: scrolled 2 scan lines into its first row, status row at the
// bottom with the marker at its first place.
void ExpectArticleAtStart(const std::string& name, const char* id) {
  SCOPED_TRACE(name);
  const Shot shot = ReadShot(name);
  ASSERT_EQ(shot.rows.size(), 25u);
  const std::string of = " of " + std::to_string(Rows(id));
  EXPECT_TRUE(StartsWith(shot.rows[0], std::string(" ") + id + " row 1" + of + ":")) << shot.rows[0];
  for (int k = 1; k < 24; ++k)
    EXPECT_TRUE(StartsWith(shot.rows[k], std::string(" ") + id + " row " + std::to_string(k + 1) + of + " "))
        << shot.rows[k];
  // Dot, bullet, square, "[", the line, "]" and back; the marker cut to "*(" and a double
  // line at the left end.
  std::string status = "\u00B7\u2219\u25A0[*(\u2550";
  for (int cell = 7; cell <= 75; ++cell) status += "\u2500";
  status += "]\u25A0\u2219\u00B7";
  EXPECT_EQ(shot.rows[24], status);
  EXPECT_EQ(shot.state["start_address"], 80);
  EXPECT_EQ(shot.state["preset_row_scan"], 2);
  EXPECT_EQ(shot.state["line_compare"], 384);
  EXPECT_EQ(shot.state["cursor"]["visible"], false);
  ExpectTextColours(shot);
}

// A menu screen with the bar (blue background) on the cell where an item's bar starts.
void ExpectMenu(const std::string& name, const std::string& title, const std::vector<std::string>& labels,
                int bar_row, int bar_column) {
  SCOPED_TRACE(name);
  const Shot shot = ReadShot(name);
  ASSERT_EQ(shot.rows.size(), 25u);
  EXPECT_NE(shot.rows[2].find(title), std::string::npos) << shot.rows[2];
  for (const std::string& label : labels) {
    bool found = false;
    for (const std::string& row : shot.rows) found |= row.find(label) != std::string::npos;
    EXPECT_TRUE(found) << label;
  }
  ExpectTextColours(shot);
  const testing_support::Image png = testing_support::ReadPng(name + ".png");
  ASSERT_EQ(png.width, 720);
  ASSERT_EQ(png.height, 400);
  auto background = [&](int row, int column) {
    const uint8_t* p = &png.rgb[size_t((row * 16 + 1) * 720 + column * 9 + 1) * 3];
    return std::vector<int>{p[0], p[1], p[2]};
  };
  const int blue = (41 << 2) | (41 >> 4);
  EXPECT_EQ(background(bar_row, bar_column), (std::vector<int>{0, 0, blue})) << "the bar";
  EXPECT_EQ(background(bar_row, bar_column + 22), (std::vector<int>{0, 0, blue})) << "the bar's end";
  EXPECT_EQ(background(bar_row, bar_column + 23), (std::vector<int>{0, 0, 0})) << "behind the bar";
  EXPECT_EQ(background(bar_row + 1, bar_column), (std::vector<int>{0, 0, 0})) << "below the bar";
}

void ExpectPicture(const std::string& name, kirna::PictureRef picture) {
  SCOPED_TRACE(name);
  const Shot shot = ReadShot(name);
  EXPECT_EQ(shot.rows, std::vector<std::string>{"graphics 640x480"});
  const std::vector<uint8_t> palette = testing_support::CardBytes(picture.palette, kirna::kPaletteBytes);
  ASSERT_EQ(shot.state["dac"].size(), 768u);
  for (int i = 0; i < 768; ++i) ASSERT_EQ(shot.state["dac"][i], (palette[i] * 63) >> 6) << "DAC byte " << i;
}

TEST(Tour, EveryScreenOfTheTestCardAndTheExit) {
  testing_support::KirnaDirectory dir;
  Script s;
  s.Wait(2000).Shot("intro_1").Key("Space").Wait(3000).Shot("intro_2").Key("Space").Wait(3000).Shot("intro_article");
  s.Key("Esc").Wait(1500).Shot("main");
  s.Key("F1").Wait(1500).Shot("options").Key("Equals").Wait(300).Shot("options_next_song").Key("Esc").Wait(1500);
  // Section 1, its second article, back.
  s.Key("Enter").Wait(1500).Shot("section_1").Key("Down").Key("Enter").Wait(2500).Shot("article_s1_2");
  s.Key("Esc").Wait(1500).Shot("section_1_again").Key("Esc").Wait(1500).Shot("main_again");
  s.Key("Down").Key("Enter").Wait(1500).Shot("section_2").Key("Enter").Wait(2500).Shot("article_s2_1");
  s.Key("Esc").Wait(1500).Key("Esc").Wait(1500);
  // Section 3, item 12 in the second column.
  s.Key("Down").Key("Enter").Wait(1500).Shot("section_3").Key("Right").Key("Down").Key("Down").Key("Enter");
  s.Wait(2500).Shot("article_s3_12").Key("Esc").Wait(1500).Shot("section_3_again").Key("Esc").Wait(1500);
  s.Key("Down").Key("Enter").Wait(1500).Shot("section_4").Key("Enter").Wait(2500).Shot("article_s4_1");
  s.Key("Esc").Wait(1500).Key("Esc").Wait(1500);
  // The gallery's third picture.
  s.Key("Down").Key("Enter").Wait(1500).Shot("section_5").Key("Down").Key("Down").Key("Enter").Wait(2500);
  s.Shot("gallery_3").Key("Space").Wait(2500).Shot("section_5_again").Key("Esc").Wait(1500);
  s.Key("Down").Key("Enter").Wait(2500).Shot("article_main_6").Key("Esc").Wait(1500).Shot("main_last");
  // Out: the exit picture, then the closing article on its own, to its end.
  s.Key("Esc").Wait(2500).Shot("exit_picture").Key("Space").Wait(8000).Shot("closing").Wait(30000);

  std::string out;
  std::ofstream("script.txt") << s.text();
  const int status = dir.Run("--headless --script script.txt --out . nosb", &out);
  ASSERT_EQ(status, 0) << "the program ends by itself, with code 0, before the script";
  EXPECT_EQ(out, "");

  ExpectPicture("intro_1", kirna::res::PIC_INTRO_1);
  ExpectPicture("intro_2", kirna::res::PIC_INTRO_2);
  ExpectArticleAtStart("intro_article", "TXT_INTRO");
  ExpectMenu("main", "Main menu", {"item 1 SCR_SECTION_1", "item 6 TXT_MAIN_6"}, 11, 16);
  {
    const Shot options = ReadShot("options");
    EXPECT_NE(options.rows[13].find("Song (- and +): Night Bus "), std::string::npos) << options.rows[13];
    EXPECT_NE(options.rows[17].find("Font ([ and ]): Small "), std::string::npos) << options.rows[17];
    ExpectTextColours(options);
    const Shot next = ReadShot("options_next_song");
    EXPECT_NE(next.rows[13].find("Song (- and +): Monolith "), std::string::npos) << next.rows[13];
    ExpectTextColours(next);
  }
  ExpectMenu("section_1", "Section menu 1", {"S1 item 1 TXT_S1_1", "S1 item 8 TXT_S1_8"}, 11, 16);
  ExpectArticleAtStart("article_s1_2", "TXT_S1_2");
  ExpectMenu("section_1_again", "Section menu 1", {}, 12, 16);
  ExpectMenu("main_again", "Main menu", {}, 11, 16);
  ExpectMenu("section_2", "Section menu 2", {"S2 item 6 TXT_S2_6"}, 12, 16);
  ExpectArticleAtStart("article_s2_1", "TXT_S2_1");
  ExpectMenu("section_3", "Section menu 3", {"S3 item 9 TXT_S3_9", "S3 item 17 TXT_S3_17"}, 9, 16);
  ExpectArticleAtStart("article_s3_12", "TXT_S3_12");
  ExpectMenu("section_3_again", "Section menu 3", {}, 11, 42);
  ExpectMenu("section_4", "Section menu 4", {"S4 item 12 TXT_S4_12"}, 10, 16);
  ExpectArticleAtStart("article_s4_1", "TXT_S4_1");
  ExpectMenu("section_5", "Section menu 5", {"S5 #7 PIC_GALLERY_7"}, 11, 16);
  ExpectPicture("gallery_3", kirna::res::PIC_GALLERY_3);
  ExpectMenu("section_5_again", "Section menu 5", {}, 13, 16);
  ExpectArticleAtStart("article_main_6", "TXT_MAIN_6");
  ExpectMenu("main_last", "Main menu", {}, 16, 16);
  ExpectPicture("exit_picture", kirna::res::PIC_EXIT);
  {
    // Half-way through the credits: no status row, and each row shows the article row at
    // its middle scan line.
    SCOPED_TRACE("closing");
    const Shot closing = ReadShot("closing");
    ASSERT_EQ(closing.rows.size(), 25u);
    const int top_row = int(closing.state["start_address"]) / 80 - 1;
    const int fine = closing.state["preset_row_scan"];
    EXPECT_GT(top_row, 10);
    EXPECT_LT(top_row, 83);
    EXPECT_EQ(closing.state["line_compare"], 384);
    for (int k = 0; k < 24; ++k) {
      const int shown = top_row + 1 + k + (fine >= 8 ? 1 : 0);
      EXPECT_TRUE(StartsWith(closing.rows[k], " TXT_CLOSING row " + std::to_string(shown) + " of 107"))
          << k << ": " << closing.rows[k];
    }
    EXPECT_EQ(closing.rows[24], std::string(80, ' '));
    ExpectTextColours(closing);
  }
}

TEST(Tour, WithoutVesaTheIntroGoesStraightToTheArticle) {
  testing_support::KirnaDirectory dir;
  Script s;
  s.Wait(2500).Shot("intro_article");
  std::ofstream("script.txt") << s.text();
  EXPECT_EQ(dir.Run("--headless --script script.txt --out . --vesa none nosb"), 124);
  ExpectArticleAtStart("intro_article", "TXT_INTRO");
}

}  // namespace
