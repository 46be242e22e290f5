// Fretix inside GNU screen, as its default setting (defbce off) has it: a
// clear leaves the outer terminal's own background, not the black the
// program's pen set, so only the cells the program writes are black.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "pty_terminal.h"
#include "screen_checks.h"
#include "temp_folder.h"

namespace fretix::e2e {
namespace {

using fretix::testing::TempFolder;

// Where the terminal's own background shows, or "" when nowhere does.
std::string OwnBackgroundAt(const PtyTerminal& t) {
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      if (t.background(row, col) != 0) {
        return std::to_string(row) + "," + std::to_string(col) + ": " + t.row(row);
      }
    }
  }
  return "";
}

TEST(GnuScreen, EveryScreenIsBlackWithoutBackgroundColourErase) {
  // scripts/test.sh installs it.
  ASSERT_EQ(access("/usr/bin/screen", X_OK), 0) << "GNU screen is needed";
  TempFolder folder;
  folder.write("screenrc", "defbce off\nstartup_message off\n");
  folder.write("run", "#!/bin/sh\nexec /usr/bin/screen -q -c \"" + folder.name("screenrc") +
                          "\" \"" FRETIX_BINARY "\"\n");
  chmod(folder.name("run").c_str(), 0700);
  const std::string path = folder.name(".");
  const std::string run = folder.name("run");
  PtyTerminal t({.folder = path.c_str(), .program = run.c_str(), .home = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t)) << t.row(1);
  Pause(t, 300);
  EXPECT_EQ(OwnBackgroundAt(t), "");
  // Help over it, and back.
  t.send("\x1bOP");
  ASSERT_TRUE(t.waitUntil([&] { return !MainScreenShown(t); }));
  Pause(t, 300);
  EXPECT_EQ(OwnBackgroundAt(t), "");
  t.send("\x1b");
  ASSERT_TRUE(MainScreenShown(t));
  Pause(t, 300);
  EXPECT_EQ(OwnBackgroundAt(t), "");
  t.send("q");
  ASSERT_TRUE(t.waitForRow(23, "Lose all changes?"));
  t.send("y");
  EXPECT_TRUE(t.waitForExit());
}

}  // namespace
}  // namespace fretix::e2e
