// What the tests of the screens shown over the editor (help pages, options)
// share: reading a frame back and checking the editor's traps after leaving.
#pragma once

#include <string>
#include <vector>

#include "core/key_traps.h"
#include "editor_fixture.h"
#include "keyboard_probe.h"

namespace fretix::testing {

inline constexpr int kFrameWidth = 74;
inline constexpr int kTextWidth = 66;

inline std::string Repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Puts `text` over `row` from index `at`, lengthening the row if need be;
// ASCII only, so that bytes and cells agree.
inline void Overlay(std::string& row, std::size_t at, const std::string& text) {
  if (row.size() < at + text.size()) row.resize(at + text.size(), ' ');
  row.replace(at, text.size(), text);
}

// The colour of every cell, blank or not, as hex digits.
inline std::string CellColours(const Screen& s, int row, int col, int length) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (int c = col; c < col + length; ++c) out += kDigits[s.cell(row, c).attr & 15];
  return out;
}

// Frame rows 1 to 14: colour 5, the heading row's text in 2, the rest in 15.
inline std::vector<std::string> ExpectedFrameColours() {
  const std::string edge(kFrameWidth, '5');
  std::vector<std::string> out{edge, "55555" + std::string(kTextWidth, '2') + "555"};
  for (int i = 0; i < 11; ++i) out.push_back("55555" + std::string(kTextWidth, 'f') + "555");
  out.push_back(edge);
  return out;
}

inline bool ShowsHelpFrame(const Screen& s) {
  return CellsText(s, 1, 1, 17) == "   ╔══Fretix Help";
}
inline bool ShowsOptions(const Screen& s) {
  return ShowsHelpFrame(s) && CellsText(s, 2, 34, 13) == "*Set Options*";
}
inline bool ShowsAPage(const Screen& s) {
  return ShowsHelpFrame(s) && !ShowsOptions(s);
}

class FullScreenTest : public EditorTest {
 protected:
  // What the frames presented showed in turn: "editor", "options" or the
  // page's label; a view shown in several frames in a row counts once.
  std::vector<std::string> viewsShown() const {
    std::vector<std::string> views;
    for (const Screen& f : backend.frames()) {
      std::string view = "editor";
      if (ShowsOptions(f)) {
        view = "options";
      } else if (ShowsAPage(f)) {
        view = CellsText(f, 1, 64, 6);
      }
      if (views.empty() || views.back() != view) views.push_back(view);
    }
    return views;
  }

  void expectEditorTrapsBackOn() {
    const Keyboard& kb = console.keyboard();
    for (const int n :
         {trap::kF1, trap::kF2, trap::kF5, trap::kUp, trap::kLeft, trap::kRight, trap::kDown,
          trap::kPageDown, trap::kPageUp, trap::kHome, trap::kEnd, trap::kDelete}) {
      EXPECT_EQ(KeyboardProbe::state(kb, n), TrapState::On) << "trap " << n;
    }
    EXPECT_EQ(KeyboardProbe::state(kb, trap::kEsc), TrapState::Off);
    EXPECT_FALSE(KeyboardProbe::pending(kb, trap::kEsc));
    EXPECT_EQ(state().EscapeFlag, 0);
  }
};

}  // namespace fretix::testing
