/*
 * Scrolls the two-staff view by one staff and redraws the screen, doing nothing at either end of
 * the piece.
 */
#include "editor/paging.h"

#include "core/staves.h"

namespace fretix {
namespace {

void ShowStaves(Program& p, int viewTop) {
  p.state.ViewTop = viewTop;
  RebuildEditorScreen(p);
}

}  // namespace

void ShowNextStaff(Program& p) {
  if (p.state.ViewTop < kStaves - 2) ShowStaves(p, p.state.ViewTop + 1);
}

void ShowPreviousStaff(Program& p) {
  if (p.state.ViewTop > 0) ShowStaves(p, p.state.ViewTop - 1);
}

}  // namespace fretix
