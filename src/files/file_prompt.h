// The row-23 prompt that every file command asks its file name with: the
// kind of file as a hint at the right, "Enter Filename:" at the left.
#pragma once

#include <string>
#include <string_view>

#include "core/program.h"

namespace fretix {

// Writes the hint ("(*.FTX)", "(*.TAB)") and reads the name typed, with
// `defaultName` (what an empty entry stands for) shown where it is typed.
std::string AskFileName(Program& p, std::string_view hint, std::string_view defaultName = {});

// Blanks the prompt's row: the prompt, the name typed (which may reach
// column 68) and the hint.
void ClearFilePrompt(Program& p);

}  // namespace fretix
