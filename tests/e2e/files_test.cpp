// Work files in a real terminal: saved, loaded, opened from the command
// line, and kept when the terminal goes away.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "files/work_file.h"
#include "pty_terminal.h"
#include "screen_checks.h"
#include "temp_folder.h"

namespace fretix::e2e {
namespace {

using fretix::testing::TempFolder;

bool PromptShown(PtyTerminal& t) {
  return t.waitForRow(23, "Enter Filename:? ");
}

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
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 6, 3) == "---"; })) << t.row(1);

  t.send("l");
  ASSERT_TRUE(PromptShown(t)) << t.row(23);
  TypeText(t, "song\r");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 6, 2) == "h5"; })) << t.row(1);
  EXPECT_EQ(Cells(t, 19, 59, 8), "song.ftx");
  EXPECT_EQ(ParseWorkFile(folder.read("song.ftx"))[1], "h");
}

TEST(Files, ANamedWorkFileOpensAtStart) {
  TempFolder folder;
  folder.write("song.ftx", " 1            9\r\n 69           h\r\n");
  const std::string path = folder.name(".");
  PtyTerminal t({.argument = "song", .folder = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t)) << t.errors();
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 6) == "9" && Cells(t, 2, 6) == "h"; }))
      << t.row(1) << "\n"
      << t.row(2);
  EXPECT_EQ(Cells(t, 19, 59, 8), "song.ftx");
}

TEST(Files, ClosedTerminalLeavesTheUnsavedWorkBehind) {
  TempFolder folder;
  const std::string path = folder.name(".");
  PtyTerminal t({.folder = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t));
  TypeText(t, "5h7");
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
  t.signal(SIGTERM);
  ASSERT_TRUE(t.waitForExit());
  EXPECT_TRUE(folder.entries().empty());
  EXPECT_EQ(t.errors(), "");
}

}  // namespace
}  // namespace fretix::e2e
