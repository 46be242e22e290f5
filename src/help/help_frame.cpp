/*
 * Draws a titled twelve-row text box in line-drawing characters and brings the editor back
 * afterwards. Each line is written left to right at full width and finished with endLine, so only
 * the first one is given a position.
 */
#include "help/help_frame.h"

#include <string>

#include "console/cp437.h"
#include "editor/key_traps.h"
#include "editor/staves.h"

namespace fretix {
namespace {

constexpr int kFrameColour = 5;
constexpr int kTextWidth = 66;

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// resize both pads and cuts, so the right edge lands in column 72 on each row: 5 + 66 + 1.
std::string PaddedText(const FrameRow& row) {
  std::string text(static_cast<std::size_t>(row.indent), ' ');
  text += row.text;
  text.resize(kTextWidth, ' ');
  return text;
}

}  // namespace

void DrawHelpFrame(Program& p, std::string_view label, const FrameRows& rows) {
  Screen& s = p.screen();
  const std::string_view line = "═"_cp437;
  s.setColour(kFrameColour);
  s.locate(1, 1);
  s.write("   ╔══Fretix Help"_cp437);
  // With a six-character label the corner lands in column 72 as well: 17 + 46 + 6 + 3.
  s.write(Repeat(line, 46));
  s.write(label);
  s.write("══╗  "_cp437);
  s.endLine();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    s.setColour(kFrameColour);
    s.write("   ║ "_cp437);
    s.setColour(i == 0 ? 2 : 15);
    s.write(PaddedText(rows[i]));
    s.setColour(kFrameColour);
    s.write("║  "_cp437);
    s.endLine();
  }
  s.write("   ╚"_cp437);
  s.write(Repeat(line, 67));
  s.write("╝  "_cp437);
  s.endLine();
}

void ReturnToEditor(Program& p) {
  p.state.EscapeFlag = 0;
  DisableEditorTraps(p);
  RebuildEditorScreen(p);
  EnableEditorTraps(p);
}

}  // namespace fretix
