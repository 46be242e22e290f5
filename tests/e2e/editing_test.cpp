// Typing tablature into the running program and paging through the staves,
// as seen through a terminal emulator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pty_terminal.h"
#include "screen_checks.h"

namespace fretix::e2e {
namespace {

struct ShownCell {
  int row, col;
  const char* text;
  int colour;
};

void ExpectCells(const PtyTerminal& t, const std::vector<ShownCell>& cells) {
  for (const ShownCell& c : cells) {
    SCOPED_TRACE("row " + std::to_string(c.row) + ", column " + std::to_string(c.col));
    EXPECT_EQ(Cells(t, c.row, c.col), c.text) << t.row(c.row);
    EXPECT_EQ(t.foreground(c.row, c.col), c.colour);
  }
}

bool StaffNumbersAre(PtyTerminal& t, const std::string& upper, const std::string& lower) {
  return t.waitUntil([&] {
    return Cells(t, 1, 74, 3) == Padded(upper, 3) && Cells(t, 9, 74, 3) == Padded(lower, 3) &&
           MainScreenShown(t);
  });
}

void PressTimes(PtyTerminal& t, std::string_view key, int times) {
  for (int i = 0; i < times; ++i) Type(t, {key});
}

TEST(Editing, RiffAcrossBothStavesSurvivesPagingToTheLastStaff) {
  PtyTerminal t;
  ASSERT_TRUE(MainScreenShown(t));
  // Upper staff, high E: a figure, a measure bar, a two-digit fret, and a
  // "-" typed in freestyle entry (the only way to store one).
  TypeText(t, "5h7p5|");
  Type(t, {keys::kRight});
  TypeText(t, "12a-\r");
  // Down to the D string for a mute, then on to the lower staff's high E.
  PressTimes(t, keys::kDown, 3);
  TypeText(t, "x");
  PressTimes(t, keys::kDown, 3);
  TypeText(t, "0");

  const std::vector<ShownCell> riff = {
      {1, 5, "5", kYellow},  {1, 6, "h", kYellow},  {1, 7, "7", kYellow},  {1, 8, "p", kYellow},
      {1, 9, "5", kYellow},  {1, 11, "1", kYellow}, {1, 12, "2", kYellow}, {1, 13, "-", kWhite},
      {4, 14, "x", kYellow}, {9, 15, "0", kYellow}, {1, 14, "-", kWhite},  {9, 14, "-", kWhite},
  };
  ExpectCells(t, riff);
  // The bar stands on all six string lines of the upper staff only, white
  // as it is placed; on the top line the cursor stood on it, and the blink
  // put it back in yellow.
  ExpectCells(t, {{1, 10, "|", kYellow}});
  for (int row = 2; row <= 6; ++row) ExpectCells(t, {{row, 10, "|", kWhite}});
  ExpectCells(t, {{9, 10, "-", kWhite}});

  // Page Down to the last pair of staves; the cursor stays on its screen row.
  PressTimes(t, keys::kPageDown, 18);
  ASSERT_TRUE(StaffNumbersAre(t, "19", "20")) << t.row(1) << "\n" << t.row(9);
  EXPECT_EQ(Cells(t, 1, 1, 73), " E +" + std::string(68, '-') + "+");
  TypeText(t, "3");
  ExpectCells(t, {{9, 16, "3", kYellow}, {1, 5, "-", kWhite}, {9, 15, "-", kWhite}});

  PressTimes(t, keys::kPageUp, 18);
  ASSERT_TRUE(StaffNumbersAre(t, "1", "2")) << t.row(1) << "\n" << t.row(9);
  ExpectCells(t, riff);
  // Redrawn from the document, the bar is yellow like every cell but "-".
  for (int row = 1; row <= 6; ++row) ExpectCells(t, {{row, 10, "|", kYellow}});
  ExpectCells(t, {{9, 16, "-", kWhite}});

  // The cursor is at the next cell of the lower staff: a white block that
  // comes and goes over the staff line, never blinking by the terminal.
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 9, 17) == kBlock; })) << t.row(9);
  EXPECT_EQ(t.foreground(9, 17), kWhite);
  EXPECT_FALSE(t.blinking(9, 17));
  EXPECT_TRUE(t.waitUntil([&] { return Cells(t, 9, 17) == "-"; })) << t.row(9);
}

TEST(Editing, NoKeyIsLostAtTwentyKeysASecond) {
  PtyTerminal t;
  ASSERT_TRUE(MainScreenShown(t));
  std::string typed;
  for (int i = 0; i < 60; ++i) typed += static_cast<char>('0' + (i * 7) % 10);
  TypeText(t, typed, 50);
  Pause(t, 100);
  EXPECT_EQ(Cells(t, 1, 5, static_cast<int>(typed.size())), typed);
}

}  // namespace
}  // namespace fretix::e2e
