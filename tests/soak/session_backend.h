// The keyboard and screen of a random session: at every wait of the
// program it checks what must hold, then hands over the next random presses
// or lets the time the program waits for pass.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <stdexcept>
#include <string>

#include "console/backend.h"
#include "core/program.h"
#include "fake_clock.h"
#include "history_model.h"
#include "music_model.h"
#include "random_keys.h"
#include "session_checks.h"

namespace fretix::soak {

// Thrown once every key is typed: the session is over. No std::exception,
// so that nothing in the program takes it for one of its own errors.
struct SessionOver {};

struct RuleBroken : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where the keys went, to tell that the session reached every part.
struct SessionCounts {
  uint64_t keys = 0;
  uint64_t editor = 0;      // the editor screen up
  uint64_t fullScreen = 0;  // help, legend, options or a chord tool over it
  uint64_t chordTools = 0;  // of those, the Chord Solver or the Chord Maker
  uint64_t lineEntry = 0;   // a file name or a heading typed
  uint64_t question = 0;    // "Lose all changes?"
};

class SessionBackend : public Backend {
 public:
  SessionBackend(FakeClock& clock, uint64_t seed, uint64_t keys);
  void watch(const Program& p) { program_ = &p; }

  void present(const Screen&) override {}
  void takeKeys(int timeoutMs, std::deque<KeyEvent>& out) override;
  void copyToClipboard(std::string_view text) override { music_.sentToClipboard(text); }

  const SessionCounts& counts() const { return counts_; }
  HistoryModel& history() { return history_; }
  const MusicModel& music() const { return music_; }
  // The last presses handed over, oldest first, as a key script (presses
  // that arrived together in braces).
  std::string recentKeys() const;

 private:
  void count(const Program& p);

  FakeClock& clock_;
  RandomKeys keys_;
  SessionChecks checks_;
  HistoryModel history_;
  MusicModel music_;
  std::mt19937_64 rng_;
  uint64_t total_;
  const Program* program_ = nullptr;
  SessionCounts counts_;
  std::deque<std::string> recent_;
};

}  // namespace fretix::soak
