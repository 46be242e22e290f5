// Which chart names the Chord Solver writes on a row of its table: every
// record whose signature is the row's, in chart order, as long as it still
// fits into the Possible Chords column.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "music/chord_chart.h"

namespace fretix {

// Where the names of a row start, and the column that no name may reach.
inline constexpr int kChordNamesColumn = 49;
inline constexpr int kChordNamesLimit = 74;

// The names as written, each the root entry without its trailing blank
// followed by the record's name without blanks at its ends ("C", "C#m7"),
// without the commas between them. A record is written when the column it
// would start at, plus the length of the root entry (two characters, or
// none), plus the length of its name as read, plus 1 is below
// kChordNamesLimit; one that does not fit is passed over and a later, shorter
// one can still be written. Each written name moves the column on by its
// length and a comma.
std::vector<std::string> FittingChordNames(const ChordChart& chart, int rowSignature,
                                           std::string_view rootEntry,
                                           int startColumn = kChordNamesColumn);

// The names joined by commas, the way the row shows them from
// kChordNamesColumn on ("C,C6/9").
std::string JoinedChordNames(const std::vector<std::string>& names);

}  // namespace fretix
