/*
 * Does the editor's music commands on a piece passed in, using plain loops and full copies of
 * string lines. A Stretch says where to work. TakeCopy lifts its cells into a Taken, CutAway
 * closes the gap, and LayIn puts a Taken back at a staff or column. MoveFrets finds runs of digits
 * on the string lines, decides about every one of them, and only then writes. LayIn and MoveFrets
 * leave the piece untouched when they refuse. No state is kept between calls, so results depend on
 * the arguments alone.
 */
#include "naive_music.h"

#include <tuple>

namespace fretix::soak {
namespace {

// Frets run from 0 to this number inclusive: 23 may go up one to 24, and 24 up one is refused.
constexpr int kHighestFret = 24;

TabCell& At(TabDocument& piece, int staff, int stringRow, int column) {
  return piece[CellIndex(staff, stringRow, column)];
}

const TabCell& At(const TabDocument& piece, int staff, int stringRow, int column) {
  return piece[CellIndex(staff, stringRow, column)];
}

// A `from` at or past the end of the cells gives true, as there is nothing left that could be
// filled.
bool AllEmpty(const std::vector<TabCell>& cells, std::size_t from) {
  for (std::size_t i = from; i < cells.size(); ++i) {
    if (!cells[i].empty()) return false;
  }
  return true;
}

// The piece's string lines, top staff's high E first.
std::vector<std::vector<TabCell>> LinesOf(const TabDocument& piece) {
  // String row s of a staff lands at index staff * kStrings + s, the order TakeCopy also uses, so
  // LayIn can splice the two lists together.
  std::vector<std::vector<TabCell>> lines;
  for (int staff = 0; staff < kStaves; ++staff) {
    for (int s = 0; s < kStrings; ++s) {
      std::vector<TabCell> line;
      for (int c = 0; c < kColumns; ++c) line.push_back(At(piece, staff, s, c));
      lines.push_back(line);
    }
  }
  return lines;
}

bool IsDigitCell(const TabCell& cell) {
  return cell.size() == 1 && cell[0] >= '0' && cell[0] <= '9';
}

// One fret found on a string line: where its digits start and end.
struct Run {
  int staff;
  int stringRow;
  int start;
  int end;  // one past its last digit
  std::string digits;
};

// Every line is scanned from column 0, even when the stretch starts further right, so that a run's
// start is its real first digit.
std::vector<Run> RunsOf(const TabDocument& piece, const Stretch& stretch) {
  std::vector<Run> runs;
  for (int staff = stretch.firstStaff; staff <= stretch.lastStaff; ++staff) {
    for (int s = 0; s < kStrings; ++s) {
      int c = 0;
      while (c < kColumns) {
        if (!IsDigitCell(At(piece, staff, s, c))) {
          ++c;
          continue;
        }
        Run run{staff, s, c, c, ""};
        while (run.end < kColumns && IsDigitCell(At(piece, staff, s, run.end))) {
          run.digits += At(piece, staff, s, run.end);
          ++run.end;
        }
        // Only the first digit decides. With columns 3 to 5 selected (counted from 0), a 12 at
        // columns 5 and 6 belongs to the stretch whole, while a 12 at columns 2 and 3 is left out
        // whole.
        if (stretch.holds(staff, c)) runs.push_back(run);
        c = run.end;
      }
    }
  }
  return runs;
}

// Both brackets must touch the digits, each alone in its cell. They need not lie inside the
// stretch, because the piece itself is read here.
bool IsHarmonic(const TabDocument& piece, const Run& run) {
  return run.start > 0 && run.end < kColumns &&
         At(piece, run.staff, run.stringRow, run.start - 1) == "<" &&
         At(piece, run.staff, run.stringRow, run.end) == ">";
}

// The fret's number as decimal digits, leading zeros left off.
std::string NumberOf(const Run& run) {
  const std::size_t first = run.digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : run.digits.substr(first);
}

// Why the fret cannot move, or the empty text; its new digits otherwise.
std::string Refusal(const TabDocument& piece, const Run& run, int semitones,
                    std::string& newDigits) {
  const std::string number = NumberOf(run);
  const std::string where =
      "staff " + std::to_string(run.staff + 1) + ", column " + std::to_string(run.start + 1);
  const char* way = semitones > 0 ? "up" : "down";
  // Three or more digits after the leading zeros count as one above the highest fret, so they are
  // refused in either direction, and std::stoi never sees a number too long for it.
  const int moved = number.size() > 2 ? kHighestFret + 1 : std::stoi(number) + semitones;
  if (moved < 0 || moved > kHighestFret) {
    return "Fret " + number + " cannot go " + way + ": " + where;
  }
  newDigits = std::to_string(moved);
  const int length = run.end - run.start;
  const int newEnd = run.start + static_cast<int>(newDigits.size());
  // Only a number that grows needs more cells. A 9 going up to 10 needs the next cell to be on the
  // staff and empty, while 09 already has both cells.
  bool room = newEnd <= kColumns;
  for (int c = run.start + length; room && c < newEnd; ++c) {
    room = At(piece, run.staff, run.stringRow, c).empty();
  }
  // The cell after a grown number must not be a digit, or the two would read as one fret: 9,
  // empty, 5 would turn into 105.
  if (room && newEnd > run.end && newEnd < kColumns) {
    room = !IsDigitCell(At(piece, run.staff, run.stringRow, newEnd));
  }
  if (!room) return "No room for Fret " + number + " " + way + ": " + where;
  return {};
}

// What the string line shows: every cell's text from left to right over
// the bare line, a longer text running on over the cells after it.
std::string ShownLine(const TabDocument& piece, int staff, int stringRow) {
  // Empty cells write nothing, so the bare line or the tail of an earlier longer text stays
  // visible. A later cell that has text overwrites that tail.
  std::string shown(kColumns, '-');
  for (int c = 0; c < kColumns; ++c) {
    const TabCell& text = At(piece, staff, stringRow, c);
    for (std::size_t k = 0; k < text.size() && c + static_cast<int>(k) < kColumns; ++k) {
      const char ch = text[k];
      shown[static_cast<std::size_t>(c) + k] = ch >= ' ' && ch <= '~' ? ch : '\0';
    }
  }
  return shown;
}

}  // namespace

std::string ShownText(const TabDocument& piece, const Stretch& stretch) {
  constexpr const char* kLabels[kStrings] = {"E +", "B |", "G |", "D |", "A |", "E +"};
  constexpr char kEnds[kStrings] = {'+', '|', '|', '|', '|', '+'};
  std::string text;
  for (int staff = stretch.firstStaff; staff <= stretch.lastStaff; ++staff) {
    for (int s = 0; s < kStrings; ++s) {
      // The whole line is drawn before it is cut to the stretch, so text that starts left of the
      // first column still shows where it runs into it.
      const std::string shown = ShownLine(piece, staff, s);
      text += kLabels[s] +
              shown.substr(static_cast<std::size_t>(stretch.firstColumn),
                           static_cast<std::size_t>(stretch.lastColumn - stretch.firstColumn + 1)) +
              kEnds[s] + "\n";
    }
    if (stretch.staves) text += "\n";
  }
  return text;
}

std::string Stretch::told() const {
  const auto span = [](const char* one, const char* many, int from, int to) {
    if (from == to) return std::string(one) + " " + std::to_string(from + 1);
    return std::string(many) + " " + std::to_string(from + 1) + " to " + std::to_string(to + 1);
  };
  if (staves) return span("staff", "staves", firstStaff, lastStaff);
  return span("column", "columns", firstColumn, lastColumn) + " of staff " +
         std::to_string(firstStaff + 1);
}

// The two ends may come in either order, as a selection can grow left or right of where it began;
// firstColumn is always the smaller.
Stretch ColumnsOf(int staff, int from, int to) {
  return {false, staff, staff, from < to ? from : to, from < to ? to : from};
}

Stretch StavesOf(int from, int to) {
  return {true, from < to ? from : to, from < to ? to : from, 0, kColumns - 1};
}

Taken TakeCopy(const TabDocument& piece, const Stretch& stretch) {
  Taken taken{stretch.staves, stretch.width(), {}};
  for (int staff = stretch.firstStaff; staff <= stretch.lastStaff; ++staff) {
    for (int s = 0; s < kStrings; ++s) {
      std::vector<TabCell> line;
      for (int c = stretch.firstColumn; c <= stretch.lastColumn; ++c) {
        line.push_back(At(piece, staff, s, c));
      }
      taken.lines.push_back(line);
    }
  }
  return taken;
}

// Copying within the piece is sound because each cell is read from w places ahead, before the loop
// overwrites it. Cutting columns 2 to 4 (w is 3) puts column 5 into column 2, and the last three
// columns become empty. For columns, only the one staff changes.
void CutAway(TabDocument& piece, const Stretch& stretch) {
  const int w = stretch.width();
  if (!stretch.staves) {
    for (int s = 0; s < kStrings; ++s) {
      for (int c = stretch.firstColumn; c < kColumns; ++c) {
        At(piece, stretch.firstStaff, s, c) =
            c + w < kColumns ? At(piece, stretch.firstStaff, s, c + w) : TabCell();
      }
    }
    return;
  }
  for (int staff = stretch.firstStaff; staff < kStaves; ++staff) {
    for (int s = 0; s < kStrings; ++s) {
      for (int c = 0; c < kColumns; ++c) {
        At(piece, staff, s, c) = staff + w < kStaves ? At(piece, staff + w, s, c) : TabCell();
      }
    }
  }
}

bool LayIn(TabDocument& piece, int staff, int column, const Taken& taken) {
  if (!taken.staves) {
    // Each string line as long as it grows, then cut back to the staff.
    std::vector<std::vector<TabCell>> longLines;
    // All string lines are built and tested before the first write, so a refusal on the last
    // string leaves the others as they were. The Taken must hold a line for each string, which a
    // default one does not.
    for (int s = 0; s < kStrings; ++s) {
      std::vector<TabCell> line;
      for (int c = 0; c < column; ++c) line.push_back(At(piece, staff, s, c));
      for (const TabCell& cell : taken.lines[s]) line.push_back(cell);
      for (int c = column; c < kColumns; ++c) line.push_back(At(piece, staff, s, c));
      // The line is now kColumns plus the inserted width long, so the cells from kColumns on are
      // those pushed off the end.
      if (!AllEmpty(line, kColumns)) return false;
      longLines.push_back(line);
    }
    for (int s = 0; s < kStrings; ++s) {
      for (int c = 0; c < kColumns; ++c) At(piece, staff, s, c) = longLines[s][c];
    }
    return true;
  }
  const std::vector<std::vector<TabCell>> old = LinesOf(piece);
  // The new list is the lines above the staff, then the taken ones, then the old lines from the
  // staff on. Working from a copy keeps the piece intact until the overflow is tested.
  std::vector<std::vector<TabCell>> lines(old.begin(), old.begin() + staff * kStrings);
  for (const auto& line : taken.lines) lines.push_back(line);
  for (std::size_t l = static_cast<std::size_t>(staff) * kStrings; l < old.size(); ++l) {
    lines.push_back(old[l]);
  }
  for (std::size_t l = kStringLines; l < lines.size(); ++l) {
    if (!AllEmpty(lines[l], 0)) return false;
  }
  for (int l = 0; l < kStringLines; ++l) {
    for (int c = 0; c < kColumns; ++c) At(piece, l / kStrings, l % kStrings, c) = lines[l][c];
  }
  return true;
}

// Laid in through LayIn, this inserts one blank column, under the same overflow rule as a paste.
Taken EmptyColumn() {
  return {false, 1, std::vector<std::vector<TabCell>>(kStrings, std::vector<TabCell>(1))};
}

// All or nothing: every run is checked against the unchanged piece, and one refusal stops the
// whole move. Harmonics are counted but never cause a refusal.
FretMove MoveFrets(TabDocument& piece, const Stretch& stretch, int semitones) {
  struct Plan {
    Run run;
    std::string digits;
  };
  std::vector<Plan> plans;
  int harmonics = 0;
  FretMove result;
  // Starts beyond any real place, so the first refusal found always replaces it.
  std::tuple<int, int, int> firstRefused{kStaves, kColumns, kStrings};
  for (const Run& run : RunsOf(piece, stretch)) {
    if (IsHarmonic(piece, run)) {
      ++harmonics;
      continue;
    }
    std::string digits;
    const std::string refusal = Refusal(piece, run, semitones, digits);
    if (refusal.empty()) {
      plans.push_back({run, digits});
      continue;
    }
    // The first refused fret by staff, then column, then string.
    const std::tuple<int, int, int> place{run.staff, run.start, run.stringRow};
    // RunsOf goes string by string, so the first refusal met need not be the one to report. One on
    // the top string at column 9 gives way to one on a lower string of that staff at column 2.
    if (place < firstRefused) {
      firstRefused = place;
      result = {true, refusal, 0};
    }
  }
  if (result.refused) return result;
  for (const Plan& plan : plans) {
    const int length = plan.run.end - plan.run.start;
    const int written = static_cast<int>(plan.digits.size());
    // Covers the longer of the old and new digits, so that a number that shrinks leaves nothing
    // behind: 10 down to 9 writes 9 and empties the second cell.
    for (int k = 0; k < (written > length ? written : length); ++k) {
      At(piece, plan.run.staff, plan.run.stringRow, plan.run.start + k) =
          k < written ? TabCell(1, plan.digits[k]) : TabCell();
    }
  }
  // Counts frets, not cells or semitones: a 12 moved to 13 adds one.
  result.moved = static_cast<int>(plans.size());
  if (harmonics > 0) {
    result.message = std::to_string(harmonics) + (harmonics == 1 ? " harmonic" : " harmonics") +
                     " left as written";
  }
  return result;
}

}  // namespace fretix::soak
