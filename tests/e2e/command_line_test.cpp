// The program's command line as a shell runs it: the tools' output when the
// place it goes to takes no more (a full disk, the file size limit), the
// default extension of the names they are given, and why a file named there
// cannot be opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/tab_text_writer.h"
#include "pty_terminal.h"
#include "screen_checks.h"
#include "temp_folder.h"
#include "tool_run.h"
#include "work_file_bytes.h"

namespace fretix::e2e {
namespace {

using fretix::testing::TempFolder;

// A note on the first and the last staff: all twenty staves printed, far
// more than the 1,024 bytes below.
TabDocument TwentyStaves() {
  TabDocument piece;
  piece[CellIndex(0, 0, 0)] = "3";
  piece[CellIndex(kStaves - 1, 5, kColumns - 1)] = "7";
  return piece;
}

constexpr long kOneBlock = 1024;  // ulimit -f 1

struct LostOutputCase {
  const char* name;
  std::vector<std::string> args;
  const char* outputFile;
  long fileSizeLimit;
  const char* reason;
  friend void PrintTo(const LostOutputCase& c, std::ostream* os) { *os << c.name; }
};

class LostOutputTest : public ::testing::TestWithParam<LostOutputCase> {};

TEST_P(LostOutputTest, FailsWithTheReasonAndStatusOne) {
  const LostOutputCase& c = GetParam();
  const TempFolder folder;
  folder.write("full.ftx", FormatWorkFile(TwentyStaves()));
  ASSERT_GT(FormatTablatureForOutput(TwentyStaves()).size(), 8u * 1024);
  const ToolRun run = RunTool({.args = c.args,
                               .folder = folder.name("."),
                               .outputFile = c.outputFile,
                               .fileSizeLimit = c.fileSizeLimit});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.err, std::string("fretix: standard output: ") + c.reason + "\n");
  // The work file the output came from is as it was.
  EXPECT_EQ(ParseWorkFile(folder.read("full.ftx")), TwentyStaves());
}

INSTANTIATE_TEST_SUITE_P(
    Output, LostOutputTest,
    ::testing::Values(
        LostOutputCase{
            "TabToAFullDisk", {"--tab", "full.ftx"}, "/dev/full", 0, "No space left on device"},
        LostOutputCase{"TabPastTheFileSizeLimit",
                       {"--tab", "full.ftx"},
                       "out.tab",
                       kOneBlock,
                       "File too large"},
        LostOutputCase{"HelpToAFullDisk", {"--help"}, "/dev/full", 0, "No space left on device"},
        LostOutputCase{
            "VersionToAFullDisk", {"--version"}, "/dev/full", 0, "No space left on device"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineTool, OutputThatFitsTheLimitStillSucceeds) {
  const TempFolder folder;
  TabDocument piece;
  piece[CellIndex(0, 0, 0)] = "3";
  folder.write("one.ftx", FormatWorkFile(piece));
  const std::string printed = FormatTablatureForOutput(piece);
  ASSERT_LT(printed.size(), static_cast<std::size_t>(kOneBlock));
  const ToolRun run = RunTool({.args = {"--tab", "one.ftx"},
                               .folder = folder.name("."),
                               .outputFile = "out.tab",
                               .fileSizeLimit = kOneBlock});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folder.read("out.tab"), printed);
}

TEST(CommandLineTool, WorkNamesWithoutADotGetTheDefaultExtension) {
  const TempFolder folder;
  const std::string path = folder.name(".");
  folder.write("riff.txt",
               "e|--0--3--|\nB|--1-----|\nG|--0--0--|\nD|--2-----|\nA|--3--2--|\n"
               "E|-----3--|\n");
  const ToolRun imported = RunTool({.args = {"--import", "riff.txt", "song"}, .folder = path});
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.err, "fretix: song.ftx: 1 system laid on 1 staff\n");
  EXPECT_FALSE(std::filesystem::exists(folder.name("song")));
  const TabDocument piece = ParseWorkFile(folder.read("song.ftx"));

  const ToolRun printed = RunTool({.args = {"--tab", "song"}, .folder = path});
  EXPECT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(printed.out, FormatTablatureForOutput(piece));

  // A name with a dot is taken as it is, and one already there is refused.
  const ToolRun dotted = RunTool({.args = {"--import", "riff.txt", "take.2"}, .folder = path});
  EXPECT_EQ(dotted.status, 0) << dotted.err;
  EXPECT_EQ(ParseWorkFile(folder.read("take.2")), piece);
  const ToolRun again = RunTool({.args = {"--import", "riff.txt", "song"}, .folder = path});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "fretix: song.ftx: exists already; nothing written\n");
}

// The files that cannot be opened, each for a reason of its own: missing,
// refused to the user, a folder, and a file that holds neither a work file
// nor a six-string tab.
void MakeUnopenable(const TempFolder& folder) {
  std::filesystem::permissions(folder.name("."), std::filesystem::perms::owner_all |
                                                     std::filesystem::perms::group_exec |
                                                     std::filesystem::perms::others_exec);
  folder.write("locked.ftx", FormatWorkFile(TabDocument{}));
  folder.write("locked.txt", "e|--0--|\nB|--1--|\nG|--0--|\nD|--2--|\nA|--3--|\nE|-----|\n");
  for (const char* name : {"locked.ftx", "locked.txt"}) {
    std::filesystem::permissions(folder.name(name), std::filesystem::perms::owner_write);
  }
  std::filesystem::create_directory(folder.name("folder.ftx"));
  std::filesystem::create_directory(folder.name("folder.txt"));
  folder.write("prose.ftx", "strings -- new ones - soon\n");
  folder.write("prose.txt", "strings -- new ones - soon\n");
}

struct UnopenableCase {
  std::vector<std::string> args;
  std::string told;
};

TEST(CommandLineTool, EachReasonAFileCannotBeOpenedIsToldApart) {
  const TempFolder folder;
  MakeUnopenable(folder);
  const UnopenableCase cases[] = {
      {{"--tab", "gone"}, "gone.ftx: no such file"},
      {{"--tab", "locked"}, "locked.ftx: cannot be read: Permission denied"},
      {{"--tab", "folder"}, "folder.ftx: is a folder, not a file"},
      {{"--tab", "prose.ftx"}, "prose.ftx: not a work file"},
      {{"--import", "gone.txt"}, "gone.txt: no such file"},
      {{"--import", "locked.txt"}, "locked.txt: cannot be read: Permission denied"},
      {{"--import", "folder.txt"}, "folder.txt: is a folder, not a file"},
      {{"--import", "prose.txt"}, "prose.txt: no six-string tab in it; nothing written"},
  };
  for (const UnopenableCase& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const ToolRun run = RunTool({.args = c.args, .folder = folder.name("."), .asNobody = true});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "fretix: " + c.told + "\n");
  }
  EXPECT_FALSE(std::filesystem::exists(folder.name("locked.ftx.ftx")));
  EXPECT_FALSE(std::filesystem::exists(folder.name("prose.ftx.ftx")));
}

// In a terminal, as the editor needs one: the piece is not opened.
TEST(CommandLineEdit, EachReasonAFileCannotBeOpenedIsToldApart) {
  const TempFolder folder;
  MakeUnopenable(folder);
  const std::string path = folder.name(".");
  // A name that does not exist starts a new piece: no case here.
  const std::pair<const char*, const char*> cases[] = {
      {"locked", "locked.ftx: cannot be read: Permission denied"},
      {"locked.txt", "locked.txt: cannot be read: Permission denied"},
      {"folder", "folder.ftx: is a folder, not a file"},
      {"prose.ftx", "prose.ftx: neither a work file nor a six-string tab"},
  };
  for (const auto& [name, told] : cases) {
    SCOPED_TRACE(name);
    PtyTerminal t({.argument = name, .folder = path.c_str(), .asNobody = true});
    ASSERT_TRUE(t.waitForExit());
    EXPECT_EQ(t.exitStatus(), 1);
    EXPECT_EQ(t.errors(), std::string("fretix: ") + told + "\n");
    EXPECT_FALSE(t.altScreen());
  }
}

}  // namespace
}  // namespace fretix::e2e
