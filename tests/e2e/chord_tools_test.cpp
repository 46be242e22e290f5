// The chord tools of the running program, with the chart and database it
// ships with, as seen through a terminal emulator: a chord written from the
// Chord Maker, then named by the Chord Solver.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "piece/tab_document.h"
#include "pty_terminal.h"
#include "screen_checks.h"
#include "temp_folder.h"
#include "work_file_bytes.h"

namespace fretix::e2e {
namespace {

// Whether no colour sequence (ESC [ ... m) sets or clears blinking (5, 25).
::testing::AssertionResult NoBlinkAttributeIn(const std::string& sent) {
  for (std::size_t at = sent.find("\x1b["); at != std::string::npos;
       at = sent.find("\x1b[", at + 1)) {
    const std::size_t end = sent.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || sent[end] != 'm') continue;
    const std::string codes = ";" + sent.substr(at + 2, end - at - 2) + ";";
    if (codes.find(";5;") != std::string::npos || codes.find(";25;") != std::string::npos)
      return ::testing::AssertionFailure() << "sent " << codes;
  }
  return ::testing::AssertionSuccess();
}

using fretix::testing::TempFolder;

inline constexpr int kMagenta = 5;  // PC 5
inline constexpr int kGreen = 2;    // PC 2

// A folder of the program's own, holding copies of the shipped data files.
void CopyShippedData(const TempFolder& folder) {
  for (const char* name : {"chdcht.dat", "chrdbs.dat"}) {
    std::filesystem::copy_file(std::filesystem::path(FRETIX_DATA_DIR) / name, folder.name(name));
  }
}

bool TitleShown(PtyTerminal& t, const std::string& title) {
  return t.waitUntil(
      [&] { return t.row(1).rfind("   ╔══" + title, 0) == 0 && t.row(14).rfind("   ╚", 0) == 0; });
}

TEST(ChordTools, InsertAChordFromTheMakerThenNameItWithTheSolver) {
  const TempFolder folder;
  CopyShippedData(folder);
  const std::string where = folder.name(".");
  PtyTerminal t({.folder = where.c_str()});
  ASSERT_TRUE(MainScreenShown(t));

  // The Chord Maker lists the database; its first chord is C, the pointer
  // blinking in front of it.
  Type(t, {"C"});
  ASSERT_TRUE(TitleShown(t, "Chord Maker")) << t.row(1);
  EXPECT_EQ(Cells(t, 4, 7, 5), "C    ");
  EXPECT_EQ(t.foreground(1, 4), kMagenta);
  EXPECT_TRUE(t.waitUntil([&] { return Cells(t, 4, 6) == "►"; })) << t.row(4);
  EXPECT_EQ(t.foreground(4, 6), kGreen);
  EXPECT_TRUE(t.waitUntil([&] { return Cells(t, 4, 6) == " "; })) << t.row(4);
  Type(t, {"\r"});

  // C as the database has it: nothing on the low E string, 3 2 0 1 0 above.
  ASSERT_TRUE(MainScreenShown(t));
  const char* const column[] = {"0", "1", "0", "2", "3", "-"};  // rows 1 to 6
  for (int row = 1; row <= 6; ++row) {
    EXPECT_EQ(Cells(t, row, 5), column[row - 1]) << "row " << row;
    EXPECT_EQ(t.foreground(row, 5), row == 6 ? kWhite : kYellow) << "row " << row;
  }

  // Back onto the chord, and the Solver: the digits flash while it asks,
  // shown and hidden by turns by the program itself, in every terminal, so
  // that two moments differ in them; no blink attribute is sent.
  Type(t, {keys::kLeft, "S"});
  ASSERT_TRUE(t.waitForRow(23, " Is the correct area flashing? (Y/n)")) << t.row(23);
  for (const char* shows : {" ", "3", " ", "3"}) {
    EXPECT_TRUE(t.waitUntil([&] { return Cells(t, 5, 5) == shows; })) << t.row(5);
    EXPECT_EQ(Cells(t, 6, 5), "-") << "what is no digit stays";
    EXPECT_FALSE(t.blinking(5, 5));
  }
  EXPECT_EQ(t.foreground(5, 5), kYellow);
  EXPECT_TRUE(NoBlinkAttributeIn(SinceLastStart(t)));
  Type(t, {"y"});
  ASSERT_TRUE(TitleShown(t, "Chord Solver")) << t.row(1);
  ASSERT_TRUE(t.waitUntil([&] { return t.row(13).find("Notes:") != std::string::npos; }));
  EXPECT_EQ(Cells(t, 13, 43, 3), "  C") << t.row(13);
  EXPECT_EQ(Cells(t, 13, 61, 3), "  C") << t.row(13);
  EXPECT_EQ(t.foreground(13, 45), kYellow);
  // Row 4 is the root C: the major chord's name, C, comes first.
  EXPECT_EQ(Cells(t, 4, 8, 2), "C ") << t.row(4);
  EXPECT_EQ(Cells(t, 4, 13, 14), "C(1),E(3),G(5)") << t.row(4);
  const std::string names = Cells(t, 4, 49, 22);
  EXPECT_TRUE(names.rfind("C,", 0) == 0 || names.rfind("C ", 0) == 0) << t.row(4);

  // Any key, and the editor is back with the chord as it was.
  Type(t, {"x"});
  ASSERT_TRUE(MainScreenShown(t));
  // The cursor blinks on the chord's top note.
  EXPECT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5) == "0"; })) << t.row(1);
  for (int row = 2; row <= 6; ++row) EXPECT_EQ(Cells(t, row, 5), column[row - 1]) << row;

  // The document holds the chord's column and nothing else: saved, it reads
  // back as C with the low E string empty.
  t.send("s");
  ASSERT_TRUE(t.waitForRow(23, "Enter Filename:? ")) << t.row(23);
  TypeText(t, "chord\r");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 19, 59, 9) == "chord.ftx"; })) << t.row(19);
  TabDocument expected{};
  for (int row = 0; row < 5; ++row) expected[CellIndex(0, row, 0)] = column[row];
  EXPECT_EQ(ParseWorkFile(folder.read("chord.ftx")), expected);
  Type(t, {"q", "y"});
  EXPECT_TRUE(t.waitForExit());
}

}  // namespace
}  // namespace fretix::e2e
