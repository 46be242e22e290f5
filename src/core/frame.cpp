/*
 * Draws the box line by line from the top, switching colour between edges and text. Each line
 * comes to 74 cells, one byte each, as long as title and label fit between the corners.
 */
#include "core/frame.h"

#include <string>

#include "text/cp437.h"

namespace fretix {
namespace {

constexpr int kFrameColour = 5;
constexpr int kTextWidth = 66;
// The extra cell is the blank that text rows have between the left edge and their text.
constexpr int kInnerWidth = kTextWidth + 1;  // between the corners

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::string PaddedText(const FrameRow& row) {
  std::string text(static_cast<std::size_t>(row.indent), ' ');
  text += row.text;
  // Pads or cuts, so indent and text beyond 66 bytes can't push the right edge out.
  text.resize(kTextWidth, ' ');
  return text;
}

// The top edge between the corners: "══", the title, a run of "═", and the
// label followed by "══" when there is a label.
std::string TopEdge(std::string_view title, std::string_view label) {
  const std::string_view line = "═"_cp437;
  const int tail = label.empty() ? 0 : static_cast<int>(label.size()) + 2;
  // "Fretix Help" with "Page 1" gives 67 - 2 - 11 - 8 = 46; a negative result draws no fill, and
  // the edge then runs too wide.
  const int fill = kInnerWidth - 2 - static_cast<int>(title.size()) - tail;
  std::string edge = Repeat(line, 2);
  edge += title;
  edge += Repeat(line, fill);
  if (!label.empty()) {
    edge += label;
    edge += Repeat(line, 2);
  }
  return edge;
}

}  // namespace

void DrawFrame(Program& p, std::string_view title, std::string_view label, const FrameRows& rows) {
  Screen& s = p.screen();
  s.setColour(kFrameColour);
  s.locate(1, 1);
  s.write("   ╔"_cp437);
  s.write(TopEdge(title, label));
  s.write("╗  "_cp437);
  s.endLine();
  for (const FrameRow& row : rows) {
    s.setColour(kFrameColour);
    s.write("   ║ "_cp437);
    s.setColour(row.colour);
    s.write(PaddedText(row));
    s.setColour(kFrameColour);
    s.write("║  "_cp437);
    s.endLine();
  }
  s.write("   ╚"_cp437);
  s.write(Repeat("═"_cp437, kInnerWidth));
  s.write("╝  "_cp437);
  s.endLine();
}

}  // namespace fretix
