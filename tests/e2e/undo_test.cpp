// Taking changes back and making them again in a real terminal: what the
// screen shows and what a save then writes.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <set>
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

// The file name through loads, saves under new names, a failed load, undos
// and redos: a save with the name offered writes to the file the piece as
// it stands was last loaded from or saved to, and the piece is unsaved
// only where it differs from that file.
class UndoneNames : public ::testing::Test {
 protected:
  void SetUp() override {
    TabDocument b{};
    b[0] = "9";
    b[5] = "3";
    folder.write("B.ftx", FormatWorkFile(b));
    TabDocument a{};
    a[2] = "1";
    folder.write("A.ftx", FormatWorkFile(a));
  }

  void start(const char* argument = nullptr) {
    t = std::make_unique<PtyTerminal>(LaunchOptions{.argument = argument, .folder = path.c_str()});
    ASSERT_TRUE(MainScreenShown(*t));
  }

  // The name inside the Current File box.
  std::string boxName() const {
    std::string name = Cells(*t, 19, 59, 14);
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
  }

  bool boxShows(std::string_view name) {
    return t->waitUntil([&] { return boxName() == name; });
  }

  // A save or a load: the prompt, the name typed (empty for the one
  // offered) and Enter.
  void fileCommand(const char* key, std::string_view name) {
    t->send(key);
    ASSERT_TRUE(t->waitForRow(23, "Enter Filename:")) << t->row(23);
    TypeText(*t, std::string(name) + "\r");
  }

  // The note at the cursor, shown.
  void note(const char* key) {
    const std::string before = t->row(1) + t->row(9);
    TypeText(*t, key);
    ASSERT_TRUE(t->waitUntil([&] { return t->row(1) + t->row(9) != before; })) << t->row(1);
  }

  // Quits, so that every command typed before has run.
  void quit() {
    t->send("q");
    ASSERT_TRUE(t->waitForRow(23, "Lose all changes?")) << t->row(23);
    t->send("y");
    ASSERT_TRUE(t->waitForExit());
  }

  TabDocument fileText(const std::string& name) { return ParseWorkFile(folder.read(name)); }

  TempFolder folder;
  const std::string path = folder.name(".");
  std::unique_ptr<PtyTerminal> t;
};

TEST_F(UndoneNames, ARedoBringsBackTheNameTheStateWasSavedUnder) {
  const std::string template_ = folder.read("B.ftx");
  start();
  fileCommand("l", "B");
  ASSERT_TRUE(boxShows("B.ftx")) << t->row(19);
  fileCommand("s", "C");
  ASSERT_TRUE(boxShows("C.ftx")) << t->row(19);
  t->send("u");
  ASSERT_TRUE(boxShows("")) << t->row(19);
  t->send(kCtrlR);
  EXPECT_TRUE(boxShows("C.ftx")) << t->row(19);
  note("4");
  fileCommand("s", "");
  quit();
  EXPECT_EQ(folder.read("B.ftx"), template_);
  EXPECT_EQ(fileText("C.ftx")[0], "4");
}

TEST_F(UndoneNames, AnUndoAfterAFailedLoadBringsBackTheNameBeforeIt) {
  start("A");
  note("5");
  fileCommand("l", "missing");
  ASSERT_TRUE(t->waitUntil([&] {
    return t->row(23).find("*File Not Found*") != std::string::npos;
  })) << t->row(23);
  t->send(" ");
  ASSERT_TRUE(t->waitForRow(23, "Enter Filename:")) << t->row(23);
  TypeText(*t, "B\r");
  ASSERT_TRUE(boxShows("B.ftx")) << t->row(19);
  t->send("u");
  EXPECT_TRUE(boxShows("A.ftx")) << t->row(19);
  fileCommand("s", "");
  quit();
  EXPECT_EQ(fileText("A.ftx")[0], "5");
  EXPECT_EQ(fileText("A.ftx")[2], "1");
  EXPECT_FALSE(folder.entries().count("missing.ftx"));
}

TEST_F(UndoneNames, ALoadTakenBackLeavesThePieceAsItsFileHoldsIt) {
  start("A");
  fileCommand("l", "B");
  ASSERT_TRUE(boxShows("B.ftx")) << t->row(19);
  t->send("u");
  ASSERT_TRUE(boxShows("A.ftx")) << t->row(19);
  t->signal(SIGTERM);
  ASSERT_TRUE(t->waitForExit());
  EXPECT_EQ(t->endSignal(), SIGTERM);
  EXPECT_EQ(t->errors(), "");
  EXPECT_EQ(folder.entries(), (std::set<std::string>{"A.ftx", "B.ftx"}));
}

TEST_F(UndoneNames, AnUndoPastASaveUnderANewNameBringsBackTheOldName) {
  start("A");
  note("5");
  fileCommand("s", "C");
  ASSERT_TRUE(boxShows("C.ftx")) << t->row(19);
  t->send("u");
  EXPECT_TRUE(boxShows("A.ftx")) << t->row(19);
  fileCommand("s", "");
  quit();
  // The piece as loaded went back to its own file; the note stayed in C.
  EXPECT_EQ(fileText("C.ftx")[0], "5");
  EXPECT_EQ(fileText("A.ftx")[0], "");
  EXPECT_EQ(fileText("A.ftx")[2], "1");
}

TEST_F(UndoneNames, RedosAfterAnEraseAllBringBackTheNameOfTheSave) {
  start();
  note("8");
  t->send("e");
  ASSERT_TRUE(t->waitForRow(23, "Lose all changes?")) << t->row(23);
  t->send("y");
  // Keys typed with the answer are forgotten: the next waits for the
  // fresh start.
  ASSERT_TRUE(t->waitUntil([&] { return Cells(*t, 1, 5) != "8"; })) << t->row(1);
  note("5");
  fileCommand("s", "new");
  ASSERT_TRUE(boxShows("new.ftx")) << t->row(19);
  t->send("uu");
  ASSERT_TRUE(boxShows("")) << t->row(19);
  t->send(std::string(kCtrlR) + kCtrlR);
  EXPECT_TRUE(boxShows("new.ftx")) << t->row(19);
  // On the cell the redo made again.
  note("7");
  fileCommand("s", "");
  quit();
  EXPECT_EQ(fileText("new.ftx")[0], "7");
}

}  // namespace
}  // namespace fretix::e2e
