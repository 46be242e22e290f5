// The help pages (F1) and the tab legend (F2): what each page shows, how
// keys turn and end them, and the editor they leave behind.
#include "help/help_pages.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "full_screen_fixture.h"

namespace fretix::testing {
namespace {

struct PageRow {
  int indent;
  const char* text;
};
using PageRows = std::array<PageRow, 12>;

// The texts as the user is meant to read them, written out here on their
// own so that a slip in the program's copy shows.
const PageRows kPage1 = {{
    {26, "*Useful Edit keys*"},
    {1, "Arrows - Movement"},
    {1, "[PGUP] - Jump backward 1 staff"},
    {1, "[PGDN] - Jump foreward 1 staff"},
    {1, "[HOME] - Jump to first note on that line"},
    {2, "[END] - Jump to last note on that line"},
    {0, "[SPACE] - Erase note"},
    {4, "[S] - 'Chord Solver' suggests possible chords from formations"},
    {4, "[c] - 'Chord Mode' turns off automatic cursor advance"},
    {4, "[C] - 'Chord Maker' Loads chord from data file"},
    {4, "[e] - Erase all"},
    {4, "[q] - quit"},
}};

const PageRows kPage2 = {{
    {26, "*Useful File keys*"},
    {0, ""},
    {4, "[s] - Save work to a .FTX file readable by FRETIX only"},
    {0, ""},
    {4, "[l] - Load a .FTX file previously saved with [s]"},
    {0, ""},
    {4, "[o] - Output work to ASCII tablature file. This file is in"},
    {10, "text format and can be edited using any text editor."},
    {10, "If the filename you choose already exists you can add"},
    {10, "most recent work to the existing file."},
    {0, ""},
    {0, ""},
}};

const PageRows kPage3 = {{
    {17, "*Supported ASCII TAB Functions*"},
    {4, "[~] - Vibrato"},
    {0, "[b],[r] - 'b' for bend, 'r' for release (ex. '4b6r4')"},
    {4, "[t] - 't' for pick-hand tap (ex. 't6' or place above #)"},
    {0, "[h],[p] - 'h' for hammer-on ... 'p' for pull-off"},
    {10, "(ex. '4h6p4' play 4th hammer finger on 6th then pull"},
    {10, "of and let 4th ring out"},
    {4, "[/] - Slide up  (ex. '/6'  Slide finger up to 6th fret)"},
    {4, "[\\] - Slide down (Opposite of slide up)"},
    {4, "[x] - Mute.. note played with part of hand resting on string"},
    {4, "[|] - Measure line - draws line down all six strings"},
    {4, "[a] - Freestyle ASCII Edit - Allows any typable character"},
}};

// The 74 cells of frame rows 1 to 14 as glyphs.
std::vector<std::string> ExpectedFrameText(const std::string& label, const PageRows& rows) {
  std::vector<std::string> out{"   ╔══Fretix Help" + Repeated("═", 46) + label + "══╗  "};
  for (const PageRow& r : rows) {
    std::string text = std::string(static_cast<std::size_t>(r.indent), ' ') + r.text;
    // A text too long for the frame makes the row too long, and so fails.
    if (text.size() < kTextWidth) text.append(kTextWidth - text.size(), ' ');
    out.push_back("   ║ " + text + "║  ");
  }
  out.push_back("   ╚" + Repeated("═", 67) + "╝  ");
  return out;
}

void ExpectPage(const Screen& s, const std::string& label, const PageRows& rows) {
  const std::vector<std::string> text = ExpectedFrameText(label, rows);
  const std::vector<std::string> colours = ExpectedFrameColours();
  for (int row = 1; row <= 14; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(CellsText(s, row, 1, kFrameWidth), text[row - 1]);
    EXPECT_EQ(CellColours(s, row, 1, kFrameWidth), colours[row - 1]);
  }
}

enum class Hint { AllPages, Legend };

std::string HintRow(Hint hint) {
  const std::string exit = std::string(65, ' ') + "[Esc]-Exit";
  if (hint == Hint::Legend) return exit;
  return std::string(" Press Any key for Next Screen") + exit.substr(30);
}

class HelpPagesTest : public FullScreenTest {};

struct PageCase {
  const char* name;
  const char* keys;  // up to the page, which is then waiting for its key
  const char* label;
  const PageRows* rows;
  Hint hint;
  bool chordMode;
  // The hint is written in the colour the editor left current: the one the
  // blinking cursor put the character under it back in.
  int hintColour;
};

class HelpPageLookTest : public HelpPagesTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(HelpPageLookTest, DrawsTheFrameOverTheStavesOnly) {
  const PageCase& c = GetParam();
  run(c.keys);
  const Screen& s = screen();
  ExpectPage(s, c.label, *c.rows);
  // Right of the frame and below it the editor screen stays as it was.
  for (int row = 1; row <= 14; ++row) {
    const std::string right = row == 1 && c.chordMode ? "    C " : "      ";
    EXPECT_EQ(CellsText(s, row, 75, 6), right) << "row " << row;
  }
  if (c.chordMode) {
    EXPECT_EQ(s.cell(1, 79).attr, 6);
  }
  const std::vector<std::string> start = StartScreenRows();
  for (int row = 15; row <= 22; ++row) EXPECT_EQ(RowText(s, row), start[row - 1]) << "row " << row;
  EXPECT_EQ(RowText(s, 23), HintRow(c.hint));
  const char colour = c.hintColour == 15 ? 'f' : 'e';
  if (c.hint == Hint::AllPages) {
    EXPECT_EQ(CellColours(s, 23, 2, 5), std::string(5, colour));
  }
  EXPECT_EQ(CellColours(s, 23, 66, 10), std::string(10, colour));
  EXPECT_EQ(RowText(s, 24), "");
  EXPECT_EQ(RowText(s, 25), "");
}

INSTANTIATE_TEST_SUITE_P(
    HelpPages, HelpPageLookTest,
    ::testing::Values(PageCase{"First", "<F1>", "Page 1", &kPage1, Hint::AllPages, false, 15},
                      PageCase{"Second", "<F1>x", "Page 2", &kPage2, Hint::AllPages, false, 15},
                      PageCase{"Third", "<F1>xy", "Page 3", &kPage3, Hint::AllPages, false, 15},
                      PageCase{"Legend", "<F2>", "Page 3", &kPage3, Hint::Legend, false, 15},
                      // The cursor left on a note: its colour is the current one.
                      PageCase{"OverANote", "5<Left><F1>", "Page 1", &kPage1, Hint::AllPages, false,
                               14},
                      // Notes, another view and Chord Mode change nothing on the page.
                      PageCase{"OverNotesAndChordMode", "c5<Down>7<PgDn>9<F1>", "Page 1", &kPage1,
                               Hint::AllPages, true, 14},
                      PageCase{"LegendOverNotesAndChordMode", "c5<Down>7<PgDn>9<F2>", "Page 3",
                               &kPage3, Hint::Legend, true, 14}),
    [](const auto& info) { return std::string(info.param.name); });

struct PagingCase {
  const char* name;
  const char* keys;  // each ends with "7", for the editor once the pages are gone
  std::vector<std::string> views;
};

class HelpPagingTest : public HelpPagesTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(HelpPagingTest, KeysTurnAndEndThePages) {
  const PagingCase& c = GetParam();
  backend.keepFrames(true);
  run(c.keys);
  EXPECT_EQ(viewsShown(), c.views);
  // The last key reached the editor, so the pages had ended before it.
  EXPECT_EQ(cell(0, 0, 0), "7");
  EXPECT_FALSE(ShowsAPage(screen()));
}

INSTANTIATE_TEST_SUITE_P(
    HelpKeys, HelpPagingTest,
    ::testing::Values(
        PagingCase{
            "AnyKeyTurns", "<F1>a<Enter>z7", {"editor", "Page 1", "Page 2", "Page 3", "editor"}},
        PagingCase{"EscOnFirst", "<F1><Esc>7", {"editor", "Page 1", "editor"}},
        PagingCase{"EscOnSecond", "<F1>a<Esc>7", {"editor", "Page 1", "Page 2", "editor"}},
        PagingCase{
            "EscOnThird", "<F1>ab<Esc>7", {"editor", "Page 1", "Page 2", "Page 3", "editor"}},
        // Their traps are off while a page is up.
        PagingCase{"FunctionKeysTurn",
                   "<F1><F1><F2><F1>7",
                   {"editor", "Page 1", "Page 2", "Page 3", "editor"}},
        PagingCase{"LegendAnyKey", "<F2>a7", {"editor", "Page 3", "editor"}},
        PagingCase{"LegendEsc", "<F2><Esc>7", {"editor", "Page 3", "editor"}},
        PagingCase{"LegendF2", "<F2><F2>7", {"editor", "Page 3", "editor"}},
        PagingCase{"LegendF1", "<F2><F1>7", {"editor", "Page 3", "editor"}},
        // An Esc pressed in the editor before the pages opened does not
        // close them: only one pressed while a page is up does.
        PagingCase{
            "EscTogetherWithF1", "{<Esc><F1>}a<Esc>7", {"editor", "Page 1", "Page 2", "editor"}},
        PagingCase{"EscBeforeF1", "<Esc><F1>a<Esc>7", {"editor", "Page 1", "Page 2", "editor"}},
        PagingCase{"EscBeforeF2", "<Esc><F2><Esc>7", {"editor", "Page 3", "editor"}},
        // F5 on a page opens the options screen; leaving it shows the page again.
        PagingCase{"OptionsFromAPage",
                   "<F1><F5>t<Esc>abc7",
                   {"editor", "Page 1", "options", "Page 1", "Page 2", "Page 3", "editor"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpPagesTest, ArrowsMoveTheCursorBehindThePage) {
  backend.keepFrames(true);
  run("<F1><Down><Right><Right>a");
  EXPECT_EQ(cursor().row, 2);
  EXPECT_EQ(cursor().col, 7);
  EXPECT_EQ(viewsShown(), (std::vector<std::string>{"editor", "Page 1", "Page 2"}));
  // Nothing of the move shows through the page while it waits.
  std::vector<const Screen*> firstPage;
  for (const Screen& f : backend.frames()) {
    if (ShowsAPage(f) && CellsText(f, 1, 64, 6) == "Page 1") firstPage.push_back(&f);
  }
  ASSERT_EQ(firstPage.size(), 4u);
  for (const Screen* f : firstPage) EXPECT_EQ(ScreenText(*f), ScreenText(*firstPage.front()));
  ExpectPage(screen(), "Page 2", kPage2);
}

// A paging key turns the staves behind the page; the page that waits is
// what the screen goes on showing, hint included, and keys still turn it.
TEST_F(HelpPagesTest, PagingKeyTurnsTheStavesBehindTheWaitingPage) {
  backend.keepFrames(true);
  run("<F1><PgDn>");
  EXPECT_EQ(state().ViewTop, 1);
  ExpectPage(screen(), "Page 1", kPage1);
  EXPECT_EQ(RowText(screen(), 23), HintRow(Hint::AllPages));
  EXPECT_EQ(viewsShown(), (std::vector<std::string>{"editor", "Page 1"}));
}

TEST_F(HelpPagesTest, PagesTurnedAfterAPagingKeyLeaveToTheNewStaves) {
  backend.keepFrames(true);
  run("<F1><PgDn>abc7");
  EXPECT_EQ(viewsShown(),
            (std::vector<std::string>{"editor", "Page 1", "Page 2", "Page 3", "editor"}));
  EXPECT_EQ(cell(1, 0, 0), "7");
  EXPECT_EQ(CellsText(screen(), 1, 74, 1), "2");
}

struct LeaveCase {
  const char* name;
  const char* keys;                // typed before F1 or F2, then the keys on the pages
  std::vector<std::string> rows;   // the editor screen expected afterwards
  std::vector<ScreenPlace> notes;  // places that must show a note in yellow
};

std::vector<std::string> StartWith(std::initializer_list<std::pair<ScreenPlace, char>> marks) {
  std::vector<std::string> rows = StartScreenRows();
  for (const auto& [at, ch] : marks) {
    std::string& row = rows[at.row - 1];
    if (row.size() < static_cast<std::size_t>(at.col)) row.resize(at.col, ' ');
    row[at.col - 1] = ch;
  }
  return rows;
}

class LeaveTest : public HelpPagesTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, RedrawsTheEditorFromTheDocument) {
  const LeaveCase& c = GetParam();
  run(c.keys);
  EXPECT_EQ(ScreenText(screen()), Joined(c.rows));
  for (const ScreenPlace& at : c.notes) EXPECT_EQ(screen().cell(at.row, at.col).attr, 14);
  if (ChordModeOn(state())) {
    EXPECT_EQ(screen().cell(1, 79).attr, 6);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, LeaveTest,
    ::testing::Values(LeaveCase{"AfterAllPages", "5<F1>abc", StartWith({{{1, 5}, '5'}}), {{1, 5}}},
                      LeaveCase{"EscOnFirst",
                                "5<Down>6<F1><Esc>",
                                StartWith({{{1, 5}, '5'}, {{2, 6}, '6'}}),
                                {{1, 5}, {2, 6}}},
                      LeaveCase{"Legend", "5<F2>a", StartWith({{{1, 5}, '5'}}), {{1, 5}}},
                      LeaveCase{"ChordMode",
                                "c5<F2><Esc>",
                                StartWith({{{1, 5}, '5'}, {{1, 79}, 'C'}}),
                                {{1, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fretix::testing
