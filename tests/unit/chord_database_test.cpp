// The chord database: reading from the first byte, removing and appending
// through a new copy, the old list kept byte for byte, and rewrites that
// fail leaving the database as it was.
#include "music/chord_database.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "child_step.h"
#include "chord_removal.h"
#include "music/stored_fingering.h"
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
    EXPECT_EQ(ChordDatabaseReader(dir()).count(), count);
    EXPECT_EQ(readAll(), chords);
    for (const int k : {1, count / 2 + 1, count}) {
      EXPECT_EQ(ChordDatabaseReader(dir()).recordAt(k), chords[std::size_t(k - 1)]);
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
    EXPECT_EQ(ChordDatabaseReader(dir()).count(), 2);
    EXPECT_EQ(readAll(), chords);
    EXPECT_EQ(ChordDatabaseReader(dir()).recordAt(2), chords[1]);
  }
}

TEST_F(ChordDatabaseTest, MissingOrShortDatabaseFailsToRead) {
  EXPECT_EQ(FileErrorOf([&] { ChordDatabaseReader(dir()).count(); }), "*File Not Found*");
  for (const char* bytes :
       {"", "\r\n", "2,\"C\",\"x 3 2 0 1 0\"\r\n", "1,\"C\"\r\n", "1,\"C\",\"x 3"}) {
    SCOPED_TRACE(bytes);
    folder.write("chrdbs.dat", bytes);
    EXPECT_EQ(FileErrorOf([&] { readAll(); }), "*File Not Found*");
  }
  write(Chords(3));
  for (const int k : {0, 4}) {
    EXPECT_EQ(FileErrorOf([&] { ChordDatabaseReader(dir()).recordAt(k); }), "*File Not Found*");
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

TEST_F(ChordDatabaseTest, RewriteKeepsThePermissionsAndLeavesOtherFilesAlone) {
  write(Chords(2));
  chmod(folder.name("chrdbs.dat").c_str(), 0640);
  // A "chrdbs.new" of some earlier program, another name of a file, is
  // not the program's own and stays as it is.
  folder.write("keep.txt", "keep");
  fs::create_hard_link(folder.name("keep.txt"), folder.name("chrdbs.new"));
  AppendChordRecord({"E", "0 2 2 1 0 0"}, dir());
  struct stat st {};
  stat(folder.name("chrdbs.dat").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(folder.read("keep.txt"), "keep");
  EXPECT_EQ(ChordDatabaseReader(dir()).count(), 3);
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

// A step of the swap that fails after the new copy is written: the old
// list stays where it was, and the new copy goes.
TEST_F(ChordDatabaseTest, AFolderInTheWayOfTheOldCopyStopsTheSwap) {
  write(Chords(3));
  const std::string before = folder.read("chrdbs.dat");
  fs::create_directory(folder.name("chrdbs.old"));
  fs::create_directory(folder.name("chrdbs.old/inside"));
  EXPECT_EQ(FileErrorOf([&] { AppendChordRecord({"G", "3 2 0 0 0 3"}, dir()); }), "*Disk Error*");
  EXPECT_EQ(folder.read("chrdbs.dat"), before);
  EXPECT_EQ(files(), (std::set<std::string>{"chrdbs.dat", "chrdbs.old"}));
  EXPECT_EQ(folder.entries("chrdbs.old"), std::set<std::string>{"inside"});
}

// "chrdbs.dat" a link into another folder: it stays a link, the file it
// names gets the change, and the old list is kept beside that file.
TEST_F(ChordDatabaseTest, ALinkedDatabaseStaysALink) {
  fs::create_directory(folder.name("shared"));
  folder.write("shared/chords.txt", FileOf(Chords(2)));
  fs::create_symlink("shared/chords.txt", folder.name("chrdbs.dat"));
  const std::string before = folder.read("shared/chords.txt");
  for (const auto& change :
       std::vector<std::function<void()>>{[&] {
                                            AppendChordRecord({"G", "3 2 0 0 0 3"}, dir());
                                          },
                                          [&] { RemoveChordRecord(1, dir()); }}) {
    const std::string was = folder.read("shared/chords.txt");
    change();
    EXPECT_TRUE(fs::is_symlink(folder.name("chrdbs.dat")));
    EXPECT_EQ(folder.read("shared/chrdbs.old"), was);
    EXPECT_EQ(files(), (std::set<std::string>{"chrdbs.dat", "shared"}));
    EXPECT_EQ(folder.entries("shared"), (std::set<std::string>{"chords.txt", "chrdbs.old"}));
  }
  std::vector<ChordRecord> expected = Chords(2);
  expected.erase(expected.begin());
  expected.push_back({"G", "3 2 0 0 0 3"});
  EXPECT_EQ(folder.read("shared/chords.txt"), FileOf(expected));
  EXPECT_NE(folder.read("shared/chords.txt"), before);
}

// Records written by hand in any layout the reader takes come back from a
// rewrite as they were, whichever record goes or comes.
TEST_F(ChordDatabaseTest, KeptRecordsComeBackByteForByte) {
  const std::vector<std::string> records = {
      "x\"y,\"3 2 0 1 0\"\r\n",           // a name with a double quote, written without quotes
      "\"Am\"  junk ,\"x 0 2 2 1 0\"\n",  // bytes after a closing quote; a lone LF
      "\"E\",0 2 2 1 0 0  \r\n",          // an unquoted fingering with blanks at its end
      "\"D\",\"x x 0 2 3 2\",",           // ended by a comma, not a line end
      "\"G\",\"3 2 0 0 0 3\"\r\n",
  };
  std::string head = "5\r\n";
  for (const std::string& r : records) head += r;
  for (int removed = 1; removed <= 5; ++removed) {
    SCOPED_TRACE(removed);
    folder.write("chrdbs.dat", head);
    RemoveChordRecord(removed, dir());
    std::string expected = "4,";
    for (int k = 1; k <= 5; ++k) {
      if (k != removed) expected += records[std::size_t(k - 1)];
    }
    EXPECT_EQ(folder.read("chrdbs.dat"), expected);
  }
  // The last record, ended by the file's end, gets a line end before the
  // one added after it.
  folder.write("chrdbs.dat", "2,\"C\",\"x 3 2 0 1 0\"\r\nx\"y,\"3 2 0 1 0\"");
  AppendChordRecord({"F", "1 3 3 2 1 1"}, dir());
  EXPECT_EQ(folder.read("chrdbs.dat"),
            "3,\"C\",\"x 3 2 0 1 0\"\r\nx\"y,\"3 2 0 1 0\"\r\n\"F\",\"1 3 3 2 1 1\"\r\n");
  EXPECT_EQ(ChordDatabaseReader(dir()).recordAt(2), (ChordRecord{"x\"y", "3 2 0 1 0"}));
  EXPECT_EQ(ChordDatabaseReader(dir()).recordAt(3), (ChordRecord{"F", "1 3 3 2 1 1"}));
}

// What a rewrite killed part-way left beside the database goes with the
// next rewrite.
TEST_F(ChordDatabaseTest, LeftoversOfAKilledRewriteGoWithTheNext) {
  write(Chords(2));
  folder.write(".chrdbs.dat.0badf00d.new", "half a list");
  fs::create_hard_link(folder.name("chrdbs.dat"), folder.name(".chrdbs.dat.0badf00d.old"));
  AppendChordRecord({"G", "3 2 0 0 0 3"}, dir());
  EXPECT_EQ(files(), (std::set<std::string>{"chrdbs.dat", "chrdbs.old"}));
  EXPECT_EQ(ChordDatabaseReader(dir()).count(), 3);
}

// The old list already another name of the database (a swap that failed
// once it had kept it, or a link made by hand): the rename of the second
// name then does nothing, and the second name must go all the same.
TEST_F(ChordDatabaseTest, AnOldListThatIsTheDatabaseItselfLeavesNoHiddenName) {
  write(Chords(2));
  fs::create_hard_link(folder.name("chrdbs.dat"), folder.name("chrdbs.old"));
  const std::string before = folder.read("chrdbs.dat");
  AppendChordRecord({"G", "3 2 0 0 0 3"}, dir());
  EXPECT_EQ(files(), (std::set<std::string>{"chrdbs.dat", "chrdbs.old"}));
  EXPECT_EQ(folder.read("chrdbs.old"), before);
  EXPECT_EQ(ChordDatabaseReader(dir()).count(), 3);
}

// Programs changing one database at the same moment, each as its own
// process, released together: every change is in the file at the end, and
// nothing but the database and its old list is left in the folder.
struct AtOnceCase {
  const char* name;
  bool ownDatabase;  // or the installation's, until the first change
};

void PrintTo(const AtOnceCase& c, std::ostream* os) {
  *os << c.name;
}

class ChordsChangedAtOnceTest : public ChordDatabaseTest,
                                public ::testing::WithParamInterface<AtOnceCase> {};

TEST_P(ChordsChangedAtOnceTest, NoChangeIsLost) {
  constexpr int kPrograms = 3;
  constexpr int kAdds = 30;
  const TempFolder installed;
  installed.write("chrdbs.dat", FileOf(Chords(1)));
  if (GetParam().ownDatabase) write(Chords(1));
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  std::vector<pid_t> programs;
  for (int n = 0; n < kPrograms; ++n) {
    const pid_t pid = fork();
    if (pid == 0) {
      close(gate[1]);
      char go = 0;
      if (read(gate[0], &go, 1) != 0) _exit(3);
      for (int i = 0; i < kAdds; ++i) {
        const ChordRecord added{"p" + std::to_string(n) + "-" + std::to_string(i), "0 2 2 1 0 0"};
        if (FileErrorOf([&] { AppendChordRecord(added, dir(), installed.name("")); }) !=
            "no error") {
          _exit(1);
        }
      }
      _exit(0);
    }
    programs.push_back(pid);
  }
  close(gate[0]);
  close(gate[1]);  // all of them go at once
  for (const pid_t pid : programs) {
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  const std::vector<ChordRecord> chords = readAll();
  EXPECT_EQ(chords.size(), std::size_t(1 + kPrograms * kAdds));
  std::set<std::string> names;
  for (const ChordRecord& c : chords) names.insert(c.name);
  for (int n = 0; n < kPrograms; ++n) {
    for (int i = 0; i < kAdds; ++i) {
      EXPECT_TRUE(names.count("p" + std::to_string(n) + "-" + std::to_string(i))) << n << " " << i;
    }
  }
  EXPECT_EQ(files(), (std::set<std::string>{"chrdbs.dat", "chrdbs.old"}));
  EXPECT_EQ(installed.read("chrdbs.dat"), FileOf(Chords(1)));
}

INSTANTIATE_TEST_SUITE_P(Databases, ChordsChangedAtOnceTest,
                         ::testing::Values(AtOnceCase{"TheFoldersOwn", true},
                                           AtOnceCase{"FirstTheInstallations", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A change waits for another program's change to be done, and for no
// longer than about a second: a lock held beyond that is no change going
// on, and the change fails as a write, the database as it was.
TEST_F(ChordDatabaseTest, AChangeWaitsForAnotherOnlySoLong) {
  write(Chords(3));
  const std::string before = folder.read("chrdbs.dat");
  const auto holdLock = [&] {
    const int fd = open(dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_EQ(flock(fd, LOCK_EX), 0);
    return fd;
  };
  int held = holdLock();
  for (const auto& change : std::vector<std::function<void()>>{
           [&] {
             AppendChordRecord({"G", "3 2 0 0 0 3"}, dir());
           },
           [&] { RemoveShownChordRecord(1, Chords(1)[0], dir(), dir()); }}) {
    EXPECT_EQ(FileErrorOf(change), "*Disk Error*");
    EXPECT_EQ(folder.read("chrdbs.dat"), before);
    EXPECT_EQ(files(), (std::set<std::string>{"chrdbs.dat"}));
  }
  // Let go within the wait: the change is made.
  std::thread other([held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    close(held);
  });
  const std::string error = FileErrorOf([&] { AppendChordRecord({"G", "3 2 0 0 0 3"}, dir()); });
  other.join();
  EXPECT_EQ(error, "no error");
  EXPECT_EQ(ChordDatabaseReader(dir()).count(), 4);
  EXPECT_EQ(folder.read("chrdbs.old"), before);
}

// A folder that takes no new file cannot keep the old list beside the
// database: a change there fails as a write, the database as it was.
TEST_F(ChordDatabaseTest, AFolderThatTakesNoNewFileChangesNothing) {
  write(Chords(3));
  const std::string before = folder.read("chrdbs.dat");
  // Writable by the user who runs it, in a folder that user may not write.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(folder.name("chrdbs.dat").c_str(), kOrdinaryUser, kOrdinaryUser), 0);
  }
  ASSERT_EQ(chmod(dir().c_str(), 0555), 0);
  for (const auto& change :
       std::vector<std::function<void()>>{[&] {
                                            AppendChordRecord({"G", "3 2 0 0 0 3"}, dir());
                                          },
                                          [&] { RemoveChordRecord(1, dir()); }}) {
    EXPECT_EQ(FileErrorInChild(BecomeOrdinaryUser, change), "*Disk Error*");
  }
  chmod(dir().c_str(), 0755);
  EXPECT_EQ(folder.read("chrdbs.dat"), before);
  EXPECT_EQ(files(), (std::set<std::string>{"chrdbs.dat"}));
}

// A chord that a list shows at place k is removed only while the database
// still has it there, and never the last one.
TEST_F(ChordDatabaseTest, AShownChordIsRemovedOnlyWhereItStillIs) {
  const std::vector<ChordRecord> chords = Chords(4);
  struct Case {
    const char* name;
    int k;
    ChordRecord shown;
    int chordsNow;
    bool removed;
  };
  for (const Case& c : {
           Case{"the chord itself", 2, chords[1], 4, true},
           Case{"the last place", 4, chords[3], 4, true},
           Case{"another name", 2, {"C9", chords[1].fingering}, 4, false},
           Case{"another fingering", 2, {chords[1].name, "x x x x x x"}, 4, false},
           Case{"the chord before it", 3, chords[1], 4, false},
           Case{"a place beyond the list", 4, chords[3], 3, false},
           Case{"the only chord", 1, chords[0], 1, false},
       }) {
    SCOPED_TRACE(c.name);
    fs::remove(folder.name("chrdbs.old"));
    const std::vector<ChordRecord> now(chords.begin(), chords.begin() + c.chordsNow);
    write(now);
    EXPECT_EQ(RemoveShownChordRecord(c.k, c.shown, dir(), dir()), c.removed);
    std::vector<ChordRecord> expected = now;
    if (c.removed) expected.erase(expected.begin() + (c.k - 1));
    EXPECT_EQ(readAll(), expected);
    EXPECT_EQ(fs::exists(folder.name("chrdbs.old")), c.removed);
    EXPECT_EQ(ChordRecordIs(c.k, c.shown, dir()),
              c.k <= c.chordsNow && now[std::size_t(c.k - 1)] == c.shown && !c.removed);
  }
}

// A list read from the database shows what the file held when it was
// opened, even once a change has put another file in its place.
TEST_F(ChordDatabaseTest, AnOpenListKeepsTheChordsItWasReadFrom) {
  const std::vector<ChordRecord> chords = Chords(3);
  write(chords);
  ChordDatabaseReader shown(dir());
  EXPECT_EQ(shown.next(), chords[0]);
  RemoveChordRecord(1, dir());
  EXPECT_EQ(shown.recordAt(2), chords[1]);
  EXPECT_EQ(shown.recordAt(1), chords[0]);
  EXPECT_EQ(shown.recordAt(3), chords[2]);
  EXPECT_EQ(FileErrorOf([&] { shown.recordAt(4); }), "*File Not Found*");
  EXPECT_EQ(ChordDatabaseReader(dir()).recordAt(1), chords[1]);
}

// A name holding what no value can hold is stored without it, and the
// records behind it still read.
TEST_F(ChordDatabaseTest, AnAddedNameNeverSpoilsTheFile) {
  write(Chords(1));
  AppendChordRecord({std::string("a\"b\0c\x1A"
                                 "d",
                                 7),
                     "0 2 2 1 0 0"},
                    dir());
  AppendChordRecord({"E", "0 2 2 1 0 0"}, dir());
  EXPECT_EQ(ChordDatabaseReader(dir()).recordAt(2), (ChordRecord{"abcd", "0 2 2 1 0 0"}));
  EXPECT_EQ(ChordDatabaseReader(dir()).recordAt(3), (ChordRecord{"E", "0 2 2 1 0 0"}));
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

// A cell that cannot be stored at its string's one place leaves that string
// blank; the others keep their places and read back as they were.
TEST(StoredFingeringTest, CellsThatCannotBeStoredLeaveTheirStringBlank) {
  struct Case {
    const char* name;
    std::string cell;
  };
  const Case cases[] = {
      {"double quote", "\""},
      {"two-byte key code", std::string("\0\x3D", 2)},
      {"zero byte", std::string(1, '\0')},
      {"end-of-file byte", "\x1A"},
      {"two characters", "12"},
  };
  for (const Case& c : cases) {
    for (std::size_t at = 0; at < 6; ++at) {
      SCOPED_TRACE(std::string(c.name) + " on string " + std::to_string(at));
      std::array<std::string, 6> column = {"3", "2", "0", "1", "0", "x"};
      column[at] = c.cell;
      const std::string fingering = StoredFingering(column);
      ASSERT_EQ(fingering.size(), 11u);
      // Through the database and back, as the Chord Maker would insert it.
      TempFolder folder;
      folder.write("chrdbs.dat", FileOf(Chords(1)));
      AppendChordRecord({"Odd", fingering}, folder.name(""));
      const StringTexts back =
          FingeringCells(ChordDatabaseReader(folder.name("")).recordAt(2).fingering);
      for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(back[5 - k], k == at ? std::string() : column[k]) << "string " << k;
      }
    }
  }
}

}  // namespace
}  // namespace fretix::testing
