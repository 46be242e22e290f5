// What the command line's tools print on standard output. A script that
// goes on after `fretix --tab x.ftx > x.tab` must be able to trust the
// status: every byte reaches the descriptor or the run fails.
#pragma once

#include <string_view>

namespace fretix {

// Writes `bytes` whole to `fd`, waiting while a descriptor that does not
// block is full. 0, or the errno of the write that failed (ENOSPC for a
// full disk, EFBIG past the file size limit, whose signal the program
// ignores, EPIPE for a reader gone).
int WriteWhole(int fd, std::string_view bytes);

}  // namespace fretix
