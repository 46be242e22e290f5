// A small model of a terminal that knows only what the renderer may send:
// cursor moves (full addresses, CUU CUD CUF CUB, backspace and carriage
// return), the SGR codes of the 16 colours and blink, clearing the screen,
// showing and hiding the cursor, and printable UTF-8 text. Anything else (a
// raw control byte, an unknown sequence, a malformed character) is an error,
// so replaying the renderer's bytes here checks both what they draw and that
// nothing stray is among them.
//
// It is strict about where the cursor is: until a full address places it,
// and after a character in the last column (where a terminal with autowrap
// off keeps it, or one that ignores the mode holds a pending wrap), text or
// a relative move is an error, as is a move that would run into the edge.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace fretix::testing {

struct ModelCell {
  char32_t glyph = U'?';  // not yet drawn: a fresh terminal shows anything
  int colour = -1;        // PC colour 0 to 15; -1: the terminal's default
  int background = -1;    // likewise; 0 is black
  bool blink = false;
};

class TerminalModel {
 public:
  TerminalModel(int rows = Screen::kRows, int cols = Screen::kCols);

  // Replays bytes; false (and error() says why) on anything not understood.
  bool apply(std::string_view bytes);
  const std::string& error() const { return error_; }

  const ModelCell& at(int row, int col) const { return cells_[index(row, col)]; }
  bool cursorVisible() const { return cursorVisible_; }
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_; }
  // The terminal (or a program run meanwhile) put the cursor at row, col
  // without the renderer's knowing: from here only a full address is sound.
  void moveCursorUnseen(int row, int col);
  // Sets the pen behind the renderer's back, as another program would.
  void setPenUnseen(int colour, int background, bool blink);
  // A clear leaves the terminal's own background, whatever the pen's, as
  // GNU screen does by default (defbce off).
  void clearWithoutBackgroundErase() { backgroundErase_ = false; }

  // Counts of what the bytes did, over all apply() calls. Moves that follow
  // each other count as one: the cursor went somewhere once.
  int cursorMoves() const { return cursorMoves_; }
  int penChanges() const { return penChanges_; }
  int clears() const { return clears_; }

 private:
  int index(int row, int col) const { return (row - 1) * cols_ + (col - 1); }
  bool sequence(std::string_view bytes, std::size_t& i);
  bool control(char privateMark, const std::vector<int>& params, char final);
  bool pen(const std::vector<int>& params);
  bool move(int row, int col);
  bool relativeMove(int rows, int cols);
  bool fail(std::string why);
  bool print(char32_t glyph);

  int rows_;
  int cols_;
  std::vector<ModelCell> cells_;
  int row_ = 1;
  int col_ = 1;
  bool placeKnown_ = false;
  bool lastWasMove_ = false;
  ModelCell pen_{U' ', -1, -1, false};
  bool cursorVisible_ = true;
  bool backgroundErase_ = true;
  int cursorMoves_ = 0;
  int penChanges_ = 0;
  int clears_ = 0;
  std::string error_;
};

// Whether the model shows `screen` at its top left as a user would see it:
// every cell's glyph, the colour of each visible character, blink, a black
// background, and the text cursor.
// Whether the terminal shows the screen, its blinking cells shown or hidden
// as `blinkShown` says, and no cell blinking by the terminal's attribute.
::testing::AssertionResult ShowsScreen(const TerminalModel& model, const Screen& screen,
                                       bool blinkShown = true);

}  // namespace fretix::testing
