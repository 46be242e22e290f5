// Taking changes back and making them again in a real terminal: what the
// screen shows and what a save then writes.
#include <gtest/gtest.h>

#include <string>

#include "pty_terminal.h"
#include "screen_checks.h"
#include "temp_folder.h"
#include "work_file_bytes.h"

namespace fretix::e2e {
namespace {

using fretix::testing::TempFolder;

constexpr char kCtrlR[] = "\x12";

TEST(Undo, ThreeNotesTwoUndosOneRedoLeaveTwoNotesOnScreenAndOnDisk) {
  TempFolder folder;
  const std::string path = folder.name(".");
  PtyTerminal t({.folder = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t));
  TypeText(t, "579");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5, 3) == "579"; })) << t.row(1);

  TypeText(t, "uu");
  // The cursor block stands on the first cell taken back, so the cell
  // itself is read where the block is not.
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5) == "5" && Cells(t, 1, 7) == "-"; }))
      << t.row(1);
  Type(t, {kCtrlR});
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 7) == "-" && Cells(t, 1, 5) == "5"; }))
      << t.row(1);
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 6) == "7"; })) << t.row(1);
  EXPECT_EQ(t.foreground(1, 5), kYellow);
  EXPECT_EQ(t.foreground(1, 7), kWhite);

  t.send("s");
  ASSERT_TRUE(t.waitForRow(23, "Enter Filename:? ")) << t.row(23);
  TypeText(t, "two\r");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 19, 59, 7) == "two.ftx"; })) << t.row(19);
  TabDocument wanted{};
  wanted[0] = "5";
  wanted[1] = "7";
  EXPECT_EQ(ParseWorkFile(folder.read("two.ftx")), wanted);
}

TEST(Undo, AnEraseAllAnsweredYesIsTakenBack) {
  TempFolder folder;
  const std::string path = folder.name(".");
  PtyTerminal t({.folder = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t));
  TypeText(t, "3h5");
  Type(t, {keys::kDown});
  TypeText(t, "|");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5, 3) == "3h5" && Cells(t, 6, 8) == "|"; }))
      << t.row(1);

  t.send("e");
  ASSERT_TRUE(t.waitForRow(23, "Lose all changes? (y/n)")) << t.row(23);
  t.send("y");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 6, 3) == "---"; })) << t.row(1);

  t.send("u");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 6, 2) == "h5" && Cells(t, 6, 8) == "|"; }))
      << t.row(1) << "\n"
      << t.row(6);
  for (int row = 1; row <= 6; ++row) EXPECT_EQ(Cells(t, row, 8), "|") << row;

  t.send("s");
  ASSERT_TRUE(t.waitForRow(23, "Enter Filename:? ")) << t.row(23);
  TypeText(t, "back\r");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 19, 59, 8) == "back.ftx"; })) << t.row(19);
  const TabDocument saved = ParseWorkFile(folder.read("back.ftx"));
  EXPECT_EQ(saved[0], "3");
  EXPECT_EQ(saved[1], "h");
  EXPECT_EQ(saved[2], "5");
  for (int s = 0; s < 6; ++s) EXPECT_EQ(saved[CellIndex(0, s, 3)], "|") << s;
}

}  // namespace
}  // namespace fretix::e2e
