#include "core/current_file_box.h"

#include <cstddef>
#include <utility>

#include "core/fitted_name.h"

namespace fretix {
namespace {

constexpr int kNameRow = 19;
constexpr int kNameColumn = 59;
// From the name's first column to the one before the box's right edge.
constexpr std::size_t kNameRoom = 16;
// Inside the frame: from the column after its left edge (54) to the one
// before its right edge (75).
constexpr int kInsideFirst = 55;
constexpr int kInsideWidth = 20;
constexpr int kNameColour = 11;

}  // namespace

void ShowCurrentFile(Program& p) {
  p.writeAt(kNameRow, kInsideFirst, 15, std::string(kInsideWidth, ' '));
  p.writeAt(kNameRow, kNameColumn, kNameColour, FittedName(p.state.CurrentFileName, kNameRoom));
  p.screen().setColour(15);
}

void SetCurrentFileName(Program& p, std::string name) {
  p.state.CurrentFileName = std::move(name);
  ShowCurrentFile(p);
}

}  // namespace fretix
