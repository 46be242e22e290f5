// The one way a screen is shown over the editor and waits for keys until
// Esc: the help pages, the options screen and the chord screens.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/program.h"

namespace fretix {

// Entering switches the traps `off` off, the traps `on` on (a press that
// waited on them from the editor counts) and the Esc trap on afresh, so that
// only an Esc pressed while the screen is up closes it. The normal way out
// is close(); a screen that an error leaves unclosed only forgets the Esc,
// leaves the editor traps held as within any command and marks the editor
// screen lost for whoever handles the error.
class FullScreen {
 public:
  FullScreen(Program& p, std::initializer_list<int> off, std::initializer_list<int> on = {});
  ~FullScreen();
  FullScreen(const FullScreen&) = delete;
  FullScreen& operator=(const FullScreen&) = delete;

  // Draws the screen now, and again whenever something (a paging key, a
  // screen opened from this one) has drawn the editor screen over it.
  void show(std::function<void()> draw);

  // The next ordinary key; the empty text when Esc was pressed while the
  // screen is up, or when `timeoutMs` (if not negative) has passed.
  std::string waitForKey(int timeoutMs = -1);
  // The same, but ends (with the empty text) as soon as a press of any key,
  // trapped or not, has come since the console's count `since`.
  std::string waitForKey(int timeoutMs, uint64_t since);
  bool escaped() const { return EscapePressed(p_.state); }

  // Back to the editor: the Esc is forgotten and the editor screen put back
  // from the document. This passes poll points, where the keyboard may throw
  // (a signal that ends the program); that goes on to the caller.
  void close();

 private:
  void applyTrapStates();
  void redrawIfDrawnOver();
  std::string waitUntilKey(int timeoutMs, const uint64_t* since);

  Program& p_;
  std::vector<int> trapsOff_;
  std::vector<int> trapsOn_;
  std::function<void()> draw_;
  uint64_t drawsSeen_;
  bool closed_ = false;
};

// Leaving a full screen: the Esc is forgotten and the editor screen is
// rebuilt from the document with the editor's traps off, then they go on.
void ReturnToEditor(Program& p);

}  // namespace fretix
