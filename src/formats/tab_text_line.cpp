#include "formats/tab_text_line.h"

#include "text/cp437.h"

namespace fretix {
namespace {

// What tab writers put on a string line besides dashes, frets and bars:
// bends, releases, hammer-ons, pull-offs, slides, taps, mutes, vibrato,
// ghost notes, harmonics, grace notes, accents, let ring, repeat dots.
constexpr std::string_view kTabMarks = "bhprstvxlgn/\\~()<>[]{}*.^=:'` ";

bool IsTabCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '|' ||
         kTabMarks.find(c) != std::string_view::npos;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsNoteLetter(char c) {
  return (c >= 'A' && c <= 'G') || (c >= 'a' && c <= 'g');
}

// One byte a character: a tab character as a blank, UTF-8 characters as their code page 437 byte
// ("?" where the code page has none, control characters included), and a byte that starts no UTF-8
// character as the code page 437 byte it is, as older text files hold them.
std::string ToCodePage(std::string_view line) {
  constexpr cp437::Conversion kAsTextFiles{utf8::Form::kLoose, cp437::NotUtf8::kKeepByte,
                                           cp437::Lacking::kUnknown};
  std::string out;
  out.reserve(line.size());
  while (true) {
    const std::size_t tab = line.find('\t');
    cp437::AppendCodePage(line.substr(0, tab), kAsTextFiles, out);
    if (tab == std::string_view::npos) return out;
    // A tab character is a blank, as it is where labels are lined up with
    // it ("e<TAB>|--0--").
    out += ' ';
    line.remove_prefix(tab + 1);
  }
}

// The label and frame in front of the cells, as the line writes them.
struct Front {
  std::string label;
  bool framed = false;
  char frame = 0;
  bool doubled = false;
  bool blankBeforeFrame = false;
  std::size_t cellsFrom = 0;
};

std::size_t SkipBlanks(std::string_view s, std::size_t at) {
  while (at < s.size() && s[at] == ' ') ++at;
  return at;
}

Front ReadFront(std::string_view s) {
  Front f;
  std::size_t at = SkipBlanks(s, 0);
  if (at < s.size() && IsNoteLetter(s[at])) {
    std::size_t end = at + 1;
    if (end < s.size() && (s[end] == '#' || s[end] == 'b')) ++end;
    f.label = std::string(s.data() + at, end - at);
    at = end;
  }
  const std::size_t afterLabel = at;
  at = SkipBlanks(s, at);
  f.blankBeforeFrame = at == afterLabel + 1;
  if (s.substr(at, 2) == "||") {
    f.framed = true;
    f.frame = '|';
    f.doubled = true;
    at += 2;
  } else if (at < s.size() && (s[at] == '|' || s[at] == ':' || s[at] == '+')) {
    f.framed = true;
    f.frame = s[at];
    at += 1;
  }
  f.cellsFrom = at;
  return f;
}

// The program's own text output writes every string line as its label, a
// blank, "+" or "|", the cells as the screen shows them (any character) and
// the same frame again.
bool InOutputShape(const Front& f, std::string_view cells) {
  return !f.label.empty() && f.framed && f.blankBeforeFrame && (f.frame == '+' || f.frame == '|') &&
         cells.size() >= 2 && cells.back() == f.frame;
}

}  // namespace

std::optional<StringLine> ReadStringLine(std::string_view raw) {
  while (!raw.empty() && IsBlank(raw.back())) raw.remove_suffix(1);
  while (!raw.empty() && IsBlank(raw.front())) raw.remove_prefix(1);
  if (raw.empty()) return std::nullopt;
  const std::string line = ToCodePage(raw);
  const Front front = ReadFront(line);
  std::string_view cells = std::string_view(line).substr(front.cellsFrom);
  // A string named and framed with nothing after it is a string of a ragged
  // system whose notes ended early: it is padded like the others. Without
  // both, so short a line is more likely a chord name or a heading.
  const bool namedAndFramed = !front.label.empty() && front.framed;
  if (cells.empty() && !namedAndFramed) return std::nullopt;

  StringLine out;
  out.label = front.label;
  out.framed = front.framed;
  out.doubleFrame = front.doubled;
  const bool outputShape = InOutputShape(front, cells);
  if (!cells.empty() && cells.back() == '+') {
    out.closedByPlus = true;
    cells.remove_suffix(1);
  }
  if (cells.empty() && !namedAndFramed) return std::nullopt;
  for (const char c : cells) {
    if (IsTabCharacter(c)) continue;
    if (!outputShape) return std::nullopt;
    out.anyCharacters = true;
  }
  // Without a frame, a line of digits and marks alone is more likely a
  // count, a fingering or a chord name ("A7", "E5") than a string.
  if (!front.framed && cells.find('-') == std::string_view::npos) return std::nullopt;
  out.cells.assign(cells);
  return out;
}

}  // namespace fretix
