// The two ways a chord file operation fails, as the user is told of them.
#pragma once

namespace fretix {

// Throws FileError for a chord file that is missing, unreadable or cut short.
[[noreturn]] void FailReadingChordFile();

// Throws FileError for a chord file that cannot be written.
[[noreturn]] void FailWritingChordFile();

}  // namespace fretix
