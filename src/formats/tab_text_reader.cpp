#include "formats/tab_text_reader.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "formats/note_numbers.h"
#include "formats/tab_text_line.h"

namespace fretix {
namespace {

using System = std::array<std::string, kStrings>;

// The note a string's name names (1 A ... 12 G#), or nullopt for a name
// that is no note.
std::optional<int> NoteOf(std::string_view label) {
  if (label.empty()) return std::nullopt;
  return NoteOfLetter(label[0], label.size() > 1 ? label[1] : ' ');
}

// How far down the strings step when read in the given order, in semitones.
// Strings are tuned upwards from the lowest, a fourth or a third apart, so
// read from the highest they step down little and from the lowest a lot.
int StepsDown(const std::array<int, kStrings>& pitch, bool fromTop) {
  int total = 0;
  for (int s = 0; s + 1 < kStrings; ++s) {
    const int upper = fromTop ? pitch[s] : pitch[kStrings - 1 - s];
    const int lower = fromTop ? pitch[s + 1] : pitch[kStrings - 2 - s];
    total += (upper - lower + kNotesInOctave) % kNotesInOctave;
  }
  return total;
}

// Whether the labels name the lowest string first.
bool LowestFirst(const std::array<StringLine, kStrings>& lines) {
  std::array<int, kStrings> pitch{};
  for (int s = 0; s < kStrings; ++s) {
    const std::optional<int> p = NoteOf(lines[s].label);
    if (!p) return false;
    pitch[s] = *p;
  }
  return StepsDown(pitch, true) > StepsDown(pitch, false);
}

// Six string lines in a row as a system, top row the highest string, rows
// padded to one length; nullopt when they cannot be one.
std::optional<System> MakeSystem(std::array<StringLine, kStrings>& lines) {
  // In the program's own output the outer lines close with "+", and the
  // inner lines' closing "|" is the frame too, not a bar; an inner line that
  // opens "||" has a bar in its first cell.
  const bool ownOutput = lines[0].closedByPlus && lines[kStrings - 1].closedByPlus;
  System rows;
  std::size_t width = 0;
  for (int s = 0; s < kStrings; ++s) {
    if (lines[s].anyCharacters && !ownOutput) return std::nullopt;
    rows[s] = std::move(lines[s].cells);
    if (ownOutput && lines[s].doubleFrame) rows[s].insert(rows[s].begin(), '|');
    if (ownOutput && !lines[s].closedByPlus && !rows[s].empty() && rows[s].back() == '|')
      rows[s].pop_back();
    width = std::max(width, rows[s].size());
  }
  if (width == 0) return std::nullopt;
  for (std::string& row : rows) row.resize(width, '-');
  if (LowestFirst(lines)) std::reverse(rows.begin(), rows.end());
  return rows;
}

bool IsBarColumn(const System& rows, std::size_t at) {
  return std::all_of(rows.begin(), rows.end(), [at](const std::string& r) { return r[at] == '|'; });
}

// How many columns from `from` on go onto a staff with `room` columns left:
// up to and with the last measure bar that fits, or all the room when no
// bar does (a bar in the first column alone would make a piece of one).
std::size_t PieceLength(const System& rows, std::size_t from, std::size_t room) {
  for (std::size_t length = room; length >= 2; --length) {
    if (IsBarColumn(rows, from + length - 1)) return length;
  }
  return room;
}

}  // namespace

TabTextReader::TabTextReader(int firstStaff, int column)
    : staff_(std::max(firstStaff, 0)), column_(std::clamp(column, 0, kColumns - 1)) {}

// Lines end at LF, CR LF and a lone CR. A line that ends in the block is
// taken from it where it stands; only the one that runs on past its end is
// kept, to be finished by the next.
void TabTextReader::add(std::string_view block) {
  if (block.empty()) return;
  std::size_t from = 0;
  if (afterCr_ && block[0] == '\n') from = 1;
  afterCr_ = false;
  for (std::size_t at = from; at < block.size(); ++at) {
    const char c = block[at];
    if (c != '\n' && c != '\r') continue;
    const std::string_view line = block.substr(from, at - from);
    if (partial_.empty()) {
      takeLine(line);
    } else {
      partial_.append(line);
      takeLine(partial_);
      partial_.clear();
    }
    if (c == '\r' && at + 1 == block.size()) afterCr_ = true;
    if (c == '\r' && at + 1 < block.size() && block[at + 1] == '\n') ++at;
    from = at + 1;
  }
  partial_.append(block.substr(from));
}

TabText TabTextReader::finish() {
  // A last line without a line end is a line; nothing behind the last line
  // end is none.
  if (!partial_.empty()) takeLine(partial_);
  partial_.clear();
  tab_.staves = static_cast<int>(tab_.pieces.size());
  return std::move(tab_);
}

void TabTextReader::takeLine(std::string_view line) {
  if (std::exchange(firstLine_, false)) {
    // Editors on Windows start a UTF-8 file with a byte order mark, which
    // would otherwise spoil the first line of a tab that opens the file.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  }
  std::optional<StringLine> read = ReadStringLine(line);
  if (!read) {
    // A run that is not six lines (a bass tab's four, say) is no system.
    endRun();
    return;
  }
  // A system names all its strings or none, and frames all or none: an
  // unnamed or unframed line of dashes next to named or framed strings is
  // a rule under a heading, not a string.
  if (inRun_ > 0 &&
      (read->label.empty() != run_[0].label.empty() || read->framed != run_[0].framed))
    endRun();
  run_[inRun_++] = std::move(*read);
  if (inRun_ == kStrings) {
    if (std::optional<System> system = MakeSystem(run_)) lay(*system);
    endRun();  // a seventh line starts the next system
  }
}

void TabTextReader::lay(const System& rows) {
  const auto room = static_cast<std::size_t>(kColumns - column_);
  ++tab_.systems;
  const std::size_t width = rows[0].size();
  bool placed = false;
  for (std::size_t from = 0; from < width;) {
    if (staff_ >= kStaves) {
      tab_.cellsLeftOut += (width - from) * kStrings;
      break;
    }
    const std::size_t length = width - from <= room ? width - from : PieceLength(rows, from, room);
    TabPiece piece;
    piece.staff = staff_++;
    piece.column = column_;
    for (int s = 0; s < kStrings; ++s) piece.rows[s] = rows[s].substr(from, length);
    tab_.pieces.push_back(std::move(piece));
    from += length;
    placed = true;
  }
  if (!placed) ++tab_.systemsLeftOut;
}

TabText ReadTabText(std::string_view text, int firstStaff, int column) {
  TabTextReader reader(firstStaff, column);
  reader.add(text);
  return reader.finish();
}

void LayTabText(const TabText& tab, TabDocument& document) {
  ForEachLaidCell(tab, [&](int index, std::string_view text) {
    TabCell& cell = document[index];
    if (text.empty()) {
      cell.clear();
    } else {
      cell.assign(1, text[0]);
    }
  });
}

namespace {

std::string Count(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string LeftOut(const TabText& tab) {
  return Count(static_cast<std::size_t>(tab.systemsLeftOut), "system", "systems") + ", " +
         Count(tab.cellsLeftOut, "cell", "cells");
}

}  // namespace

std::string DescribeTabText(const TabText& tab) {
  if (!tab.found()) return "no six-string tab in it";
  std::string line = Count(static_cast<std::size_t>(tab.systems), "system", "systems") +
                     " laid on " + Count(static_cast<std::size_t>(tab.staves), "staff", "staves");
  if (tab.cellsLeftOut > 0) line += "; left out (no room after staff 20): " + LeftOut(tab);
  return line;
}

std::string DescribeLeftOut(const TabText& tab) {
  if (tab.cellsLeftOut == 0) return {};
  return "No room for " + LeftOut(tab) + " (any key)";
}

}  // namespace fretix
