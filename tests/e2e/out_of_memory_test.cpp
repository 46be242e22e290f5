// The program under a limit of its memory (ulimit -v), as a user may start
// it: a file too large to read in the memory there is fails as a load, an
// import or an opening from the command line, and loses nothing; memory
// that runs out anywhere else ends the program, the unsaved work saved.
// AddressSanitizer reserves terabytes of address space at start, so a
// sanitizer build cannot run under such a limit at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "pty_terminal.h"
#include "screen_checks.h"
#include "temp_folder.h"
#include "tool_run.h"
#include "work_file_bytes.h"

namespace fretix::e2e {
namespace {

using fretix::testing::TempFolder;

#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
constexpr const char* kWhySkipped =
    "AddressSanitizer maps far more than any memory limit lets a program map";

// ulimit -v 100000, in bytes.
constexpr long kMemoryLimit = 100000L * 1024;
// ulimit -v 50000: less than the huge tab's one system needs, which the
// import reads whole while it holds no more than the staves it lays.
constexpr long kImportMemoryLimit = 50000L * 1024;

// A text tab of 64 MB, one system of six string lines of 10 MB each:
// readable, and a valid tab, but more than the limit above lets the program
// hold and lay out, since a system is read whole before it is laid.
void WriteHugeTab(const TempFolder& folder, const std::string& name) {
  std::string measures;
  while (measures.size() < (10u << 20) + (5u << 17)) measures += "--3--5h7--|--0--2--|";
  std::ofstream out(folder.name(name), std::ios::binary);
  for (const char* label : {"e", "B", "G", "D", "A", "E"}) {
    out << label << '|' << measures << '\n';
  }
}

void TypeThreeNotes(PtyTerminal& t) {
  TypeText(t, "357");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5, 3) == "357"; })) << t.row(1);
}

TEST(OutOfMemory, ALoadTooLargeLeavesThePieceAndItsName) {
  if (kSanitized) GTEST_SKIP() << kWhySkipped;
  const TempFolder folder;
  WriteHugeTab(folder, "huge.txt");
  const std::string path = folder.name(".");
  PtyTerminal t({.argument = "song", .folder = path.c_str(), .memoryLimit = kMemoryLimit});
  ASSERT_TRUE(MainScreenShown(t)) << t.errors();
  TypeThreeNotes(t);

  t.send("l");
  ASSERT_TRUE(t.waitForRow(23, "Enter Filename:? ")) << t.row(23);
  TypeText(t, "huge.txt\r");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 23, 37, 15) == "*Out of Memory*"; }, 10000))
      << t.row(23) << "\n"
      << t.errors();
  EXPECT_FALSE(t.exited()) << t.errors();
  t.send("x");  // the key for the message
  ASSERT_TRUE(t.waitUntil([&] { return t.row(23) == std::string(80, ' '); })) << t.row(23);
  EXPECT_EQ(Cells(t, 1, 5, 3), "357");
  EXPECT_EQ(Cells(t, 19, 59, 8), "song.ftx");

  // The save goes where it went before, never over the text.
  t.send("s");
  ASSERT_TRUE(t.waitForRow(23, "Enter Filename:? song.ftx")) << t.row(23);
  t.send("\r");
  ASSERT_TRUE(t.waitUntil([&] { return t.row(23) == std::string(80, ' '); })) << t.row(23);
  Type(t, {"q", "y"});
  ASSERT_TRUE(t.waitForExit()) << t.row(23);
  EXPECT_EQ(t.exitStatus(), 0) << t.errors();
  const TabDocument saved = ParseWorkFile(folder.read("song.ftx"));
  EXPECT_EQ(saved[CellIndex(0, 0, 0)] + saved[CellIndex(0, 0, 1)] + saved[CellIndex(0, 0, 2)],
            "357");
  EXPECT_EQ(folder.entries(), (std::set<std::string>{"huge.txt", "song.ftx"}));
}

TEST(OutOfMemory, TheCommandLineTellsItAndWritesNothing) {
  if (kSanitized) GTEST_SKIP() << kWhySkipped;
  const TempFolder folder;
  WriteHugeTab(folder, "huge.txt");
  const std::string path = folder.name(".");

  const ToolRun imported = RunTool(
      {.args = {"--import", "huge.txt"}, .folder = path, .memoryLimit = kImportMemoryLimit});
  EXPECT_EQ(imported.status, 1);
  EXPECT_EQ(imported.err, "fretix: huge.txt: needs more memory than there is; nothing written\n");

  PtyTerminal t({.argument = "huge.txt", .folder = path.c_str(), .memoryLimit = kMemoryLimit});
  ASSERT_TRUE(t.waitForExit(10000));
  EXPECT_EQ(t.exitStatus(), 1);
  EXPECT_EQ(t.errors(), "fretix: huge.txt: needs more memory than there is\n");
  EXPECT_EQ(folder.entries(), std::set<std::string>{"huge.txt"});
}

// The Chord Solver reads the chord chart's records whole; a chart whose count
// stands behind some megabytes of blanks, with its memory held back from the
// running program, runs it out of memory where nothing catches it.
TEST(OutOfMemory, RunningOutElsewhereEndsTheProgramWithTheWorkSaved) {
  if (kSanitized) GTEST_SKIP() << kWhySkipped;
  const TempFolder folder;
  std::string chart;
  {
    std::ifstream shipped(std::string(FRETIX_DATA_DIR) + "/chdcht.dat", std::ios::binary);
    chart.assign(std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>());
  }
  chart.insert(0, (7u << 20) - chart.size(), ' ');  // within the chart's bound of 8 MiB
  folder.write("chdcht.dat", chart);
  const std::string path = folder.name(".");
  PtyTerminal t({.folder = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t));
  TypeThreeNotes(t);
  t.send("S");
  ASSERT_TRUE(t.waitForRow(23, " Is the correct area flashing? (Y/n)")) << t.row(23);
  ASSERT_TRUE(t.limitMemoryGrowth(2L << 20));
  t.send("y");

  ASSERT_TRUE(t.waitForExit()) << t.row(23);
  EXPECT_EQ(t.exitStatus(), 1);
  EXPECT_EQ(t.errors(), "fretix: std::bad_alloc\nfretix: unsaved work saved to fretix.save\n");
  ExpectRestored(t);
  const TabDocument saved = ParseWorkFile(folder.read("fretix.save"));
  EXPECT_EQ(saved[CellIndex(0, 0, 0)] + saved[CellIndex(0, 0, 1)] + saved[CellIndex(0, 0, 2)],
            "357");
}

}  // namespace
}  // namespace fretix::e2e
