// Drives the whole editor through the headless backend: keys in; the
// screen, the document and the state out.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/main_loop.h"
#include "console/console.h"
#include "core/program.h"
#include "headless_backend.h"

namespace fretix::testing {

// A row of the screen as UTF-8 glyphs, trailing blanks dropped.
std::string RowText(const Screen& screen, int row);
// The glyphs of `length` cells from (row, col), as UTF-8.
std::string CellsText(const Screen& screen, int row, int col, int length);
// A row's colours: one hex digit per cell that shows something, a blank for
// blank cells; an uppercase digit means the cell blinks. Trailing blanks dropped.
std::string RowColours(const Screen& screen, int row);
// Rows first..last joined with line ends, for comparisons that print both screens.
std::string ScreenText(const Screen& screen, int first = 1, int last = Screen::kRows);
std::string ScreenColours(const Screen& screen, int first = 1, int last = Screen::kRows);
std::string Joined(const std::vector<std::string>& rows);

class EditorTest : public ::testing::Test {
 protected:
  // Runs the editor from start-up on `keys` until the script is used up (or
  // the user quits). Returns true when the program ended by quitting.
  bool run(std::string_view keys);

  ProgramState& state() { return program.state; }
  Screen& screen() { return console.screen(); }
  const TabCell& cell(int staff, int stringRow, int column) {
    return program.state.Document[CellIndex(staff, stringRow, column)];
  }
  ScreenPlace cursor() const { return program.state.EditorCursor; }

  FakeClock clock;
  HeadlessBackend backend{clock};
  Console console{backend, clock};
  Program program{console};
};

// A test case's name made from its key script: its letters and digits.
std::string CaseName(std::string_view keys);

// The main screen as start-up draws it (Chord Mode disabled, no file name).
std::vector<std::string> StartScreenRows();

}  // namespace fretix::testing
