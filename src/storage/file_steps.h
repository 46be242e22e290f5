// The steps that the file writer is made of, each over SystemCalls.
#pragma once

#include <string>
#include <string_view>

#include "storage/system_calls.h"
#include "text/file_error.h"

namespace fretix {

// Writes every byte at the file's position, waiting while a descriptor that
// does not block is full; false (errno set: ENOSPC for a full disk, EFBIG
// past the file size limit, EPIPE for a reader gone, EIO for a write that
// takes none) when a write fails. Async-signal-safe.
bool WriteAll(int fd, std::string_view bytes, const SystemCalls& sys) noexcept;

// Makes the names changed in the folder last; false (errno set) when the
// folder's sync fails, so that the name just changed may not survive a
// crash. A folder that cannot be opened for it (one that may not be read)
// is no failure: the file itself is on disk by then.
[[nodiscard]] bool SyncFolderOf(const std::string& file, const SystemCalls& sys);
// The same, async-signal-safe: the folder's name is made in fixed storage.
[[nodiscard]] bool SyncFolderOfName(const char* file, const SystemCalls& sys) noexcept;

// Keeps `file` as it is under `keptName` (a name in its folder): first as
// `secondName`, a hard link (or a copy where the folder takes no links),
// then renamed to `keptName`, so that an old `keptName` is replaced in one
// step. Throws FileError ("*Disk Error*"), leaving no `secondName` behind.
void KeepUnderSecondName(const std::string& file, const std::string& secondName,
                         const std::string& keptName, const SystemCalls& sys);

// The folder refuses new files while the file itself may be written: for a
// writer that can then rewrite the file in place.
struct NoNewFileBeside : FileError {
  NoNewFileBeside() : FileError(kDiskError) {}
};

// Rewrites the file in place: holds its old bytes, writes the new ones and
// syncs; when that fails puts the old bytes back. Another program's lock of
// the file is waited for kLockWaitLimitMs at most. Throws FileError ("*Disk
// Error*") when the file cannot be written or the lock not had.
void RewriteInPlace(const std::string& file, std::string_view bytes, const SystemCalls& sys);

}  // namespace fretix
