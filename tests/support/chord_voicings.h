// Real guitar voicings with the names a guitarist gives them, and how well
// the Chord Solver names them from a chart: the share of voicings whose own
// name is among the names listed, and the wrong names listed per voicing.
// A listed name is wrong when its chart entry, built on its root, is not
// exactly the set of notes played (C6 listed for an Am7 is the same notes,
// so it is not wrong; E7 listed for a C7 is).
#pragma once

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "music/chord_chart.h"
#include "music/chord_solution.h"
#include "music/fret_value.h"
#include "music/intervals.h"
#include "music/note_names.h"

namespace fretix::testing {

struct Voicing {
  // Low E string first; "x" for a string not played; frets of two digits
  // written with blanks between the strings.
  const char* frets;
  const char* name;
};

inline const std::vector<Voicing>& ChordVoicings() {
  static const std::vector<Voicing> voicings = {
      // Open major, minor, their inversions.
      {"x32010", "C"},
      {"x02220", "A"},
      {"320003", "G"},
      {"320033", "G"},
      {"022100", "E"},
      {"xx0232", "D"},
      {"xx3211", "F"},
      {"x02210", "Am"},
      {"022000", "Em"},
      {"xx0231", "Dm"},
      {"032010", "C"},
      {"332010", "C"},
      {"x20003", "G"},
      {"200232", "D"},
      {"x32210", "Am"},
      {"x33211", "F"},
      {"002220", "A"},
      {"322000", "Em"},
      {"x00232", "D"},
      {"x00231", "Dm"},
      // Open sevenths.
      {"x02020", "A7"},
      {"x21202", "B7"},
      {"x32310", "C7"},
      {"xx0212", "D7"},
      {"020100", "E7"},
      {"320001", "G7"},
      {"022130", "E7"},
      {"x02223", "A7"},
      {"x02010", "Am7"},
      {"020000", "Em7"},
      {"022030", "Em7"},
      {"xx0211", "Dm7"},
      {"x32000", "Cmaj7"},
      {"xx3210", "Fmaj7"},
      {"x02120", "Amaj7"},
      {"xx0222", "Dmaj7"},
      {"320002", "Gmaj7"},
      {"021100", "Emaj7"},
      {"x20202", "Bm7"},
      {"x02213", "Am7"},
      // Sus, add, sixths.
      {"xx0230", "Dsus2"},
      {"xx0233", "Dsus4"},
      {"x02200", "Asus2"},
      {"x02230", "Asus4"},
      {"022200", "Esus4"},
      {"x33011", "Csus4"},
      {"x32033", "Cadd9"},
      {"024100", "Eadd9"},
      {"x02420", "Aadd9"},
      {"320203", "Gadd9"},
      {"x35555", "C6"},
      {"320000", "G6"},
      {"022120", "E6"},
      {"x02222", "A6"},
      {"xx0202", "D6"},
      {"x02212", "Am6"},
      {"xx0201", "Dm6"},
      {"022020", "Em6"},
      // Diminished, augmented, half-diminished.
      {"x2343x", "Bdim"},
      {"x3424x", "Cdim7"},
      {"x2313x", "Bdim7"},
      {"xx0101", "Ddim7"},
      {"x3211x", "Caug"},
      {"032110", "Eaug"},
      {"x2323x", "Bm7b5"},
      {"x0101x", "Am7b5"},
      {"xx0111", "Dm7b5"},
      // 7sus4.
      {"x02030", "A7sus4"},
      {"xx0213", "D7sus4"},
      {"020200", "E7sus4"},
      {"x35363", "C7sus4"},
      // E-shape barres.
      {"133211", "F"},
      {"355433", "G"},
      {"577655", "A"},
      {"8 10 10 9 8 8", "C"},
      {"133111", "Fm"},
      {"355333", "Gm"},
      {"577555", "Am"},
      {"8 10 10 8 8 8", "Cm"},
      {"131211", "F7"},
      {"353433", "G7"},
      {"575655", "A7"},
      {"131111", "Fm7"},
      {"353333", "Gm7"},
      {"575555", "Am7"},
      {"1x221x", "Fmaj7"},
      {"3x443x", "Gmaj7"},
      {"5x665x", "Amaj7"},
      // A-shape barres.
      {"x13331", "Bb"},
      {"x35553", "C"},
      {"x57775", "D"},
      {"x79997", "E"},
      {"x13321", "Bbm"},
      {"x24432", "Bm"},
      {"x35543", "Cm"},
      {"x57765", "Dm"},
      {"x13131", "Bb7"},
      {"x35353", "C7"},
      {"x57575", "D7"},
      {"x13121", "Bbm7"},
      {"x24232", "Bm7"},
      {"x35343", "Cm7"},
      {"x57565", "Dm7"},
      {"x13231", "Bbmaj7"},
      {"x35453", "Cmaj7"},
      {"x57675", "Dmaj7"},
      // Shells: root, third, seventh.
      {"3x34xx", "G7"},
      {"3x44xx", "Gmaj7"},
      {"3x33xx", "Gm7"},
      {"x3231x", "C7"},
      {"x3134x", "Cm7"},
      {"x324xx", "Cmaj7"},
      {"5x55xx", "Am7"},
      {"1x12xx", "F7"},
      {"x3x35x", "C7"},
      {"x3x34x", "Cm7"},
      // Power chords.
      {"022xxx", "E5"},
      {"x022xx", "A5"},
      {"355xxx", "G5"},
      {"x355xx", "C5"},
      {"133xxx", "F5"},
      {"xx023x", "D5"},
      {"35xxxx", "G5"},
      {"x02xxx", "A5"},
      // Extended.
      {"x3233x", "C9"},
      {"020102", "E9"},
      {"x02423", "A9"},
      {"x3x355", "C13"},
      {"3x345x", "G13"},
      {"020120", "E13"},
      {"x7678x", "E7#9"},
      {"x3232x", "C7b9"},
      {"x32233", "C6/9"},
      {"x30000", "Cmaj9"},
      {"x00010", "Am11"},
      {"000000", "Em11"},
      {"x33333", "C11"},
      {"x04422", "A6/9"},
      {"x2121x", "B7b9"},
      {"x3243x", "Cmaj9"},
      {"x3334x", "Cm11"},
  };
  return voicings;
}

// The column a voicing is written as, by StringRow: a string not played is
// an empty cell.
inline StringTexts ColumnOfVoicing(std::string_view frets) {
  std::vector<std::string> strings;
  if (frets.find(' ') == std::string_view::npos) {
    for (const char c : frets) strings.emplace_back(1, c);
  } else {
    std::istringstream words{std::string(frets)};
    for (std::string word; words >> word;) strings.push_back(word);
  }
  StringTexts column;
  for (std::size_t k = 0; k < 6 && k < strings.size(); ++k) {
    column[5 - k] = strings[k] == "x" ? "" : strings[k];
  }
  return column;
}

// A chord name split into its root note (1 to 12, sharps or flats) and its
// quality; nothing when it starts with no note letter.
struct ChordName {
  int root = 0;
  std::string quality;
};

inline std::optional<ChordName> SplitChordName(std::string_view name) {
  static constexpr std::string_view kLetters = "A BC D EF G";
  const std::size_t letter = name.empty() ? std::string_view::npos : kLetters.find(name[0]);
  if (letter == std::string_view::npos || name[0] == ' ') return std::nullopt;
  int root = static_cast<int>(letter) + 1;
  std::size_t length = 1;
  if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
    root += name[1] == '#' ? 1 : -1;
    length = 2;
  }
  root = (root + 11) % 12 + 1;
  return ChordName{root, std::string(name.substr(length))};
}

// The intervals above a root of the notes of a column, as a set.
inline std::set<int> IntervalSetAbove(int root, const NoteSlots& distinctNotes) {
  std::set<int> intervals;
  for (const int note : distinctNotes) {
    if (note != NoNote) intervals.insert(IntervalNumber(root, note));
  }
  return intervals;
}

// Whether a chart entry of this quality and signature, built on the root,
// holds exactly the notes played.
inline bool NamesThePlayedNotes(const ChordChart& chart, const SolverRow& row,
                                std::string_view quality, const NoteSlots& distinctNotes) {
  const std::set<int> played = IntervalSetAbove(row.root, distinctNotes);
  return std::any_of(chart.begin(), chart.end(), [&](const ChordChartRecord& record) {
    std::set<int> intervals(record.intervals.begin(), record.intervals.end());
    intervals.erase(0);
    std::string name = record.name;
    std::erase(name, ' ');
    return name == quality && record.signature() == row.signature && intervals == played;
  });
}

struct ChordAccuracy {
  int voicings = 0;
  int named = 0;       // voicings whose own name is listed
  int wrongNames = 0;  // names listed that do not describe the notes
  std::vector<std::string> misses;
  std::vector<std::string> wrongs;

  double namedShare() const { return voicings == 0 ? 0 : double(named) / voicings; }
  double wrongPerVoicing() const { return voicings == 0 ? 0 : double(wrongNames) / voicings; }
};

inline ChordAccuracy MeasureChordAccuracy(const ChordChart& chart) {
  ChordAccuracy accuracy;
  for (const Voicing& voicing : ChordVoicings()) {
    const ChordName expected = *SplitChordName(voicing.name);
    const ChordSolution solution = SolveChordColumn(ColumnOfVoicing(voicing.frets), chart);
    bool named = false;
    for (const SolverRow& row : solution.rows) {
      for (const std::string& listed : row.names) {
        const std::string quality = listed.substr(NoteName(row.root).size());
        if (row.root == expected.root && quality == expected.quality) named = true;
        if (row.root == NoNote ||
            !NamesThePlayedNotes(chart, row, quality, solution.distinctNotes)) {
          ++accuracy.wrongNames;
          accuracy.wrongs.push_back(std::string(voicing.frets) + " " + voicing.name + ": " +
                                    listed);
        }
      }
    }
    ++accuracy.voicings;
    if (named) {
      ++accuracy.named;
    } else {
      accuracy.misses.push_back(std::string(voicing.frets) + " " + voicing.name);
    }
  }
  return accuracy;
}

}  // namespace fretix::testing
