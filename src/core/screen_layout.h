// Where the editor screen puts things.
#pragma once

namespace fretix {

// The row of prompts, hints and messages, below the legend box.
inline constexpr int kMessageRow = 23;
// The columns of the message row that the commands' prompts, questions and
// messages take up, which every cycle blanks at its end.
inline constexpr int kCommandTextsWidth = 62;
// The screen columns of a staff's first and last cell.
inline constexpr int kFirstCellColumn = 5;
inline constexpr int kLastCellColumn = kFirstCellColumn + 67;
// The screen rows of string row 0 of the upper and the lower staff.
inline constexpr int kUpperStaffRow = 1;
inline constexpr int kLowerStaffRow = 9;
// Where the Current File box shows the name of the work file.
inline constexpr int kCurrentFileRow = 19;
inline constexpr int kCurrentFileColumn = 59;
// The Chord Mode mark in the top right corner.
inline constexpr int kChordModeMarkRow = 1;
inline constexpr int kChordModeMarkColumn = 79;

}  // namespace fretix
