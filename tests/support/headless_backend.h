// A backend with no terminal: key presses come from a script, and the
// screen is kept as the last frame presented. The tests drive the program
// through it, with a fake clock so that waits take no real time.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "fake_clock.h"

namespace fretix {

// Thrown when the script has nothing more to type and the program has
// nothing left to do: it waits for a key, or has only blinked the cursor
// for a while. The run is over.
struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("key script ended") {}
};

// A key script reads like what the user types: "12<Right>h<PgDn><Esc>".
// <Name> is a key without a character (Up, Down, Left, Right, PgUp, PgDn,
// Home, End, Ins, Del, F1 to F12, Esc, Enter, Tab, BS, lt for "<",
// lbrace for "{"); a "Kp" prefix names the numeric keypad key instead of the
// cursor block (KpUp), and C-, S- and A- add Ctrl, Shift and Alt (C-Left,
// A-x); E- is the Alt+key that an Esc typed quickly before the key gives
// (E-x). Presses arrive one at a time, each when the program next waits, as
// from a user at human speed; {...} makes the presses inside arrive
// together; <wait 300> lets 300 ms pass first.
struct ScriptStep {
  std::vector<KeyEvent> keys;  // arrive together
  int pauseMs = 0;             // time that passes before they arrive
};
std::vector<ScriptStep> ParseKeyScript(std::string_view script);

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(FakeClock& clock) : clock_(clock) {}

  void type(std::string_view script);
  // A text the terminal pastes, after what was typed so far, as one step.
  void paste(std::string text);
  // Something that happens outside the program (another program changing a
  // file) after what was typed so far has been taken in, once the program
  // next waits.
  void meanwhile(std::function<void()> act);
  bool scriptDone() const { return steps_.empty(); }

  void present(const Screen& screen) override;
  void takeKeys(int timeoutMs, std::deque<KeyEvent>& out) override;
  void copyToClipboard(std::string_view text) override { clipboard_.emplace_back(text); }
  // Every text put on the clipboard, oldest first.
  const std::vector<std::string>& clipboard() const { return clipboard_; }

  // How long the program may go on by itself once the script is used up.
  static constexpr int64_t kQuietMs = 1000;

  const Screen& shown() const { return shown_; }
  // When the last scripted presses arrived.
  int64_t lastArrivalMs() const { return lastArrival_; }
  // Every frame presented, oldest first.
  const std::vector<Screen>& frames() const { return frames_; }
  void keepFrames(bool on) { keepFrames_ = on; }

 private:
  FakeClock& clock_;
  std::deque<ScriptStep> steps_;
  // What happens outside the program as the step of the same place arrives.
  std::deque<std::function<void()>> acts_;
  int64_t pauseEnd_ = -1;
  int64_t lastArrival_ = 0;
  Screen shown_;
  std::vector<Screen> frames_;
  bool keepFrames_ = false;
  std::vector<std::string> clipboard_;
};

}  // namespace fretix
