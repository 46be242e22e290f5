// Turns the Screen into the bytes that bring a terminal up to date: a diff
// of cells against what was sent last, cursor moves only where cells are
// not adjacent and by the shortest sequence that gets there, colour codes
// only where they change.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/cell_look.h"
#include "console/screen.h"
#include "console/terminal_cursor.h"

namespace fretix {

class Renderer {
 public:
  // The bytes that make the terminal show `screen`. The first call after
  // construction, resize() or invalidate() repaints everything. Below 80 x
  // 25 the size message stands for it, and it shows once the terminal is
  // large enough.
  std::string render(const Screen& screen);
  // The size message, once after each change to it (nothing while it
  // stands as it was).
  std::string sizeMessage();
  // The terminal's size; below 80 x 25 a message takes the place of the screen.
  void resize(int rows, int cols);
  void invalidate();
  // Whether the message asks the quit question, from the next render() on;
  // it goes once the terminal is large enough.
  void askQuit(bool asking);
  bool askingQuit() const { return askingQuit_; }
  // Takes `screen` as the one to show, without sending it: the next render()
  // repaints everything.
  void keep(const Screen& screen);
  // The screen last given to render() or keep(); none before the first.
  const Screen* lastGiven() const { return hasGiven_ ? &given_ : nullptr; }
  // Whether blinking cells show in the frames from here on.
  void setBlinkShown(bool shown) { blinkShown_ = shown; }
  // Whether what the terminal shows has a blinking cell.
  bool blinking() const;

 private:
  struct Place {
    int row = 1, col = 1;
  };

  bool fits() const { return rows_ >= Screen::kRows && cols_ >= Screen::kCols; }
  void clearTerminal(std::string& out);
  bool findChanges(const Screen& screen);
  void takeEveryCell();
  void countBlinking(int row);
  Cell shownCell(const Screen& screen, int row, int col) const {
    return Appearance(screen.cell(row, col), blinkShown_);
  }
  void drawChanges(const Screen& screen, std::string& out);
  void orderCheapest(const Screen& screen);
  void fillShortGaps(const Screen& screen);
  void placeTextCursor(const Screen& screen, bool stateKnown, std::string& out);

  // What the terminal shows, when `sent_`: updated row by row as frames
  // change it, so that a frame neither compares nor copies the whole screen
  // more than once.
  Screen given_;
  bool hasGiven_ = false;
  bool sent_ = false;
  // Blinking cells show in the frames from here on, and did in the frame
  // last sent; the blinking cells of `given_`, by row.
  bool blinkShown_ = true;
  bool sentBlinkShown_ = true;
  std::array<int, Screen::kRows + 1> blinkingInRow_{};
  int rows_ = Screen::kRows;
  int cols_ = Screen::kCols;
  TerminalCursor terminal_;
  bool cursorShown_ = false;
  bool messageUp_ = false;      // the small-terminal message stands instead of the screen
  bool askingQuit_ = false;     // the message asks whether to quit
  std::vector<Place> changed_;  // this frame's changed cells, reused from frame to frame
  std::vector<Place> filled_;   // the same with short gaps filled
};

}  // namespace fretix
