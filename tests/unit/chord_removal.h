// A chord removed as another running program removes it: the chord at place
// k read from the database as it is, then removed where it still is, from
// the folder's own database or, where the folder has none, from `from`'s.
// A place outside the list fails as a read of it does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "music/chord_database.h"

namespace fretix {

inline void RemoveChordRecord(int k, const std::string& folder = ".", std::string from = "") {
  if (from.empty() || access((folder + "/chrdbs.dat").c_str(), F_OK) == 0) from = folder;
  const ChordRecord shown = ChordDatabaseReader(from).recordAt(k);
  if (!RemoveShownChordRecord(k, shown, folder, from)) ADD_FAILURE() << "chord " << k << " stayed";
}

}  // namespace fretix
