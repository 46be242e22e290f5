/*
 * Blanks the message row by writing spaces over it.
 */
#include "core/message_row.h"

#include <string>

#include "core/screen_layout.h"

namespace fretix {

void ClearMessageRow(Program& p, int fromColumn) {
  // Further right there is nothing to blank, and a negative count would become a huge string size.
  if (fromColumn > Screen::kCols) return;
  p.writeAt(kMessageRow, fromColumn, std::string(Screen::kCols - fromColumn + 1, ' '));
}

}  // namespace fretix
