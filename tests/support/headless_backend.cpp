/*
 * A key script is parsed into steps, and each wait of the program takes one step, lets the fake
 * clock run or ends the run. type, paste and meanwhile append to steps_ and acts_ alike, which
 * must stay the same length, as a step and its act are taken off together. Once the steps are used
 * up, timed waits go on until the quiet time has passed since the last arrival, while a wait
 * without a timeout throws ScriptEnded at once.
 */
#include "headless_backend.h"

#include <map>
#include <string>
#include <utility>

namespace fretix {
namespace {

KeyEvent NamedKey(std::string name) {
  KeyEvent mods;
  // One prefix is taken off per turn: C-S-Left sets ctrl, then shift, and leaves Left.
  while (name.size() > 2 && name[1] == '-') {
    const char m = name[0];
    if (m == 'C') mods.ctrl = true;
    if (m == 'S') mods.shift = true;
    if (m == 'A') mods.alt = true;
    if (m == 'E') mods.alt = mods.escaped = true;
    name = name.substr(2);
  }
  bool keypad = false;
  if (name.size() > 2 && name.rfind("Kp", 0) == 0) {
    keypad = true;
    name = name.substr(2);
  }
  static const std::map<std::string, uint8_t> kEditing = {
      {"Home", scan::kHome},  {"Up", scan::kUp},         {"PgUp", scan::kPageUp},
      {"Left", scan::kLeft},  {"Right", scan::kRight},   {"End", scan::kEnd},
      {"Down", scan::kDown},  {"PgDn", scan::kPageDown}, {"Ins", scan::kInsert},
      {"Del", scan::kDelete}, {"Centre", scan::kCentre}};
  KeyEvent key;
  if (auto it = kEditing.find(name); it != kEditing.end()) {
    key.scan = it->second;
    // A keypad key shares its scan code with its twin in the cursor block; only this mark tells
    // them apart.
    key.extended = !keypad;
  } else if (name.size() >= 2 && name[0] == 'F' &&
             std::isdigit(static_cast<unsigned char>(name[1]))) {
    key = FunctionKey(std::stoi(name.substr(1)));
  } else if (name == "Esc") {
    key = CharKey(27);
  } else if (name == "Enter") {
    key = CharKey(13);
  } else if (name == "Tab") {
    key = CharKey(9);
  } else if (name == "BS") {
    key = CharKey(8);
  } else if (name == "lt") {
    key = CharKey('<');
  } else if (name == "lbrace") {
    key = CharKey('{');
  } else if (name.size() == 1 && mods.alt) {
    // Alt+letter has no character, only the letter key's scan code.
    static const std::string kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    // Scan codes run on along each letter row, so A-s gives 30 + 1 = 31.
    static const int kFirst[] = {16, 30, 44};
    for (int r = 0; r < 3; ++r) {
      const auto pos = kRows[r].find(name[0]);
      if (pos != std::string::npos) key.scan = static_cast<uint8_t>(kFirst[r] + pos);
    }
  } else if (name.size() == 1 && mods.ctrl) {
    // Ctrl keeps the low five bits of the character: C-c gives 0x63 & 0x1F = 3.
    key = CharKey(static_cast<uint8_t>(name[0] & 0x1F));
  } else {
    throw std::invalid_argument("unknown key in script: <" + name + ">");
  }
  // Set last, since the branches above may replace the whole key.
  key.ctrl = mods.ctrl;
  key.shift = mods.shift;
  key.alt = mods.alt;
  key.escaped = mods.escaped;
  return key;
}

}  // namespace

std::vector<ScriptStep> ParseKeyScript(std::string_view script) {
  std::vector<ScriptStep> steps;
  bool grouped = false;
  int pause = 0;
  auto add = [&](const KeyEvent& key) {
    // Inside braces a press joins the step that the opening brace made; outside, each press gets a
    // step of its own and takes the pending pause.
    if (!grouped || steps.empty()) steps.push_back(ScriptStep{{}, pause});
    // A wait written inside braces is kept for the step after the group.
    if (!grouped) pause = 0;
    steps.back().keys.push_back(key);
  };
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    if (c == '{') {
      steps.push_back(ScriptStep{{}, pause});
      pause = 0;
      grouped = true;
    } else if (c == '}') {
      grouped = false;
    } else if (c == '<') {
      const auto end = script.find('>', i);
      if (end == std::string_view::npos) throw std::invalid_argument("unclosed < in key script");
      const std::string name(script.substr(i + 1, end - i - 1));
      i = end;
      if (name.rfind("wait ", 0) == 0) {
        pause += std::stoi(name.substr(5));
      } else {
        add(NamedKey(name));
      }
    } else {
      add(CharKey(static_cast<uint8_t>(c)));
    }
  }
  // A wait at the end of the script becomes a step without keys, so that its time still passes.
  if (pause > 0) steps.push_back(ScriptStep{{}, pause});
  return steps;
}

void HeadlessBackend::type(std::string_view script) {
  for (auto& step : ParseKeyScript(script)) {
    steps_.push_back(std::move(step));
    acts_.emplace_back();
  }
}

void HeadlessBackend::paste(std::string text) {
  steps_.push_back(ScriptStep{{PasteEvent(std::move(text))}, 0});
  acts_.emplace_back();
}

void HeadlessBackend::meanwhile(std::function<void()> act) {
  steps_.push_back(ScriptStep{{}, 0});
  acts_.push_back(std::move(act));
}

void HeadlessBackend::present(const Screen& screen) {
  shown_ = screen;
  if (keepFrames_) frames_.push_back(screen);
}

void HeadlessBackend::takeKeys(int timeoutMs, std::deque<KeyEvent>& out) {
  if (timeoutMs == 0) return;  // presses come only while the program waits
  if (steps_.empty()) {
    // Let timed waits run out for a while, so that what the program does
    // by itself (held presses handled after the cursor blink) still happens.
    if (timeoutMs < 0 || clock_.nowMs() - lastArrival_ >= kQuietMs) throw ScriptEnded();
    clock_.advance(timeoutMs);
    return;
  }
  ScriptStep& step = steps_.front();
  // Fixed at the first wait that finds this step in front, so that several short waits add up.
  // With a pause of 300 from time 0 and timeouts of 200, the first wait runs out at 200 and the
  // second hands over the keys at 300.
  if (pauseEnd_ < 0) pauseEnd_ = clock_.nowMs() + step.pauseMs;
  if (timeoutMs > 0 && clock_.nowMs() + timeoutMs < pauseEnd_) {
    clock_.advance(timeoutMs);
    return;
  }
  if (clock_.nowMs() < pauseEnd_) clock_.set(pauseEnd_);
  if (acts_.front()) acts_.front()();
  for (const KeyEvent& key : step.keys) out.push_back(key);
  lastArrival_ = clock_.nowMs();
  steps_.pop_front();
  acts_.pop_front();
  pauseEnd_ = -1;
}

}  // namespace fretix
