// Every program-wide value, with its start value. A restart replaces the
// whole object, so every value starts afresh together.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "piece/music_clip.h"
#include "piece/piece_log.h"
#include "piece/tab_document.h"

namespace fretix {

struct ScreenPlace {
  int row;
  int col;
  bool operator==(const ScreenPlace&) const = default;
};

// What ErrorContext says is under way, for the handler of a file error, as
// the numbers it stands for.
enum class FileCommandUnderWay {
  kNone = 0,
  kLoad = 1,   // a failed load asks for a name again
  kWrite = 2,  // a save or a text output
};

// Columns or staves marked for a copy, a cut or a transpose: from where the
// marking started through the cursor.
struct Selection {
  bool active = false;
  bool sticky = false;  // begun with v: every cursor key carries it along
  bool staves = false;  // whole staves (Shift+Up, Shift+Down)
  int anchorStaff = 0;
  int anchorColumn = 0;  // 0 to 67
  bool operator==(const Selection&) const = default;
};

struct ProgramState {
  // Read freely; written through WriteCell only, so that the log sees it.
  TabDocument Document{};
  // What the writes to the document leave behind: the change under way,
  // the name the piece stands under and whether it is saved. Carried
  // through a restart, as the history is.
  PieceLog Log;
  // Screen row 1-6 (upper staff) or 9-14 (lower staff), column 5-72.
  ScreenPlace EditorCursor{1, 5};
  int ViewTop = 0;  // staff in the upper half, 0 to 18
  std::string CurrentFileName;
  int AutoAdvance = -1;  // -1: Chord Mode disabled, the cursor advances; 0: enabled
  FileCommandUnderWay ErrorContext = FileCommandUnderWay::kNone;
  int SolverTolerance = 3;
  int ChordPickIndex = 0;  // 0 while the Chord Maker is not active
  int EscapeFlag = 0;
  int RestartFlag = 0;
  int HelpMode = 0;  // what the help pages show: 1 all pages, 2 the legend only
  bool QuitConfirmed = false;
  // The folder of the installation's chord chart and chord database, read
  // where the current folder has none; empty when there is none. Found once
  // at the start of the run and kept through restarts.
  std::string DefaultChordFolder;
  // Shown on the message row one after the other, each until a key, once the
  // editor is up: what a text tab named at start was named and found no room
  // for. Empty when there is nothing to tell.
  std::vector<std::string> StartNotices;
  Selection Marked;
  // What Ctrl-C or Ctrl-X took, for Ctrl-V; nothing at the start.
  MusicClip Copied;

  int ViewBottom() const { return ViewTop + 1; }
  bool operator==(const ProgramState&) const = default;
};

// The one way the program changes a cell of the piece.
inline void WriteCell(ProgramState& state, int index, std::string_view text) {
  state.Log.write(state.Document, index, text);
}

// A piece read from a file takes the place of the one there, cell by cell,
// so that only the cells that differ are changes.
inline void ReplacePiece(ProgramState& state, const TabDocument& piece) {
  for (int i = 0; i < kCells; ++i) WriteCell(state, i, piece[i]);
}

// The piece a run starts with, laid into a state that has no history yet.
inline void LayFirstPiece(ProgramState& state, const TabDocument& piece) {
  for (int i = 0; i < kCells; ++i) state.Log.lay(state.Document, i, piece[i]);
}

// What a restart starts from: every value back to its start value, but what
// the run found out about its installation and the log of the piece, whose
// cells are emptied first as the change an undo of the erase-all takes back.
// The fresh state is built on the heap and moved in: at half a megabyte it
// has no place on the stack.
inline void RestartProgramState(ProgramState& state) {
  for (int i = 0; i < kCells; ++i) WriteCell(state, i, "");
  std::string installation = std::move(state.DefaultChordFolder);
  PieceLog log = std::move(state.Log);
  state = std::move(*std::make_unique<ProgramState>());
  state.DefaultChordFolder = std::move(installation);
  state.Log = std::move(log);
}

inline bool HasUnsavedChanges(const ProgramState& state) {
  return state.Log.unsaved();
}

// Chord Mode holds the cursor in place after each note.
inline bool ChordModeOn(const ProgramState& state) {
  return state.AutoAdvance == 0;
}
inline void SetChordMode(ProgramState& state, bool on) {
  state.AutoAdvance = on ? 0 : -1;
}

// Esc was pressed while a screen that listens for it was up.
inline bool EscapePressed(const ProgramState& state) {
  return state.EscapeFlag == 1;
}
inline void SetEscapeFlag(ProgramState& state) {
  state.EscapeFlag = 1;
}
inline void ClearEscapeFlag(ProgramState& state) {
  state.EscapeFlag = 0;
}

}  // namespace fretix
