// Writes that reach the file size limit (ulimit -f, the way a full disk
// stops them), in a real terminal: the save, the appended text output and
// the chord added to the database each say "*Disk Error*", the program runs
// on, every earlier file stays byte for byte and nothing is left beside it.
// The program is started as a shell starts it: SIGXFSZ at its default.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "pty_terminal.h"
#include "screen_checks.h"
#include "temp_folder.h"

namespace fretix::e2e {
namespace {

using fretix::testing::TempFolder;

// Smaller than what each of the writes below makes, larger than the
// earlier files.
constexpr long kLimit = 512;

bool DiskErrorShown(PtyTerminal& t) {
  return t.waitUntil([&] { return Cells(t, 23, 37, 12) == "*Disk Error*"; });
}

struct LimitCase {
  const char* name;
  // Makes the files there are before the program starts.
  std::function<void(const TempFolder&)> earlier;
  // Types the keys that lead to the write, from the editor.
  std::function<void(PtyTerminal&)> write;
  friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

std::map<std::string, std::string> FilesIn(const TempFolder& folder) {
  std::map<std::string, std::string> files;
  for (const std::string& name : folder.entries()) files[name] = folder.read(name);
  return files;
}

class FileSizeLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(FileSizeLimitTest, TheWriteFailsAndLosesNothing) {
  const LimitCase& c = GetParam();
  const TempFolder folder;
  c.earlier(folder);
  const std::map<std::string, std::string> before = FilesIn(folder);
  const std::string where = folder.name(".");
  PtyTerminal t({.folder = where.c_str(), .fileSizeLimit = kLimit});
  ASSERT_TRUE(MainScreenShown(t));

  c.write(t);
  ASSERT_TRUE(DiskErrorShown(t)) << t.row(23) << "\n" << t.errors();
  EXPECT_FALSE(t.exited()) << "ended by signal " << t.endSignal();
  EXPECT_EQ(FilesIn(folder), before);

  // A key, and the editor takes notes again.
  t.send("x");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 23, 37, 12) == "            "; })) << t.row(23);
  Type(t, {keys::kDown, "4"});
  EXPECT_TRUE(t.waitUntil([&] { return t.row(2).find('4') != std::string::npos; })) << t.row(2);
  Type(t, {"q", "y"});
  ASSERT_TRUE(t.waitForExit());
  EXPECT_EQ(t.exitStatus(), 0);
  ExpectRestored(t);
  EXPECT_EQ(FilesIn(folder), before);
}

// Forty notes on the top string: a work file of 680 bytes.
void TypeFortyNotes(PtyTerminal& t) {
  TypeText(t, std::string(40, '1'));
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5, 40) == std::string(40, '1'); })) << t.row(1);
}

void CopyShippedData(const TempFolder& folder) {
  for (const char* name : {"chdcht.dat", "chrdbs.dat"}) {
    std::filesystem::copy_file(std::filesystem::path(FRETIX_DATA_DIR) / name, folder.name(name));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FileSizeLimitTest,
    ::testing::Values(
        LimitCase{"Save", [](const TempFolder& f) { f.write("song.ftx", " 5            7\r\n"); },
                  [](PtyTerminal& t) {
                    TypeFortyNotes(t);
                    t.send("s");
                    ASSERT_TRUE(t.waitForRow(23, "Enter Filename:? ")) << t.row(23);
                    TypeText(t, "song\r");
                  }},
        LimitCase{"SaveUnderANewName", [](const TempFolder&) {},
                  [](PtyTerminal& t) {
                    TypeFortyNotes(t);
                    t.send("s");
                    ASSERT_TRUE(t.waitForRow(23, "Enter Filename:? ")) << t.row(23);
                    TypeText(t, "fresh\r");
                  }},
        LimitCase{"Append", [](const TempFolder& f) { f.write("song.tab", "an earlier tab\r\n"); },
                  [](PtyTerminal& t) {
                    TypeText(t, "7");
                    t.send("o");
                    ASSERT_TRUE(t.waitForRow(23, "Enter Filename:? ")) << t.row(23);
                    TypeText(t, "song\r");
                    ASSERT_TRUE(t.waitForRow(23, "File Exists!!")) << t.row(23);
                    t.send("a");
                  }},
        LimitCase{"ChordAdded", CopyShippedData,
                  [](PtyTerminal& t) {
                    TypeText(t, "3");
                    Type(t, {keys::kLeft, "C"});
                    ASSERT_TRUE(t.waitUntil([&] {
                      return t.row(1).find("Chord Maker") != std::string::npos;
                    })) << t.row(1);
                    Type(t, {keys::kUp, "\r"});
                    ASSERT_TRUE(t.waitForRow(23, " Is the correct area flashing? (Y/n)"))
                        << t.row(23);
                    t.send("y");
                    ASSERT_TRUE(t.waitUntil([&] {
                      return t.row(23).find("Enter name for chord:") != std::string::npos;
                    })) << t.row(23);
                    TypeText(t, "Xy\r");
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fretix::e2e
