/*
 * Runs the editor in two nested loops. The inner one alternates EditorCycle and IdlePhase,
 * checking the flags in between: a confirmed quit leaves run, while a restart breaks out to
 * StartUp, which replaces the whole state.
 */
#include "editor/program.h"

#include "editor/blink_cursor.h"
#include "editor/editor_cycle.h"
#include "editor/key_traps.h"
#include "editor/main_screen.h"

namespace fretix {
namespace {

void StartUp(Program& p) {
  p.state = ProgramState{};
  p.console.keyboard().reset();
  DrawMainScreen(p);
  DefineKeyTraps(p);
}

void IdlePhase(Program& p) {
  // Drops keys still waiting, before the traps are enabled for the next cycle.
  while (!p.console.pollKey().empty()) {
  }
  BlinkCursor(p);
  EnableEditorTraps(p);
  p.screen().setColour(15);
}

}  // namespace

void Program::run() {
  while (true) {
    StartUp(*this);
    while (true) {
      EditorCycle(*this);
      if (state.QuitConfirmed) {
        screen().clear();
        console.present();
        return;
      }
      if (state.RestartFlag == 1) break;
      IdlePhase(*this);
    }
  }
}

void Program::writeAt(int row, int col, int colour, std::string_view text) {
  screen().setColour(colour);
  writeAt(row, col, text);
}

void Program::writeAt(int row, int col, std::string_view text) {
  screen().locate(row, col);
  screen().write(text);
}

std::string Program::readKey() {
  while (true) {
    std::string key = console.pollKey();
    if (!key.empty()) return key;
    // Waits for input instead of spinning; the loop polls again, as a wake-up need not bring a
    // key.
    console.awaitInput();
  }
}

void RunProgram(Console& console) {
  Program program(console);
  program.run();
}

}  // namespace fretix
