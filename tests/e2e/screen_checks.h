// What the e2e tests compare the emulated terminal's screen with: the
// colours as the emulator reports them, rows of the editor's screen, and
// typing at a human pace.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "pty_terminal.h"

namespace fretix::e2e {

// What libvterm reports for the SGR colours the program uses: palette index
// 0-7 for 30-37 and 8-15 for 90-97.
inline constexpr int kCyan = 6;        // PC 3
inline constexpr int kBrown = 3;       // PC 6
inline constexpr int kLightBlue = 12;  // PC 9
inline constexpr int kLightCyan = 14;  // PC 11
inline constexpr int kYellow = 11;     // PC 14
inline constexpr int kWhite = 15;      // PC 15
inline constexpr char kBlock[] = "█";  // the editor's blinking cursor

// Keys as an xterm sends them.
namespace keys {
inline constexpr char kUp[] = "\x1b[A";
inline constexpr char kDown[] = "\x1b[B";
inline constexpr char kRight[] = "\x1b[C";
inline constexpr char kLeft[] = "\x1b[D";
inline constexpr char kPageUp[] = "\x1b[5~";
inline constexpr char kPageDown[] = "\x1b[6~";
inline constexpr char kF1[] = "\x1bOP";
inline constexpr char kF5[] = "\x1b[15~";
inline constexpr char kEsc[] = "\x1b";
}  // namespace keys

inline std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

inline int CellsOf(std::string_view utf8) {
  int cells = 0;
  for (const char c : utf8) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return cells;
}

// `text` padded with blanks to the terminal's width.
inline std::string Padded(std::string text, int width = 80) {
  return text + std::string(static_cast<std::size_t>(width - CellsOf(text)), ' ');
}

// A row of 80 cells with texts placed at (1-based) columns.
inline std::string RowOf(std::initializer_list<std::pair<int, std::string_view>> pieces) {
  std::string row;
  for (const auto& [col, text] : pieces) {
    row += std::string(static_cast<std::size_t>(col - 1 - CellsOf(row)), ' ');
    row += text;
  }
  return Padded(row);
}

// `count` cells of a row from a (1-based) column, as UTF-8.
inline std::string Cells(const PtyTerminal& t, int row, int col, int count = 1) {
  const std::string text = t.row(row);
  auto skipCells = [&](std::size_t at, int cells) {
    for (int c = 0; c < cells && at < text.size(); ++c) {
      do ++at;
      while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
    }
    return at;
  };
  const std::size_t start = skipCells(0, col - 1);
  return text.substr(start, skipCells(start, count) - start);
}

// A frame may reach the terminal in several reads, so this waits for the
// first and the last row the main screen draws.
inline bool MainScreenShown(PtyTerminal& t) {
  return t.waitUntil([&] {
    return t.row(1).rfind(" E +", 0) == 0 && t.row(22).rfind("╚", 0) == 0 &&
           t.row(22).find("╝") != std::string::npos;
  });
}

// Lets the program run for `ms` while reading what it sends.
inline void Pause(PtyTerminal& t, int ms) {
  t.waitUntil([] { return false; }, ms);
}

// Types keys one by one with a pause after each, as a person does: the
// editor drops keys that arrive while it is still carrying out a command.
inline void Type(PtyTerminal& t, std::initializer_list<std::string_view> presses, int gapMs = 60) {
  for (const std::string_view key : presses) {
    t.send(key);
    Pause(t, gapMs);
  }
}

// Each character of `text` as one key press.
inline void TypeText(PtyTerminal& t, std::string_view text, int gapMs = 60) {
  for (const char c : text) {
    t.send(std::string_view(&c, 1));
    Pause(t, gapMs);
  }
}

// The bytes sent after the program last entered the alternate screen.
inline std::string SinceLastStart(const PtyTerminal& t) {
  const std::size_t start = t.output().rfind("\x1b[?1049h");
  return start == std::string::npos ? std::string() : t.output().substr(start);
}

// Whether `on` was sent, and not undone by `off` after it.
inline bool SentLast(const std::string& bytes, std::string_view on, std::string_view off) {
  const std::size_t lastOn = bytes.rfind(on);
  const std::size_t lastOff = bytes.rfind(off);
  return lastOn != std::string::npos && (lastOff == std::string::npos || lastOff < lastOn);
}

// Whether the terminal has been given back: main screen, cursor shown,
// autowrap on, pastes no longer marked.
inline void ExpectRestored(const PtyTerminal& t) {
  const std::string tail = SinceLastStart(t);
  ASSERT_FALSE(tail.empty()) << "the program never entered the alternate screen";
  EXPECT_TRUE(SentLast(tail, "\x1b[?1049l", "\x1b[?1049h"));
  EXPECT_TRUE(SentLast(tail, "\x1b[?25h", "\x1b[?25l"));
  EXPECT_TRUE(SentLast(tail, "\x1b[?7h", "\x1b[?7l"));
  EXPECT_TRUE(SentLast(tail, "\x1b[?2004l", "\x1b[?2004h"));
  EXPECT_FALSE(t.altScreen());
  EXPECT_TRUE(t.cursorVisible());
}

// Whether the terminal wraps at the end of a row, as the program must leave
// it: a character written past the last column goes on at the next row.
inline bool AutowrapOn(PtyTerminal& t) {
  t.scribble("\x1b[1;80HXY");
  return Cells(t, 2, 1) == "Y";
}

}  // namespace fretix::e2e
