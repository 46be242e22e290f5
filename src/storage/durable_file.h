// The one way the program writes a file that must not be lost: a new file
// beside the one it replaces, created exclusively, written whole, synced,
// renamed over the old name, and the folder synced, so that at no moment is
// the file missing or half written; a failure at any step removes the new
// file and leaves the old one exactly as it was. The steps go through a
// SystemCalls object (the system's own unless one is given).
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "storage/byte_stream.h"
#include "storage/system_calls.h"
#include "storage/temporary_files.h"

namespace fretix {

// A complete new copy of a file, written in pieces and then put in place.
// A name that is a symbolic link stays a link: the file it names (link by
// link) is replaced, in that file's folder. The copy takes the permissions
// and owner of the file it replaces (a new file gets 0666 less the umask).
// Temporaries that earlier runs left beside the file are removed first.
// Every failure throws FileError ("*Disk Error*"); the copy removes itself
// unless it was put in place.
class FileReplacement {
 public:
  // Refuses a name that is no plain file or may not be written.
  explicit FileReplacement(const std::string& path, const SystemCalls& sys = kSystemCalls);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Keeps the file as it is now under `name`, in the same folder, when the
  // copy is put in place: made a second name of the file (a copy where the
  // folder takes no links) before the rename, so that it never lacks.
  void keepPreviousAs(const std::string& name);

  void write(std::string_view bytes);
  // Syncs the copy, keeps the previous file when asked to, renames the copy
  // over the name and syncs the folder.
  void commit();

 private:
  void flush();
  void keepPrevious();

  const SystemCalls& sys_;
  std::string target_;
  std::string previous_;
  NewTemporary copy_;
  std::string pending_;
  bool placed_ = false;
};

// A file holding exactly these bytes in place of the one named (or made).
// Where the folder takes no new file though the file itself may be written,
// the file is rewritten in place instead: its old bytes are held, the new
// ones written and synced, and on a failure the old ones put back.
void ReplaceFile(const std::string& path, std::string_view bytes,
                 const SystemCalls& sys = kSystemCalls);

// A file made anew under `path`, created exclusively with `mode` (less the
// umask), written whole (every piece of `bytes`, from its first), synced,
// and the folder synced; for a file that must never replace another (the
// save made when the program is ended). Returns 0 when all of it is on
// disk, or the errno of the step that failed: EEXIST when the name is
// taken, the file of that name then untouched; after any other failure no
// file of that name is left, never one cut short. Async-signal-safe
// (system calls only, nothing allocated), so that a signal handler can
// make the save.
int CreateFileDurably(const char* path, ByteStream& bytes, mode_t mode,
                      const SystemCalls& sys = kSystemCalls) noexcept;
inline int CreateFileDurably(const char* path, std::string_view bytes, mode_t mode,
                             const SystemCalls& sys = kSystemCalls) noexcept {
  OnePiece whole(bytes);
  return CreateFileDurably(path, whole, mode, sys);
}
inline int CreateFileDurably(const std::string& path, std::string_view bytes, mode_t mode,
                             const SystemCalls& sys = kSystemCalls) noexcept {
  return CreateFileDurably(path.c_str(), bytes, mode, sys);
}

// Adds the bytes at the end of the file (made when missing; a link is
// followed) and syncs it. When that fails the file is cut back to its old
// length, or removed when this call made it, so that it is exactly as it
// was. Every failure throws FileError ("*Disk Error*").
void AppendToFile(const std::string& path, std::string_view bytes,
                  const SystemCalls& sys = kSystemCalls);

}  // namespace fretix
