// From the texts of a column's strings to notes, the distinct notes and the
// interval lists with their signatures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "music/column_notes.h"
#include "music/fret_value.h"
#include "music/intervals.h"
#include "music/note_names.h"

namespace fretix::testing {
namespace {

TEST(FretValueTest, ReadsTheNumberAtTheStartOfTheText) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12", 12},
      {"5h7", 5},
      {"x", 0},
      {"h", 0},
      {"|", 0},
      {"", 0},
      {"  7", 7},
      {"+3", 3},
      {"-2", -2},
      {"1.5", 1.5},
      {".5", 0.5},
      {"5.", 5},
      {"1E1", 10},
      {"2d1", 20},
      {"3e-1", 0.3},
      {"5e", 5},
      {"5E+", 5},
      {"1 2", 1},
      {"-", 0},
      {".", 0},
      {"1e999", INFINITY},
      {"1e-999", 0},
      {"0.000000000000000000000000000000000000000000001e-300", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FretValue(c.text), c.value);
  }
}

TEST(FretValueTest, StringsSoundNothingWhenEmptyAboveTheTopFretOrNegative) {
  const struct {
    const char* text;
    double fret;
  } cases[] = {
      {"", NoNote}, {"24", 24}, {"25", NoNote},    {"57", NoNote}, {"-1", NoNote},
      {"-0", 0},    {"x", 0},   {"1e999", NoNote}, {"12", 12},     {"1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SlotFret(c.text), c.fret);
  }
}

TEST(NoteNamesTest, FretsOnEachStringGiveTheirNotes) {
  const struct {
    int slot;
    double fret;
    int note;
  } cases[] = {
      {0, 0, 8},   {5, 0, 8},   {1, 3, 4},   {1, 0, 1},           {2, 0, 6},
      {3, 0, 11},  {4, 0, 3},   {0, 12, 8},  {0, 5, 1},           {3, 24, 11},
      {0, 0.5, 9}, {0, 1.5, 9}, {1, 2.5, 3}, {2, NoNote, NoNote},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.slot) + " " + std::to_string(c.fret));
    EXPECT_EQ(NoteNumber(c.slot, c.fret), c.note);
  }
}

TEST(NoteNamesTest, NaturalAndSharpSpellings) {
  const struct {
    int note;
    const char* entry;
    const char* name;
    const char* row;
  } cases[] = {
      {1, "A ", "A", "  A"},     {2, "A#", "A#", "A#/Bb"},  {3, "B ", "B", "  B"},
      {4, "C ", "C", "  C"},     {5, "C#", "C#", "C#/Db"},  {7, "D#", "D#", "D#/Eb"},
      {10, "F#", "F#", "F#/Gb"}, {12, "G#", "G#", "G#/Ab"}, {NoNote, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(NoteEntry(c.note), c.entry);
    EXPECT_EQ(NoteName(c.note), c.name);
    EXPECT_EQ(NotesRowName(c.note), c.row);
  }
}

// Every note's names, as the notes row shows them, read back as the note:
// the numbering the tab reader reads labels by is the one shown.
TEST(NoteNamesTest, EachNameShownReadsBackAsItsNote) {
  for (int note = 1; note <= 12; ++note) {
    const std::string row = NotesRowName(note);
    SCOPED_TRACE(row);
    const std::string_view name = NoteName(note);
    EXPECT_EQ(NoteOfLetter(name[0], name.size() > 1 ? name[1] : ' '), note);
    EXPECT_EQ(NoteOfLetter(static_cast<char>(name[0] | 0x20)), name.size() > 1 ? note - 1 : note);
    if (name.size() > 1) {
      EXPECT_EQ(NoteOfLetter(row[3], row[4]), note);
    }
  }
  EXPECT_EQ(NoteOfLetter('A', 'b'), 12);
  EXPECT_EQ(NoteOfLetter('G', '#'), 12);
  for (const char noLetter : {'H', 'h', '#', ' ', '/'})
    EXPECT_EQ(NoteOfLetter(noLetter), std::nullopt);
}

// The texts by string row: 0 is the high E at the top of the staff.
StringTexts Column(const char* highE, const char* b, const char* g, const char* d, const char* a,
                   const char* lowE) {
  return {highE, b, g, d, a, lowE};
}

TEST(ColumnNotesTest, SlotsRunFromTheLowStringAndDistinctNotesRise) {
  const struct {
    StringTexts column;
    NoteSlots slots;
    NoteSlots distinct;
  } cases[] = {
      // C major, E strings empty.
      {Column("", "1", "0", "2", "3", ""),
       {NoNote, 4, 8, 11, 4, NoNote},
       {4, 8, 11, NoNote, NoNote, NoNote}},
      // A column with nothing.
      {Column("", "", "", "", "", ""),
       {NoNote, NoNote, NoNote, NoNote, NoNote, NoNote},
       {NoNote, NoNote, NoNote, NoNote, NoNote, NoNote}},
      // "x" on the low E string counts as the open string.
      {Column("", "", "", "", "", "x"),
       {8, NoNote, NoNote, NoNote, NoNote, NoNote},
       {8, NoNote, NoNote, NoNote, NoNote, NoNote}},
      // 57 from two columns is no fret.
      {Column("", "", "", "", "", "57"),
       {NoNote, NoNote, NoNote, NoNote, NoNote, NoNote},
       {NoNote, NoNote, NoNote, NoNote, NoNote, NoNote}},
      // Two strings on one note.
      {Column("", "", "", "", "7", "0"),
       {8, 8, NoNote, NoNote, NoNote, NoNote},
       {8, NoNote, NoNote, NoNote, NoNote, NoNote}},
      // Six different notes: E A D G B and F.
      {Column("1", "0", "0", "0", "0", "0"), {8, 1, 6, 11, 3, 9}, {1, 3, 6, 8, 9, 11}},
      // Repeats anywhere in the sorted list are removed.
      {Column("0", "0", "2", "2", "0", "0"), {8, 1, 8, 1, 3, 8}, {1, 3, 8, NoNote, NoNote, NoNote}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SlotNotes(c.column), c.slots);
    EXPECT_EQ(DistinctNoteList(c.slots), c.distinct);
  }
}

// Every root against every note: the interval wraps round past G# to A for
// every root but A, and a note on its root is always 1.
TEST(IntervalsTest, EveryRootAgainstEveryNote) {
  // Row: the root, 1 (A) to 12 (G#); column: the note, in the same order.
  // clang-format off
  const int expected[12][12] = {
      //  A  A#   B   C  C#   D  D#   E   F  F#   G  G#
      { 1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, 12},  // A
      {12,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11},  // A#
      {11, 12,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10},  // B
      {10, 11, 12,  1,  2,  3,  4,  5,  6,  7,  8,  9},  // C
      { 9, 10, 11, 12,  1,  2,  3,  4,  5,  6,  7,  8},  // C#
      { 8,  9, 10, 11, 12,  1,  2,  3,  4,  5,  6,  7},  // D
      { 7,  8,  9, 10, 11, 12,  1,  2,  3,  4,  5,  6},  // D#
      { 6,  7,  8,  9, 10, 11, 12,  1,  2,  3,  4,  5},  // E
      { 5,  6,  7,  8,  9, 10, 11, 12,  1,  2,  3,  4},  // F
      { 4,  5,  6,  7,  8,  9, 10, 11, 12,  1,  2,  3},  // F#
      { 3,  4,  5,  6,  7,  8,  9, 10, 11, 12,  1,  2},  // G
      { 2,  3,  4,  5,  6,  7,  8,  9, 10, 11, 12,  1},  // G#
  };
  // clang-format on
  for (int root = 1; root <= 12; ++root) {
    for (int note = 1; note <= 12; ++note) {
      SCOPED_TRACE(std::to_string(root) + " " + std::to_string(note));
      EXPECT_EQ(IntervalNumber(root, note), expected[root - 1][note - 1]);
    }
  }
}

TEST(IntervalsTest, NumbersNamesAndSignatures) {
  EXPECT_EQ(IntervalNumber(4, 4), 1);
  EXPECT_EQ(IntervalNumber(4, 8), 5);
  EXPECT_EQ(IntervalNumber(8, 4), 9);
  EXPECT_EQ(IntervalNumber(12, 1), 2);
  const char* names[] = {"1", "b2", "2", "b3", "3", "4", "b5", "5", "b6", "6", "b7", "7"};
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(IntervalName(k), names[k - 1]);
  const int triad[] = {1, 5, 8, 0, 0, 0};
  const int other[] = {1, 3, 4, 8};
  EXPECT_EQ(IntervalSignature(triad), 90);
  EXPECT_EQ(IntervalSignature(other), 90);
}

TEST(IntervalsTest, EachRootListsItselfFirstThenRisingIntervals) {
  const NoteSlots cMajor = {4, 8, 11, NoNote, NoNote, NoNote};
  const struct {
    int position;
    const char* text;
    int signature;
  } cases[] = {
      {0, "C(1),E(3),G(5)", 90},
      {1, "E(1),G(b3),C(b6)", 98},
      {2, "G(1),C(4),E(6)", 137},
      {3, "", 0},
  };
  for (const auto& c : cases) {
    const RootIntervals row = IntervalsAbove(cMajor, c.position);
    EXPECT_EQ(row.text, c.text);
    EXPECT_EQ(row.signature, c.signature);
  }
  const NoteSlots six = {1, 3, 6, 8, 9, 11};
  EXPECT_EQ(IntervalsAbove(six, 3).text, "E(1),F(b2),G(b3),A(4),B(5),D(b7)");
  EXPECT_EQ(IntervalsAbove(six, 3).signature, 1 + 4 + 16 + 36 + 64 + 121);
}

}  // namespace
}  // namespace fretix::testing
