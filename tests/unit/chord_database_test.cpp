// The chord database: reading from the first byte, removing and appending
// through a new copy, the old list kept byte for byte, and rewrites that
// fail leaving the database as it was.
#include "music/chord_database.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "music/stored_fingering.h"
#include "size_limited_child.h"
#include "temp_folder.h"

namespace fretix::testing {
namespace {

namespace fs = std::filesystem;

std::vector<ChordRecord> Chords(int count) {
  std::vector<ChordRecord> chords;
  for (int i = 1; i <= count; ++i) {
    chords.push_back({"C" + std::to_string(i), std::to_string(i % 10) + " 3 2 0 1 0"});
  }
  return chords;
}

std::string FileOf(const std::vector<ChordRecord>& chords) {
  std::string bytes = std::to_string(chords.size()) + ",";
  for (const ChordRecord& c : chords) bytes += "\"" + c.name + "\",\"" + c.fingering + "\"\r\n";
  return bytes;
}

class ChordDatabaseTest : public ::testing::Test {
 protected:
  std::string dir() const { return folder.name(""); }
  void write(const std::vector<ChordRecord>& chords) const {
    folder.write("chrdbs.dat", FileOf(chords));
  }
  std::vector<ChordRecord> readAll() const {
    ChordDatabaseReader reader(dir());
    std::vector<ChordRecord> chords;
    for (int i = 0; i < reader.count(); ++i) chords.push_back(reader.next());
    return chords;
  }
  std::set<std::string> files() const { return folder.entries(); }

  TempFolder folder;
};

// One, two and three digits of count put record 1 at a different place; a
// long list is read from the file in more than one piece.
TEST_F(ChordDatabaseTest, CountsOfEveryLengthGiveTheSameRecords) {
  for (const int count : {1, 9, 10, 99, 100, 109, 3000}) {
    SCOPED_TRACE(count);
    const std::vector<ChordRecord> chords = Chords(count);
    write(chords);
    EXPECT_EQ(ReadChordCount(dir()), count);
    EXPECT_EQ(readAll(), chords);
    for (const int k : {1, count / 2 + 1, count}) {
      EXPECT_EQ(ReadChordRecord(k, dir()), chords[std::size_t(k - 1)]);
    }
  }
}

TEST_F(ChordDatabaseTest, HandWrittenLayoutsReadLikeTheProgramsOwn) {
  const std::vector<ChordRecord> chords = {{"C", "x 3 2 0 1 0"}, {"Am", "x 0 2 2 1 0"}};
  for (const char* bytes : {
           "2,\"C\",\"x 3 2 0 1 0\"\r\n\"Am\",\"x 0 2 2 1 0\"\r\n",
           "2\r\n\"C\",\"x 3 2 0 1 0\"\r\n\"Am\",\"x 0 2 2 1 0\"\r\n",
           "2,\"C\",\"x 3 2 0 1 0\"\r\n\"Am\",\"x 0 2 2 1 0\"\r\n\r\n",
           "2\n\"C\",\"x 3 2 0 1 0\"\n\"Am\",\"x 0 2 2 1 0\"\n\n",
           "  2 ,  \"C\"  , \"x 3 2 0 1 0\" \r\nAm,x 0 2 2 1 0  \r\n\"never\",\"read\"\r\n",
       }) {
    SCOPED_TRACE(bytes);
    folder.write("chrdbs.dat", bytes);
    EXPECT_EQ(ReadChordCount(dir()), 2);
    EXPECT_EQ(readAll(), chords);
    EXPECT_EQ(ReadChordRecord(2, dir()), chords[1]);
  }
}

TEST_F(ChordDatabaseTest, MissingOrShortDatabaseFailsToRead) {
  EXPECT_EQ(FileErrorOf([&] { ReadChordCount(dir()); }), "*File Not Found*");
  for (const char* bytes :
       {"", "\r\n", "2,\"C\",\"x 3 2 0 1 0\"\r\n", "1,\"C\"\r\n", "1,\"C\",\"x 3"}) {
    SCOPED_TRACE(bytes);
    folder.write("chrdbs.dat", bytes);
    EXPECT_EQ(FileErrorOf([&] { readAll(); }), "*File Not Found*");
  }
  write(Chords(3));
  for (const int k : {0, 4}) {
    EXPECT_EQ(FileErrorOf([&] { ReadChordRecord(k, dir()); }), "*File Not Found*");
  }
  ChordDatabaseReader reader(dir());
  for (int i = 0; i < 3; ++i) reader.next();
  EXPECT_EQ(FileErrorOf([&] { reader.next(); }), "*File Not Found*");
}

TEST_F(ChordDatabaseTest, RemovingKeepsTheOthersInOrderAndTheOldListWhole) {
  const std::vector<ChordRecord> chords = Chords(12);
  for (const int k : {1, 6, 12}) {
    SCOPED_TRACE(k);
    write(chords);
    const std::string before = folder.read("chrdbs.dat");
    RemoveChordRecord(k, dir());
    std::vector<ChordRecord> expected = chords;
    expected.erase(expected.begin() + (k - 1));
    EXPECT_EQ(folder.read("chrdbs.dat"), FileOf(expected));
    EXPECT_EQ(folder.read("chrdbs.old"), before);
    EXPECT_EQ(files(), (std::set<std::string>{"chrdbs.dat", "chrdbs.old"}));
  }
}

TEST_F(ChordDatabaseTest, AppendingPutsTheNewChordLastAndEachRewriteKeepsTheListBefore) {
  std::vector<ChordRecord> chords = Chords(9);
  write(chords);
  for (const ChordRecord& added :
       {ChordRecord{"Dsus", "x   0 2 3 3"}, ChordRecord{"", "           "}}) {
    const std::string before = folder.read("chrdbs.dat");
    AppendChordRecord(added, dir());
    chords.push_back(added);
    EXPECT_EQ(folder.read("chrdbs.dat"), FileOf(chords));
    EXPECT_EQ(folder.read("chrdbs.old"), before);
  }
  EXPECT_EQ(folder.read("chrdbs.dat").substr(0, 8), "11,\"C1\",");
  EXPECT_EQ(files(), (std::set<std::string>{"chrdbs.dat", "chrdbs.old"}));
  // A list longer than one piece of writing.
  chords = Chords(3000);
  write(chords);
  AppendChordRecord({"Last", "3 2 0 0 0 3"}, dir());
  chords.push_back({"Last", "3 2 0 0 0 3"});
  EXPECT_EQ(folder.read("chrdbs.dat"), FileOf(chords));
}

TEST_F(ChordDatabaseTest, RewriteKeepsThePermissionsAndReplacesAStaleNewCopy) {
  write(Chords(2));
  chmod(folder.name("chrdbs.dat").c_str(), 0640);
  // A leftover copy that is another name of some file must not be emptied.
  folder.write("keep.txt", "keep");
  fs::create_hard_link(folder.name("keep.txt"), folder.name("chrdbs.new"));
  AppendChordRecord({"E", "0 2 2 1 0 0"}, dir());
  struct stat st {};
  stat(folder.name("chrdbs.dat").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(folder.read("keep.txt"), "keep");
  EXPECT_EQ(ReadChordCount(dir()), 3);
}

TEST_F(ChordDatabaseTest, FailedRewritesLeaveTheDatabaseAsItWas) {
  // Big enough that the new copy cannot be written within the limit.
  const std::vector<ChordRecord> chords = Chords(109);
  write(chords);
  folder.write("chrdbs.old", "older list");
  const std::string before = folder.read("chrdbs.dat");
  const std::set<std::string> names = files();
  EXPECT_EQ(FileErrorOf([&] { RemoveChordRecord(110, dir()); }), "*File Not Found*");
  EXPECT_EQ(FileErrorOf([&] { RemoveChordRecord(0, dir()); }), "*File Not Found*");
  EXPECT_EQ(FileErrorUnderSizeLimit(1024, [&] { RemoveChordRecord(3, dir()); }), "*Disk Error*");
  EXPECT_EQ(FileErrorUnderSizeLimit(1024,
                                    [&] {
                                      AppendChordRecord({"G", "3 2 0 0 0 3"}, dir());
                                    }),
            "*Disk Error*");
  EXPECT_EQ(folder.read("chrdbs.dat"), before);
  EXPECT_EQ(folder.read("chrdbs.old"), "older list");
  EXPECT_EQ(files(), names);
  // A record cut short in the middle of the file stops the rewrite too.
  const std::string cut = before.substr(0, before.size() / 2) + "\"Am\"";
  folder.write("chrdbs.dat", cut);
  EXPECT_EQ(FileErrorOf([&] {
              AppendChordRecord({"G", "3 2 0 0 0 3"}, dir());
            }),
            "*File Not Found*");
  EXPECT_EQ(folder.read("chrdbs.dat"), cut);
  EXPECT_EQ(files(), names);
  fs::remove(folder.name("chrdbs.dat"));
  EXPECT_EQ(FileErrorOf([&] {
              AppendChordRecord({"G", "3 2 0 0 0 3"}, dir());
            }),
            "*File Not Found*");
  EXPECT_EQ(files(), (std::set<std::string>{"chrdbs.old"}));
}

TEST_F(ChordDatabaseTest, InstallPutsTheNewCopyInPlace) {
  EXPECT_EQ(FileErrorOf([&] { InstallNewDatabase(dir()); }), "*Disk Error*");
  folder.write("chrdbs.new", "new");
  InstallNewDatabase(dir());
  EXPECT_EQ(files(), (std::set<std::string>{"chrdbs.dat"}));
  folder.write("chrdbs.new", "newer");
  InstallNewDatabase(dir());
  EXPECT_EQ(folder.read("chrdbs.dat"), "newer");
  EXPECT_EQ(folder.read("chrdbs.old"), "new");
  // A folder in the way of the old copy stops the swap before it starts.
  fs::remove(folder.name("chrdbs.old"));
  fs::create_directory(folder.name("chrdbs.old"));
  fs::create_directory(folder.name("chrdbs.old/inside"));
  folder.write("chrdbs.new", "newest");
  EXPECT_EQ(FileErrorOf([&] { InstallNewDatabase(dir()); }), "*Disk Error*");
  EXPECT_EQ(folder.read("chrdbs.dat"), "newer");
  EXPECT_EQ(files(), (std::set<std::string>{"chrdbs.dat", "chrdbs.old"}));
}

TEST(StoredFingeringTest, CellsAndFingeringsGoBothWays) {
  EXPECT_EQ(StoredFingering({"x", "3", "2", "0", "1", "0"}), "x 3 2 0 1 0");
  EXPECT_EQ(StoredFingering({"", "", "0", "2", "3", "2"}), "    0 2 3 2");
  const StringTexts cells = FingeringCells("    0 2 3 2");
  EXPECT_EQ(cells, (StringTexts{"2", "3", "2", "0", "", ""}));
  EXPECT_EQ(FingeringCells("3 2"), (StringTexts{"", "", "", "", "2", "3"}));
  EXPECT_EQ(FingeringCells("           "), StringTexts{});
  const std::array<std::string, 6> column = {"", "5", "h", "", "7", "x"};
  const StringTexts back = FingeringCells(StoredFingering(column));
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(back[5 - k], column[k]);
}

}  // namespace
}  // namespace fretix::testing
