// The program as a job of a shell with job control, started in the
// background or sent there while it runs: it draws nothing and sets nothing
// on a terminal that another job has, waits stopped until it is brought to
// the foreground, and a signal that asks it to end ends it all the same.
#include <gtest/gtest.h>
#include <termios.h>

#include <csignal>
#include <cstring>
#include <string>

#include "pty_terminal.h"
#include "screen_checks.h"
#include "temp_folder.h"
#include "work_file_bytes.h"

namespace fretix::e2e {
namespace {

using fretix::testing::TempFolder;

// What `kill %1` does to a stopped job: the signal, then SIGCONT, without
// which the kernel keeps the signal until the job goes on.
void KillStoppedJob(PtyTerminal& t, int sig) {
  t.signal(sig);
  t.signal(SIGCONT);
}

// Stopped where it cannot give the terminal back (SIGSTOP, from another
// window): the shell takes the terminal and sets its own line settings, as
// shells do when a job stops.
void StopByForce(PtyTerminal& t) {
  t.signal(SIGSTOP);
  ASSERT_TRUE(t.waitForStop());
  t.setLineSettingsAsAtStart();
}

// Sent on with `bg`: the program stops itself again, having sent nothing.
void ContinueInTheBackground(PtyTerminal& t) {
  Pause(t, 100);
  const std::size_t before = t.output().size();
  t.signal(SIGCONT);
  Pause(t, 300);
  EXPECT_TRUE(t.stopped()) << "running in the background";
  EXPECT_EQ(t.output().substr(before), "") << "drew on the shell's terminal";
}

// The editor holding the unsaved note "5" at the start of the first staff.
void TypeAFive(PtyTerminal& t) {
  ASSERT_TRUE(MainScreenShown(t));
  TypeText(t, "5");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5) == "5"; })) << t.row(1);
}

void QuitAndExpectTerminalAsBefore(PtyTerminal& t) {
  Type(t, {"q", "y"});
  ASSERT_TRUE(t.waitForExit());
  EXPECT_EQ(t.exitStatus(), 0) << t.errors();
  ExpectRestored(t);
  EXPECT_TRUE(t.lineSettingsAsAtStart());
}

TEST(JobControl, StartedInTheBackgroundItWaitsStoppedUntilBroughtForward) {
  PtyTerminal t({.inBackground = true});
  ASSERT_TRUE(t.waitForStop());
  Pause(t, 300);
  EXPECT_TRUE(t.stopped());
  EXPECT_EQ(t.output(), "");
  EXPECT_TRUE(t.lineSettingsAsAtStart());

  t.bringToForeground();
  TypeAFive(t);
  QuitAndExpectTerminalAsBefore(t);
}

TEST(JobControl, StartedInTheBackgroundAKillEndsIt) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    PtyTerminal t({.inBackground = true});
    ASSERT_TRUE(t.waitForStop());
    KillStoppedJob(t, sig);
    ASSERT_TRUE(t.waitForExit()) << (t.stopped() ? "stopped again" : "still running");
    EXPECT_EQ(t.endSignal(), sig);
    EXPECT_EQ(t.output(), "");
    EXPECT_TRUE(t.lineSettingsAsAtStart());
    EXPECT_EQ(t.errors(), "");
  }
}

TEST(JobControl, StoppedByForceItTakesTheTerminalAgainInTheForeground) {
  for (const bool viaBackground : {false, true}) {
    SCOPED_TRACE(viaBackground ? "stopped, bg, fg" : "stopped, fg");
    PtyTerminal t({.asJob = true});
    TypeAFive(t);
    StopByForce(t);
    if (viaBackground) ContinueInTheBackground(t);

    t.scribble("\x1b[2J");  // what the shell put on the screen meanwhile
    t.bringToForeground();
    ASSERT_TRUE(MainScreenShown(t));
    EXPECT_EQ(Cells(t, 1, 5), "5");
    // Keys come one by one again, without a line to end.
    TypeText(t, "7");
    ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5, 2) == "57"; })) << t.row(1);
    QuitAndExpectTerminalAsBefore(t);
  }
}

TEST(JobControl, SentToTheBackgroundAKillEndsItAndSavesTheWork) {
  // The message of the save on a pipe, or on the terminal as from a shell.
  for (const bool errorsOnTerminal : {false, true}) {
    SCOPED_TRACE(errorsOnTerminal ? "told on the terminal" : "told on a pipe");
    TempFolder folder;
    const std::string path = folder.name(".");
    PtyTerminal t({.folder = path.c_str(), .asJob = true, .errorsOnTerminal = errorsOnTerminal});
    TypeAFive(t);
    StopByForce(t);
    ContinueInTheBackground(t);
    // The shell reads its next command line as it likes, and here stops a
    // job in the background that writes to the terminal (stty tostop).
    termios prompt = t.lineSettings();
    prompt.c_lflag &= ~(ICANON | ECHO);
    prompt.c_lflag |= TOSTOP;
    t.setLineSettings(prompt);

    KillStoppedJob(t, SIGTERM);
    ASSERT_TRUE(t.waitForExit()) << (t.stopped() ? "stopped again" : "still running");
    EXPECT_EQ(t.endSignal(), SIGTERM);
    const std::string& told = errorsOnTerminal ? t.output() : t.errors();
    EXPECT_NE(told.find("unsaved work saved to fretix.save"), std::string::npos) << told;
    EXPECT_EQ(ParseWorkFile(folder.read("fretix.save"))[0], "5");
    // The screen and the cursor come back on the way out; the line settings
    // stay the shell's.
    EXPECT_FALSE(t.altScreen());
    EXPECT_TRUE(t.cursorVisible());
    EXPECT_EQ(t.lineSettings().c_lflag, prompt.c_lflag);
  }
}

TEST(JobControl, OutOfTheForegroundItNeitherDrawsNorReadsButStops) {
  for (const bool byResize : {true, false}) {
    SCOPED_TRACE(byResize ? "a resize" : "a key");
    TempFolder folder;
    const std::string path = folder.name(".");
    PtyTerminal t({.folder = path.c_str(), .asJob = true});
    TypeAFive(t);
    t.takeForTheShell();
    Pause(t, 100);
    const std::size_t before = t.output().size();
    if (byResize) {
      t.resize(30, 100);
    } else {
      t.send("7");
    }
    ASSERT_TRUE(t.waitForStop());
    EXPECT_EQ(t.output().substr(before), "") << "drew on the shell's terminal";

    KillStoppedJob(t, SIGTERM);
    ASSERT_TRUE(t.waitForExit()) << (t.stopped() ? "stopped again" : "still running");
    EXPECT_EQ(t.endSignal(), SIGTERM);
    EXPECT_EQ(ParseWorkFile(folder.read("fretix.save"))[0], "5");
  }
}

}  // namespace
}  // namespace fretix::e2e
