// The help pages and the options screen of the running program, as seen
// through a terminal emulator.
#include <gtest/gtest.h>

#include <string>

#include "pty_terminal.h"
#include "screen_checks.h"

namespace fretix::e2e {
namespace {

bool PageShown(PtyTerminal& t, const std::string& label, const std::string& title) {
  return t.waitUntil([&] {
    return t.row(1).find(label + "══╗") != std::string::npos &&
           t.row(2).find(title) != std::string::npos && t.row(14).find("╚") != std::string::npos;
  });
}

TEST(HelpScreens, F1ShowsThePagesInTurnAndLeavesTheNotes) {
  PtyTerminal t;
  ASSERT_TRUE(MainScreenShown(t));
  TypeText(t, "75");
  Type(t, {keys::kF1});
  ASSERT_TRUE(PageShown(t, "Page 1", "*Useful Edit keys*")) << t.row(1) << "\n" << t.row(2);
  EXPECT_EQ(t.row(23).rfind(" Press Any key for Next Screen", 0), 0u) << t.row(23);
  // Any key turns the page, a note key too: none of them reaches the staves.
  Type(t, {"x"});
  ASSERT_TRUE(PageShown(t, "Page 2", "*Useful File keys*")) << t.row(2);
  Type(t, {"x"});
  ASSERT_TRUE(PageShown(t, "Page 3", "*Supported ASCII TAB Functions*")) << t.row(2);
  Type(t, {"x"});

  ASSERT_TRUE(MainScreenShown(t));
  EXPECT_EQ(t.row(15).rfind("╔══Legend", 0), 0u);
  EXPECT_EQ(Cells(t, 1, 5), "7");
  EXPECT_EQ(Cells(t, 1, 6), "5");
  EXPECT_EQ(t.foreground(1, 5), kYellow);
  EXPECT_TRUE(t.waitUntil([&] { return Cells(t, 1, 7) == "-"; })) << t.row(1);
  EXPECT_EQ(Cells(t, 1, 8, 65), std::string(65, '-'));
  EXPECT_TRUE(t.waitUntil([&] { return t.row(23) == Padded(""); })) << t.row(23);
}

TEST(HelpScreens, OptionsChangeToleranceAndChordModeAndShowTheMark) {
  PtyTerminal t;
  ASSERT_TRUE(MainScreenShown(t));
  EXPECT_EQ(Cells(t, 1, 79), " ");
  Type(t, {keys::kF5});
  ASSERT_TRUE(PageShown(t, "Page 1", "*Set Options*")) << t.row(2);
  auto valuesAre = [&](const std::string& tolerance, const std::string& chordMode) {
    return t.waitUntil(
        [&] { return Cells(t, 3, 34, 3) == tolerance && Cells(t, 7, 22, 8) == chordMode; });
  };
  EXPECT_TRUE(valuesAre(" 3 ", "Disabled")) << t.row(3) << "\n" << t.row(7);
  EXPECT_EQ(t.foreground(3, 35), kYellow);
  Type(t, {"t"});
  EXPECT_TRUE(valuesAre(" 1 ", "Disabled")) << t.row(3);
  Type(t, {"c"});
  EXPECT_TRUE(valuesAre(" 1 ", "Enabled ")) << t.row(7);
  Type(t, {keys::kEsc}, 150);

  ASSERT_TRUE(MainScreenShown(t));
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 79) == "C"; })) << t.row(1);
  EXPECT_EQ(t.foreground(1, 79), kBrown);
  // Chord Mode now keeps the cursor in its column: both notes land in one cell.
  TypeText(t, "46");
  EXPECT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5) == "6"; })) << t.row(1);
  EXPECT_EQ(Cells(t, 1, 6), "-");
}

}  // namespace
}  // namespace fretix::e2e
