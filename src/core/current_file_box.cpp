#include "core/current_file_box.h"

#include <cstddef>
#include <utility>

#include "core/fitted_name.h"
#include "core/screen_layout.h"

namespace fretix {
namespace {

// From the name's first column to the one before the box's right edge.
constexpr std::size_t kNameRoom = 16;
// Inside the frame: from the column after its left edge (54) to the one
// before its right edge (75).
constexpr int kInsideFirst = 55;
constexpr int kInsideWidth = 20;
constexpr int kNameColour = 11;

}  // namespace

void ShowCurrentFile(Program& p) {
  p.writeAt(kCurrentFileRow, kInsideFirst, 15, std::string(kInsideWidth, ' '));
  p.writeAt(kCurrentFileRow, kCurrentFileColumn, kNameColour,
            FittedName(p.state.CurrentFileName, kNameRoom));
  p.screen().setColour(15);
}

void SetCurrentFileName(Program& p, std::string name) {
  p.state.CurrentFileName = std::move(name);
  ShowCurrentFile(p);
}

}  // namespace fretix
