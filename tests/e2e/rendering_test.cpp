// The renderer sends only the changes, each move short and taken from where
// it believes the terminal's cursor stands: after whatever may have put the
// terminal out of step with it, the emulator must show every cell where the
// editor put it, in its colour.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "pty_terminal.h"
#include "screen_checks.h"

namespace fretix::e2e {
namespace {

// The main screen as the emulator shows it, row by row.
std::vector<std::string> Rows(const PtyTerminal& t) {
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) rows.push_back(t.row(row));
  return rows;
}

// The cells of a row, each as UTF-8.
std::vector<std::string> Split(const std::string& row) {
  std::vector<std::string> cells;
  for (const char c : row) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) cells.emplace_back();
    cells.back() += c;
  }
  return cells;
}

// `row` with the cell at `col` replaced by `text`.
std::string WithCell(const std::string& row, int col, const std::string& text) {
  std::vector<std::string> cells = Split(row);
  cells[static_cast<std::size_t>(col - 1)] = text;
  std::string out;
  for (const std::string& cell : cells) out += cell;
  return out;
}

// What the editor shows after a step: the notes on the top lines of the
// upper and the lower staff from their first column, the upper staff's
// number and the cursor's column on row 1.
struct Step {
  const char* key;
  const char* notes;
  const char* lowerNotes;
  int upperStaff;
  int cursorCol;
};

// The screen the editor should show after `step`, from the one it showed at
// the start (with the blinking block taken off).
std::vector<std::string> Expected(const std::vector<std::string>& start, const Step& step) {
  std::vector<std::string> rows = start;
  const std::string notes = step.notes;
  auto staffEdge = [&](const std::string& cells, int number) {
    return Padded(" E +" + cells + std::string(68 - cells.size(), '-') + "+" +
                  std::to_string(number));
  };
  rows[0] = staffEdge(notes, step.upperStaff);
  rows[8] = staffEdge(step.lowerNotes, step.upperStaff + 1);
  return rows;
}

// Whether the emulator shows `want`, the block (which comes and goes) at
// row 1, `cursorCol` counting as the cell under it.
bool Shows(const PtyTerminal& t, const std::vector<std::string>& want, int cursorCol) {
  std::vector<std::string> rows = Rows(t);
  if (Cells(t, 1, cursorCol) == kBlock) {
    rows[0] = WithCell(rows[0], cursorCol, Split(want[0])[static_cast<std::size_t>(cursorCol - 1)]);
  }
  return rows == want;
}

void ExpectColours(const PtyTerminal& t, const Step& step) {
  const std::string notes = step.notes;
  for (int i = 0; i < static_cast<int>(notes.size()); ++i) {
    const int col = 5 + i;
    if (col == step.cursorCol) continue;
    EXPECT_EQ(t.foreground(1, col), notes[static_cast<std::size_t>(i)] == '-' ? kWhite : kYellow)
        << "column " << col;
  }
  EXPECT_EQ(t.foreground(1, 74), kLightCyan);
  EXPECT_EQ(t.foreground(1, 2), kWhite);
}

struct Upset {
  const char* what;
  void (*apply)(PtyTerminal&);
};

void ResizedSmallAndBack(PtyTerminal& t) {
  t.resize(20, 60);
  ASSERT_TRUE(t.waitForRow(1, "Fretix needs 80 x 25, not 60 x 20.")) << t.row(1);
  t.resize(25, 80);
  ASSERT_TRUE(MainScreenShown(t));
}

// The shell had the terminal meanwhile: it cleared it, left its cursor
// somewhere and its own colour set.
void StoppedAndContinued(PtyTerminal& t) {
  t.signal(SIGSTOP);
  ASSERT_TRUE(t.waitForStop());
  t.scribble("\x1b[2J\x1b[20;30H\x1b[31mshell$ ");
  t.signal(SIGCONT);
  ASSERT_TRUE(MainScreenShown(t));
}

// A name typed at the save prompt with the terminal's cursor showing; the
// terminal moves that cursor itself midway (as an input method does), and
// the entry is taken back and left empty, which saves nothing and says so
// until a key.
void LineEntryCursorMovedByTheTerminal(PtyTerminal& t) {
  Type(t, {"s"});
  ASSERT_TRUE(t.waitForRow(23, "Enter Filename:? ")) << t.row(23);
  TypeText(t, "ab");
  t.scribble("\x1b[3;3H");
  TypeText(t, "c");
  ASSERT_TRUE(t.waitForRow(23, "Enter Filename:? abc")) << t.row(23);
  EXPECT_EQ(t.row(3), Padded(" G |" + std::string(68, '-') + "|"));
  Type(t, {"\x7f", "\x7f", "\x7f", "\r"});
  ASSERT_TRUE(t.waitUntil([&] { return t.row(23).substr(36, 24) == "*No Name: Nothing Saved*"; }))
      << t.row(23);
  Type(t, {"x"});
  ASSERT_TRUE(t.waitForRow(23, std::string(79, ' '))) << t.row(23);
}

TEST(Rendering, EveryFrameAfterAnUpsetShowsTheEditorsScreen) {
  const Upset upsets[] = {
      {"resized too small, then large enough", ResizedSmallAndBack},
      {"stopped, the shell at the terminal, continued", StoppedAndContinued},
      {"a line entry whose cursor the terminal moved", LineEntryCursorMovedByTheTerminal},
  };
  const Step steps[] = {
      {"5", "5", "", 1, 6},
      {"h", "5h", "", 1, 7},
      {"7", "5h7", "", 1, 8},
      {keys::kRight, "5h7", "", 1, 9},
      {"9", "5h7-9", "", 1, 10},
      {keys::kRight, "5h7-9", "", 1, 11},
      {keys::kLeft, "5h7-9", "", 1, 10},
      {keys::kPageDown, "", "", 2, 10},
      {"3", "-----3", "", 2, 11},
      {keys::kPageUp, "5h7-9", "-----3", 1, 11},
  };
  for (const Upset& upset : upsets) {
    SCOPED_TRACE(upset.what);
    PtyTerminal t;
    ASSERT_TRUE(MainScreenShown(t));
    std::vector<std::string> start = Rows(t);
    start[0] = WithCell(start[0], 5, "-");
    upset.apply(t);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(t.waitUntil([&] { return Shows(t, start, 5); })) << t.row(1) << "\n" << t.row(23);
    for (const Step& step : steps) {
      SCOPED_TRACE(step.notes);
      Type(t, {step.key});
      const std::vector<std::string> want = Expected(start, step);
      ASSERT_TRUE(t.waitUntil([&] { return Shows(t, want, step.cursorCol); }))
          << "after " << step.key << ":\n"
          << t.row(1) << "\n"
          << t.row(9) << "\n"
          << t.row(23);
      ExpectColours(t, step);
    }
  }
}

}  // namespace
}  // namespace fretix::e2e
