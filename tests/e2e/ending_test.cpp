// The ways the program ends other than by quitting: a fault, a signal while
// the terminal reads nothing, a terminal that goes away, a stopped job that
// is killed. Each leaves the terminal as it was and ends the way the signal
// would have ended it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "pty_terminal.h"
#include "screen_checks.h"
#include "temp_folder.h"
#include "work_file_bytes.h"

namespace fretix::e2e {
namespace {

using fretix::testing::TempFolder;

// The terminal as the program found it: the screen, the cursor and
// autowrap (ExpectRestored), and the line settings that stty shows.
void ExpectTerminalAsBefore(PtyTerminal& t) {
  ExpectRestored(t);
  EXPECT_TRUE(t.lineSettingsAsAtStart());
  EXPECT_TRUE(AutowrapOn(t));
}

// Turns the help pages over and over (F1, then any key for the next page)
// into a terminal that reads none of what comes back, until its buffer is
// full and the program, stuck in a write, leaves a key unread.
bool FillTheTerminal(PtyTerminal& t) {
  for (int i = 0; i < 1000; ++i) {
    t.send(i % 4 == 0 ? keys::kF1 : "x");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (t.typedUnread() == 0) continue;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (t.typedUnread() != 0) return true;
  }
  return false;
}

TEST(Faults, CrashGivesTheTerminalBackSavesTheWorkAndEndsByTheSignal) {
  struct Case {
    int signal;
    int shellStatus;
  } const cases[] = {
      {SIGSEGV, 139}, {SIGABRT, 134}, {SIGBUS, 135}, {SIGFPE, 136}, {SIGILL, 132},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(strsignal(c.signal));
    TempFolder folder;
    const std::string path = folder.name(".");
    PtyTerminal t({.folder = path.c_str()});
    ASSERT_TRUE(MainScreenShown(t));
    TypeText(t, "5");
    ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5) == "5"; })) << t.row(1);

    t.signal(c.signal);
    ASSERT_TRUE(t.waitForExit());
    EXPECT_EQ(t.endSignal(), c.signal);
    EXPECT_EQ(t.exitStatus(), c.shellStatus);
    ExpectTerminalAsBefore(t);
    EXPECT_NE(t.errors().find("unsaved work saved to fretix.save"), std::string::npos)
        << t.errors();
    EXPECT_EQ(ParseWorkFile(folder.read("fretix.save"))[0], "5");
  }
}

TEST(Faults, CrashWithNothingUnsavedLeavesNoFile) {
  TempFolder folder;
  const std::string path = folder.name(".");
  PtyTerminal t({.folder = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t));
  t.signal(SIGSEGV);
  ASSERT_TRUE(t.waitForExit());
  EXPECT_EQ(t.endSignal(), SIGSEGV);
  ExpectTerminalAsBefore(t);
  EXPECT_TRUE(folder.entries().empty());
  EXPECT_EQ(t.errors(), "");
}

TEST(Ending, SignalsEndItWithinASecondWhileTheTerminalReadsNothing) {
  for (const int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    PtyTerminal t;
    ASSERT_TRUE(MainScreenShown(t));
    ASSERT_TRUE(FillTheTerminal(t));
    EXPECT_FALSE(t.exited());

    const auto sent = std::chrono::steady_clock::now();
    t.signal(sig);
    ASSERT_TRUE(t.waitForExitUnread(1000)) << "still running a second after the signal";
    const auto took = std::chrono::steady_clock::now() - sent;
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(t.endSignal(), sig) << t.errors();
    // What it sent last gets through once the terminal reads again.
    ASSERT_TRUE(t.waitForExit());
    ExpectTerminalAsBefore(t);
  }
}

// Sends `sig` to a program holding the note "5" and unsaved, whose terminal
// or standard error reads nothing: it ends by the signal within a second,
// the note saved and the terminal given back.
void ExpectSavedAndEndedWithinASecond(PtyTerminal& t, const TempFolder& folder, int sig) {
  const auto sent = std::chrono::steady_clock::now();
  t.signal(sig);
  ASSERT_TRUE(t.waitForExitUnread(1000)) << "still running a second after the signal";
  EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(1));
  EXPECT_EQ(t.endSignal(), sig);
  EXPECT_EQ(ParseWorkFile(folder.read("fretix.save"))[0], "5");
  ASSERT_TRUE(t.waitForExit());
  ExpectTerminalAsBefore(t);
}

TEST(Ending, TheSaveAndItsMessageEndItWithinASecondWhileTheTerminalReadsNothing) {
  // Standard error is the stalled terminal too, as when started from a shell.
  for (const int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    TempFolder folder;
    const std::string path = folder.name(".");
    PtyTerminal t({.folder = path.c_str(), .errorsOnTerminal = true});
    ASSERT_TRUE(MainScreenShown(t));
    TypeText(t, "5");
    ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5) == "5"; })) << t.row(1);
    ASSERT_TRUE(FillTheTerminal(t));
    ExpectSavedAndEndedWithinASecond(t, folder, sig);
  }
}

TEST(Ending, AStalledStandardErrorDoesNotHoldTheEnding) {
  // Both ways out that save: a signal that asks the program to end, and a fault.
  for (const int sig : {SIGTERM, SIGHUP, SIGUSR1, SIGSEGV}) {
    SCOPED_TRACE(strsignal(sig));
    TempFolder folder;
    const std::string path = folder.name(".");
    PtyTerminal t({.folder = path.c_str()});
    ASSERT_TRUE(MainScreenShown(t));
    TypeText(t, "5");
    ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5) == "5"; })) << t.row(1);
    t.stallErrors();
    ExpectSavedAndEndedWithinASecond(t, folder, sig);
  }
}

// Every signal whose default is to end a process, other than SIGKILL and
// SIGSTOP, which no program can catch.
std::vector<int> SignalsThatEndAProcess() {
  std::vector<int> sigs = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM,   SIGUSR1,
                           SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,   SIGXCPU,
                           SIGTRAP, SIGSYS,  SIGPWR,    SIGSTKFLT, SIGIO};
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigs.push_back(sig);
  return sigs;
}

TEST(Ending, EverySignalThatEndsAProcessGivesTheTerminalBackAndSavesTheWork) {
  for (const int sig : SignalsThatEndAProcess()) {
    SCOPED_TRACE(std::to_string(sig) + " " + strsignal(sig));
    TempFolder folder;
    const std::string path = folder.name(".");
    PtyTerminal t({.folder = path.c_str(), .kittyTerminal = true});
    ASSERT_TRUE(MainScreenShown(t));
    TypeText(t, "5");
    ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5) == "5"; })) << t.row(1);

    t.signal(sig);
    ASSERT_TRUE(t.waitForExit());
    EXPECT_EQ(t.endSignal(), sig) << t.errors();
    ExpectTerminalAsBefore(t);
    EXPECT_TRUE(SentLast(SinceLastStart(t), "\x1b[<u", "\x1b[>1u")) << "kitty flags left pushed";
    EXPECT_NE(t.errors().find("unsaved work saved to fretix.save"), std::string::npos)
        << t.errors();
    EXPECT_EQ(ParseWorkFile(folder.read("fretix.save"))[0], "5");
  }
}

TEST(Ending, BrokenPipesAndFileSizeLimitsEndNothing) {
  for (const int sig : {SIGPIPE, SIGXFSZ}) {
    SCOPED_TRACE(strsignal(sig));
    TempFolder folder;
    const std::string path = folder.name(".");
    PtyTerminal t({.folder = path.c_str()});
    ASSERT_TRUE(MainScreenShown(t));
    TypeText(t, "5");
    t.signal(sig);
    TypeText(t, "7");
    ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5, 2) == "57"; })) << t.row(1);
    EXPECT_FALSE(t.exited());

    t.signal(SIGTERM);
    ASSERT_TRUE(t.waitForExit());
    EXPECT_EQ(t.endSignal(), SIGTERM);
    const TabDocument saved = ParseWorkFile(folder.read("fretix.save"));
    EXPECT_EQ(saved[0], "5");
    EXPECT_EQ(saved[1], "7");
  }
}

TEST(Ending, ATerminalThatWentAwayIsAHangUp) {
  // With SIGHUP held back, only the failing writes tell the program.
  PtyTerminal t({.hangUpBlocked = true});
  ASSERT_TRUE(MainScreenShown(t));
  ASSERT_TRUE(FillTheTerminal(t));
  t.hangUp();
  ASSERT_TRUE(t.waitForExit());
  EXPECT_EQ(t.endSignal(), SIGHUP) << t.errors();
  EXPECT_EQ(t.exitStatus(), 129);
  EXPECT_EQ(t.errors(), "");
}

TEST(Ending, AStoppedJobThatIsKilledEnds) {
  PtyTerminal t({.asJob = true});
  ASSERT_TRUE(MainScreenShown(t));
  t.signal(SIGTSTP);
  ASSERT_TRUE(t.waitForStop());
  ASSERT_TRUE(t.waitUntil([&] { return !t.altScreen(); }));
  EXPECT_TRUE(t.lineSettingsAsAtStart());

  // What kill %1 does to a stopped job; the shell keeps the terminal.
  t.signal(SIGTERM);
  t.signal(SIGCONT);
  ASSERT_TRUE(t.waitForExit()) << (t.stopped() ? "stopped again" : "still running");
  EXPECT_EQ(t.endSignal(), SIGTERM);
  ExpectTerminalAsBefore(t);
}

}  // namespace
}  // namespace fretix::e2e
