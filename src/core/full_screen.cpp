/*
 * Waits for keys in a loop of polling, repainting and checking. A poll can run trapped keys, which
 * may set the escape flag or draw the editor over this screen; a change in the program's
 * screenDraws against drawsSeen_ reveals the latter. Until show() has been called there is nothing
 * to repaint with.
 */
#include "core/full_screen.h"

#include "core/key_traps.h"
#include "core/staves.h"

namespace fretix {

FullScreen::FullScreen(Program& p, std::initializer_list<int> off, std::initializer_list<int> on)
    : p_(p), trapsOff_(off), trapsOn_(on), drawsSeen_(p.screenDraws) {
  ++p_.screensOver;
  ClearEscapeFlag(p_.state);
  applyTrapStates();
}

// No poll point and no drawing here, while the stack unwinds: whoever
// catches the error puts the editor screen back. Holding traps runs none.
FullScreen::~FullScreen() {
  if (closed_) return;
  --p_.screensOver;
  ClearEscapeFlag(p_.state);
  p_.editorScreenLost = true;
  HoldEditorTraps(p_);
}

void FullScreen::close() {
  if (closed_) return;
  // Set before ReturnToEditor, which may throw: the destructor then does nothing, so screensOver
  // is lowered only once.
  closed_ = true;
  --p_.screensOver;
  ReturnToEditor(p_);
}

// Switching the Esc trap off drops a press it was holding from before.
void FullScreen::applyTrapStates() {
  LetShiftKeysThrough(p_);
  for (const int n : trapsOff_) SwitchTrap(p_, n, TrapState::Off);
  for (const int n : trapsOn_) SwitchTrap(p_, n, TrapState::On);
  SwitchTrap(p_, trap::kEsc, TrapState::Off);
  SwitchTrap(p_, trap::kEsc, TrapState::On);
}

void FullScreen::show(std::function<void()> draw) {
  draw_ = std::move(draw);
  drawsSeen_ = p_.screenDraws;
  draw_();
}

void FullScreen::redrawIfDrawnOver() {
  while (p_.screenDraws != drawsSeen_) {
    // Recorded before the traps are switched, since switching one on can run a waiting press that
    // draws again; the loop then goes round once more.
    drawsSeen_ = p_.screenDraws;
    applyTrapStates();
    if (draw_) draw_();
  }
}

std::string FullScreen::waitForKey(int timeoutMs) {
  return waitUntilKey(timeoutMs, nullptr);
}

std::string FullScreen::waitForKey(int timeoutMs, uint64_t since) {
  return waitUntilKey(timeoutMs, &since);
}

std::string FullScreen::waitUntilKey(int timeoutMs, const uint64_t* since) {
  Console& console = p_.console;
  const int64_t deadline = timeoutMs < 0 ? -1 : console.clock().nowMs() + timeoutMs;
  while (true) {
    std::string key = console.pollKey();
    redrawIfDrawnOver();
    // Esc wins over a key taken in the same round, and that key is dropped.
    if (escaped()) return {};
    if (!key.empty()) return key;
    // Tested after the key, so an ordinary press is returned itself rather than ending the wait
    // with empty text.
    if (since && console.pressesSoFar() != *since) return {};
    if (deadline < 0) {
      console.awaitInput();
      continue;
    }
    const int64_t left = deadline - console.clock().nowMs();
    if (left <= 0) return {};
    if (since) {
      console.wait(static_cast<int>(left), *since);
    } else {
      console.wait(static_cast<int>(left));
    }
  }
}

void ReturnToEditor(Program& p) {
  ClearEscapeFlag(p.state);
  DisableEditorTraps(p);
  RebuildEditorScreen(p);
  EnableEditorTraps(p);
}

}  // namespace fretix
