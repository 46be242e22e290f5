// How a cell of the Screen looks on a terminal: its glyph, its colour, its
// blink, and when two cells look the same.
#pragma once

#include "console/screen.h"
#include "text/cp437.h"

namespace fretix {

inline bool Blinks(const Cell& cell) {
  return (cell.attr & kBlink) != 0;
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

}  // namespace fretix
