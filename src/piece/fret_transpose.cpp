#include "piece/fret_transpose.h"

#include <algorithm>
#include <string>
#include <vector>

namespace fretix {
namespace {

bool IsDigitCell(const TabCell& cell) {
  return cell.size() == 1 && cell[0] >= '0' && cell[0] <= '9';
}

// One fret found: its string line's first cell and its columns.
struct Fret {
  int lineStart;
  int staff;
  int column;
  int length;
  int value;
};

// The digits' value, held at a bound past every fret there is, so that a
// long run of digits cannot overflow.
int ValueOf(const TabDocument& piece, int first, int length) {
  constexpr int kBound = 1000;
  int value = 0;
  for (int k = 0; k < length; ++k) {
    value = std::min(kBound, value * 10 + (piece[first + k][0] - '0'));
  }
  return value;
}

// The fret's number as its digits, without the zeros a long one may lead
// with.
std::string DigitsOf(const TabDocument& piece, const Fret& f) {
  std::string digits;
  for (int k = 0; k < f.length; ++k) {
    const char d = piece[f.lineStart + f.column + k][0];
    if (d != '0' || !digits.empty() || k == f.length - 1) digits += d;
  }
  return digits;
}

bool IsHarmonic(const TabDocument& piece, const Fret& f) {
  const int before = f.column - 1;
  const int after = f.column + f.length;
  return before >= 0 && after < kColumns && piece[f.lineStart + before] == "<" &&
         piece[f.lineStart + after] == ">";
}

std::vector<Fret> FretsOf(const TabDocument& piece, const MusicRange& range) {
  std::vector<Fret> frets;
  for (int staff = range.firstStaff; staff <= range.lastStaff; ++staff) {
    for (int s = 0; s < kStrings; ++s) {
      const int lineStart = CellIndex(staff, s, 0);
      for (int c = 0; c < kColumns;) {
        if (!IsDigitCell(piece[lineStart + c])) {
          ++c;
          continue;
        }
        int end = c;
        while (end < kColumns && IsDigitCell(piece[lineStart + end])) ++end;
        if (range.holds(staff, c)) {
          frets.push_back({lineStart, staff, c, end - c, ValueOf(piece, lineStart + c, end - c)});
        }
        c = end;
      }
    }
  }
  return frets;
}

// Whether the fret's new digits find room: the cells it grows into lie on
// the staff and are empty, and the one after them holds no digit.
bool HasRoom(const TabDocument& piece, const Fret& f, int digits) {
  const int end = f.column + digits;
  if (end > kColumns) return false;
  for (int c = f.column + f.length; c < end; ++c) {
    if (!piece[f.lineStart + c].empty()) return false;
  }
  return digits <= f.length || end == kColumns || !IsDigitCell(piece[f.lineStart + end]);
}

void Rewrite(TabDocument& piece, const Fret& f, const std::string& digits) {
  const int length = std::max(f.length, static_cast<int>(digits.size()));
  for (int k = 0; k < length; ++k) {
    TabCell& cell = piece[f.lineStart + f.column + k];
    if (k < static_cast<int>(digits.size())) {
      cell.assign(1, digits[k]);
    } else {
      cell.clear();
    }
  }
}

bool Before(const TransposeResult& a, int staff, int column) {
  return a.refusal == TransposeResult::Refusal::kNone || staff < a.staff ||
         (staff == a.staff && column < a.column);
}

}  // namespace

TransposeResult TransposeFrets(TabDocument& piece, const MusicRange& range, int semitones) {
  TransposeResult result;
  std::vector<Fret> moving;
  for (const Fret& f : FretsOf(piece, range)) {
    if (IsHarmonic(piece, f)) {
      ++result.harmonicsLeft;
      continue;
    }
    const int value = f.value + semitones;
    using Refusal = TransposeResult::Refusal;
    Refusal refusal = Refusal::kNone;
    if (value < 0 || value > kHighestFret) {
      refusal = Refusal::kOutOfRange;
    } else if (!HasRoom(piece, f, static_cast<int>(std::to_string(value).size()))) {
      refusal = Refusal::kNoRoom;
    }
    if (refusal == Refusal::kNone) {
      moving.push_back(f);
    } else if (Before(result, f.staff, f.column)) {
      result.refusal = refusal;
      result.staff = f.staff;
      result.column = f.column;
      result.fret = f.value;
      result.written = DigitsOf(piece, f);
    }
  }
  if (result.refusal != TransposeResult::Refusal::kNone) return result;
  for (const Fret& f : moving) Rewrite(piece, f, std::to_string(f.value + semitones));
  result.moved = static_cast<int>(moving.size());
  return result;
}

}  // namespace fretix
