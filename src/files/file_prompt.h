// The row-23 prompt that every file command asks its file name with: the
// kind of file as a hint at the right, "Enter Filename:" at the left.
#pragma once

#include <string>
#include <string_view>

#include "core/program.h"

namespace fretix {

// Writes the hint ("(*.FTX)", "(*.TAB)") and reads the name typed.
std::string AskFileName(Program& p, std::string_view hint);

// Blanks the prompt's row from column 1 and the hint.
void ClearFilePrompt(Program& p, int blanks);

}  // namespace fretix
