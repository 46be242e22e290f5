// The installation's chord files, read where the current folder has none:
// which folder a file is read from, the rewrites that read the installed
// database and write the current folder's, and the chord screens using them,
// through a restart too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/main_loop.h"
#include "child_step.h"
#include "chord_fixture.h"
#include "chord_removal.h"
#include "chords/chord_file_folder.h"
#include "music/chord_database.h"
#include "text/file_error.h"

namespace fretix::testing {
namespace {

namespace fs = std::filesystem;

// Runs a test in a fresh folder of its own, beside a folder standing for
// the installation's data folder.
class InFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    home_ = here;
    ASSERT_EQ(chdir(work.name("").c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(home_.c_str()), 0); }

  std::string installedFolder() const { return installed.name(""); }

  TempFolder work;
  TempFolder installed;

 private:
  std::string home_;
};

enum class Here { Nothing, File, DanglingLink, Folder };

struct FolderCase {
  const char* name;
  Here here;              // what the current folder holds by the file's name
  bool installation;      // whether there is an installation's folder
  bool fromInstallation;  // where the file is then read from
};

class ChordFileFolderTest : public InFolderTest,
                            public ::testing::WithParamInterface<FolderCase> {};

TEST_P(ChordFileFolderTest, TheCurrentFolderComesFirst) {
  const FolderCase& c = GetParam();
  switch (c.here) {
    case Here::Nothing:
      break;
    case Here::File:
      work.write("chdcht.dat", "0\r\n");
      break;
    case Here::DanglingLink:
      fs::create_symlink(work.name("gone"), work.name("chdcht.dat"));
      break;
    case Here::Folder:
      fs::create_directory(work.name("chdcht.dat"));
      break;
  }
  installed.write("chdcht.dat", "0\r\n");
  const std::string defaultFolder = c.installation ? installedFolder() : std::string();
  EXPECT_EQ(ChordFileFolder(defaultFolder, "chdcht.dat"),
            c.fromInstallation ? installedFolder() : std::string("."));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChordFileFolderTest,
    ::testing::Values(FolderCase{"MissingHere", Here::Nothing, true, true},
                      FolderCase{"MissingEverywhere", Here::Nothing, false, false},
                      FolderCase{"AFileHere", Here::File, true, false},
                      // Anything by the name is the user's: it is read, and
                      // reported, as it is.
                      FolderCase{"ADanglingLinkHere", Here::DanglingLink, true, false},
                      FolderCase{"AFolderHere", Here::Folder, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

const std::vector<ChordRecord> kInstalledChords = {
    {"C", "  3 2 0 1 0"}, {"G", "3 2 0 0 0 3"}, {"Am", "  0 2 2 1 0"}};

std::string FileOf(const std::vector<ChordRecord>& chords) {
  std::string bytes = std::to_string(chords.size()) + ",";
  for (const ChordRecord& c : chords) bytes += "\"" + c.name + "\",\"" + c.fingering + "\"\r\n";
  return bytes;
}

class RewriteFromInstallationTest : public InFolderTest {
 protected:
  void SetUp() override {
    InFolderTest::SetUp();
    installed.write("chrdbs.dat", FileOf(kInstalledChords));
  }
  // The installation's folder as it was made: only its database, unchanged.
  void expectInstallationUntouched() const {
    EXPECT_EQ(installed.entries(), (std::set<std::string>{"chrdbs.dat"}));
    EXPECT_EQ(installed.read("chrdbs.dat"), FileOf(kInstalledChords));
  }
};

TEST_F(RewriteFromInstallationTest, AnAppendWritesTheChangedListHere) {
  AppendChordRecord({"D", "    0 2 3 2"}, ".", installedFolder());
  std::vector<ChordRecord> expected = kInstalledChords;
  expected.push_back({"D", "    0 2 3 2"});
  EXPECT_EQ(work.read("chrdbs.dat"), FileOf(expected));
  // There was no list here before: no old copy, and no new copy left.
  EXPECT_EQ(work.entries(), (std::set<std::string>{"chrdbs.dat"}));
  expectInstallationUntouched();
}

TEST_F(RewriteFromInstallationTest, ARemovalWritesTheChangedListHere) {
  RemoveChordRecord(2, ".", installedFolder());
  EXPECT_EQ(work.read("chrdbs.dat"), FileOf({kInstalledChords[0], kInstalledChords[2]}));
  EXPECT_EQ(work.entries(), (std::set<std::string>{"chrdbs.dat"}));
  expectInstallationUntouched();
}

TEST_F(RewriteFromInstallationTest, AFailedRewriteWritesNothingAnywhere) {
  // A list too long to be written under the limit.
  std::vector<ChordRecord> many;
  for (int k = 0; k < 100; ++k) many.push_back({"C" + std::to_string(k), "  3 2 0 1 0"});
  installed.write("chrdbs.dat", FileOf(many));
  EXPECT_EQ(
      FileErrorUnderSizeLimit(512,
                              [&] {
                                AppendChordRecord({"D", "    0 2 3 2"}, ".", installedFolder());
                              }),
      "*Disk Error*");
  EXPECT_EQ(FileErrorUnderSizeLimit(512, [&] { RemoveChordRecord(1, ".", installedFolder()); }),
            "*Disk Error*");
  EXPECT_TRUE(work.entries().empty());
  EXPECT_EQ(installed.entries(), (std::set<std::string>{"chrdbs.dat"}));
  EXPECT_EQ(installed.read("chrdbs.dat"), FileOf(many));
}

// The chord screens of a program that knows an installation's folder.
class InstalledChordScreensTest : public ChordScreenTest {
 protected:
  void SetUp() override {
    ChordScreenTest::SetUp();
    installed.write("chrdbs.dat", FileOf(kInstalledChords));
    installed.write("chdcht.dat", ChartText({{"1,5,8,0,0,0", "maj"}}));
  }
  // Runs the program from start-up with the installation's folder known, as
  // the program does when it finds one.
  void runInstalled(std::string_view keys) {
    auto first = std::make_unique<ProgramState>();
    first->DefaultChordFolder = installed.name("");
    backend.type(keys);
    try {
      RunProgram(program, std::move(first));
    } catch (const ScriptEnded&) {
    }
  }
  bool listShowsInstalledChords() const {
    return everShown(4, 7, "C ") && everShown(5, 7, "G ") && everShown(6, 7, "Am");
  }

  TempFolder installed;
};

TEST_F(InstalledChordScreensTest, TheSolverNamesWithTheInstalledChart) {
  backend.keepFrames(true);
  runInstalled(ColumnKeys(".32010") + "Sy<wait 500>");
  EXPECT_TRUE(everShown(4, 49, "Cmaj")) << ScreenText(screen());
  EXPECT_FALSE(everShown(23, 37, "*File Not Found*"));
}

TEST_F(InstalledChordScreensTest, TheListAndTheChosenChordComeFromTheInstalledDatabase) {
  backend.keepFrames(true);
  runInstalled("C<wait 500><Down><Enter>");
  EXPECT_TRUE(listShowsInstalledChords());
  EXPECT_EQ(columnCells(0, 0), "320003");
  EXPECT_TRUE(folder.entries().empty());
}

TEST_F(InstalledChordScreensTest, AnAddWritesTheDatabaseHere) {
  runInstalled(ColumnKeys("x02210") + "C<Up><Enter>y<wait 500>Am<Enter>");
  std::vector<ChordRecord> expected = kInstalledChords;
  expected.push_back({"Am", "x 0 2 2 1 0"});
  EXPECT_EQ(folder.read("chrdbs.dat"), FileOf(expected));
  EXPECT_EQ(installed.read("chrdbs.dat"), FileOf(kInstalledChords));
}

TEST_F(InstalledChordScreensTest, TheFoldersOwnDatabaseComesFirst) {
  writeDatabase({{"Mine", "  1 1 1 1 1"}});
  backend.keepFrames(true);
  runInstalled("C<wait 500><Enter>");
  EXPECT_TRUE(everShown(4, 7, "Mine"));
  EXPECT_FALSE(everShown(5, 7, "G "));
  EXPECT_EQ(columnCells(0, 0), ".11111");
}

// After an erase-all the program starts afresh in the same installation.
TEST_F(InstalledChordScreensTest, ARestartKeepsTheInstallation) {
  backend.keepFrames(true);
  runInstalled("ey<wait 500>C<wait 500><Down><Down><Enter>");
  EXPECT_EQ(state().RestartFlag, 0);
  EXPECT_EQ(state().DefaultChordFolder, installed.name(""));
  EXPECT_EQ(columnCells(0, 0), ".02210");
}

}  // namespace
}  // namespace fretix::testing
