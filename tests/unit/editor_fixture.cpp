#include "editor_fixture.h"

#include <cctype>

#include "text/cp437.h"

namespace fretix::testing {
namespace {

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

std::string RowText(const Screen& screen, int row) {
  std::string out;
  for (int col = 1; col <= Screen::kCols; ++col) {
    cp437::EncodeUtf8(cp437::kGlyphs[screen.charAt(row, col)], out);
  }
  return TrimRight(out);
}

std::string CellsText(const Screen& screen, int row, int col, int length) {
  std::string out;
  for (int c = col; c < col + length && c <= Screen::kCols; ++c) {
    cp437::EncodeUtf8(cp437::kGlyphs[screen.charAt(row, c)], out);
  }
  return out;
}

std::string RowColours(const Screen& screen, int row) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (int col = 1; col <= Screen::kCols; ++col) {
    const Cell& c = screen.cell(row, col);
    if (c.ch == ' ' || c.ch == 0) {
      out += ' ';
      continue;
    }
    char digit = kDigits[c.attr & 15];
    if (c.attr & kBlink) digit = static_cast<char>(std::toupper(digit));
    out += digit;
  }
  return TrimRight(out);
}

std::string ScreenText(const Screen& screen, int first, int last) {
  std::string out;
  for (int r = first; r <= last; ++r) out += RowText(screen, r) + "\n";
  return out;
}

std::string ScreenColours(const Screen& screen, int first, int last) {
  std::string out;
  for (int r = first; r <= last; ++r) out += RowColours(screen, r) + "\n";
  return out;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string out;
  for (const auto& r : rows) out += TrimRight(r) + "\n";
  return out;
}

bool EditorTest::run(std::string_view keys) {
  backend.type(keys);
  try {
    RunProgram(program);
    return true;
  } catch (const ScriptEnded&) {
    return false;
  }
}

std::string CaseName(std::string_view keys) {
  std::string name;
  for (const char c : keys) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name.empty() ? "NoKeys" : name;
}

std::vector<std::string> StartScreenRows() {
  const std::string dashes(68, '-');
  const std::string top = " E +" + dashes + "+";
  std::vector<std::string> rows = {top + "1"};
  for (const char* s : {" B |", " G |", " D |", " A |"}) rows.push_back(s + dashes + "|");
  rows.push_back(top);
  rows.push_back("");
  rows.push_back("");
  rows.push_back(top + "2");
  for (const char* s : {" B |", " G |", " D |", " A |"}) rows.push_back(s + dashes + "|");
  rows.push_back(top);
  for (const char* r :
       {"╔══Legend═══════════════════════╦══Commands═══════════════════════════════╗",
        "║ h = hammer       / = slide up ║ S = Chord Solver        F2 = Tab Legend ║",
        "║ b = bend         \\ = slide dn ║ C = Write Chord         F5 = Options    ║",
        "║ t = tap          x = mute     ║ e = Erase All      ╔══Current File══════╣",
        "║ | = measure      ~ = vibrato  ║ q = Quit           ║                    ║",
        "╠═══════════════════════════════╩════════════════════╩════════════════════╣",
        "║  -Fretix-                     Version 2.3                 by Varlindome ║",
        "╚══════════════════════════(Press [F1] for help)══════════════════════════╝", "", "",
        ""}) {
    rows.push_back(r);
  }
  return rows;
}

}  // namespace fretix::testing
