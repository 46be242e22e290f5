// Random key presses, every key the program knows, chosen for what the
// screen is asking: names of files in the current folder at a line entry,
// and never the "y" or Enter that would confirm a quit.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "console/key_event.h"
#include "core/program.h"

namespace fretix::soak {

class RandomKeys {
 public:
  explicit RandomKeys(uint64_t seed) : rng_(seed) {}

  // The presses to arrive at the program's next wait: usually one, now and
  // then a few typed in one go.
  std::vector<KeyEvent> next(const Program& p);

 private:
  KeyEvent anyKey();
  KeyEvent editorKey();
  KeyEvent burstKey();
  KeyEvent musicKey();
  bool typingHarmonic(const Program& p);
  KeyEvent lineKey();
  KeyEvent answer();
  KeyEvent chordAnswer();
  KeyEvent screenKey();
  KeyEvent modified(KeyEvent key);
  bool chance(double p) { return std::uniform_real_distribution<>(0, 1)(rng_) < p; }
  int below(int n) { return std::uniform_int_distribution<>(0, n - 1)(rng_); }
  void track(const KeyEvent& key, const Program& p);

  std::mt19937_64 rng_;
  // A "q" has been sent and may still become the quit question: until it
  // is seen through, nothing may answer yes.
  bool quitPending_ = false;
  bool questionSeen_ = false;
  char lastTyped_ = 0;
  bool lastSelected_ = false;      // the last key selected
  std::deque<KeyEvent> harmonic_;  // its keys still to type
  // Undos and then redos still to come in a long run.
  int undoRun_ = 0;
  int redoRun_ = 0;
};

}  // namespace fretix::soak
