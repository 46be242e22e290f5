// Two signals that end the program, a few milliseconds apart, while it
// holds unsaved work: a request to end (SIGTERM) followed by a fault
// (SIGSEGV, SIGABRT), a fault followed by a request, and two faults. Every
// round, whichever signal wins, leaves exactly one emergency save, whole,
// holding the notes, the message that names it, and nothing of the C
// library's own on the terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <set>
#include <string>
#include <thread>

#include "pty_terminal.h"
#include "screen_checks.h"
#include "temp_folder.h"
#include "work_file_bytes.h"

namespace fretix::e2e {
namespace {

using fretix::testing::TempFolder;

constexpr int kRounds = 30;

struct Burst {
  int first;
  int second;
};

constexpr Burst kBursts[] = {
    {SIGTERM, SIGSEGV}, {SIGTERM, SIGABRT}, {SIGSEGV, SIGTERM},
    {SIGABRT, SIGTERM}, {SIGTERM, SIGSEGV}, {SIGSEGV, SIGABRT},
};

// What a C library prints of its own when its allocator finds itself
// broken, or an assertion fails.
bool HasLibraryComplaint(const std::string& text) {
  for (const char* word : {"malloc", "free()", "corrupted", "Assertion", "assertion", "double "}) {
    if (text.find(word) != std::string::npos) return true;
  }
  return false;
}

TEST(SignalBurst, ASecondSignalNeitherLosesNorCutsTheEmergencySave) {
  for (int round = 0; round < kRounds; ++round) {
    const Burst& burst = kBursts[round % std::size(kBursts)];
    const int gapUs = (round * 700) % 6000;
    SCOPED_TRACE("round " + std::to_string(round) + ": " + strsignal(burst.first) + ", then " +
                 strsignal(burst.second) + " " + std::to_string(gapUs) + " us later");
    TempFolder folder;
    const std::string path = folder.name(".");
    PtyTerminal t({.folder = path.c_str()});
    ASSERT_TRUE(MainScreenShown(t));
    TypeText(t, "57", 20);
    ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5, 2) == "57"; })) << t.row(1);

    t.signal(burst.first);
    std::this_thread::sleep_for(std::chrono::microseconds(gapUs));
    t.signal(burst.second);
    ASSERT_TRUE(t.waitForExit());
    // A fault's handler runs at once, and the second signal waits for it;
    // a request to end may yet be overtaken by the fault before the program
    // takes it.
    if (burst.first == SIGTERM) {
      EXPECT_TRUE(t.endSignal() == SIGTERM || t.endSignal() == burst.second) << t.endSignal();
    } else {
      EXPECT_EQ(t.endSignal(), burst.first);
    }

    EXPECT_EQ(folder.entries(), std::set<std::string>{"fretix.save"}) << t.errors();
    const std::string saved = folder.read("fretix.save");
    ASSERT_FALSE(saved.empty()) << t.errors();
    const TabDocument piece = ParseWorkFile(saved);
    EXPECT_EQ(piece[0], "5");
    EXPECT_EQ(piece[1], "7");
    EXPECT_NE(t.errors().find("unsaved work saved to fretix.save\n"), std::string::npos)
        << t.errors();
    EXPECT_FALSE(HasLibraryComplaint(t.errors())) << t.errors();
    EXPECT_FALSE(HasLibraryComplaint(t.output())) << t.output();
  }
}

}  // namespace
}  // namespace fretix::e2e
