// Input that no one types key by key: a huge paste, and a raw Esc byte
// from a terminal that speaks the kitty keyboard protocol.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "pty_terminal.h"
#include "screen_checks.h"

namespace fretix::e2e {
namespace {

bool HelpShown(PtyTerminal& t) {
  return t.waitUntil([&] { return t.row(2).find("*Useful Edit keys*") != std::string::npos; });
}

bool QuitQuestionShown(PtyTerminal& t, int timeoutMs = kPatienceMs) {
  return t.waitForRow(23, "Lose all changes? (y/n)", timeoutMs);
}

TEST(Paste, EightMegabytesAreTakenInFlatMemoryAndTheEditorAnswersAtOnce) {
  PtyTerminal t;
  ASSERT_TRUE(MainScreenShown(t));
  [[maybe_unused]] const long before = t.residentKiB();  // read in a plain build only

  t.paste(std::string(8 << 20, '5'));
  const auto pasted = std::chrono::steady_clock::now();
  // A key typed with the end of the paste still unread is dropped with it,
  // so "q" is typed until it is taken.
  bool asked = false;
  for (int i = 0; i < 10 && !asked; ++i) {
    t.send("q");
    asked = QuitQuestionShown(t, 100);
  }
  ASSERT_TRUE(asked) << "no answer a second after the paste";
  const auto answered = std::chrono::steady_clock::now();
  EXPECT_LT(answered - pasted, std::chrono::seconds(1));
  // The notes went in, one a cycle, from the first column on.
  EXPECT_EQ(Cells(t, 1, 5), "5");

#ifndef __SANITIZE_ADDRESS__
  // AddressSanitizer keeps freed memory back, so only a plain build tells.
  EXPECT_LT(t.residentKiB() - before, 4 * 1024) << "KiB before: " << before;
#endif
  t.send("y");
  ASSERT_TRUE(t.waitForExit());
  EXPECT_EQ(t.exitStatus(), 0);
}

TEST(Paste, EightMegabytesOfTabBracketedKeepTheirBoundAndFillTheStaves) {
  PtyTerminal t;
  ASSERT_TRUE(MainScreenShown(t));
  [[maybe_unused]] const long before = t.residentKiB();  // compared in a plain build only
  std::string system;
  for (const char* label : {"e", "B", "G", "D", "A", "E"}) {
    system += std::string(label) + "|--3--5h7--|--0--2--|\r";
  }
  system += "\r";
  std::string tab = "\x1b[200~";
  while (tab.size() < (8u << 20)) tab += system;
  tab += "\x1b[201~";

  t.paste(tab);
  // Of the megabyte kept, twenty systems fill the staves; the rest is told.
  ASSERT_TRUE(t.waitForRow(23, "No room for ")) << t.row(23);
  EXPECT_EQ(Cells(t, 1, 5, 10), "--3--5h7--");
  EXPECT_EQ(Cells(t, 9, 5, 10), "--3--5h7--");
#ifndef __SANITIZE_ADDRESS__
  EXPECT_LT(t.residentKiB() - before, 8 * 1024) << "KiB before: " << before;
#endif
  t.send("x");  // the key for the message, and nothing else
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 23, 1, 11) == "           "; })) << t.row(23);
  t.send("q");
  ASSERT_TRUE(QuitQuestionShown(t));
  t.send("y");
  ASSERT_TRUE(t.waitForExit());
  EXPECT_EQ(t.exitStatus(), 0);
}

TEST(Kitty, ARawEscIsTheEscKey) {
  PtyTerminal t({.kittyTerminal = true});
  ASSERT_TRUE(MainScreenShown(t));
  ASSERT_NE(t.output().find("\x1b[>1u"), std::string::npos) << "the kitty flags were not pushed";

  Type(t, {keys::kF1});
  ASSERT_TRUE(HelpShown(t)) << t.row(2);
  // Alone, it is not held back waiting for a sequence that never comes.
  t.send(keys::kEsc);
  ASSERT_TRUE(MainScreenShown(t)) << t.row(2);

  // Followed at once by a key, it stays an Esc, and the key stays itself
  // rather than becoming Alt and the key.
  Pause(t, 100);
  t.send(
      "\x1b"
      "q");
  EXPECT_TRUE(QuitQuestionShown(t)) << t.row(23);
}

}  // namespace
}  // namespace fretix::e2e
