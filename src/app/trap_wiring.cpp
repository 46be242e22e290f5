#include "app/trap_wiring.h"

#include "core/key_traps.h"
#include "core/piece_changes.h"
#include "core/selection.h"
#include "editor/cursor_moves.h"
#include "editor/erasing.h"
#include "editor/music_moves.h"
#include "editor/note_jumps.h"
#include "editor/paging.h"
#include "editor/selection.h"
#include "help/help_pages.h"
#include "help/options_screen.h"

namespace fretix {

void DefineKeyTraps(Program& p) {
  DefineEditorTraps(p);
  Keyboard& kb = p.console.keyboard();
  kb.setHandler(trap::kF1, [&p] {
    EndSelection(p);
    ShowHelpPages(p);
  });
  kb.setHandler(trap::kF2, [&p] {
    EndSelection(p);
    ShowTabLegend(p);
  });
  kb.setHandler(trap::kF5, [&p] {
    EndSelection(p);
    OptionsTrapHandler(p);
  });
  const auto moving = [&p](int number, void (*move)(Program&)) {
    p.console.keyboard().setHandler(number, [&p, move] { MoveCursorWithSelection(p, move); });
  };
  moving(trap::kUp, CursorUp);
  moving(trap::kLeft, CursorLeft);
  moving(trap::kRight, CursorRight);
  moving(trap::kDown, CursorDown);
  moving(trap::kPageDown, ShowNextStaff);
  moving(trap::kPageUp, ShowPreviousStaff);
  moving(trap::kHome, JumpToFirstNote);
  moving(trap::kEnd, JumpToLastNote);
  kb.setHandler(trap::kEsc, [&p] {
    if (SelectionStands(p.state)) {
      EndSelection(p);
    } else {
      SetEscapeFlag(p);
    }
  });
  const auto selecting = [&p](int number, SelectionMove move) {
    p.console.keyboard().setHandler(number, [&p, move] { ExtendSelection(p, move); });
  };
  selecting(trap::kShiftLeft, SelectionMove::kLeft);
  selecting(trap::kShiftRight, SelectionMove::kRight);
  selecting(trap::kShiftHome, SelectionMove::kHome);
  selecting(trap::kShiftEnd, SelectionMove::kEnd);
  selecting(trap::kShiftUp, SelectionMove::kUp);
  selecting(trap::kShiftDown, SelectionMove::kDown);
  // A Delete is a change of its own, even when it runs in the middle of a
  // command that changed cells before it; with a selection it takes that out.
  kb.setHandler(trap::kDelete, [&p] {
    RecordChange(p);
    if (SelectionStands(p.state)) {
      RemoveSelectedMusic(p);
    } else {
      DeleteAtCursor(p);
    }
    RecordChange(p);
  });
}

}  // namespace fretix
