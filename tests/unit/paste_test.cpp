// Pasting into the running editor: a tab is laid into the staves from the
// cursor, a name prompt takes the first line, and a paste outlives the
// keys thrown away between cycles.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/line_entry.h"
#include "core/screen_layout.h"
#include "editor_fixture.h"
#include "temp_folder.h"

namespace fretix::testing {
namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r";  // as terminals paste line ends
  return out;
}

// Two systems of a tab as shared online, with a title and lyrics around.
const std::string kTwoSystems = Lines({
    "Riff (capo 2)",
    "e|--0--3--|",
    "B|--1-----|",
    "G|--0--0--|",
    "D|--2-----|",
    "A|--3--2--|",
    "E|-----3--|",
    "  la  la",
    "",
    "e|-12h14--|",
    "B|--------|",
    "G|--------|",
    "D|--------|",
    "A|--------|",
    "E|--------|",
});

class PasteTest : public EditorTest {
 protected:
  // Types `before`, pastes `text`, then types `after`.
  void pasteBetween(std::string_view before, std::string text, std::string_view after) {
    backend.type(before);
    backend.paste(std::move(text));
    run(after);
  }
  // What a document's string line holds from a column on, "-" for empty cells.
  std::string cells(int staff, int stringRow, int column, int length) {
    std::string out;
    for (int c = column; c < column + length; ++c) {
      const TabCell& text = cell(staff, stringRow, c);
      out += text.empty() ? "-" : text;
    }
    return out;
  }
};

TEST_F(PasteTest, TwoSystemsLandCellForCellFromTheCursor) {
  // The cursor goes to the second string, column 4, of the upper staff.
  pasteBetween("<Right><Right><Right><Right><Down>", kTwoSystems, "");
  const char* firstSystem[] = {"--0--3--|", "--1-----|", "--0--0--|",
                               "--2-----|", "--3--2--|", "-----3--|"};
  for (int s = 0; s < kStrings; ++s) {
    // The document and the screen, upper staff for the first system.
    EXPECT_EQ(cells(0, s, 4, 9), firstSystem[s]) << s;
    EXPECT_EQ(CellsText(screen(), 1 + s, 9, 9), firstSystem[s]) << s;
    EXPECT_EQ(cells(0, s, 0, 4), "----") << "left of the cursor column, string " << s;
    EXPECT_EQ(cells(0, s, 13, 55), std::string(55, '-'));
  }
  // The second system on the next staff, from the same column.
  EXPECT_EQ(cells(1, 0, 4, 9), "-12h14--|");
  EXPECT_EQ(CellsText(screen(), 9, 9, 9), "-12h14--|");
  EXPECT_EQ(cells(1, 5, 4, 9), "--------|");
  EXPECT_EQ(cell(1, 0, 5), "1");
  EXPECT_EQ(cell(1, 0, 6), "2");
  // The cursor after the last cell written, on the string it was on.
  EXPECT_EQ(cursor(), (ScreenPlace{10, kFirstCellColumn + 13}));
  EXPECT_EQ(state().ViewTop, 0);
}

TEST_F(PasteTest, ATextWithoutTabChangesNothing) {
  const std::string prose = Lines({"Just some words - and dashes -- nothing more", "- - -",
                                   "G|--3--", "D|--2--", "A|--0--", "E|-----"});  // a bass tab
  pasteBetween("5h7", prose, "");
  int notes = 0;
  for (const TabCell& c : state().Document) notes += c.empty() ? 0 : 1;
  EXPECT_EQ(notes, 3);
  EXPECT_EQ(cells(0, 0, 0, 4), "5h7-");
  EXPECT_EQ(CellsText(screen(), 1, 5, 4), "5h7-");
  EXPECT_EQ(cursor(), (ScreenPlace{1, kFirstCellColumn + 3}));
}

TEST_F(PasteTest, ClearsUnderItsDashesAndLeavesTheRest) {
  std::string back;
  for (int k = 0; k < 7; ++k) back += "<Left>";
  pasteBetween("9<Right>8<Right><Right><Right>7" + back,
               Lines({"e|-5-", "B|---", "G|---", "D|---", "A|---", "E|---"}), "");
  EXPECT_EQ(cells(0, 0, 0, 8), "-5----7-");
  EXPECT_EQ(CellsText(screen(), 1, 5, 8), "-5----7-");
  EXPECT_EQ(cursor(), (ScreenPlace{1, kFirstCellColumn + 3}));
}

TEST_F(PasteTest, AWideSystemGoesOnAndTheViewFollows) {
  std::string wide;
  for (const char* label : {"e", "B", "G", "D", "A", "E"}) {
    wide += std::string(label) + "|" + std::string(29, '-') + "1|" + std::string(29, '-') + "2|" +
            std::string(29, '-') + "3|\r";
  }
  // From column 20 a staff has room for 48: one measure of 31 at a time.
  pasteBetween("<PgDn>" + std::string(20, ' '), wide, "");
  EXPECT_EQ(cell(1, 0, 20 + 29), "1");
  EXPECT_EQ(cell(2, 0, 20 + 29), "2");
  EXPECT_EQ(cell(3, 0, 20 + 29), "3");
  EXPECT_EQ(cell(3, 0, 20 + 30), "|");
  EXPECT_EQ(state().ViewTop, 2);
  EXPECT_EQ(cursor(), (ScreenPlace{9, kFirstCellColumn + 20 + 31}));
  EXPECT_EQ(CellsText(screen(), 9, kFirstCellColumn + 20 + 29, 2), "3|");
}

// A system as wide as a staff, pasted from its first column, fills it to
// the end: the cursor goes on to the first cell of the next staff (the last
// cell where no staff follows), on the string it was on, and the next note
// lands there.
struct FullStaffCase {
  const char* name;
  int pageDowns;              // before the cursor goes down
  int downs;                  // to the string and staff the paste starts on
  int staff;                  // where the paste lands
  int noteStaff, noteColumn;  // where a note typed then lands
  ScreenPlace after;          // and the cursor after it
};

void PrintTo(const FullStaffCase& c, std::ostream* out) {
  *out << c.name;
}

class PasteFullStaffTest : public PasteTest, public ::testing::WithParamInterface<FullStaffCase> {};

TEST_P(PasteFullStaffTest, TheCursorGoesOnToTheNextStaff) {
  const FullStaffCase& c = GetParam();
  std::string full;
  for (const char* label : {"e", "B", "G", "D", "A", "E"}) {
    full += std::string(label) + "|3" + std::string(kColumns - 2, '-') + "|\r";
  }
  std::string moves;
  for (int k = 0; k < c.pageDowns; ++k) moves += "<PgDn>";
  for (int k = 0; k < c.downs; ++k) moves += "<Down>";
  pasteBetween(moves, full, "7");
  ASSERT_EQ(cell(c.staff, 2, 0), "3");
  EXPECT_EQ(cursor(), c.after);
  EXPECT_EQ(cell(c.noteStaff, 2, c.noteColumn), "7");
  int notes = 0;
  for (const TabCell& text : state().Document) notes += text.empty() ? 0 : 1;
  EXPECT_EQ(notes, 2 * kStrings + (c.noteStaff == c.staff ? 0 : 1)) << "a note elsewhere";
}

INSTANTIATE_TEST_SUITE_P(
    Staves, PasteFullStaffTest,
    ::testing::Values(
        FullStaffCase{"Upper", 0, 2, 0, 1, 0, {kLowerStaffRow + 2, kFirstCellColumn + 1}},
        FullStaffCase{
            "LowerTheViewFollows", 0, 8, 1, 2, 0, {kLowerStaffRow + 2, kFirstCellColumn + 1}},
        FullStaffCase{"Last",
                      18,
                      8,
                      kStaves - 1,
                      kStaves - 1,
                      kColumns - 1,
                      {kLowerStaffRow + 2, kLastCellColumn}}),
    [](const ::testing::TestParamInfo<FullStaffCase>& info) { return info.param.name; });

// Three systems pasted on the last staff: room for one.
void PasteOnTheLastStaff(HeadlessBackend& backend) {
  std::string tab;
  for (int k = 0; k < 3; ++k) tab += Lines({"e|-7-", "B|---", "G|---", "D|---", "A|---", "E|---"});
  backend.type(std::string(19, ' '));
  for (int k = 0; k < 18; ++k) backend.type("<PgDn>");
  for (int k = 0; k < 6; ++k) backend.type("<Down>");
  backend.paste(tab);
}

TEST_F(PasteTest, WhatFindsNoStaffIsToldUntilAKey) {
  PasteOnTheLastStaff(backend);
  run("");
  EXPECT_EQ(RowText(screen(), kMessageRow), "No room for 2 systems, 36 cells (any key)");
  EXPECT_EQ(cells(19, 0, 19, 3), "-7-");
  EXPECT_EQ(CellsText(screen(), 9, 5 + 19, 3), "-7-");
}

TEST_F(PasteTest, TheKeyAfterTheNoticeDoesNothingElse) {
  PasteOnTheLastStaff(backend);
  run("x");
  EXPECT_EQ(RowText(screen(), kMessageRow), "");
  EXPECT_EQ(cells(19, 0, 19, 4), "-7--");
  EXPECT_EQ(cursor(), (ScreenPlace{9, kFirstCellColumn + 22}));
}

TEST_F(PasteTest, APasteOutlivesTheKeysThrownAwayBetweenCycles) {
  // It arrives while the quit question reads keys, and is laid once the
  // question is answered.
  pasteBetween("q", Lines({"e|-3-", "B|---", "G|---", "D|---", "A|---", "E|---"}), "n");
  EXPECT_EQ(cell(0, 0, 1), "3");
  EXPECT_EQ(CellsText(screen(), 1, 5, 3), "-3-");
  EXPECT_FALSE(state().QuitConfirmed);
}

class PastePromptTest : public PasteTest {
 protected:
  TempFolder folder;
  WorkingInside inside{folder};
};

TEST_F(PastePromptTest, ANamePromptTakesTheFirstLine) {
  pasteBetween("5s", "song\rsecond line\r", "<Enter>");
  EXPECT_EQ(state().CurrentFileName, "song.ftx");
  EXPECT_TRUE(std::filesystem::exists("song.ftx"));
  EXPECT_EQ(cell(0, 0, 0), "5");
  EXPECT_EQ(cell(0, 0, 1), "");  // the second line laid nothing
}

TEST_F(PastePromptTest, WithinTheEntrysLimits) {
  // UTF-8 as the terminal pastes it; the typing stops short of the hint.
  pasteBetween("s", "caf\xc3\xa9" + std::string(80, 'x'), "<Enter>");
  const std::string typed = "caf\x82" + std::string(kLastEntryColumn - 18 + 1 - 4, 'x');
  EXPECT_EQ(state().CurrentFileName, typed + ".ftx");
  EXPECT_TRUE(std::filesystem::exists("caf\xc3\xa9" + std::string(47, 'x') + ".ftx"));
}

TEST_F(PastePromptTest, WhatNoKeyTypesIsLeftOut) {
  // The euro sign is no character of the code page; 0xFF starts no UTF-8.
  pasteBetween("s",
               "a\xe2\x82\xac"
               "b\xff"
               "c",
               "<Enter>");
  EXPECT_EQ(state().CurrentFileName, "abc.ftx");
  EXPECT_TRUE(std::filesystem::exists("abc.ftx"));
}

}  // namespace
}  // namespace fretix::testing
