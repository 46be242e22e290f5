// Moving music in a real terminal: a bar selected with Shift and the
// arrows, copied and pasted, taken back, a column cut and one opened, frets
// moved up and refused, and the copy on tmux's clipboard.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "pty_terminal.h"
#include "screen_checks.h"
#include "temp_folder.h"

namespace fretix::e2e {
namespace {

using fretix::testing::TempFolder;

constexpr char kShiftRight[] = "\x1b[1;2C";
constexpr char kShiftLeft[] = "\x1b[1;2D";
constexpr char kHome[] = "\x1b[H";
constexpr char kCtrlC[] = "\x03";
constexpr char kCtrlV[] = "\x16";
constexpr char kCtrlX[] = "\x18";
constexpr int kLightGreen = 10;  // PC 10

// The high E string from its first cell, read where the cursor block is not.
std::string HighE(const PtyTerminal& t, int count) {
  return Cells(t, 1, 5, count);
}

TEST(MusicMoves, ABarCopiedPastedTakenBackCutOpenedAndTransposed) {
  TempFolder folder;
  const std::string path = folder.name(".");
  PtyTerminal t({.folder = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t));
  // 5 7 - 9 - - 3 on the high E; the cursor ends at column 8.
  TypeText(t, "57");
  Type(t, {keys::kRight});
  TypeText(t, "9");
  Type(t, {keys::kRight, keys::kRight});
  TypeText(t, "3");
  ASSERT_TRUE(t.waitUntil([&] { return HighE(t, 7) == "57-9--3"; })) << t.row(1);

  // The first four columns, on every string.
  Type(t, {kHome, kShiftRight, kShiftRight, kShiftRight});
  ASSERT_TRUE(t.waitUntil([&] { return t.foreground(4, 8) == kLightGreen; })) << t.row(4);
  for (int col = 5; col <= 7; ++col) EXPECT_EQ(t.foreground(1, col), kLightGreen) << col;
  EXPECT_EQ(t.foreground(6, 5), kLightGreen);
  EXPECT_EQ(t.foreground(6, 9), kWhite);
  Type(t, {kCtrlC, keys::kRight});
  EXPECT_NE(t.output().find("\x1b]52;c;"), std::string::npos);  // to the clipboard
  ASSERT_TRUE(t.waitUntil([&] { return t.foreground(4, 8) == kWhite; })) << "selection ended";
  Type(t, {kCtrlV});
  ASSERT_TRUE(t.waitUntil([&] { return HighE(t, 11) == "57-957-9--3"; })) << t.row(1);

  t.send("u");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 10, 5) == "-3---"; })) << t.row(1);
  EXPECT_EQ(HighE(t, 4), "57-9");

  // Ctrl-X of the first column alone: the rest moves left.
  Type(t, {kHome, kCtrlX});
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 6, 6) == "-9--3-"; })) << t.row(1);
  // "i" opens a column at the cursor.
  t.send("i");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 6, 7) == "7-9--3-"; })) << t.row(1);

  // "]" on a selection holding the 9: 10 in two cells.
  Type(t, {keys::kRight, keys::kRight, keys::kRight, kShiftLeft});
  ASSERT_TRUE(t.waitUntil([&] { return t.foreground(3, 8) == kLightGreen; })) << t.row(3);
  t.send("]");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 8, 5) == "10-3-"; })) << t.row(1);

  // "[" on the whole piece with an open string in it is refused, and says where.
  Type(t, {keys::kEsc, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown});
  TypeText(t, "0");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 6, 7) == "0"; })) << t.row(6);
  t.send("[");
  ASSERT_TRUE(t.waitForRow(23, "Fret 0 cannot go down: staff 1, column 3")) << t.row(23);
  EXPECT_EQ(Cells(t, 1, 5, 7), "-7-10-3");
  t.send("q");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 23, 1, 4) == "    "; })) << t.row(23);
  t.send("q");
  ASSERT_TRUE(t.waitForRow(23, "Lose all changes?"));
  t.send("y");
  EXPECT_TRUE(t.waitForExit());
}

// What `command` writes to its standard output.
std::string OutputOf(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

TEST(MusicMoves, ACopyInsideTmuxLandsInTmuxsBufferAsATextTab) {
  // scripts/test.sh installs it.
  ASSERT_EQ(access("/usr/bin/tmux", X_OK), 0) << "tmux is needed";
  TempFolder folder;
  const std::string socket = folder.name("tmux.sock");
  folder.write("tmux.conf", "set -g set-clipboard on\nset -g status off\n");
  folder.write("run", "#!/bin/sh\nexec /usr/bin/tmux -S \"" + socket + "\" -f \"" +
                          folder.name("tmux.conf") + "\" new-session \"" FRETIX_BINARY "\"\n");
  chmod(folder.name("run").c_str(), 0700);
  const std::string path = folder.name(".");
  const std::string run = folder.name("run");
  PtyTerminal t({.folder = path.c_str(), .program = run.c_str(), .home = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t)) << t.row(1);
  TypeText(t, "3h5");
  Type(t, {keys::kLeft, kShiftLeft, kShiftLeft, kCtrlC});
  const std::string wanted = "E +3h5+\nB |---|\nG |---|\nD |---|\nA |---|\nE +---+\n";
  std::string buffer;
  ASSERT_TRUE(t.waitUntil([&] {
    buffer = OutputOf("/usr/bin/tmux -S '" + socket + "' show-buffer 2>/dev/null");
    return buffer == wanted;
  })) << buffer;
  OutputOf("/usr/bin/tmux -S '" + socket + "' kill-server 2>/dev/null");
  EXPECT_TRUE(t.waitForExit());
}

}  // namespace
}  // namespace fretix::e2e
