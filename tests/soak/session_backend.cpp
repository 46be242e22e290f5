#include "session_backend.h"

#include <cstdio>

#include "core/screen_layout.h"
#include "session_checks.h"

namespace fretix::soak {
namespace {

constexpr std::size_t kRecentKeys = 40;

// The chord tools' frames name them on the top row.
bool ChordToolShown(const Screen& screen) {
  std::string top;
  for (int col = 1; col <= Screen::kCols; ++col) top += static_cast<char>(screen.charAt(1, col));
  return top.find("Chord Maker") != std::string::npos ||
         top.find("Chord Solver") != std::string::npos;
}

std::string Printable(const std::string& code) {
  std::string out;
  for (const char c : code) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 33 && b < 127 && c != '\\') {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      out += hex;
    }
  }
  return out;
}

}  // namespace

SessionBackend::SessionBackend(FakeClock& clock, uint64_t seed, uint64_t keys)
    : clock_(clock), keys_(seed), rng_(seed ^ 0x5eed), total_(keys) {}

void SessionBackend::takeKeys(int timeoutMs, std::deque<KeyEvent>& out) {
  if (timeoutMs == 0) return;  // presses come only while the program waits
  const Program& p = *program_;
  if (const std::string broken = checks_.brokenRule(p); !broken.empty()) throw RuleBroken(broken);
  if (const std::string broken = history_.look(p); !broken.empty()) throw RuleBroken(broken);
  if (counts_.keys >= total_) throw SessionOver();
  // A timed wait (the cursor's blink) sometimes runs its course.
  if (timeoutMs > 0 && std::uniform_int_distribution<>(0, 9)(rng_) < 3) {
    clock_.advance(timeoutMs);
    return;
  }
  if (timeoutMs > 0) clock_.advance(std::uniform_int_distribution<>(0, timeoutMs - 1)(rng_));
  count(p);
  const std::vector<KeyEvent> keys = keys_.next(p);
  history_.typed(p, keys);
  for (const KeyEvent& key : keys) {
    out.push_back(key);
    ++counts_.keys;
    recent_.push_back(key);
    if (recent_.size() > kRecentKeys) recent_.pop_front();
  }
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
  for (const KeyEvent& key : recent_) text += " " + Printable(KeyCodeText(key));
  return text;
}

}  // namespace fretix::soak
