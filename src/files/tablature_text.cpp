/*
 * Formats the piece as text in memory, without touching a file. The staves go out one after
 * another, each string line built from a label, its cells from left to right and a closing mark.
 */
#include "files/tablature_text.h"

#include <algorithm>

namespace fretix {
namespace {

constexpr const char* kLineEnd = "\r\n";

// The outer strings are drawn with "+" at both ends, the inner ones with "|".
constexpr std::string_view kLabels[kStrings] = {"E +", "B |", "G |", "D |", "A |", "E +"};
constexpr char kClosings[kStrings] = {'+', '|', '|', '|', '|', '+'};

void AppendStringLine(std::string& out, const TabDocument& document, int staff, int stringRow) {
  out += kLabels[stringRow];
  for (int column = 0; column < kColumns; ++column) {
    const TabCell& cell = document[static_cast<std::size_t>(CellIndex(staff, stringRow, column))];
    // A cell's text goes in whole and unpadded, so one longer than a single character makes its
    // line longer.
    out += cell.empty() ? std::string_view("-") : std::string_view(cell);
  }
  out += kClosings[stringRow];
  out += kLineEnd;
}

}  // namespace

std::string FormatTablatureHeading(std::string_view title, std::string_view artist) {
  std::string out;
  out.append(title).append(kLineEnd).append(artist).append(kLineEnd);
  return out;
}

std::string FormatTablatureStaves(const TabDocument& document, int viewTop) {
  // Keeps the last staff within the document: viewTop 0 gives staves 0 and 1, and a viewTop of
  // kStaves - 1 is cut to kStaves - 2, so the last is kStaves - 1.
  const int lastStaff = std::clamp(viewTop, 0, kStaves - 2) + 1;
  std::string out = std::string(kLineEnd) + kLineEnd;
  for (int staff = 0; staff <= lastStaff; ++staff) {
    for (int stringRow = 0; stringRow < kStrings; ++stringRow) {
      AppendStringLine(out, document, staff, stringRow);
    }
    out.append(kLineEnd).append(kLineEnd);
  }
  return out;
}

std::string FormatTablature(const TabDocument& document, int viewTop, std::string_view title,
                            std::string_view artist) {
  return FormatTablatureHeading(title, artist) + FormatTablatureStaves(document, viewTop);
}

}  // namespace fretix
