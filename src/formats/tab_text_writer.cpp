#include "formats/tab_text_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/cp437.h"

namespace fretix {
namespace {

constexpr std::string_view kFileLineEnd = "\r\n";
constexpr std::string_view kOutputLineEnd = "\n";

// The outer strings are drawn with "+" at both ends, the inner ones with "|".
constexpr std::string_view kLabels[kStrings] = {"E +", "B |", "G |", "D |", "A |", "E +"};
constexpr char kClosings[kStrings] = {'+', '|', '|', '|', '|', '+'};

// The string line as the staves draw it: the bare line, and every cell's
// text from left to right over it, a longer text running on over the cells
// to its right as far as the line goes.
std::array<char, kColumns> ShownLine(const TabDocument& document, int staff, int stringRow) {
  std::array<char, kColumns> shown;
  shown.fill('-');
  for (int column = 0; column < kColumns; ++column) {
    const TabCell& cell = document[static_cast<std::size_t>(CellIndex(staff, stringRow, column))];
    const std::size_t fits = std::min(cell.size(), static_cast<std::size_t>(kColumns - column));
    std::copy_n(cell.begin(), fits, shown.begin() + column);
  }
  return shown;
}

void AppendColumns(std::string& out, const TabDocument& document, int staff, int firstColumn,
                   int lastColumn, std::string_view lineEnd) {
  for (int stringRow = 0; stringRow < kStrings; ++stringRow) {
    out += kLabels[stringRow];
    const std::array<char, kColumns> shown = ShownLine(document, staff, stringRow);
    cp437::AppendGlyphsAsUtf8(
        std::string_view(shown.data() + firstColumn,
                         static_cast<std::size_t>(lastColumn - firstColumn + 1)),
        out);
    out += kClosings[stringRow];
    out += lineEnd;
  }
}

void AppendStaff(std::string& out, const TabDocument& document, int staff,
                 std::string_view lineEnd) {
  AppendColumns(out, document, staff, 0, kColumns - 1, lineEnd);
}

// Staves first to last, each followed by an empty line, with LF ends.
void AppendStavesForOutput(std::string& out, const TabDocument& document, int first, int last) {
  for (int staff = first; staff <= last; ++staff) {
    AppendStaff(out, document, staff, kOutputLineEnd);
    out += kOutputLineEnd;
  }
}

bool HoldsANote(const TabDocument& document, int staff) {
  const auto first = document.begin() + CellIndex(staff, 0, 0);
  return std::any_of(first, first + kCellsPerStaff, [](const TabCell& c) { return !c.empty(); });
}

}  // namespace

std::string FormatTablatureHeading(std::string_view title, std::string_view artist) {
  std::string out;
  cp437::AppendGlyphsAsUtf8(title, out);
  out += kFileLineEnd;
  cp437::AppendGlyphsAsUtf8(artist, out);
  out += kFileLineEnd;
  return out;
}

std::string FormatTablatureStaves(const TabDocument& document, int viewTop) {
  const int lastStaff = std::clamp(viewTop, 0, kStaves - 2) + 1;
  std::string out = std::string(kFileLineEnd) + std::string(kFileLineEnd);
  for (int staff = 0; staff <= lastStaff; ++staff) {
    AppendStaff(out, document, staff, kFileLineEnd);
    out.append(kFileLineEnd).append(kFileLineEnd);
  }
  return out;
}

std::string FormatTablatureForOutput(const TabDocument& document) {
  int lastStaff = kStaves - 1;
  while (lastStaff >= 0 && !HoldsANote(document, lastStaff)) --lastStaff;
  std::string out;
  AppendStavesForOutput(out, document, 0, lastStaff);
  return out;
}

std::string FormatTablatureRange(const TabDocument& document, const MusicRange& range) {
  std::string out;
  if (!range.staves) {
    AppendColumns(out, document, range.firstStaff, range.firstColumn, range.lastColumn,
                  kOutputLineEnd);
    return out;
  }
  AppendStavesForOutput(out, document, range.firstStaff, range.lastStaff);
  return out;
}

}  // namespace fretix
