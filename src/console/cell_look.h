// How a cell of the Screen looks on a terminal: its glyph, its colour, its
// blink, and when two cells look the same.
#pragma once

#include <cstdint>

#include "console/screen.h"
#include "text/cp437.h"

namespace fretix {

inline bool Blinks(const Cell& cell) {
  return (cell.attr & kBlink) != 0;
}

// Blinking cells show and hide by turns of this long, as the cursor does.
inline constexpr int kBlinkHalfMs = 350;

// Whether blinking cells show at a moment (the clock's milliseconds): they
// take turns from the clock, so that every one blinks in step.
inline bool BlinkShownAt(int64_t nowMs) {
  return (nowMs / kBlinkHalfMs) % 2 == 0;
}
inline int ColourOf(const Cell& cell) {
  return cell.attr & 15;
}
inline char32_t GlyphOf(const Cell& cell) {
  return cp437::kGlyphs[cell.ch];
}

// A blank shows only the black background, so its colour does not matter;
// its blink is kept, as a blinking blank is what the program asked for.
inline bool LooksSame(const Cell& a, const Cell& b) {
  if (a == b) return true;  // most cells of a changed row, at once
  if (GlyphOf(a) != GlyphOf(b)) return false;
  if (GlyphOf(a) == U' ') return Blinks(a) == Blinks(b);
  return a.attr == b.attr;
}

// The cell as the terminal is to show it while blinking cells show or hide:
// the program blinks them itself, as not every terminal blinks text, so a
// blinking cell is its glyph by turns with a blank.
inline Cell Appearance(const Cell& cell, bool blinkShown) {
  if (!Blinks(cell)) return cell;
  return Cell{blinkShown ? cell.ch : uint8_t{' '}, static_cast<uint8_t>(cell.attr & ~kBlink)};
}

}  // namespace fretix
