// The program as `cmake --install` puts it under a prefix of its own, run in
// a folder that holds no chord file: the chord tools read the installation's
// chart and database, and the first change writes the database into the
// folder, the installed one left as it was. With FRETIX_INSTALLED_PREFIX set
// (the prefix of an installed package, "/usr"), that installation is tried
// instead of a fresh one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "chords/chord_list_slots.h"
#include "music/chord_database.h"
#include "pty_terminal.h"
#include "screen_checks.h"
#include "temp_folder.h"

namespace fretix::e2e {
namespace {

namespace fs = std::filesystem;
using fretix::testing::TempFolder;

constexpr char kQuestion[] = " Is the correct area flashing? (Y/n)";

// `cmake --install` of the build into `prefix`, as a user runs it; whether
// it succeeded.
bool Install(const std::string& prefix) {
  const pid_t child = fork();
  if (child == 0) {
    const char* const argv[] = {FRETIX_CMAKE, "--install",    FRETIX_BUILD_DIR,
                                "--prefix",   prefix.c_str(), nullptr};
    freopen("/dev/null", "w", stdout);
    execv(FRETIX_CMAKE, const_cast<char* const*>(argv));
    _exit(127);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// The bytes of a file.
std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What `gzip -dc` makes of a file; empty when it fails.
std::string Decompressed(const fs::path& file) {
  const std::string command = "gzip -dc '" + file.string() + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string bytes;
  char chunk[4096];
  for (std::size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) bytes.append(chunk, n);
  return pclose(pipe) == 0 ? bytes : std::string();
}

// Every file of a folder and its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) {
    std::ifstream in(e.path(), std::ios::binary);
    files[e.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

std::vector<ChordRecord> Records(const std::string& folder) {
  ChordDatabaseReader reader(folder);
  std::vector<ChordRecord> records;
  for (int k = 0; k < reader.count(); ++k) records.push_back(reader.next());
  return records;
}

bool TitleShown(PtyTerminal& t, const std::string& title) {
  return t.waitUntil(
      [&] { return t.row(1).rfind("   ╔══" + title, 0) == 0 && t.row(14).rfind("   ╚", 0) == 0; });
}

// The name shown in the Chord Maker's slot k.
std::string SlotName(const PtyTerminal& t, int slot, std::size_t length) {
  const ScreenPlace at = ChordSlotPlace(slot);
  return Cells(t, at.row, at.col, static_cast<int>(length));
}

// Whether the list shows these chords from slot 1 on.
bool ListShows(PtyTerminal& t, const std::vector<ChordRecord>& chords) {
  return t.waitUntil([&] {
    for (std::size_t k = 0; k < chords.size() && k < kChordListRoom; ++k) {
      if (SlotName(t, static_cast<int>(k) + 1, chords[k].name.size()) != chords[k].name) {
        return false;
      }
    }
    return true;
  });
}

class InstalledProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* given = std::getenv("FRETIX_INSTALLED_PREFIX");
    packaged_ = given != nullptr && *given != '\0';
    if (packaged_) {
      prefix_ = given;
    } else {
      prefix_ = prefixFolder_.name("");
      ASSERT_TRUE(Install(prefix_));
    }
    program_ = (fs::path(prefix_) / "bin" / "fretix").string();
    data_ = (fs::path(prefix_) / "share" / "fretix").string();
    ASSERT_TRUE(fs::exists(program_)) << program_;
    installed_ = Contents(data_);
    ASSERT_EQ(installed_.size(), 2u);
    defaults_ = Records(data_);
    ASSERT_FALSE(defaults_.empty());
  }

  // Whatever the program did, the installation's chord files are as they
  // were installed, and nothing else is there.
  void TearDown() override { EXPECT_EQ(Contents(data_), installed_); }

  LaunchOptions in(const std::string& where) const {
    return {.folder = where.c_str(), .program = program_.c_str()};
  }

  // In Chord Mode from the high E string down: C as a guitarist plays it,
  // x32010, the low E string left empty; the cursor ends on the A string.
  static void TypeCChord(PtyTerminal& t) {
    Type(t,
         {"c", "0", keys::kDown, "1", keys::kDown, "0", keys::kDown, "2", keys::kDown, "3", "c"});
  }

  TempFolder prefixFolder_;
  bool packaged_ = false;  // an installed package is tried, not a fresh installation
  TempFolder work_;
  std::string prefix_;
  std::string program_;
  std::string data_;
  std::map<std::string, std::string> installed_;
  std::vector<ChordRecord> defaults_;
};

// Beside the program and its chord files, the manual page where man looks
// for it, compressed, the README, the copyright file made from LICENSE and
// the changelog, compressed; the chord files as the project has them, and
// nothing that only the package holds. (An installed package is checked by
// scripts/check-package.sh, as its machine's dpkg may leave pages and documents out.)
TEST_F(InstalledProgramTest, TheInstallationHoldsEachPartInItsPlace) {
  if (packaged_) GTEST_SKIP() << "the package's files are checked by check-package.sh";
  const fs::path prefix(prefix_);
  const fs::path project = fs::path(FRETIX_DATA_DIR).parent_path();
  // Compared whole, told short: a page or a README in full says nothing more.
  EXPECT_TRUE(Decompressed(prefix / "share/man/man1/fretix.1.gz") ==
              FileBytes(project / "doc/fretix.1"))
      << "the installed manual page is not doc/fretix.1";
  EXPECT_TRUE(FileBytes(prefix / "share/doc/fretix/README.md") == FileBytes(project / "README.md"))
      << "the installed README is not the project's";
  EXPECT_TRUE(Decompressed(prefix / "share/doc/fretix/changelog.gz") ==
              FileBytes(project / "packaging/changelog"))
      << "the installed changelog is not packaging/changelog";
  // LICENSE's holder and text, one blank in, after the Debian fields.
  const std::string licence = FileBytes(project / "LICENSE");
  const std::string copyrightLine = "Copyright (c) ";
  const std::size_t from = licence.find(copyrightLine);
  ASSERT_NE(from, std::string::npos);
  const std::size_t end = licence.find('\n', from);
  const std::string holder =
      licence.substr(from + copyrightLine.size(), end - from - copyrightLine.size());
  EXPECT_EQ(holder.substr(holder.find(' ')), " the Fretix developers");
  const std::string copyright = FileBytes(prefix / "share/doc/fretix/copyright");
  for (const std::string& part :
       {std::string("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"),
        "\nFiles: *\nCopyright: " + holder + "\nLicense: Expat\n Permission is hereby granted,",
        std::string("\n .\n THE SOFTWARE IS PROVIDED \"AS IS\"")}) {
    EXPECT_NE(copyright.find(part), std::string::npos) << part << " not in\n" << copyright;
  }
  EXPECT_FALSE(fs::exists(prefix / "share/lintian")) << "a package's file installed";
  EXPECT_EQ(installed_, Contents(FRETIX_DATA_DIR));
  EXPECT_EQ(fs::status(program_).permissions() & fs::perms::others_exec, fs::perms::others_exec);
}

TEST_F(InstalledProgramTest, TheChordToolsReadTheInstalledFilesFromAnEmptyFolder) {
  const std::string where = work_.name(".");
  PtyTerminal t(in(where));
  ASSERT_TRUE(MainScreenShown(t));
  TypeCChord(t);

  // The Solver names the column with the installed chart: C major on the
  // row whose root is C.
  Type(t, {"S"});
  ASSERT_TRUE(t.waitForRow(23, kQuestion)) << t.row(23);
  Type(t, {"y"});
  ASSERT_TRUE(TitleShown(t, "Chord Solver")) << t.row(1);
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 4, 13, 14) == "C(1),E(3),G(5)"; })) << t.row(4);
  EXPECT_EQ(Cells(t, 4, 8, 2), "C ") << t.row(4);
  const std::string names = Cells(t, 4, 49, 22);
  EXPECT_TRUE(names.rfind("C,", 0) == 0 || names.rfind("C ", 0) == 0) << t.row(4);
  EXPECT_EQ(t.row(23).find("*File Not Found*"), std::string::npos) << t.row(23);
  Type(t, {"x"});
  ASSERT_TRUE(MainScreenShown(t));

  // The Maker lists the installed database.
  Type(t, {"C"});
  ASSERT_TRUE(TitleShown(t, "Chord Maker")) << t.row(1);
  EXPECT_TRUE(ListShows(t, defaults_)) << t.row(4);
  Type(t, {keys::kEsc});
  ASSERT_TRUE(MainScreenShown(t));

  // Reading wrote nothing anywhere.
  EXPECT_TRUE(work_.entries().empty());
  Type(t, {"q", "y"});
  EXPECT_TRUE(t.waitForExit());
  EXPECT_EQ(t.exitStatus(), 0);
}

TEST_F(InstalledProgramTest, AnAddWritesTheDatabaseIntoTheFolder) {
  const std::string where = work_.name(".");
  PtyTerminal t(in(where));
  ASSERT_TRUE(MainScreenShown(t));
  TypeCChord(t);

  // Up from the first chord is the add entry.
  Type(t, {"C"});
  ASSERT_TRUE(TitleShown(t, "Chord Maker")) << t.row(1);
  Type(t, {keys::kUp, "\r"});
  ASSERT_TRUE(t.waitForRow(23, kQuestion)) << t.row(23);
  Type(t, {"y"});
  ASSERT_TRUE(t.waitUntil([&] {
    return t.row(23).find("Enter name for chord:") != std::string::npos;
  })) << t.row(23);
  TypeText(t, "Qz9\r");
  ASSERT_TRUE(MainScreenShown(t));

  // The folder's database is the installed one with the chord behind the
  // last, as a rewrite writes it; no new or old copy is left beside it.
  ASSERT_TRUE(t.waitUntil([&] { return fs::exists(work_.name("chrdbs.dat")); }));
  std::vector<ChordRecord> expected = defaults_;
  expected.push_back({"Qz9", "  3 2 0 1 0"});
  EXPECT_EQ(Records(where), expected);
  const std::string written = work_.read("chrdbs.dat");
  EXPECT_EQ(written.rfind(std::to_string(expected.size()) + ",\"", 0), 0u) << written.substr(0, 20);
  EXPECT_TRUE(written.ends_with("\"Qz9\",\"  3 2 0 1 0\"\r\n"));
  EXPECT_EQ(work_.entries(), (std::set<std::string>{"chrdbs.dat"}));

  // From now on the Maker lists the folder's database, the new chord last.
  Type(t, {"C"});
  ASSERT_TRUE(TitleShown(t, "Chord Maker")) << t.row(1);
  EXPECT_TRUE(ListShows(t, expected)) << t.row(4);
  Type(t, {keys::kEsc});
  ASSERT_TRUE(MainScreenShown(t));
  Type(t, {"q", "y"});
  EXPECT_TRUE(t.waitForExit());
}

TEST_F(InstalledProgramTest, ARemovalWritesTheDatabaseIntoTheFolder) {
  const std::string where = work_.name(".");
  PtyTerminal t(in(where));
  ASSERT_TRUE(MainScreenShown(t));
  Type(t, {"C"});
  ASSERT_TRUE(TitleShown(t, "Chord Maker")) << t.row(1);
  // The second chord goes.
  Type(t, {keys::kDown, "d"});
  ASSERT_TRUE(t.waitForRow(23, "Are You Sure? (y/n)")) << t.row(23);
  Type(t, {"y"});
  std::vector<ChordRecord> expected = defaults_;
  expected.erase(expected.begin() + 1);
  ASSERT_TRUE(t.waitUntil([&] { return fs::exists(work_.name("chrdbs.dat")); }));
  EXPECT_EQ(Records(where), expected);
  EXPECT_EQ(work_.entries(), (std::set<std::string>{"chrdbs.dat"}));
  // The list drawn again is the folder's.
  EXPECT_TRUE(ListShows(t, expected)) << t.row(4);
  Type(t, {keys::kEsc});
  ASSERT_TRUE(MainScreenShown(t));
  Type(t, {"q", "y"});
  EXPECT_TRUE(t.waitForExit());
}

// Files of the folder's own are read before the installed ones, each on its
// own: here a chart of the folder's, and the installed database.
TEST_F(InstalledProgramTest, TheFoldersOwnChartComesFirst) {
  work_.write("chdcht.dat", "1\r\n1,5,8,0,0,0,\"major\"\r\n");
  const std::string where = work_.name(".");
  PtyTerminal t(in(where));
  ASSERT_TRUE(MainScreenShown(t));
  TypeCChord(t);
  Type(t, {"S"});
  ASSERT_TRUE(t.waitForRow(23, kQuestion)) << t.row(23);
  Type(t, {"y"});
  ASSERT_TRUE(TitleShown(t, "Chord Solver")) << t.row(1);
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 4, 49, 7) == "Cmajor "; })) << t.row(4);
  // Only the one record: the other rows name nothing.
  EXPECT_EQ(Cells(t, 5, 49, 10), std::string(10, ' ')) << t.row(5);
  Type(t, {"x"});
  ASSERT_TRUE(MainScreenShown(t));
  Type(t, {"C"});
  ASSERT_TRUE(TitleShown(t, "Chord Maker")) << t.row(1);
  EXPECT_TRUE(ListShows(t, defaults_)) << t.row(4);
  Type(t, {keys::kEsc});
  ASSERT_TRUE(MainScreenShown(t));
  Type(t, {"q", "y"});
  EXPECT_TRUE(t.waitForExit());
}

}  // namespace
}  // namespace fretix::e2e
