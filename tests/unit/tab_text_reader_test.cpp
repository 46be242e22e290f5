// Reading the text tabs guitarists share: which lines make a system, how
// each lands on the staves, and what is left out.
#include "formats/tab_text_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fretix::testing {
namespace {

using Rows = std::vector<std::string>;  // the six string rows of a staff, from column 0

// A staff of the document as six rows of 68 characters, "-" for empty cells.
Rows StaffRows(const TabDocument& document, int staff) {
  Rows rows;
  for (int s = 0; s < kStrings; ++s) {
    std::string row;
    for (int c = 0; c < kColumns; ++c) {
      const TabCell& cell = document[CellIndex(staff, s, c)];
      // Takes the first character alone, which is enough because imported text puts one character
      // in a cell: the fret "12" fills two neighbouring cells.
      row += cell.empty() ? '-' : cell[0];
    }
    rows.push_back(row);
  }
  return rows;
}

// Lets the cases leave out trailing empty cells. A row of no characters becomes 68 dashes, but a
// row longer than a staff would be cut without notice, so expected rows must fit.
Rows Padded(Rows rows) {
  for (std::string& row : rows) row.resize(kColumns, '-');
  return rows;
}

// The end follows the last line too, so a joined text closes with a line end. Passing another end
// gives the same lines as CR LF or lone CR text.
std::string Join(const std::vector<std::string>& lines, const char* end = "\n") {
  std::string out;
  for (const std::string& line : lines) out += line + end;
  return out;
}

// Starts at the first staff and column on an empty document, so any filled cell afterwards came
// from the text.
TabDocument Imported(std::string_view text) {
  TabDocument document;
  LayTabText(ReadTabText(text), document);
  return document;
}

// An empty list of staves means that no system may be found at all, which the test checks apart
// from the cells.
struct ShapeCase {
  const char* name;
  std::string text;
  std::vector<Rows> staves;  // what staves 0, 1, ... hold; every later staff is empty
};

// Expected rows run from the highest string down, whatever order the text has.
// "LowestStringWrittenFirst" begins with "E|--3--", and that row must land last.
std::vector<ShapeCase> ShapeCases() {
  // The bar that closes each line is a cell of its own here, because these lines have a label and
  // an opening bar but not the closing frame of the program's own output.
  const Rows twoBars = {"-----3-----|--0-----|", "-----0-----|--1-----|", "-----0-----|--0-----|",
                        "-----0-----|--2-----|", "-----2-----|--3-----|", "-----3-----|--------|"};
  const Rows riff = {"--0--", "--1--", "--0--", "--2--", "--3--", "-----"};
  // Several cases come in pairs that differ by one detail. "A|" is a string line with no cells,
  // while "A" without its bar ends the run, so five good lines around it give nothing. The closing
  // sign of "E +-1-+" is a frame and is dropped, while the closing bar of "e|-1-|" stays as a
  // cell. In "E +|-1-|+" both bars are cells, since the frame stands outside them. A change to how
  // labels, frames or rules of dashes are told apart should be checked against both halves of a
  // pair.
  return {
      {"LabelledWithChordNamesAndLyrics",
       Join({"Little Song - words and music by nobody", "Tuning: E A D G B E", "",
             "   G          C", "e|-----3-----|--0-----|", "B|-----0-----|--1-----|",
             "G|-----0-----|--0-----|", "D|-----0-----|--2-----|", "A|-----2-----|--3-----|",
             "E|-----3-----|--------|", "   la la la   la", ""}),
       {twoBars}},
      {"NoLabels", Join({"--0--", "--1--", "--0--", "--2--", "--3--", "-----"}), {riff}},
      {"FramedWithoutLabels",
       Join({"|--0--", "|--1--", "|--0--", "|--2--", "|--3--", "|-----"}),
       {riff}},
      {"LabelsWithBlanksAndDoubleFrames",
       Join({"e  ||--0--", "B  ||--1--", "G  ||--0--", "D  ||--2--", "A  ||--3--", "E  ||-----"}),
       {riff}},
      {"EveryPlayingMarkAndTwoDigitFrets",
       Join({"e|--12b14r12--10h12p10--|", "B|--5/7\\5--7~~--x--t12--|",
             "G|--(5)--<12>--*7*--.5.--|", "D|--7s9--^3--3v--=--|", "A|--[0]--{2}--:--|",
             "E|--0-----------------|"}),
       {{"--12b14r12--10h12p10--|", "--5/7\\5--7~~--x--t12--|", "--(5)--<12>--*7*--.5.--|",
         "--7s9--^3--3v--=--|", "--[0]--{2}--:--|", "--0-----------------|"}}},
      {"LowestStringWrittenFirst",
       Join({"E|--3--", "A|--2--", "D|--0--", "G|--0--", "B|--0--", "e|--3--"}),
       {{"--3--", "--0--", "--0--", "--0--", "--2--", "--3--"}}},
      {"DropDHighestFirst",
       Join({"e|--0--", "B|--1--", "G|--2--", "D|--3--", "A|--4--", "D|--5--"}),
       {{"--0--", "--1--", "--2--", "--3--", "--4--", "--5--"}}},
      {"DropDLowestFirst",
       Join({"D|--5--", "A|--4--", "D|--3--", "G|--2--", "B|--1--", "e|--0--"}),
       {{"--0--", "--1--", "--2--", "--3--", "--4--", "--5--"}}},
      {"FlatTuningLabels",
       Join({"eb|-1-", "Bb|-2-", "Gb|-3-", "Db|-4-", "Ab|-5-", "Eb|-6-"}),
       {{"-1-", "-2-", "-3-", "-4-", "-5-", "-6-"}}},
      {"RaggedLinesArePadded",
       Join({"e|--0--0--", "B|--1", "G|--0--", "D|--2-----2", "A|", "E|--3"}),
       {{"--0--0--", "--1", "--0--", "--2-----2", "", "--3"}}},
      {"AShortLineWithoutNameOrFrameBreaksTheRun",
       Join({"e|--0--0--", "B|--1", "G|--0--", "D|--2-----2", "A", "E|--3"}),
       {}},
      {"RaggedSystem",
       Join({"e|--0--0--", "B|--1", "G|--0--", "D|--2-----2", "A|-", "E|--3"}),
       {{"--0--0--", "--1", "--0--", "--2-----2", "-", "--3"}}},
      {"PackedSystemsEachOnAStaff",
       Join({"e|-1-", "B|-2-", "G|-3-", "D|-4-", "A|-5-", "E|-6-", "e|-7-", "B|-8-", "G|-9-",
             "D|-0-", "A|-1-", "E|-2-"}),
       {{"-1-", "-2-", "-3-", "-4-", "-5-", "-6-"}, {"-7-", "-8-", "-9-", "-0-", "-1-", "-2-"}}},
      {"CarriageReturnLineEnds",
       Join({"Intro", "e|--0--", "B|--1--", "G|--0--", "D|--2--", "A|--3--", "E|-----"}, "\r\n"),
       {riff}},
      {"LoneCarriageReturns",
       Join({"e|--0--", "B|--1--", "G|--0--", "D|--2--", "A|--3--", "E|-----"}, "\r"),
       {riff}},
      {"TrailingBlanksAreNoCells",
       Join({"e|--0--   ", "B|--1--\t", "G|--0-- ", "D|--2--", "A|--3--  ", "E|----- "}),
       {riff}},
      {"TabCharacterBetweenLabelAndFrame",
       Join({"e\t|--0--", "B\t|--1--", "G\t|--0--", "D\t|--2--", "A\t|--3--", "E\t|-----"}),
       {riff}},
      {"ByteOrderMarkBeforeTheFirstString",
       "\xEF\xBB\xBF" + Join({"e|--0--", "B|--1--", "G|--0--", "D|--2--", "A|--3--", "E|-----"}),
       {riff}},
      {"ChordNameRightAboveTheStrings",
       Join({"   A7", "e|--0--", "B|--1--", "G|--0--", "D|--2--", "A|--3--", "E|-----"}),
       {riff}},
      {"ChordNameRightAboveUnframedStrings",
       Join({"  E5", "e--0--", "B--1--", "G--0--", "D--2--", "A--3--", "E-----"}),
       {riff}},
      {"RuleOfDashesAboveFramedStrings",
       Join({"Intro", "------------------", "|--0--", "|--1--", "|--0--", "|--2--", "|--3--",
             "|-----"}),
       {riff}},
      {"ProseWithDashesIsNoTab",
       Join({"Play it slow -- then faster --", "- verse -", "-- chorus --", "--- bridge ---",
             "- - -", "the end --"}),
       {}},
      {"BassTabIsNoSystem",
       Join({"G|-----5--", "D|--5-----", "A|-3------", "E|--------", "", "G|-----5--", "D|--5-----",
             "A|-3------", "E|--------"}),
       {}},
      {"RulesOfDashesAroundNamedStrings",
       Join({"My Song", "------------------", "e|--0--", "B|--1--", "G|--0--", "D|--2--", "A|--3--",
             "E|-----", "------------------"}),
       {riff}},
      {"FiveLinesAreNoSystem", Join({"e|-1-", "B|-2-", "G|-3-", "D|-4-", "A|-5-"}), {}},
      {"ASeventhLineStartsTheNextSystem",
       Join({"e|-1-", "B|-2-", "G|-3-", "D|-4-", "A|-5-", "E|-6-", "e|-7-"}),
       {{"-1-", "-2-", "-3-", "-4-", "-5-", "-6-"}}},
      {"OutputShapeClosingFrameIsNoCell",
       Join({"E +-1-+", "B |-2-|", "G |-3-|", "D |-4-|", "A |-5-|", "E +-6-+"}),
       {{"-1-", "-2-", "-3-", "-4-", "-5-", "-6-"}}},
      {"OutputShapeBarsInTheFirstAndLastColumns",
       Join({"E +|-1-|+", "B ||-2-||", "G ||-3-||", "D ||-4-||", "A ||-5-||", "E +|-6-|+"}),
       {{"|-1-|", "|-2-|", "|-3-|", "|-4-|", "|-5-|", "|-6-|"}}},
      {"ClosingBarIsAMeasureBar",
       Join({"e|-1-|", "B|-2-|", "G|-3-|", "D|-4-|", "A|-5-|", "E|-6-|"}),
       {{"-1-|", "-2-|", "-3-|", "-4-|", "-5-|", "-6-|"}}},
      {"UnusualCharactersOnlyInTheOutputShape",
       Join({"e |-\xc3\xa9-|", "B |-2-|", "G |-3-|", "D |-4-|", "A |-5-|", "E |-6-|"}),
       {}},
  };
}

TEST(TabTextShapes, LandCellForCell) {
  for (const ShapeCase& c : ShapeCases()) {
    SCOPED_TRACE(c.name);
    const TabText tab = ReadTabText(c.text);
    // Catches a system that was found but left no notes, which the cell comparison below could not
    // tell from no system.
    EXPECT_EQ(tab.systems > 0, !c.staves.empty());
    const TabDocument document = Imported(c.text);
    // Goes through every staff of the document, not just those the case names, so a stray system
    // further down fails too.
    for (int staff = 0; staff < kStaves; ++staff) {
      // Beyond the listed staves the expected rows are six empty strings, padded to a staff of
      // dashes.
      const Rows expected = staff < static_cast<int>(c.staves.size())
                                ? Padded(c.staves[static_cast<std::size_t>(staff)])
                                : Padded(Rows(kStrings));
      EXPECT_EQ(StaffRows(document, staff), expected) << "staff " << staff + 1;
    }
  }
}

// Six lines of `measures` bars of `width` cells each, every one ending in a
// bar, the bar cells of all strings in the same columns.
std::string Measures(int measures, int width) {
  std::vector<std::string> lines;
  for (const char* label : {"e", "B", "G", "D", "A", "E"}) {
    std::string line = std::string(label) + "|";
    for (int m = 0; m < measures; ++m) {
      // One digit, width - 2 dashes and the bar make exactly `width` cells: for 40 that is 1 + 38
      // + 1. The number is taken modulo 10 to stay one character wide, or the bars would shift
      // from the tenth measure on.
      line += std::to_string(m % 10) + std::string(static_cast<std::size_t>(width - 2), '-') + "|";
    }
    lines.push_back(line);
  }
  return Join(lines);
}

// The widths of a case add up to the length of one string line, as nothing may be left out in
// these cases.
struct WideCase {
  const char* name;
  std::string text;
  int column;                    // where the pieces start
  std::vector<int> pieceWidths;  // the piece on each staff from staff 0 on
};

TEST(TabTextWide, BreaksAfterTheLastBarThatFits) {
  // 150 dashes and the "7" are 151 cells, which break as 68 + 68 + 15. The "7" stands in the very
  // last cell, so a lost tail would show.
  const std::string noBars = Join(std::vector<std::string>(6, "e|" + std::string(150, '-') + "7"));
  // Two measures of 40 need 80 cells, so each takes a staff, while four of 17 fill 68 exactly and
  // the fifth moves on. Starting at column 30 leaves 38 cells: one measure of 20 fits but not two,
  // and two of 19 fit to the last cell.
  const WideCase cases[] = {
      {"ThreeMeasuresOfForty", Measures(3, 40), 0, {40, 40, 40}},
      {"FiveMeasuresOfSeventeen", Measures(5, 17), 0, {68, 17}},
      {"NoBarsBreakAtTheStaffEnd", noBars, 0, {68, 68, 15}},
      {"FromAColumnTheRoomIsLess", Measures(3, 20), 30, {20, 20, 20}},
      {"FromAColumnTwoMeasuresFit", Measures(3, 19), 30, {38, 19}},
  };
  for (const WideCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TabText tab = ReadTabText(c.text, 0, c.column);
    // Must stop the test on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ(tab.pieces.size(), c.pieceWidths.size());
    int from = 0;
    for (std::size_t k = 0; k < tab.pieces.size(); ++k) {
      const TabPiece& piece = tab.pieces[k];
      EXPECT_EQ(piece.staff, static_cast<int>(k));
      EXPECT_EQ(piece.column, c.column);
      EXPECT_EQ(piece.width(), c.pieceWidths[k]);
      EXPECT_LE(piece.column + piece.width(), kColumns);
      // The pieces joined again give the system: nothing lost or doubled.
      const std::string line = c.text.substr(2, c.text.find('\n') - 2);
      // The line is the top string without its two characters of label and opening bar, so `from`
      // counts cells. A piece that skipped or repeated a cell would differ from its slice here.
      EXPECT_EQ(piece.rows[0], line.substr(static_cast<std::size_t>(from),
                                           static_cast<std::size_t>(piece.width())));
      // Moves on by the width actually produced, so the next slice begins where this piece ended.
      from += piece.width();
    }
    EXPECT_EQ(tab.staves, static_cast<int>(c.pieceWidths.size()));
    EXPECT_EQ(tab.cellsLeftOut, 0u);
  }
}

// One measure wider than a staff: no bar fits but the first column's, so
// the staff takes 68 cells and the next the rest, wherever that one bar is.
TEST(TabTextWide, OneMeasureOfAHundredCellsTakesTwoStaves) {
  // With the "5" and one bar these make 100 cells in either layout below.
  const std::string dashes(98, '-');
  std::vector<std::string> closed;
  std::vector<std::string> openedAsOwnOutput;  // a bar in the first cell only
  for (const char* label : {"e", "B", "G", "D", "A", "E"}) {
    closed.push_back(std::string(label) + "|5" + dashes + "|");
    // Compares the text of the label; comparing the bare pointers would test addresses instead.
    const bool outer = std::string_view(label) == "e" || std::string_view(label) == "E";
    // The first "+" or "|" is the frame and the bar after it is the first cell. The closing sign
    // is frame as well, so the cells are the bar, the "5" and 98 dashes.
    openedAsOwnOutput.push_back(std::string(label) + (outer ? " +|5" : " ||5") + dashes +
                                (outer ? "+" : "|"));
  }
  struct Case {
    const char* name;
    std::string text;
    std::string firstCells;  // of the top string on the first staff
  };
  // The first two cells show whether the opening bar was taken for a frame or for a cell.
  const Case cases[] = {
      {"ClosedByItsBar", Join(closed), "5-"},
      {"OpenedByItsBar", Join(openedAsOwnOutput), "|5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TabText tab = ReadTabText(c.text);
    ASSERT_EQ(tab.systems, 1);
    EXPECT_EQ(tab.staves, 2);
    ASSERT_EQ(tab.pieces.size(), 2u);
    EXPECT_EQ(tab.pieces[0].width(), kColumns);
    // The 32 cells that the first staff could not hold.
    EXPECT_EQ(tab.pieces[1].width(), 100 - kColumns);
    EXPECT_EQ(tab.pieces[0].rows[0].substr(0, 2), c.firstCells);
    EXPECT_EQ(tab.pieces[1].staff, 1);
    EXPECT_EQ(DescribeTabText(tab), "1 system laid on 2 staves");
  }
}

// Each string line holds four cells, "-", the digit, "-" and the bar, so one system is 4 * 6 = 24
// cells. The digit is the system's index modulo 10, which tells afterwards which system landed
// where.
std::string NumberedSystems(int n) {
  std::string text;
  for (int k = 0; k < n; ++k) {
    const std::string mark = std::to_string(k % 10);
    for (const char* label : {"e", "B", "G", "D", "A", "E"})
      text += std::string(label) + "|-" + mark + "-|\n";
    text += "\n";
  }
  return text;
}

TEST(TabTextRoom, WhatFindsNoStaffIsCounted) {
  struct Case {
    const char* name;
    std::string text;
    int firstStaff;
    int systems, staves, systemsLeftOut;
    std::size_t cellsLeftOut;
  };
  // Systems are counted as found, even those without room. Staff 18, counted from 0, leaves two
  // staves, so the third system is lost with its 24 cells. Ten measures of 40 break into ten
  // pieces; from staff 15 five of them fit and five are lost, 5 * 40 * 6 = 1200 cells. That system
  // is partly laid, so it adds to the cells left out but not to the systems left out.
  const Case cases[] = {
      {"TwentyFit", NumberedSystems(20), 0, 20, 20, 0, 0},
      {"TwentyTwoLeaveTwoOut", NumberedSystems(22), 0, 22, 20, 2, 2 * 4 * 6},
      {"FromStaffNineteenTwoFit", NumberedSystems(3), 18, 3, 2, 1, 4 * 6},
      {"AWideSystemCutShort", Measures(10, 40), 15, 1, 5, 0, 5 * 40 * 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TabText tab = ReadTabText(c.text, c.firstStaff);
    EXPECT_EQ(tab.systems, c.systems);
    EXPECT_EQ(tab.staves, c.staves);
    EXPECT_EQ(tab.systemsLeftOut, c.systemsLeftOut);
    EXPECT_EQ(tab.cellsLeftOut, c.cellsLeftOut);
    for (const TabPiece& piece : tab.pieces) EXPECT_LT(piece.staff, kStaves);
  }
  // The two systems without room carry the digits 0 and 1, so either of them written over the last
  // staff would replace the 9 expected there.
  const TabDocument document = Imported(NumberedSystems(22));
  EXPECT_EQ(document[CellIndex(19, 0, 1)], "9");  // the twentieth system on the last staff
}

TEST(TabTextLay, EmptyCellsOfAPieceClearAndOthersStay) {
  TabDocument document;
  document[CellIndex(2, 0, 4)] = "7";   // under the piece: the dash clears it
  document[CellIndex(2, 0, 20)] = "9";  // right of the piece: stays
  document[CellIndex(1, 0, 5)] = "5";   // another staff: stays
  // Laid on staff 2 from column 4, the three cells of each line cover columns 4 to 6.
  LayTabText(ReadTabText(Join({"e|-1-", "B|-2-", "G|-3-", "D|-4-", "A|-5-", "E|-6-"}), 2, 4),
             document);
  EXPECT_EQ(document[CellIndex(2, 0, 4)], "");
  // The digit is the second cell of its line, hence column 4 + 1.
  EXPECT_EQ(document[CellIndex(2, 0, 5)], "1");
  EXPECT_EQ(document[CellIndex(2, 5, 5)], "6");
  EXPECT_EQ(document[CellIndex(2, 0, 20)], "9");
  EXPECT_EQ(document[CellIndex(1, 0, 5)], "5");
}

TEST(TabTextCharacters, TakenAsTheCodePageShowsThem) {
  // UTF-8 e acute, and a lone byte 0x82 as older files hold it, are both
  // code page 437 byte 0x82; a character the code page lacks is a "?".
  const std::string text = Join({"E +\xc3\xa9\x82-\xe2\x98\xba+", "B |-\xf0\x9f\x8e\xb8-|",
                                 "G |---|", "D |---|", "A |---|", "E +---+"});
  const TabDocument document = Imported(text);
  // A character counts as one cell however many bytes it takes in the text. The two-byte letter
  // fills column 0, the lone byte column 1 and the dash column 2, which puts the three-byte face
  // in column 3.
  EXPECT_EQ(document[CellIndex(0, 0, 0)], "\x82");
  EXPECT_EQ(document[CellIndex(0, 0, 1)], "\x82");
  EXPECT_EQ(document[CellIndex(0, 0, 3)], "\x01");  // the face is byte 1's glyph
  // Four bytes become a single "?", so the cells after it keep their columns.
  EXPECT_EQ(document[CellIndex(0, 1, 1)], "?");
}

TEST(TabTextDescribe, SaysWhatWasLaidAndLeftOut) {
  // The part about what was left out appears only when something was, so the first two sentences
  // end without it. "system" is singular for one, and the 48 cells are two systems of 24.
  EXPECT_EQ(DescribeTabText(ReadTabText("nothing here\n")), "no six-string tab in it");
  EXPECT_EQ(DescribeTabText(ReadTabText(Measures(3, 40))), "1 system laid on 3 staves");
  EXPECT_EQ(DescribeTabText(ReadTabText(NumberedSystems(22))),
            "22 systems laid on 20 staves; left out (no room after staff 20): 2 systems, 48 cells");
}

}  // namespace
}  // namespace fretix::testing
