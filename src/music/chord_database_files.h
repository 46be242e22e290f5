// The file work behind the chord database's rewrites: the new copy that is
// written beside "chrdbs.dat", and the syncing, linking and renaming that put
// it in place.
#pragma once

#include <string>
#include <string_view>

#include "core/file_descriptor.h"

namespace fretix {

// A file of the database folder.
std::string DatabasePath(const std::string& folder, const char* file);

// "chrdbs.new", made or emptied, written in large pieces. Unless it has been
// finished and handed on, it removes itself when it goes, so that a rewrite
// that fails leaves no new copy behind.
class NewDatabaseCopy {
 public:
  // `mode` is that of the database it will replace.
  NewDatabaseCopy(const std::string& folder, unsigned mode);
  ~NewDatabaseCopy();
  NewDatabaseCopy(const NewDatabaseCopy&) = delete;
  NewDatabaseCopy& operator=(const NewDatabaseCopy&) = delete;

  void write(std::string_view bytes);
  // Writes what is left, syncs and closes the copy; from then on it stays.
  void finish();

 private:
  void flush();

  std::string path_;
  UniqueFd file_;
  std::string pending_;
  bool finished_ = false;
};

}  // namespace fretix
