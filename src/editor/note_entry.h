// Typing tablature: notes and marks, freestyle text, measure bars and the
// Chord Mode switch.
#pragma once

#include <string_view>

#include "core/program.h"

namespace fretix {

bool IsNoteKey(std::string_view key);
void EnterNote(Program& p, std::string_view key);
void FreestyleEntry(Program& p);
void PlaceMeasureBar(Program& p);
void ToggleChordMode(Program& p);

}  // namespace fretix
