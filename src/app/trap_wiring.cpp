#include "app/trap_wiring.h"

#include "core/key_traps.h"
#include "core/piece_changes.h"
#include "editor/cursor_moves.h"
#include "editor/erasing.h"
#include "editor/note_jumps.h"
#include "editor/paging.h"
#include "help/help_pages.h"
#include "help/options_screen.h"

namespace fretix {

void DefineKeyTraps(Program& p) {
  DefineEditorTraps(p);
  Keyboard& kb = p.console.keyboard();
  kb.setHandler(trap::kF1, [&p] { ShowHelpPages(p); });
  kb.setHandler(trap::kF2, [&p] { ShowTabLegend(p); });
  kb.setHandler(trap::kF5, [&p] { OptionsTrapHandler(p); });
  kb.setHandler(trap::kUp, [&p] { CursorUp(p); });
  kb.setHandler(trap::kLeft, [&p] { CursorLeft(p); });
  kb.setHandler(trap::kRight, [&p] { CursorRight(p); });
  kb.setHandler(trap::kDown, [&p] { CursorDown(p); });
  kb.setHandler(trap::kPageDown, [&p] { ShowNextStaff(p); });
  kb.setHandler(trap::kPageUp, [&p] { ShowPreviousStaff(p); });
  kb.setHandler(trap::kEsc, [&p] { SetEscapeFlag(p); });
  kb.setHandler(trap::kHome, [&p] { JumpToFirstNote(p); });
  kb.setHandler(trap::kEnd, [&p] { JumpToLastNote(p); });
  // A Delete is a change of its own, even when it runs in the middle of a
  // command that changed cells before it.
  kb.setHandler(trap::kDelete, [&p] {
    RecordChange(p);
    DeleteAtCursor(p);
    RecordChange(p);
  });
}

}  // namespace fretix
