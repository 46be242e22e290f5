// Every program-wide value, with its start value. A restart replaces the
// whole object, so every value starts afresh together.
#pragma once

#include <string>

#include "core/tab_document.h"

namespace fretix {

struct ScreenPlace {
  int row;
  int col;
  bool operator==(const ScreenPlace&) const = default;
};

// What ErrorContext says is under way, for the handler of a file error.
inline constexpr int kNoFileCommand = 0;
inline constexpr int kLoadUnderWay = 1;   // a failed load asks for a name again
inline constexpr int kWriteUnderWay = 2;  // a save or a text output

struct ProgramState {
  TabDocument Document{};
  // The document as last saved or loaded: what a closed terminal would lose
  // is the difference.
  TabDocument SavedDocument{};
  // Screen row 1-6 (upper staff) or 9-14 (lower staff), column 5-72.
  ScreenPlace EditorCursor{1, 5};
  int ViewTop = 0;  // staff in the upper half, 0 to 18
  std::string CurrentFileName;
  int AutoAdvance = -1;  // -1: Chord Mode disabled, the cursor advances; 0: enabled
  int ErrorContext = kNoFileCommand;
  int SolverTolerance = 3;
  int ChordPickIndex = 0;  // 0 while the Chord Maker is not active
  int EscapeFlag = 0;
  int RestartFlag = 0;
  int HelpMode = 0;  // what the help pages show: 1 all pages, 2 the legend only
  bool QuitConfirmed = false;
  // Shown on the message row until a key once the editor is up: what a text
  // tab named at start found no room for. Empty when there is nothing to tell.
  std::string StartNotice;

  int ViewBottom() const { return ViewTop + 1; }
  bool operator==(const ProgramState&) const = default;
};

inline bool HasUnsavedChanges(const ProgramState& state) {
  return state.Document != state.SavedDocument;
}

// Chord Mode holds the cursor in place after each note.
inline bool ChordModeOn(const ProgramState& state) {
  return state.AutoAdvance == 0;
}

}  // namespace fretix
