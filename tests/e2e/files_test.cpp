// Work files in a real terminal: saved, loaded, opened from the command
// line, and kept when the terminal goes away.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "pty_terminal.h"
#include "screen_checks.h"
#include "temp_folder.h"
#include "work_file_bytes.h"

namespace fretix::e2e {
namespace {

using fretix::testing::TempFolder;

// Waits for the prompt that saving, loading and text output share. Its text fills 17 columns, so a
// name offered with it starts at column 18.
bool PromptShown(PtyTerminal& t) {
  return t.waitForRow(23, "Enter Filename:? ");
}

// The staves are emptied between saving and loading, so the notes seen at the end can only have
// come from the file.
TEST(Files, SaveEraseLoadBringsTheStavesBack) {
  TempFolder folder;
  const std::string path = folder.name(".");
  PtyTerminal t({.folder = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t));
  TypeText(t, "7h5");

  t.send("s");
  ASSERT_TRUE(PromptShown(t)) << t.row(23);
  // The terminal's own cursor shows where the name goes, while it is typed.
  EXPECT_TRUE(t.waitUntil([&] { return t.cursorVisible(); }));
  TypeText(t, "song\r");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 19, 59, 8) == "song.ftx"; })) << t.row(19);
  EXPECT_TRUE(t.waitUntil([&] { return !t.cursorVisible(); }));

  t.send("e");
  ASSERT_TRUE(t.waitForRow(23, "Lose all")) << t.row(23);
  t.send("y");
  // This wait matters: the check after the load looks for "h5" in these same columns and could
  // otherwise be met by the old notes.
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 6, 3) == "---"; })) << t.row(1);

  t.send("l");
  ASSERT_TRUE(PromptShown(t)) << t.row(23);
  TypeText(t, "song\r");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 6, 2) == "h5"; })) << t.row(1);
  EXPECT_EQ(Cells(t, 19, 59, 8), "song.ftx");
  // Cells count from 0 at column 5 of the top string, so the "h" in column 6 is cell 1.
  EXPECT_EQ(ParseWorkFile(folder.read("song.ftx"))[1], "h");
}

TEST(Files, ANamedWorkFileOpensAtStart) {
  TempFolder folder;
  // A record starts with the cell number and ends with the note. A string line has 68 cells, so
  // cell 1 is row 1, column 6, and cell 69 = 68 + 1 is the same column one row down.
  folder.write("song.ftx", " 1            9\r\n 69           h\r\n");
  const std::string path = folder.name(".");
  PtyTerminal t({.argument = "song", .folder = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t)) << t.errors();
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 6) == "9" && Cells(t, 2, 6) == "h"; }))
      << t.row(1) << "\n"
      << t.row(2);
  EXPECT_EQ(Cells(t, 19, 59, 8), "song.ftx");
}

// The text output becomes the current name; a save to it asks before the
// tab becomes a work file, and only "y" lets it.
TEST(Files, ASaveOverTheTextOutputAsksAndOnlyYReplacesIt) {
  TempFolder folder;
  const std::string path = folder.name(".");
  PtyTerminal t({.folder = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t));
  TypeText(t, "7");
  t.send("o");
  ASSERT_TRUE(PromptShown(t)) << t.row(23);
  TypeText(t, "song\r");
  ASSERT_TRUE(t.waitForRow(23, "Enter Song Title")) << t.row(23);
  TypeText(t, "T\r");
  ASSERT_TRUE(t.waitForRow(23, "Enter Artist")) << t.row(23);
  TypeText(t, "A\r");
  // The copy taken next is the yardstick for both the refused and the accepted replacement, so it
  // must not be read while the output is still empty.
  ASSERT_TRUE(t.waitUntil([&] { return folder.read("song.tab").size() > 100; }));
  const std::string tab = folder.read("song.tab");

  const std::string question = "song.tab is not a work file. Replace it? (y/N)";
  t.send("s");
  ASSERT_TRUE(PromptShown(t)) << t.row(23);
  EXPECT_EQ(Cells(t, 23, 18, 8), "song.tab");
  t.send("\r");
  ASSERT_TRUE(t.waitForRow(23, question + "  ")) << t.row(23);
  // Enter alone takes the default, which is no.
  t.send("\r");
  // The two trailing spaces show that the longer question was wiped from the row, not just written
  // over.
  ASSERT_TRUE(t.waitForRow(23, "Not saved (any key)  ")) << t.row(23);
  EXPECT_EQ(folder.read("song.tab"), tab);
  t.send("x");
  ASSERT_TRUE(t.waitForRow(23, std::string(80, ' '))) << t.row(23);

  t.send("s");
  ASSERT_TRUE(PromptShown(t)) << t.row(23);
  t.send("\r");
  ASSERT_TRUE(t.waitForRow(23, question)) << t.row(23);
  t.send("y");
  ASSERT_TRUE(t.waitUntil([&] { return folder.read("song.tab") != tab; }));
  ASSERT_TRUE(t.waitForRow(23, std::string(80, ' '))) << t.row(23);
  // Every cell starts empty, so comparing whole documents also catches a stray note anywhere.
  TabDocument seven{};
  seven[0] = "7";
  // The key that took "Not saved" away was no mute note.
  EXPECT_EQ(ParseWorkFile(folder.read("song.tab")), seven);
  // The exact set of names rules out a temporary or backup file left beside the saved one.
  EXPECT_EQ(folder.entries(), std::set<std::string>{"song.tab"});

  // Now a work file, it is saved to without a question.
  TypeText(t, "5");
  t.send("s");
  ASSERT_TRUE(PromptShown(t)) << t.row(23);
  t.send("\r");
  seven[1] = "5";
  // Only Enter was sent: had the question come up again, the file would keep its old bytes and
  // this wait would fail.
  ASSERT_TRUE(t.waitUntil([&] { return folder.read("song.tab") == FormatWorkFile(seven); }))
      << t.row(23);
  EXPECT_EQ(t.row(23), std::string(80, ' '));
}

TEST(Files, ClosedTerminalLeavesTheUnsavedWorkBehind) {
  TempFolder folder;
  const std::string path = folder.name(".");
  PtyTerminal t({.folder = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t));
  TypeText(t, "5h7");
  // Keys pass through the terminal while the signal goes straight to the process and could
  // overtake them. Once the last key shows, all three are in.
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 6, 2) == "h7"; })) << t.row(1);

  t.signal(SIGHUP);
  ASSERT_TRUE(t.waitForExit());
  EXPECT_EQ(t.exitStatus(), 128 + SIGHUP);
  ExpectRestored(t);
  EXPECT_NE(t.errors().find("unsaved work saved to fretix.save"), std::string::npos) << t.errors();
  TabDocument expected{};
  expected[0] = "5";
  expected[1] = "h";
  expected[2] = "7";
  EXPECT_EQ(ParseWorkFile(folder.read("fretix.save")), expected);
}

TEST(Files, NothingIsLeftBehindWhenNothingWasChanged) {
  TempFolder folder;
  const std::string path = folder.name(".");
  PtyTerminal t({.folder = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t));
  // Nothing was typed, so there is no unsaved work to write or to report.
  t.signal(SIGTERM);
  ASSERT_TRUE(t.waitForExit());
  EXPECT_TRUE(folder.entries().empty());
  EXPECT_EQ(t.errors(), "");
}

TEST(Files, WhereTheSaveNameOrFolderFailsTheWorkGoesElsewhereAndItsNameIsTold) {
  // 254 bytes once ".ftx" is added, as long as names go, in 129 characters.
  const std::string longName = Repeat("\u00e9", 125);
  struct Case {
    const char* what;
    const char* argument;
    bool folderGone;
    const char* savedAs;  // in the test's folder
  } const cases[] = {
      {"a name too long", longName.c_str(), false, "work/fretix.save"},
      {"a folder removed meanwhile", nullptr, true, "home/fretix.save"},
      {"a named piece in a folder removed meanwhile", "tune", true, "home/tune.ftx.save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    std::filesystem::create_directory(folder.name("work"));
    std::filesystem::create_directory(folder.name("home"));
    const std::string work = folder.name("work");
    const std::string home = folder.name("home");
    PtyTerminal t({.argument = c.argument, .folder = work.c_str(), .home = home.c_str()});
    ASSERT_TRUE(MainScreenShown(t)) << t.errors();
    // The program has already started in this folder, which is still empty and so can be removed
    // under it. The save then has to go to the home folder.
    if (c.folderGone) std::filesystem::remove(work);
    TypeText(t, "5");
    ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5) == "5"; })) << t.row(1);

    t.signal(SIGHUP);
    ASSERT_TRUE(t.waitForExit());
    EXPECT_EQ(t.endSignal(), SIGHUP);
    ExpectRestored(t);
    // A save in the starting folder is told by its bare name, one elsewhere by its full path.
    const std::string told = c.folderGone ? folder.name(c.savedAs) : "fretix.save";
    EXPECT_EQ(t.errors(), "fretix: unsaved work saved to " + told + "\n");
    EXPECT_EQ(ParseWorkFile(folder.read(c.savedAs))[0], "5");
  }
}

TEST(Files, AnEmergencySaveThatCannotBeWrittenWholeIsRemovedAndToldLost) {
  TempFolder folder;
  std::filesystem::create_directory(folder.name("work"));
  std::filesystem::create_directory(folder.name("home"));
  TabDocument piece{};
  // A note in every seventh cell makes the file outgrow the limit; the assertion below guards
  // that, since a smaller piece would be saved whole.
  for (std::size_t cell = 0; cell < piece.size(); cell += 7) piece[cell] = "9";
  const std::string before = FormatWorkFile(piece);
  constexpr long kLimit = 4096;
  ASSERT_GT(before.size(), std::size_t{kLimit});
  // The test writes this file itself, so the limit set for the program does not cut it short.
  folder.write("work/big.ftx", before);
  const std::string work = folder.name("work");
  const std::string home = folder.name("home");
  PtyTerminal t(
      {.argument = "big", .folder = work.c_str(), .home = home.c_str(), .fileSizeLimit = kLimit});
  ASSERT_TRUE(MainScreenShown(t)) << t.errors();
  // Replaces the "9" in cell 0, which makes the loaded piece count as changed.
  TypeText(t, "5");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5) == "5"; })) << t.row(1);

  t.signal(SIGTERM);
  ASSERT_TRUE(t.waitForExit());
  EXPECT_EQ(t.endSignal(), SIGTERM);
  ExpectRestored(t);
  EXPECT_NE(t.errors().find("fretix: unsaved work lost: "), std::string::npos) << t.errors();
  // Both places a save can go are checked for a partial file, and the loaded one must keep its
  // bytes.
  EXPECT_EQ(folder.entries("work"), std::set<std::string>{"big.ftx"});
  EXPECT_TRUE(folder.entries("home").empty());
  EXPECT_EQ(folder.read("work/big.ftx"), before);
}

}  // namespace
}  // namespace fretix::e2e
