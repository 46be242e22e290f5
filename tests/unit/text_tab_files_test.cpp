// Text tabs as files: the command line's --import and --tab, a text tab
// named at start or loaded with "l", and the work-file name it is given.
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/file_tools.h"
#include "core/screen_layout.h"
#include "editor_fixture.h"
#include "files/piece_file.h"
#include "files/starting_file.h"
#include "formats/tab_text_writer.h"
#include "temp_folder.h"
#include "work_file_bytes.h"

namespace fretix::testing {
namespace {

// One system of six strings with two bars. The title and the chord line are not string lines.
const std::string kTab =
    "Song for testing\n"
    "   Am        G\n"
    "e|--0-----|--3--|\n"
    "B|--1-----|--0--|\n"
    "G|--2-----|--0--|\n"
    "D|--2--5h7|--0--|\n"
    "A|--0-----|--2--|\n"
    "E|--------|--3--|\n";

// Builds the expected document with the program's own reader and layout. Comparing with it checks
// that a command carries the text through, not that the reader itself is right.
TabDocument TabDocumentOf(std::string_view text) {
  TabDocument document;
  LayTabText(ReadTabText(text), document);
  return document;
}

// One command line without the program's name, and what should be read from it: the action, the
// text tab's name and the work file's name.
struct ToolLineCase {
  std::vector<const char*> args;
  CommandLine::Action action;
  std::string text;
  std::string work;
};

TEST(CommandLineTools, ImportAndTab) {
  using A = CommandLine::Action;
  // A refused line leaves both names empty. Too few or too many names, an empty name, and an
  // option that follows another argument are all refused.
  const ToolLineCase cases[] = {
      {{"--import", "song.txt"}, A::Import, "song.txt", ""},
      {{"--import", "song.txt", "my.ftx"}, A::Import, "song.txt", "my.ftx"},
      {{"--import", "caf\xC3\xA9.txt"}, A::Import, "caf\xC3\xA9.txt", ""},  // names as given
      {{"--tab", "song.ftx"}, A::PrintTab, "", "song.ftx"},
      {{"--import"}, A::Refuse, "", ""},
      {{"--import", "a", "b", "c"}, A::Refuse, "", ""},
      {{"--import", ""}, A::Refuse, "", ""},
      {{"--import", "a", ""}, A::Refuse, "", ""},
      {{"--tab"}, A::Refuse, "", ""},
      {{"--tab", "a", "b"}, A::Refuse, "", ""},
      {{"--tab", ""}, A::Refuse, "", ""},
      {{"song", "--tab", "a"}, A::Refuse, "", ""},
  };
  for (const ToolLineCase& c : cases) {
    // The first entry stands for the program's name, as in main's argv, so the case's own
    // arguments start at index 1.
    std::vector<const char*> argv = {"fretix"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(std::string(c.args[0]) + " " + (c.args.size() > 1 ? c.args[1] : ""));
    const CommandLine line = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.text, c.text);
    EXPECT_EQ(line.work, c.work);
    // A problem is told exactly when the line is refused.
    EXPECT_EQ(line.problem.empty(), c.action != A::Refuse);
  }
}

TEST(WorkFileName, BesideTheText) {
  // Only an ending after the last slash is replaced: the dot in "tabs.d" belongs to the folder,
  // and the leading dot of ".hidden" starts a name, not an ending.
  const std::pair<const char*, const char*> cases[] = {
      {"song.txt", "song.ftx"},
      {"song.tab", "song.ftx"},
      {"song", "song.ftx"},
      {"my.song.txt", "my.song.ftx"},
      {"tabs/song.txt", "tabs/song.ftx"},
      {"tabs.d/song", "tabs.d/song.ftx"},
      {".hidden", ".hidden.ftx"},
      {"song.ftx", "song.ftx.ftx"},  // never the text's own name
  };
  for (const auto& [text, work] : cases) EXPECT_EQ(WorkFileNameBeside(text), work) << text;
}

// The order of the members matters: inside is built from folder, so folder must be declared first,
// and it is then also destroyed last. The tests name their files relative to this folder.
class TextTabFolderTest : public EditorTest {
 protected:
  TempFolder folder;
  WorkingInside inside{folder};
};

TEST_F(TextTabFolderTest, ImportWritesTheNewWorkFile) {
  struct Case {
    const char* name;
    std::string work;     // as given on the command line
    std::string written;  // where the work file lands
  };
  const Case cases[] = {{"NameBesideTheText", "", "song.ftx"},
                        {"NameGiven", "other.ftx", "other.ftx"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.write("song.txt", kTab);
    const ToolResult result = ImportTextTab("song.txt", c.work);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.report, "fretix: " + c.written + ": 1 system laid on 1 staff");
    // The file on disk is parsed back, so this covers the writing as well as the import.
    EXPECT_EQ(ParseWorkFile(folder.read(c.written)), TabDocumentOf(kTab));
    EXPECT_EQ(folder.read("song.txt"), kTab);
    // Takes the work file away again, so that the next case starts without one.
    std::filesystem::remove(c.written);
  }
}

TEST_F(TextTabFolderTest, ImportRefusedWritesNothing) {
  folder.write("song.txt", kTab);
  folder.write("prose.txt", "Some words -- and a dash - or two\n");
  folder.write("taken.ftx", "mine");
  // A link to a missing target: exists() follows links and would call this name free. The import
  // must still treat it as taken, and must not create nowhere.ftx through it.
  std::filesystem::create_symlink("nowhere.ftx", "dangling.ftx");
  struct Case {
    const char* text;
    const char* work;
    const char* report;
  };
  // In turn: a text without a tab, no text at all, a work name held by a file, one held by a link,
  // and a folder that does not exist.
  const Case cases[] = {
      {"prose.txt", "", "fretix: prose.txt: no six-string tab in it; nothing written"},
      {"missing.txt", "", "fretix: missing.txt: no such file"},
      {"song.txt", "taken.ftx", "fretix: taken.ftx: exists already; nothing written"},
      {"song.txt", "dangling.ftx", "fretix: dangling.ftx: exists already; nothing written"},
      {"song.txt", "no/such/folder.ftx", "fretix: no/such/folder.ftx: could not be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + std::string(" ") + c.work);
    const ToolResult result = ImportTextTab(c.text, c.work);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.report, c.report);
  }
  EXPECT_EQ(folder.read("taken.ftx"), "mine");
  EXPECT_FALSE(std::filesystem::exists("prose.ftx"));
  EXPECT_FALSE(std::filesystem::exists("nowhere.ftx"));
  // Nothing left behind beside them either.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++files;
  // The four are song.txt, prose.txt, taken.ftx and the link dangling.ftx, which the iterator
  // lists although its target is missing.
  EXPECT_EQ(files, 4);
}

TEST_F(TextTabFolderTest, TabPrintsTheWorkFile) {
  TabDocument document = TabDocumentOf(kTab);
  // A note on the third staff, below what the imported text fills, so the printout has to go past
  // the first two staves.
  document[CellIndex(2, 0, 0)] = "9";
  folder.write("song.ftx", FormatWorkFile(document));
  folder.write("junk.ftx", "junk");
  const ToolResult printed = PrintTextTab("song.ftx");
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(printed.output, FormatTablatureForOutput(document));
  // The printed tab reads back into the same document, the extra note on the third staff included.
  EXPECT_EQ(TabDocumentOf(printed.output), document);
  const std::pair<const char*, const char*> refusals[] = {
      {"junk.ftx", "fretix: junk.ftx: not a work file"},
      {"missing.ftx", "fretix: missing.ftx: no such file"},
  };
  for (const auto& [bad, told] : refusals) {
    const ToolResult refused = PrintTextTab(bad);
    EXPECT_EQ(refused.status, 1) << bad;
    // A failure is told in the report alone; the output stays empty, so no message can pass for a
    // tab.
    EXPECT_EQ(refused.output, "") << bad;
    EXPECT_EQ(refused.report, told);
  }
}

TEST_F(TextTabFolderTest, ATextTabNamedAtStartIsReadUnderTheNameBesideIt) {
  folder.write("song.txt", kTab);
  std::string report;
  const std::unique_ptr<ProgramState> state = StartingState("song.txt", &report);
  EXPECT_EQ(state->Document, TabDocumentOf(kTab));
  EXPECT_EQ(state->CurrentFileName, "song.ftx");
  EXPECT_EQ(report, "1 system laid on 1 staff");
  // The piece exists only in memory so far: it counts as unsaved, and no song.ftx has been made.
  EXPECT_TRUE(HasUnsavedChanges(*state));
  EXPECT_FALSE(std::filesystem::exists("song.ftx"));
}

TEST_F(TextTabFolderTest, WhatATextTabNamedAtStartFoundNoRoomForIsToldUntilAKey) {
  std::string text;
  // Each system takes a staff, so 22 systems overfill the 20 staves by 2. A system has 6 strings
  // of 3 cells, 18 in all, hence the 36 cells in the message.
  for (int k = 0; k < 22; ++k) text += "e|-1-\nB|-2-\nG|-3-\nD|-4-\nA|-5-\nE|-6-\n\n";
  folder.write("long.txt", text);
  EXPECT_THROW(RunProgram(program, StartingState("long.txt")), ScriptEnded);
  EXPECT_EQ(RowText(screen(), kMessageRow), "No room for 2 systems, 36 cells (any key)");
  EXPECT_EQ(state().Document, TabDocumentOf(text));

  // The key that takes the notice away does nothing else; the next is a note.
  backend.type("x7");
  EXPECT_THROW(RunProgram(program, StartingState("long.txt")), ScriptEnded);
  EXPECT_EQ(RowText(screen(), kMessageRow), "");
  EXPECT_TRUE(state().StartNotices.empty());
  // The 7 replaces the first dash of "-1-", while column 1 still holds the text's 1. The x
  // therefore left nothing in either cell.
  EXPECT_EQ(cell(0, 0, 0), "7");
  EXPECT_EQ(cell(0, 0, 1), "1");
}

TEST_F(TextTabFolderTest, LoadOfATextTabShowsItUnderTheWorkFileName) {
  folder.write("song.txt", kTab);
  // The 7 typed first must be gone afterwards, since loading replaces the document rather than
  // adding to it. PgDn moves the view off the staves that the text will fill.
  run("7<PgDn>lsong.txt<Enter>");
  EXPECT_EQ(state().Document, TabDocumentOf(kTab));
  EXPECT_EQ(state().CurrentFileName, "song.ftx");
  // The name is padded to 14 characters, 8 of name and 6 blanks, so the check also catches remains
  // of a longer name.
  EXPECT_EQ(CellsText(screen(), 19, 59, 14), "song.ftx      ");
  // The view stays on staves 2 and 3, where the import put nothing.
  EXPECT_EQ(CellsText(screen(), 1, 5, 5), "-----");
  EXPECT_EQ(state().ErrorContext, FileCommandUnderWay::kNone);
  EXPECT_TRUE(HasUnsavedChanges(state()));

  // Saved under the name it was given, the text stays as it was.
  run("<PgUp>"
      "lsong.txt<Enter>s<Enter>");
  // Row 4 is the D string, with its first cell in column 5. The bar lines inside the system take
  // cells of their own, and an empty cell follows the last one.
  EXPECT_EQ(CellsText(screen(), 4, 5, 16), "--2--5h7|--0--|-");
  EXPECT_EQ(ParseWorkFile(folder.read("song.ftx")), TabDocumentOf(kTab));
  EXPECT_EQ(folder.read("song.txt"), kTab);
  EXPECT_FALSE(HasUnsavedChanges(state()));
}

// A name beside the text that anything holds, a link to nothing or a folder
// included, is passed over for the first free one with a number.
TEST_F(TextTabFolderTest, TheFreeNameBesideTheTextPassesOverEveryEntry) {
  // For song.txt, the plain name is a file, -2 a link to nothing, -3 a folder and -4 a link to a
  // folder, so -5 is the first free name.
  std::filesystem::create_directory("tabs");
  folder.write("song.ftx", "mine");
  std::filesystem::create_symlink("nowhere.ftx", "song-2.ftx");
  std::filesystem::create_directory("song-3.ftx");
  std::filesystem::create_symlink("tabs", "song-4.ftx");
  folder.write("riff.ftx", kTab);
  folder.write("riff.ftx.ftx", "");
  folder.write("tabs/solo.ftx", "");
  std::filesystem::create_symlink("gone.ftx", "dl.ftx");
  // The number goes before the final ".ftx", after everything kept from the text's name: riff.ftx
  // gives riff.ftx.ftx, and once that is taken, riff.ftx-2.ftx. A free name gets no number.
  const std::pair<const char*, const char*> cases[] = {
      {"song.txt", "song-5.ftx"},         {"tune.txt", "tune.ftx"},
      {"riff.ftx", "riff.ftx-2.ftx"},     {"tabs/solo.txt", "tabs/solo-2.ftx"},
      {"tabs/duet.tab", "tabs/duet.ftx"}, {"dl.txt", "dl-2.ftx"},
  };
  for (const auto& [text, work] : cases) EXPECT_EQ(FreeWorkFileNameBeside(text), work) << text;
}

// With an edited work file beside the text, the text's piece takes another
// name, says which until a key, and its save leaves the work file alone.
struct TakenNameCase {
  const char* name;
  const char* before;  // keys that open riff.txt in the editor
  // When true, the text is named at start and the keys in before are not used.
  bool atStart;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const TakenNameCase& c, std::ostream* os) {
  *os << c.name;
}

class TakenNameTest : public TextTabFolderTest,
                      public ::testing::WithParamInterface<TakenNameCase> {
 protected:
  // Opens riff.txt in the way the case asks for, then plays the keys. Each call opens the text
  // anew, so the name message comes up again and the keys must first dismiss it.
  void runFrom(const std::string& keys) {
    if (!GetParam().atStart) {
      run(GetParam().before + keys);
      return;
    }
    backend.type(keys);
    EXPECT_THROW(RunProgram(program, StartingState("riff.txt")), ScriptEnded);
  }
};

TEST_P(TakenNameTest, TheTextTabTakesTheNextFreeName) {
  TabDocument edited{};
  // Makes the work file differ from the imported text, so that overwriting it would show in the
  // comparison after the save.
  edited[3] = "12";
  const std::string work = FormatWorkFile(edited);
  folder.write("riff.txt", kTab);
  folder.write("riff.ftx", work);

  runFrom("");
  EXPECT_EQ(RowText(screen(), kMessageRow), "Named riff-2.ftx: riff.ftx exists (any key)");
  EXPECT_EQ(RowColours(screen(), kMessageRow).substr(0, 5), "eeeee");
  EXPECT_EQ(state().CurrentFileName, "riff-2.ftx");
  EXPECT_EQ(CellsText(screen(), 19, 59, 14), "riff-2.ftx    ");
  EXPECT_EQ(state().Document, TabDocumentOf(kTab));

  // The key that takes the message away does nothing else.
  runFrom("x");
  EXPECT_EQ(RowText(screen(), kMessageRow), "");
  EXPECT_EQ(state().Document, TabDocumentOf(kTab));

  // The x takes the message away, s starts the save, and Enter accepts the name offered.
  runFrom("xs<Enter>");
  EXPECT_EQ(folder.read("riff.ftx"), work);
  EXPECT_EQ(ParseWorkFile(folder.read("riff-2.ftx")), TabDocumentOf(kTab));
  EXPECT_EQ(folder.read("riff.txt"), kTab);
  EXPECT_FALSE(HasUnsavedChanges(state()));

  // Opened again, it passes over the piece it saved too.
  runFrom("");
  EXPECT_EQ(state().CurrentFileName, "riff-3.ftx");
  // The message still names riff.ftx, the first name that was taken, and not riff-2.ftx, which was
  // passed over as well.
  EXPECT_EQ(RowText(screen(), kMessageRow), "Named riff-3.ftx: riff.ftx exists (any key)");
}

// The last argument turns each case's name into the test's suffix, so the names may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TakenNameTest,
                         ::testing::Values(TakenNameCase{"NamedAtStart", "", true},
                                           TakenNameCase{"Loaded", "lriff.txt<Enter>", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Long names are fitted as the prompt fits them, their ends kept; and what
// found no room is told after the name, each until a key.
TEST_F(TextTabFolderTest, TheNameMessageFitsTheRowAndComesFirst) {
  const std::string folderName = std::string(30, 'f');
  std::filesystem::create_directory(folderName);
  const std::string base = folderName + "/" + std::string(20, 'r');
  std::string text;
  // One system more than the 20 staves hold, so a second message about room is waiting behind the
  // one about the name.
  for (int k = 0; k < 21; ++k) text += "e|-1-\nB|-2-\nG|-3-\nD|-4-\nA|-5-\nE|-6-\n\n";
  folder.write(base + ".txt", text);
  folder.write(base + ".ftx", "");

  backend.type("");
  EXPECT_THROW(RunProgram(program, StartingState(base + ".txt")), ScriptEnded);
  // The cut names keep 12 and 13 characters of the base, all from its 20 r's, so the folder drops
  // out. With the mark and the ending they take 1 + 12 + 6 = 19 and 1 + 13 + 4 = 18 characters.
  const std::string given = base.substr(base.size() - 12) + "-2.ftx";
  const std::string taken = base.substr(base.size() - 13) + ".ftx";
  EXPECT_EQ(RowText(screen(), kMessageRow),
            "Named \u00AB" + given + ": \u00AB" + taken + " exists (any key)");
  // Only the message is shortened; the state keeps the whole path, which the save needs.
  EXPECT_EQ(state().CurrentFileName, base + "-2.ftx");

  // One key takes away the name message alone, and the message about room then shows in the same
  // row.
  backend.type("x");
  EXPECT_THROW(RunProgram(program, StartingState(base + ".txt")), ScriptEnded);
  EXPECT_EQ(RowText(screen(), kMessageRow), "No room for 1 system, 18 cells (any key)");
}

TEST_F(TextTabFolderTest, LoadOfAFileThatIsNeitherIsNotFound) {
  folder.write("notes.txt", "buy strings -- and a capo\n");
  // The 5 is a note entered before the load. It has to survive, because a load that fails leaves
  // the document alone, although the current name does change to the one asked for.
  run("5lnotes.txt<Enter>");
  EXPECT_EQ(CellsText(screen(), kMessageRow, 37, 16), "*File Not Found*");
  EXPECT_EQ(state().Document[0], "5");
  EXPECT_EQ(state().CurrentFileName, "notes.txt");
}

TEST_F(TextTabFolderTest, LoadTellsWhatFoundNoRoom) {
  std::string text;
  for (int k = 0; k < 21; ++k) text += "e|-1-\nB|-2-\nG|-3-\nD|-4-\nA|-5-\nE|-6-\n\n";
  folder.write("long.txt", text);
  run("llong.txt<Enter>");
  EXPECT_EQ(RowText(screen(), kMessageRow), "No room for 1 system, 18 cells (any key)");
  // The middle cell of "-6-" on the bottom string of the last staff: the systems that fit are laid
  // down to the end, even though one is left over.
  EXPECT_EQ(state().Document[CellIndex(19, 5, 1)], "6");
}

}  // namespace
}  // namespace fretix::testing
