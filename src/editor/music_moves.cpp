/*
 * Edits the piece by way of a scratch copy. Each command that changes music fills the copy through
 * CopyOfPiece, lets a music routine alter it, and hands it to TakeIn, which writes the differing
 * cells back. When a routine refuses, the command shows a notice and returns before TakeIn, so the
 * piece stays as it was. The commands share one copy in p.workPiece, which must be refilled before
 * each edit.
 */
#include "editor/music_moves.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/notice.h"
#include "core/screen_layout.h"
#include "core/selection.h"
#include "core/staves.h"
#include "editor/selection.h"
#include "formats/tab_text_writer.h"
#include "piece/fret_transpose.h"

namespace fretix {
namespace {

// The selection, or the cursor's column when none stands.
MusicRange RangeToCopy(const ProgramState& s) {
  if (const std::optional<MusicRange> marked = SelectedRange(s)) return *marked;
  return MusicRange::Columns(CursorStaff(s), CursorColumn(s), CursorColumn(s));
}

// The changed piece taken in through the one way cells are written, so that
// the history sees each cell that differs, and the staves drawn again.
void TakeIn(Program& p, const TabDocument& next) {
  ProgramState& s = p.state;
  for (int i = 0; i < kCells; ++i) {
    if (next[i] != s.Document[i]) WriteCell(s, i, next[i]);
  }
  for (const int staff : {s.ViewTop, s.ViewBottom()}) RepaintColumns(p, staff, 0, kColumns - 1);
}

// Allocated on first use, then kept. Each call overwrites the same object, so a reference from an
// earlier call sees the new contents.
TabDocument& CopyOfPiece(Program& p) {
  if (!p.workPiece) p.workPiece = std::make_unique<TabDocument>();
  *p.workPiece = p.state.Document;
  return *p.workPiece;
}

// The cursor goes to a staff on the same string, the view showing it.
void PutCursorOnStaff(Program& p, int staff) {
  ProgramState& s = p.state;
  if (staff == CursorStaff(s)) return;
  const int stringRow = s.EditorCursor.row - StaffFirstRow(s.EditorCursor.row);
  if (staff != s.ViewTop && staff != s.ViewBottom()) {
    // Two staves show at once, so the last staff can't be the upper one: kStaves - 1 gives a
    // ViewTop of kStaves - 2, and the cursor lands on the lower staff.
    s.ViewTop = std::clamp(staff, 0, kStaves - 2);
    RebuildEditorScreen(p);
  }
  s.EditorCursor.row = (staff == s.ViewTop ? kUpperStaffRow : kLowerStaffRow) + stringRow;
}

void Remove(Program& p, const MusicRange& range) {
  EndSelection(p);
  TabDocument& next = CopyOfPiece(p);
  RemoveMusic(next, range);
  TakeIn(p, next);
  if (range.staves) {
    PutCursorOnStaff(p, range.firstStaff);
  } else {
    p.state.EditorCursor.col = kFirstCellColumn + range.firstColumn;
  }
}

void Copy(Program& p, const MusicRange& range) {
  p.state.Copied = CopyMusic(p.state.Document, range);
  p.console.copyToClipboard(FormatTablatureRange(p.state.Document, range));
}

// Staves and columns count from 0 inside and from 1 for the user: staff 0, column 4 reads "staff
// 1, column 5".
std::string Place(int staff, int column) {
  return "staff " + std::to_string(staff + 1) + ", column " + std::to_string(column + 1);
}

std::string Refusal(const TransposeResult& r, int semitones) {
  const std::string fret = "Fret " + r.written;
  if (r.refusal == TransposeResult::Refusal::kNoRoom) {
    return "No room for " + fret + (semitones > 0 ? " up: " : " down: ") + Place(r.staff, r.column);
  }
  return fret + (semitones > 0 ? " cannot go up: " : " cannot go down: ") +
         Place(r.staff, r.column);
}

constexpr std::string_view kNoRoomOnStaff = "No room: notes would fall off the end of the staff";
constexpr std::string_view kNoRoomInPiece = "No room: notes would fall off staff 20";

}  // namespace

void CopyMusicCommand(Program& p) {
  Copy(p, RangeToCopy(p.state));
}

// The range is worked out once, before Remove ends the selection; asked for again afterwards, it
// would be just the cursor's column.
void CutMusicCommand(Program& p) {
  const MusicRange range = RangeToCopy(p.state);
  Copy(p, range);
  Remove(p, range);
}

void RemoveSelectedMusic(Program& p) {
  if (const std::optional<MusicRange> marked = SelectedRange(p.state)) Remove(p, *marked);
}

void PasteMusicCommand(Program& p) {
  EndSelection(p);
  ProgramState& s = p.state;
  const MusicClip& clip = s.Copied;
  if (clip.empty()) {
    ShowUntilKey(p, "Nothing copied yet: Ctrl-C copies");
    return;
  }
  TabDocument& next = CopyOfPiece(p);
  // A failed insert may leave the copy half changed, which does no harm as it is never taken in.
  if (!InsertMusic(next, CursorStaff(s), CursorColumn(s), clip)) {
    ShowUntilKey(p, clip.staves ? kNoRoomInPiece : kNoRoomOnStaff);
    return;
  }
  TakeIn(p, next);
  // Stepping past the pasted columns lets a second paste follow the first: a clip 4 wide moves the
  // cursor 4 to the right, stopping at the last cell.
  if (!clip.staves) s.EditorCursor.col = std::min(kLastCellColumn, s.EditorCursor.col + clip.width);
}

void InsertColumnCommand(Program& p) {
  EndSelection(p);
  ProgramState& s = p.state;
  TabDocument& next = CopyOfPiece(p);
  if (!InsertEmptyColumn(next, CursorStaff(s), CursorColumn(s))) {
    ShowUntilKey(p, kNoRoomOnStaff);
    return;
  }
  TakeIn(p, next);
}

// The selection is left standing, so pressing the key again moves the same frets further.
void TransposeCommand(Program& p, int semitones) {
  ProgramState& s = p.state;
  const MusicRange range = SelectedRange(s).value_or(MusicRange::WholePiece());
  TabDocument& next = CopyOfPiece(p);
  const TransposeResult result = TransposeFrets(next, range, semitones);
  if (result.refusal != TransposeResult::Refusal::kNone) {
    ShowUntilKey(p, Refusal(result, semitones));
    return;
  }
  TakeIn(p, next);
  // This notice comes after the change is taken in, so it reports a partial result and not a
  // refusal.
  if (result.harmonicsLeft > 0) {
    const int n = result.harmonicsLeft;
    ShowUntilKey(p, std::to_string(n) + (n == 1 ? " harmonic" : " harmonics") + " left as written");
  }
}

}  // namespace fretix
