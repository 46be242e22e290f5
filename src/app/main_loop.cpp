#include "app/main_loop.h"

#include <memory>
#include <utility>

#include "app/editor_cycle.h"
#include "app/trap_wiring.h"
#include "console/backend.h"
#include "core/key_traps.h"
#include "core/main_screen.h"
#include "core/notice.h"
#include "core/piece_changes.h"
#include "core/staves.h"
#include "editor/blink_cursor.h"
#include "files/file_error_handler.h"
#include "text/file_error.h"

namespace fretix {
namespace {

void StartUp(Program& p, std::unique_ptr<ProgramState> first) {
  if (first) {
    p.state = std::move(*first);
  } else {
    RestartProgramState(p.state);
  }
  p.console.keyboard().reset();
  RebuildEditorScreen(p);
  DefineKeyTraps(p);
  for (const std::string& notice : p.state.StartNotices) ShowUntilKey(p, notice);
  p.state.StartNotices.clear();
}

// The traps wait held through the blink, so that a press during it keeps
// its trap's meaning whatever the command before left them at (a prompt
// lets Shift with the cursor keys through as keys).
void IdlePhase(Program& p) {
  while (!p.console.pollKey().empty()) {
  }
  HoldEditorTraps(p);
  BlinkCursor(p);
  EnableEditorTraps(p);
  p.screen().setColour(15);
}

enum class LoopEnd { Quit, Restart };

LoopEnd MainLoop(Program& p, const CycleFunction& cycle) {
  while (true) {
    try {
      cycle(p);
      if (p.state.QuitConfirmed) return LoopEnd::Quit;
      if (p.state.RestartFlag == 1) return LoopEnd::Restart;
      IdlePhase(p);
    } catch (const FileError& e) {
      // A write outside the file commands (the chord database's rewrite)
      // is reported as the failed write it is.
      if (p.state.ErrorContext == FileCommandUnderWay::kNone && IsDiskError(e)) {
        p.state.ErrorContext = FileCommandUnderWay::kWrite;
      }
      if (p.editorScreenLost) RebuildEditorScreen(p);
      p.editorScreenLost = false;
      FileErrorHandler(p);
    }
  }
}

void RunUntilQuit(Program& p, const CycleFunction& cycle, std::unique_ptr<ProgramState> first) {
  const bool started = first != nullptr;
  StartUp(p, std::move(first));
  // A run that starts with no piece has no log yet either.
  if (!started) p.state.Log = PieceLog{};
  StartHistory(p);
  while (MainLoop(p, cycle) == LoopEnd::Restart) {
    StartUp(p, nullptr);
    // The piece the erase-all replaced can be taken back, and the empty
    // piece stands under no name: it is saved nowhere.
    p.state.Log.nameWithoutFile("");
    RecordChange(p);
  }
}

}  // namespace

void RunProgram(Program& p, const CycleFunction& cycle, std::unique_ptr<ProgramState> first) {
  try {
    RunUntilQuit(p, cycle, std::move(first));
  } catch (const QuitRequested&) {
    // Quit from the terminal's size message, whatever ran behind it.
  }
  p.screen().clear();
  p.console.present();
}

void RunProgram(Program& p, std::unique_ptr<ProgramState> first) {
  RunProgram(p, EditorCycle, std::move(first));
}

}  // namespace fretix
