#include "app/editor_cycle.h"

#include <optional>
#include <string>

#include "chords/chord_maker.h"
#include "chords/chord_solver_screen.h"
#include "core/key_traps.h"
#include "core/piece_changes.h"
#include "core/screen_layout.h"
#include "core/selection.h"
#include "editor/erasing.h"
#include "editor/music_moves.h"
#include "editor/note_entry.h"
#include "editor/paste.h"
#include "editor/quit_and_erase.h"
#include "editor/selection.h"
#include "editor/undo_redo.h"
#include "files/tab_output_command.h"
#include "files/work_file_commands.h"

namespace fretix {
namespace {

constexpr char kCtrlC = 3;
constexpr char kCtrlR = 18;
constexpr char kCtrlV = 22;
constexpr char kCtrlX = 24;

bool IsCtrl(const std::string& key, char code) {
  return key.size() == 1 && key[0] == code;
}

// The keys that work on the selection that stands; every other key ends it
// before it does its own work.
bool UsesSelection(const std::string& key) {
  return key == "v" || key == "]" || key == "[" || IsCtrl(key, kCtrlC) || IsCtrl(key, kCtrlX);
}

// Whatever the cycle's command did to the piece is one change, also when a
// file error abandons the command.
class OneChange {
 public:
  explicit OneChange(Program& p) : p_(p) {}
  ~OneChange() { RecordChange(p_); }
  OneChange(const OneChange&) = delete;
  OneChange& operator=(const OneChange&) = delete;

 private:
  Program& p_;
};

void RunMusicCommand(Program& p, const std::string& key) {
  if (key == "v") {
    ToggleSelection(p);
  } else if (IsCtrl(key, kCtrlC)) {
    CopyMusicCommand(p);
  } else if (IsCtrl(key, kCtrlX)) {
    CutMusicCommand(p);
  } else if (IsCtrl(key, kCtrlV)) {
    PasteMusicCommand(p);
  } else if (key == "i") {
    InsertColumnCommand(p);
  } else if (key == "]") {
    TransposeCommand(p, 1);
  } else if (key == "[") {
    TransposeCommand(p, -1);
  }
}

// The commands in the order the key is tested against them; a key runs at
// most one. Keys that select nothing are ignored.
void RunCommand(Program& p, const std::string& key) {
  if (IsNoteKey(key)) {
    EnterNote(p, key);
  } else if (key == "a") {
    FreestyleEntry(p);
  } else if (key == "|") {
    PlaceMeasureBar(p);
  } else if (key == " ") {
    EraseAtCursor(p, AfterErasing::kMoveOn);
  } else if (key == "c") {
    ToggleChordMode(p);
  } else if (key == "S") {
    RunChordSolver(p);
  } else if (key == "C") {
    ChordMakerCommand(p);
  } else if (key == "q") {
    QuitCommand(p);
  } else if (key == "e") {
    EraseAllCommand(p);
  } else if (key == "s") {
    SaveWorkFile(p);
  } else if (key == "l") {
    LoadWorkFile(p);
  } else if (key == "o") {
    WriteTablatureText(p);
  } else if (key == "u") {
    UndoChange(p);
  } else if (IsCtrl(key, kCtrlR)) {
    RedoChange(p);
  } else {
    RunMusicCommand(p, key);
  }
}

void RunKey(Program& p, const std::string& key) {
  if (SelectionStands(p.state) && !UsesSelection(key)) EndSelection(p);
  RunCommand(p, key);
}

}  // namespace

void EditorCycle(Program& p) {
  HoldEditorTraps(p);
  // An Esc that ended a selection leaves its trap on at the idle editor,
  // where a further Esc means nothing to the command to come.
  ClearEscapeFlag(p.state);
  const OneChange change(p);
  // After a failed load the load prompt comes back without a key.
  if (p.state.ErrorContext == FileCommandUnderWay::kLoad) {
    LoadWorkFile(p);
  } else if (p.state.ErrorContext == FileCommandUnderWay::kNone) {
    // A paste waits apart from the keys and goes first: it is one whole
    // text, not keys typed ahead.
    p.console.pollPoint();
    if (std::optional<std::string> pasted = p.console.keyboard().takePaste()) {
      EndSelection(p);
      PasteTab(p, *pasted);
    } else {
      const std::string key = p.console.pollKey();
      if (!key.empty()) RunKey(p, key);
    }
  }
  ClearEscapeFlag(p.state);
  p.writeAt(kMessageRow, 1, std::string(kCommandTextsWidth, ' '));
}

}  // namespace fretix
