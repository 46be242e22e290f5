// The built program in a pseudo-terminal, as a user at an xterm sees it.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "pty_terminal.h"
#include "screen_checks.h"
#include "temp_folder.h"

namespace fretix::e2e {
namespace {

using fretix::testing::TempFolder;

const std::string kBannerRow =
    RowOf({{1, "║"}, {3, " -Fretix-"}, {33, "Version 2.3"}, {61, "by Varlindome"}, {75, "║"}});

// Row 1 with the blinking block (if it is showing) put back to the staff line
// it stands on, at column 5.
std::string FirstRowWithoutCursor(const PtyTerminal& t) {
  std::string row = t.row(1);
  if (row.compare(4, sizeof kBlock - 1, kBlock) == 0) row.replace(4, sizeof kBlock - 1, "-");
  return row;
}

TEST(MainScreen, ShowsStavesAndLegendBox) {
  PtyTerminal t;
  ASSERT_TRUE(MainScreenShown(t)) << t.row(15) << "\n" << t.errors();

  const std::string staffEdge = " E +" + std::string(68, '-') + "+";
  EXPECT_EQ(FirstRowWithoutCursor(t), Padded(staffEdge + "1"));
  EXPECT_EQ(t.row(2), Padded(" B |" + std::string(68, '-') + "|"));
  EXPECT_EQ(t.row(6), Padded(staffEdge));
  EXPECT_EQ(t.row(7), Padded(""));
  EXPECT_EQ(t.row(9), Padded(staffEdge + "2"));
  EXPECT_EQ(t.row(14), Padded(staffEdge));
  EXPECT_EQ(t.row(15).rfind("╔══Legend" + Repeat("═", 23) + "╦══Commands", 0), 0u) << t.row(15);
  EXPECT_EQ(t.row(21), kBannerRow);
  EXPECT_EQ(t.row(22),
            Padded("╚" + Repeat("═", 26) + "(Press [F1] for help)" + Repeat("═", 26) + "╝"));
  for (int row = 23; row <= 25; ++row) EXPECT_EQ(t.row(row), Padded("")) << "row " << row;
}

TEST(MainScreen, ColoursOfTheParts) {
  PtyTerminal t;
  ASSERT_TRUE(MainScreenShown(t));
  struct Case {
    const char* part;
    int row, col, colour;
  } const cases[] = {
      {"staff line", 2, 10, kWhite},      {"staff number", 1, 74, kLightCyan},
      {"frame corner", 15, 1, kCyan},     {"frame side", 16, 33, kCyan},
      {"legend text", 16, 3, kWhite},     {"command text", 16, 35, kWhite},
      {"banner", 21, 5, kLightBlue},      {"version", 21, 33, kCyan},
      {"author", 21, 61, kCyan},          {"help hint", 22, 28, kYellow},
      {"help hint end", 22, 48, kYellow}, {"bottom frame", 22, 49, kCyan},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(t.foreground(c.row, c.col), c.colour) << c.part;
    EXPECT_FALSE(t.blinking(c.row, c.col)) << c.part;
  }
}

TEST(MainScreen, CursorBlinksOnTheFirstString) {
  PtyTerminal t;
  ASSERT_TRUE(MainScreenShown(t));
  // The block comes and goes; both halves are seen within a few blinks.
  EXPECT_TRUE(t.waitUntil([&] { return t.row(1).compare(4, 3, kBlock) == 0; }));
  EXPECT_TRUE(t.waitUntil([&] { return t.row(1)[4] == '-'; }));
}

TEST(Ending, QuitConfirmedRestoresTheTerminal) {
  PtyTerminal t;
  ASSERT_TRUE(MainScreenShown(t));
  t.send("q");
  // The question goes on a row below the box; answer once it is asked.
  ASSERT_TRUE(t.waitUntil([&] { return t.row(23) != Padded(""); })) << t.row(23);
  t.send("y");
  ASSERT_TRUE(t.waitForExit());
  EXPECT_EQ(t.exitStatus(), 0) << t.errors();
  ExpectRestored(t);
}

TEST(Ending, TerminationSignalsRestoreTheTerminal) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    PtyTerminal t;
    ASSERT_TRUE(MainScreenShown(t));
    t.signal(sig);
    ASSERT_TRUE(t.waitForExit());
    EXPECT_EQ(t.endSignal(), sig) << t.errors();
    ExpectRestored(t);
  }
}

TEST(Ending, CtrlCAndCtrlBackslashAreKeysNotSignals) {
  PtyTerminal t;
  ASSERT_TRUE(MainScreenShown(t));
  t.send("\x03\x1c");
  // Still reading keys after them: the quit question comes up. The editor
  // drops keys typed ahead while it finishes a command, so "q" is typed
  // again until it is taken.
  bool asked = false;
  for (int i = 0; i < 8 && !asked; ++i) {
    t.send("q");
    asked = t.waitUntil([&] { return t.row(23) != Padded(""); }, 400);
  }
  EXPECT_TRUE(asked);
  EXPECT_FALSE(t.exited());
  EXPECT_TRUE(t.altScreen());
}

TEST(Ending, WithoutATerminalTheProgramRefusesToStart) {
  struct Case {
    const char* what;
    LaunchOptions options;
  } const cases[] = {
      {"standard input", {.stdinNotTerminal = true}},
      {"standard output", {.stdoutNotTerminal = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PtyTerminal t(c.options);
    ASSERT_TRUE(t.waitForExit());
    EXPECT_EQ(t.exitStatus(), 1);
    EXPECT_NE(t.errors().find("standard input and output must be a terminal"), std::string::npos)
        << t.errors();
    EXPECT_EQ(t.output().find("\x1b[?1049h"), std::string::npos);
  }
}

TEST(Ending, ANameFromTheCommandLineIsToldAsItIsNamedAndNeverActsOnTheTerminal) {
  constexpr const char* kUsageLines =
      "usage: fretix [FILE]\n"
      "       fretix --import TEXT [WORK]\n"
      "       fretix --tab WORK\n";
  struct Case {
    const char* argument;
    const char* junkFile;  // a file of that name that is no work file
    const char* told;      // the first line on standard error
    int status;
  } const cases[] = {
      {"x\x1b]2;TITLE\x07", nullptr,
       "fretix: x\\x1b]2;TITLE\\x07: the name holds characters the editor cannot show", 2},
      {"-\x1b]2;TITLE\x07", nullptr, "fretix: unknown option -\\x1b]2;TITLE\\x07", 2},
      {"caf\u00e9", "caf\u00e9.ftx",
       "fretix: caf\u00e9.ftx: neither a work file nor a six-string tab", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    TempFolder folder;
    if (c.junkFile != nullptr) folder.write(c.junkFile, "not a work file");
    const std::string path = folder.name(".");
    const std::string expected = std::string(c.told) + "\n" + (c.status == 2 ? kUsageLines : "");
    PtyTerminal piped({.argument = c.argument, .folder = path.c_str()});
    ASSERT_TRUE(piped.waitForExit());
    EXPECT_EQ(piped.exitStatus(), c.status);
    EXPECT_EQ(piped.errors(), expected);

    // Told on the terminal itself, as from a shell.
    PtyTerminal shown({.argument = c.argument, .folder = path.c_str(), .errorsOnTerminal = true});
    ASSERT_TRUE(shown.waitForExit());
    EXPECT_EQ(shown.title(), "");
    EXPECT_EQ(shown.row(1), Padded(c.told)) << shown.row(1);
  }
}

TEST(WindowSize, SmallTerminalShowsMessageUntilResized) {
  PtyTerminal t({.rows = 20, .cols = 60});
  ASSERT_TRUE(t.waitForRow(1, "Fretix needs 80 x 25, not 60 x 20.")) << t.row(1);
  EXPECT_EQ(t.row(15), Padded("", 60));
  t.resize(25, 80);
  ASSERT_TRUE(MainScreenShown(t)) << t.row(1);
  EXPECT_EQ(FirstRowWithoutCursor(t), Padded(" E +" + std::string(68, '-') + "+1"));
  EXPECT_EQ(t.row(23), Padded(""));
}

constexpr char kAt80By24[] = "Fretix needs a terminal of at least 80 x 25; this one is 80 x 24.";

TEST(WindowSize, AtTheSizeMessageQAsksAndYesOrEnterQuits) {
  for (const char* yes : {"y", "\r"}) {
    SCOPED_TRACE(yes[0] == 'y' ? "y" : "Enter");
    PtyTerminal t({.rows = 24, .cols = 80});
    ASSERT_TRUE(t.waitForRow(1, kAt80By24)) << t.row(1);
    EXPECT_EQ(t.row(2), Padded("q = Quit"));
    // Keys that quit nothing, at the message and at its question.
    Type(t, {"x", keys::kEsc, "\x03", "Q", "\r"});
    Type(t, {"q"});
    ASSERT_TRUE(t.waitForRow(2, "Lose all changes? (y/n)")) << t.row(2);
    Type(t, {"Y", keys::kEsc, "\x03", "q"});
    EXPECT_FALSE(t.exited());
    EXPECT_EQ(t.row(1), Padded(kAt80By24));
    EXPECT_EQ(t.row(2), Padded("Lose all changes? (y/n)"));

    Type(t, {yes});
    ASSERT_TRUE(t.waitForExit());
    EXPECT_EQ(t.exitStatus(), 0) << t.errors();
    EXPECT_EQ(t.errors(), "");
    ExpectRestored(t);
    EXPECT_TRUE(t.lineSettingsAsAtStart());
  }
}

TEST(WindowSize, AtTheSizeMessageNoGoesBackAndThePieceStays) {
  PtyTerminal t;
  ASSERT_TRUE(MainScreenShown(t));
  TypeText(t, "5");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5) == "5"; })) << t.row(1);
  t.resize(24, 80);
  ASSERT_TRUE(t.waitForRow(1, kAt80By24)) << t.row(1);
  Type(t, {"q"});
  ASSERT_TRUE(t.waitForRow(2, "Lose all changes? (y/n)")) << t.row(2);
  Type(t, {"n"});
  ASSERT_TRUE(t.waitForRow(2, Padded("q = Quit"))) << t.row(2);
  // Once it fits, the editor is as it was, and the keys at the message
  // reached nothing in it.
  t.resize(25, 80);
  ASSERT_TRUE(MainScreenShown(t));
  EXPECT_EQ(Cells(t, 1, 5), "5");
  EXPECT_EQ(Cells(t, 1, 7, 68), std::string(66, '-') + "+1");
  EXPECT_EQ(t.row(23), Padded(""));
  EXPECT_FALSE(t.exited());
}

TEST(WindowSize, LargerTerminalKeepsScreenAtTopLeft) {
  PtyTerminal t({.rows = 30, .cols = 100});
  ASSERT_TRUE(MainScreenShown(t));
  EXPECT_EQ(t.row(22).rfind("╚", 0), 0u);
  EXPECT_EQ(t.row(16).substr(t.row(16).size() - 20), std::string(20, ' '));
  for (int row = 26; row <= 30; ++row) EXPECT_EQ(t.row(row), Padded("", 100)) << "row " << row;
}

TEST(Suspension, StopAndContinueRepaintsTheScreen) {
  PtyTerminal t;
  ASSERT_TRUE(MainScreenShown(t));
  t.signal(SIGSTOP);
  ASSERT_TRUE(t.waitForStop());
  // Whatever happened to the terminal meanwhile is painted over.
  t.scribble("\x1b[2J");
  ASSERT_EQ(t.row(15), Padded(""));
  t.signal(SIGCONT);
  EXPECT_TRUE(MainScreenShown(t));
  EXPECT_EQ(t.row(21), kBannerRow);
}

TEST(Suspension, SuspendGivesTheTerminalBackAndTakesItAgain) {
  PtyTerminal t;
  ASSERT_TRUE(MainScreenShown(t));
  const std::size_t before = t.output().size();
  // The program's process group has no shell in its session to come back
  // to, so Linux drops the stop and the program carries straight on; were it
  // stopped, the test continues it. Either way it must have left the
  // terminal and come back.
  t.signal(SIGTSTP);
  auto sentSince = [&](std::string_view what) {
    return t.output().find(what, before) != std::string::npos;
  };
  ASSERT_TRUE(t.waitUntil([&] {
    if (t.stopped()) t.signal(SIGCONT);
    return sentSince("\x1b[?1049l") && sentSince("\x1b[?1049h");
  }));
  EXPECT_LT(t.output().find("\x1b[?1049l", before), t.output().find("\x1b[?1049h", before));
  EXPECT_TRUE(MainScreenShown(t));
  EXPECT_TRUE(t.altScreen());
  EXPECT_FALSE(t.cursorVisible());
}

}  // namespace
}  // namespace fretix::e2e
