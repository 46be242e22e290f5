// Two programs in one folder adding chords at the same moment: each presses
// Enter on the new chord's name within a millisecond of the other, round
// after round, and every chord is in the database at the end, nothing
// hidden left beside it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "music/chord_database.h"
#include "pty_terminal.h"
#include "screen_checks.h"
#include "temp_folder.h"

namespace fretix::e2e {
namespace {

using fretix::testing::TempFolder;

constexpr int kRounds = 50;

// From the editor to the name of a new chord, typed but not yet entered:
// the Chord Maker, the add entry, the column confirmed, the name.
void ReadyToAdd(PtyTerminal& t, const std::string& name) {
  t.send("C");
  ASSERT_TRUE(t.waitUntil([&] {
    return t.row(1).rfind("   ╔══Chord Maker", 0) == 0 && Cells(t, 13, 67, 5) == "[Add]";
  })) << t.row(1);
  t.send(keys::kUp);
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 13, 66) == "►"; })) << t.row(13);
  t.send("\r");
  ASSERT_TRUE(t.waitForRow(23, " Is the correct area flashing? (Y/n)")) << t.row(23);
  t.send("y");
  ASSERT_TRUE(t.waitUntil([&] {
    return t.row(23).find("Enter name for chord:? ") != std::string::npos;
  })) << t.row(23);
  t.send(name);
  ASSERT_TRUE(t.waitUntil([&] { return t.row(23).find("chord:? " + name) != std::string::npos; }))
      << t.row(23);
}

// Back at the editor once the chord is stored, with no message.
bool Stored(PtyTerminal& t) {
  return t.waitUntil([&] {
    return t.row(1).rfind(" E +", 0) == 0 && t.row(23).find_first_not_of(' ') == std::string::npos;
  });
}

TEST(ChordsAtOnce, TwoProgramsAddingTogetherLoseNoChord) {
  const TempFolder folder;
  folder.write("chrdbs.dat", "1,\"G\",\"3 2 0 0 0 3\"\r\n");
  const std::string where = folder.name(".");
  PtyTerminal a({.folder = where.c_str()});
  PtyTerminal b({.folder = where.c_str()});
  ASSERT_TRUE(MainScreenShown(a));
  ASSERT_TRUE(MainScreenShown(b));
  std::set<std::string> names{"G"};
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE(round);
    const std::string nameA = "a" + std::to_string(round);
    const std::string nameB = "b" + std::to_string(round);
    ReadyToAdd(a, nameA);
    ReadyToAdd(b, nameB);
    if (::testing::Test::HasFatalFailure()) return;
    a.send("\r");
    b.send("\r");
    ASSERT_TRUE(Stored(a)) << a.row(23);
    ASSERT_TRUE(Stored(b)) << b.row(23);
    names.insert(nameA);
    names.insert(nameB);
  }
  std::set<std::string> stored;
  ChordDatabaseReader database(folder.name(""));
  for (int i = 0; i < database.count(); ++i) stored.insert(database.next().name);
  EXPECT_EQ(database.count(), 1 + 2 * kRounds);
  EXPECT_EQ(stored, names);
  EXPECT_EQ(folder.entries(), (std::set<std::string>{"chrdbs.dat", "chrdbs.old"}));
  for (PtyTerminal* t : {&a, &b}) {
    Type(*t, {"q", "y"});
    EXPECT_TRUE(t->waitForExit());
  }
}

}  // namespace
}  // namespace fretix::e2e
