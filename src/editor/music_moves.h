// Moving music around: copy, cut, paste and insert columns or staves, and
// move frets by semitones. Each is one change of the piece.
#pragma once

#include "core/program.h"

namespace fretix {

// Ctrl-C: the selection, or the cursor's column, is kept for Ctrl-V and
// put on the terminal's clipboard as a text tab.
void CopyMusicCommand(Program& p);
// Ctrl-X: copied, then taken out.
void CutMusicCommand(Program& p);
// Delete with a selection: taken out, not copied.
void RemoveSelectedMusic(Program& p);
// Ctrl-V: what was copied goes in at the cursor.
void PasteMusicCommand(Program& p);
// i: an empty column goes in at the cursor.
void InsertColumnCommand(Program& p);
// ] and [: every fret of the selection, or of the piece, up or down.
void TransposeCommand(Program& p, int semitones);

}  // namespace fretix
