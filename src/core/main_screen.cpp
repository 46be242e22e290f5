/*
 * Draws the editor's full screen from nothing: two staff frames starting at rows 1 and 9, and
 * below them, in rows 15 to 22, the box of legend and commands. Two functions put the box together
 * from pieces at fixed places, so their columns and junction characters have to agree. Cells are
 * not drawn here; the staff lines stay bare until the staves are drawn over them.
 */
#include "core/main_screen.h"

#include <string>

#include "core/current_file_box.h"
#include "core/screen_layout.h"
#include "text/cp437.h"

namespace fretix {
namespace {

constexpr int kFrame = 3;
constexpr int kText = 15;

// The start of a line is four characters wide, so the dashes fill columns 5 to 72, where the cells
// go. The staff takes six rows from firstRow, and its number stands to the right of the first.
void DrawStaffFrame(Program& p, int firstRow, int number) {
  const std::string dashes(kColumns, '-');
  Screen& s = p.screen();
  const auto line = [&](std::string_view start, std::string_view end) {
    s.write(start);
    s.write(dashes);
    s.write(end);
  };
  s.locate(firstRow, 1);
  s.setColour(kText);
  line(" E +", "+");
  s.setColour(11);
  s.write(std::to_string(number));
  s.endLine();
  s.setColour(kText);
  for (const char* name : {" B |", " G |", " D |", " A |"}) {
    line(name, "|");
    s.endLine();
  }
  line(" E +", "+");
  s.endLine();
}

void DrawLegendBox(Program& p) {
  p.writeAt(15, 1, kFrame,
            "╔══Legend═══════════════════════╦══Commands═══════════════════════════════╗"_cp437);
  constexpr std::string_view kLegend[] = {
      "h = hammer       / = slide up", "b = bend         \\ = slide dn",
      "t = tap          x = mute    ", "| = measure      ~ = vibrato "};
  for (int i = 0; i < 4; ++i) {
    const int row = 16 + i;
    p.writeAt(row, 1, kFrame, "║"_cp437);
    p.writeAt(row, 3, kText, kLegend[i]);
    p.writeAt(row, 33, kFrame, "║"_cp437);
    // Row 18 gets no edge here, as DrawCommands ends that row with a junction: 22 characters from
    // column 54 reach column 75.
    if (row != 18) p.writeAt(row, 75, kFrame, "║"_cp437);
  }
  p.writeAt(20, 1, kFrame,
            "╠═══════════════════════════════╩════════════════════╩════════════════════╣"_cp437);
  p.writeAt(21, 1, kFrame, "║"_cp437);
  p.writeAt(21, 3, 9, " -Fretix-     ");
  p.writeAt(21, 33, kFrame, "Version 2.3");
  p.writeAt(21, 61, kFrame, "by Varlindome");
  p.writeAt(21, 75, kFrame, "║"_cp437);
  p.writeAt(22, 1, kFrame, "╚══════════════════════════"_cp437);
  p.writeAt(22, 28, 14, "(Press [F1] for help)");
  p.writeAt(22, 49, kFrame, "══════════════════════════╝"_cp437);
}

void DrawCommands(Program& p) {
  p.writeAt(16, 35, kText, "S = Chord Solver");
  p.writeAt(16, 59, kText, "F2 = Tab Legend");
  p.writeAt(17, 35, kText, "C = Write Chord");
  p.writeAt(17, 59, kText, "F5 = Options");
  p.writeAt(18, 35, kText, "e = Erase All");
  p.writeAt(18, 54, kFrame, "╔══Current File══════╣"_cp437);
  p.writeAt(19, 35, kText, "q = Quit");
  p.writeAt(19, 54, kFrame, "║"_cp437);
}

}  // namespace

void DrawMainScreen(Program& p) {
  ++p.screenDraws;
  Screen& s = p.screen();
  s.clear();
  s.setColour(kText);
  // ViewTop counts from 0 but the numbers shown count from 1, so a ViewTop of 4 labels the frames
  // 5 and 6.
  DrawStaffFrame(p, 1, p.state.ViewTop + 1);
  DrawStaffFrame(p, 9, p.state.ViewTop + 2);
  DrawLegendBox(p);
  DrawCommands(p);
  ShowCurrentFile(p);
  // The clear has wiped the mark, so it is put back from the state.
  if (ChordModeOn(p.state)) {
    p.writeAt(kChordModeMarkRow, kChordModeMarkColumn, 6, "C");
    s.setColour(11);
  }
}

}  // namespace fretix
