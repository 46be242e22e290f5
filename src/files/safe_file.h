// Writing whole files so that a failure loses nothing: a file is replaced
// only by a complete copy that is already on disk, and an append that fails
// takes back what it added. Every failure throws FileError ("*Disk Error*").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fretix {

// Puts a file holding exactly these bytes in place of the one named (or
// makes it). The bytes go to a new file beside it, which is synced and then
// renamed over the old name, so that at no moment is the file missing or
// half written. The old file's permissions and owner are kept (a new file
// gets 0666 less the umask); a name that is a symbolic link stays a link
// and the file behind it is replaced. A file that may not be written, or a
// name that is no plain file, is refused and left alone.
void ReplaceFile(const std::string& path, std::string_view bytes);

// Makes a new file holding exactly these bytes: written whole and synced
// beside it, then given its name by a call that refuses a name that is
// taken. False, with nothing changed, when the name is taken already (by
// anything, a dangling symbolic link included).
bool CreateNewFile(const std::string& path, std::string_view bytes);

// Adds the bytes at the end of the file (made when missing) and syncs it.
// When that fails the file is cut back to its old length, or removed when
// this call made it, so that it is exactly as it was.
void AppendToFile(const std::string& path, std::string_view bytes);

// The length of the file named, 0 when there is none: a file that exists
// only when it holds something. Refuses a name that is no plain file.
std::uintmax_t ExistingFileLength(const std::string& path);

}  // namespace fretix
