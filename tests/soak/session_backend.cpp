/*
 * Each wait of the program first judges the state its earlier presses left, then either lets the
 * fake clock run or draws new presses, which go to the two models as well as to the program. A
 * broken rule or the end of the session leaves the wait as an exception. The program must be
 * handed over through watch before the first wait with a nonzero timeout.
 */
#include "session_backend.h"

#include "core/screen_layout.h"
#include "music_keys.h"
#include "session_checks.h"

namespace fretix::soak {
namespace {

// Presses handed over one at a time, or together in a burst.
constexpr std::size_t kRecentArrivals = 40;

// The chord tools' frames name them on the top row.
bool ChordToolShown(const Screen& screen) {
  std::string top;
  for (int col = 1; col <= Screen::kCols; ++col) top += static_cast<char>(screen.charAt(1, col));
  return top.find("Chord Maker") != std::string::npos ||
         top.find("Chord Solver") != std::string::npos;
}

}  // namespace

SessionBackend::SessionBackend(FakeClock& clock, uint64_t seed, uint64_t keys)
    : clock_(clock), keys_(seed), rng_(seed ^ 0x5eed), total_(keys) {}

void SessionBackend::takeKeys(int timeoutMs, std::deque<KeyEvent>& out) {
  if (timeoutMs == 0) return;  // presses come only while the program waits
  const Program& p = *program_;
  if (const std::string broken = checks_.brokenRule(p); !broken.empty()) throw RuleBroken(broken);
  if (const std::string broken = history_.look(p); !broken.empty()) throw RuleBroken(broken);
  if (const std::string broken = music_.look(p, history_.inCycle()); !broken.empty()) {
    throw RuleBroken(broken);
  }
  // Tested after the checks, so that the state left by the last presses is judged too; a burst may
  // carry the count past the total.
  if (counts_.keys >= total_) throw SessionOver();
  // A timed wait (the cursor's blink) sometimes runs its course.
  if (timeoutMs > 0 && std::uniform_int_distribution<>(0, 9)(rng_) < 3) {
    clock_.advance(timeoutMs);
    return;
  }
  // The presses arrive before the timeout has run out: at most timeoutMs - 1 passes.
  if (timeoutMs > 0) clock_.advance(std::uniform_int_distribution<>(0, timeoutMs - 1)(rng_));
  // The count and both models see the program as it stands before it handles these presses.
  count(p);
  const std::vector<KeyEvent> keys = keys_.next(p);
  history_.typed(p, keys);
  music_.typed(p, keys, history_.inCycle());
  std::string script;
  for (const KeyEvent& key : keys) {
    out.push_back(key);
    ++counts_.keys;
    script += ScriptOf(key);
  }
  recent_.push_back(keys.size() > 1 ? "{" + script + "}" : script);
  if (recent_.size() > kRecentArrivals) recent_.pop_front();
}

void SessionBackend::count(const Program& p) {
  if (p.console.screen().textCursorVisible()) {
    ++counts_.lineEntry;
  } else if (!p.stavesShown()) {
    ++counts_.fullScreen;
    if (ChordToolShown(p.console.screen())) ++counts_.chordTools;
  } else if (p.console.screen().charAt(kMessageRow, 1) == 'L') {
    ++counts_.question;
  } else {
    ++counts_.editor;
  }
}

std::string SessionBackend::recentKeys() const {
  std::string text;
  for (const std::string& keys : recent_) text += keys;
  return text;
}

}  // namespace fretix::soak
