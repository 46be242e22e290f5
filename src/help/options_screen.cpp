/*
 * Lets the user change two values in the program's state and see the result at once. The frame
 * with its fixed labels is drawn first, then ShowValues writes the current values over it. After
 * each key only the values are written again, until Esc ends the loop and the screen is closed.
 */
#include "help/options_screen.h"

#include <cctype>
#include <string>

#include "core/frame.h"
#include "core/full_screen.h"
#include "core/key_traps.h"
#include "core/screen_layout.h"

namespace fretix {
namespace {

constexpr FrameRows kOptionsRows = {{
    {28, "*Set Options*", 2},
    {0, "  Chord Solver (T)olerance:"},
    {0, "        - Number of columns for Chord Solver to use in its"},
    {0, "          calculations (1,2,3)"},
    {0, ""},
    {0, "  (C)hord Mode:"},
    {0, "        - Enables 'Chord Mode' which forces cursor to remain"},
    {0, "          where it is after input"},
    {0, ""},
    {0, ""},
    {0, ""},
    {0, ""},
}};

void ShowValues(Program& p) {
  std::string tolerance(1, ' ');
  tolerance += std::to_string(p.state.SolverTolerance);
  tolerance += ' ';
  p.writeAt(3, 34, 14, tolerance);
  // Both words are eight characters long, so neither leaves letters of the other behind.
  p.writeAt(7, 22, ChordModeOn(p.state) ? "Enabled " : "Disabled");
}

// The hint comes in the colour that was current when the screen was opened.
void DrawOptionsScreen(Program& p, int hintColour) {
  p.screen().setColour(hintColour);
  p.writeAt(kMessageRow, 1, " Press [t] or [c] to change option");
  p.writeAt(kMessageRow, 66, "[Esc]-Exit");
  DrawFrame(p, "Fretix Help", "Page 1", kOptionsRows);
  ShowValues(p);
}

std::string Lowered(std::string key) {
  // tolower is undefined for most negative values, so a char that may be signed goes through
  // unsigned char first.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

void OptionsTrapHandler(Program& p) {
  RunOptionsScreen(p);
}

// "t" and "c" in either case change their option; other keys do nothing.
void RunOptionsScreen(Program& p) {
  // Read before the drawing starts, since that sets colours of its own.
  const int hintColour = p.screen().colour();
  FullScreen screen(p, {trap::kF1, trap::kF2, trap::kF5});
  screen.show([&p, hintColour] { DrawOptionsScreen(p, hintColour); });
  while (true) {
    const std::string key = Lowered(screen.waitForKey());
    if (screen.escaped()) break;
    // Steps 1, 2, 3 and back to 1, as 3 % 3 + 1 is 1.
    if (key == "t") p.state.SolverTolerance = p.state.SolverTolerance % 3 + 1;
    if (key == "c") SetChordMode(p.state, !ChordModeOn(p.state));
    ShowValues(p);
  }
  screen.close();
}

}  // namespace fretix
