// Save, load and text output driven by keys through the headless program:
// what the prompts show, what lands on disk, and that a failure loses
// nothing.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "child_step.h"
#include "core/screen_layout.h"
#include "editor_fixture.h"
#include "files/starting_file.h"
#include "temp_folder.h"
#include "work_file_bytes.h"

namespace fretix::testing {
namespace {

// Runs each test inside a fresh folder, so that the names typed at the
// prompts are files of its own.
class FileKeysTest : public EditorTest {
 protected:
  std::string messageRow() { return RowText(screen(), kMessageRow); }
  TabDocument documentOf(std::string_view keys) {
    run(keys);
    return state().Document;
  }

  TempFolder folder;
  WorkingInside inside{folder};
};

constexpr std::string_view kNotes = "12h<Right>5<Down><Down>7/9";

TEST_F(FileKeysTest, SaveEraseLoadGivesTheSameStavesAndNamesTheFile) {
  const TabDocument typed = documentOf(kNotes);
  const std::string staves = ScreenText(screen(), 1, 14);

  run(std::string(kNotes) + "ssong<Enter>ey" + "lsong<Enter>");
  EXPECT_EQ(state().Document, typed);
  EXPECT_EQ(ScreenText(screen(), 1, 14), staves);
  EXPECT_EQ(CellsText(screen(), 19, 59, 14), "song.ftx      ");
  EXPECT_EQ(RowColours(screen(), 19).substr(58, 8), "bbbbbbbb");
  EXPECT_EQ(folder.read("song.ftx"), FormatWorkFile(typed));
  EXPECT_EQ(state().ErrorContext, FileCommandUnderWay::kNone);
  EXPECT_FALSE(HasUnsavedChanges(state()));
}

TEST_F(FileKeysTest, SavePromptOffersTheCurrentNameAndEnterSavesToIt) {
  run(std::string(kNotes) + "sfirst<Enter>7s");
  EXPECT_EQ(messageRow(),
            "Enter Filename:? first.ftx                                           (*.FTX)");
  EXPECT_TRUE(HasUnsavedChanges(state()));

  run(std::string(kNotes) + "sfirst<Enter>7s<Enter>");
  EXPECT_EQ(ParseWorkFile(folder.read("first.ftx")), state().Document);
  EXPECT_EQ(messageRow(), "");
}

TEST_F(FileKeysTest, TypingOverTheDefaultNameTakesOnlyWhatWasTyped) {
  run(std::string(kNotes) + "slongname<Enter>sab");
  EXPECT_EQ(messageRow().substr(0, 29), "Enter Filename:? abngname.ftx");
  run(std::string(kNotes) + "slongname<Enter>sab<Enter>");
  EXPECT_EQ(state().CurrentFileName, "ab.ftx");
  EXPECT_TRUE(std::filesystem::exists("ab.ftx"));
}

TEST_F(FileKeysTest, DotCancelsTheSaveWithoutAWord) {
  run(std::string(kNotes) + "s.<Enter>");
  EXPECT_EQ(state().CurrentFileName, ".");
  EXPECT_EQ(CellsText(screen(), 19, 55, 20), "    .               ");
  EXPECT_EQ(messageRow(), "");
  EXPECT_EQ(state().ErrorContext, FileCommandUnderWay::kNone);
  EXPECT_EQ(folder.entries(), std::set<std::string>{});
}

// With no name to fall back on, an empty entry saves nothing, and says so
// until a key is pressed; that key is used for nothing else. A load
// cancelled by an empty entry leaves no name, and the box says so too.
struct NothingSavedCase {
  const char* name;
  const char* before;  // keys before the save
  std::set<std::string> files;
};

void PrintTo(const NothingSavedCase& c, std::ostream* os) {
  *os << c.name;
}

class NothingSavedTest : public FileKeysTest,
                         public ::testing::WithParamInterface<NothingSavedCase> {};

TEST_P(NothingSavedTest, SaysSoUntilAKey) {
  const NothingSavedCase& c = GetParam();
  const std::string keys = std::string(kNotes) + c.before + "s<Enter>";
  const TabDocument typed = documentOf(std::string(kNotes) + c.before);
  std::map<std::string, std::string> earlier;
  for (const std::string& f : c.files) earlier[f] = folder.read(f);

  run(keys);
  EXPECT_EQ(messageRow(),
            "Enter Filename:?                    *No Name: Nothing Saved*         (*.FTX)");
  EXPECT_EQ(RowColours(screen(), kMessageRow).substr(36, 24), "444 44444 4444444 444444");
  EXPECT_EQ(CellsText(screen(), 19, 55, 20), std::string(20, ' '));
  EXPECT_EQ(state().CurrentFileName, "");

  // "x" would be a mute note if it reached the editor.
  run(keys + "x");
  EXPECT_EQ(messageRow(), "");
  EXPECT_EQ(state().Document, typed);
  EXPECT_EQ(state().ErrorContext, FileCommandUnderWay::kNone);
  EXPECT_EQ(folder.entries(), c.files);
  for (const std::string& f : c.files) EXPECT_EQ(folder.read(f), earlier[f]) << f;

  run(keys + "x<Home>3");
  EXPECT_NE(state().Document, typed);
}

INSTANTIATE_TEST_SUITE_P(Cases, NothingSavedTest,
                         ::testing::Values(NothingSavedCase{"NoNameYet", "", {}},
                                           NothingSavedCase{"AfterACancelledLoad",
                                                            "sfirst<Enter>9l<Enter>",
                                                            {"first.ftx"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileKeysTest, SavingAnEmptyPieceGivesAnEmptyFile) {
  run("sempty<Enter>");
  EXPECT_TRUE(std::filesystem::exists("empty.ftx"));
  EXPECT_EQ(folder.read("empty.ftx"), "");
}

TEST_F(FileKeysTest, MissingFileBringsTheLoadPromptBackUntilAnEmptyEntry) {
  const TabDocument typed = documentOf(kNotes);

  run(std::string(kNotes) + "lnothere<Enter>");
  EXPECT_EQ(CellsText(screen(), kMessageRow, 37, 16), "*File Not Found*");
  EXPECT_EQ(RowColours(screen(), kMessageRow).substr(36, 16), "44444 444 444444");
  EXPECT_EQ(state().CurrentFileName, "nothere.ftx");

  run(std::string(kNotes) + "lnothere<Enter>x");
  EXPECT_EQ(messageRow(),
            "Enter Filename:?                                                     (*.FTX)");
  EXPECT_EQ(state().ErrorContext, FileCommandUnderWay::kLoad);

  run(std::string(kNotes) + "lnothere<Enter>x<Enter>");
  EXPECT_EQ(messageRow(), "");
  EXPECT_EQ(state().ErrorContext, FileCommandUnderWay::kNone);
  EXPECT_EQ(state().CurrentFileName, "");
  EXPECT_EQ(state().Document, typed);

  // The editor takes notes again.
  run(std::string(kNotes) + "lnothere<Enter>x<Enter><Home>3");
  EXPECT_NE(state().Document, typed);
}

TEST_F(FileKeysTest, FailedLoadsLeaveDocumentAndScreenAsTheyWere) {
  const TabDocument typed = documentOf(kNotes);
  const std::string staves = ScreenText(screen(), 1, 14);
  std::filesystem::create_directory("folder.ftx");
  folder.write("short.ftx", " 5            7\r\n 6");
  folder.write("garbage.ftx", "PK\x03\x04 not a work file\r\n");

  for (const std::string name : {"folder", "short", "garbage"}) {
    SCOPED_TRACE(name);
    run(std::string(kNotes) + "l" + name + "<Enter>");
    EXPECT_EQ(CellsText(screen(), kMessageRow, 37, 16), "*File Not Found*");
    EXPECT_EQ(state().Document, typed);
    EXPECT_EQ(ScreenText(screen(), 1, 14), staves);
  }
}

TEST_F(FileKeysTest, LoadReplacesEveryCellAndKeepsTheView) {
  folder.write("one.ftx", " 408          9\r\n");
  run(std::string(kNotes) + "<PgDn><PgDn>lone<Enter>");
  EXPECT_EQ(state().ViewTop, 2);
  TabDocument expected{};
  expected[408] = "9";
  EXPECT_EQ(state().Document, expected);
}

TEST_F(FileKeysTest, SaveIntoAMissingFolderIsADiskErrorAndTheEditorGoesOn) {
  run(std::string(kNotes) + "snowhere/song<Enter>");
  EXPECT_EQ(CellsText(screen(), kMessageRow, 37, 12), "*Disk Error*");
  EXPECT_EQ(state().ErrorContext, FileCommandUnderWay::kWrite);

  // The hint shows with the message ...
  EXPECT_EQ(CellsText(screen(), kMessageRow, 70, 7), "(*.FTX)");

  const TabDocument typed = documentOf(kNotes);
  run(std::string(kNotes) + "snowhere/song<Enter>x<Home>3");
  EXPECT_EQ(state().ErrorContext, FileCommandUnderWay::kNone);
  // ... and goes with it.
  EXPECT_EQ(messageRow(), "");
  EXPECT_NE(state().Document, typed);
  EXPECT_FALSE(std::filesystem::exists("nowhere"));
}

TEST_F(FileKeysTest, LineEntryEditsAndRefusesWithRedoFromStart) {
  run(std::string(kNotes) + "ssonx<BS>g<Enter>");
  EXPECT_EQ(state().CurrentFileName, "song.ftx");

  run(std::string(kNotes) + "ssong,two<Enter>");
  EXPECT_EQ(RowText(screen(), kMessageRow + 1), "Redo from start");
  EXPECT_EQ(messageRow(),
            "Enter Filename:?                                                     (*.FTX)");

  run(std::string(kNotes) + "ssong,two<Enter>\"song,two\"<Enter>");
  EXPECT_EQ(state().CurrentFileName, "song,two.ftx");
  EXPECT_TRUE(std::filesystem::exists("song,two.ftx"));
  EXPECT_EQ(RowText(screen(), kMessageRow + 1), "");
}

TEST_F(FileKeysTest, LineEntryStopsWhereTheRowEnds) {
  run("s" + std::string(70, 'a'));
  EXPECT_EQ(messageRow(), "Enter Filename:? " + std::string(51, 'a') + " (*.FTX)");
}

// However a prompt ends (a name taken, a failed save or load and the key
// after the message, a title taken), nothing it wrote stays on the row: not
// the hint, and not the tail of a name typed on to the last column.
struct PromptEndCase {
  const char* name;
  std::string keys;
  std::string row;  // row 23 afterwards
  std::set<std::string> files;
};

void PrintTo(const PromptEndCase& c, std::ostream* os) {
  *os << c.name;
}

const std::string kLongName(51, 'n');  // as long as the entry takes

class PromptEndTest : public FileKeysTest, public ::testing::WithParamInterface<PromptEndCase> {};

TEST_P(PromptEndTest, LeavesNothingOnTheRow) {
  const PromptEndCase& c = GetParam();
  const TabDocument typed = documentOf(kNotes);
  run(std::string(kNotes) + c.keys);
  EXPECT_EQ(messageRow(), c.row);
  EXPECT_EQ(RowText(screen(), kMessageRow + 1), "");
  EXPECT_EQ(state().Document, typed);
  EXPECT_EQ(folder.entries(), c.files);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PromptEndTest,
    ::testing::Values(
        PromptEndCase{"LongNameSaved", "s" + kLongName + "<Enter>", "", {kLongName + ".ftx"}},
        PromptEndCase{"FailedSaveAndAKey", "snowhere/" + kLongName.substr(9) + "<Enter>q", "", {}},
        PromptEndCase{"FailedLoadAsksAgain",
                      "l" + kLongName + "<Enter>q",
                      "Enter Filename:?" + std::string(53, ' ') + "(*.FTX)",
                      {}},
        PromptEndCase{"LongTitleTaken",
                      "otab<Enter>" + std::string(50, 't') + "<Enter>",
                      "Enter Artist?",
                      {}}),
    [](const auto& info) { return std::string(info.param.name); });

// After "Redo from start" the prompt comes back as it first stood, with the
// name that Enter alone saves to; a name too long for the row shows its
// end.
struct RedoCase {
  const char* name;
  std::string current;  // the name saved under first
  std::string shown;    // what stands behind the prompt
};

void PrintTo(const RedoCase& c, std::ostream* os) {
  *os << c.name;
}

// The cells a UTF-8 text takes: its characters.
std::size_t CellCount(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
}

class RedoDefaultTest : public FileKeysTest, public ::testing::WithParamInterface<RedoCase> {};

TEST_P(RedoDefaultTest, ShowsWhatEnterSavesTo) {
  const RedoCase& c = GetParam();
  const std::string first = std::string(kNotes) + "s" + c.current + "<Enter>7";
  const std::string row = "Enter Filename:? " + c.shown;
  const std::string hinted = row + std::string(69 - CellCount(row), ' ') + "(*.FTX)";
  for (const std::string& refused :
       std::vector<std::string>{"a,b", "\"a\" b", std::string(50, 'r') + ","}) {
    SCOPED_TRACE(refused);
    run(first + "s");
    EXPECT_EQ(CellsText(screen(), kMessageRow, 1, 80).substr(0, hinted.size()), hinted);
    run(first + "s" + refused + "<Enter>");
    EXPECT_EQ(RowText(screen(), kMessageRow + 1), "Redo from start");
    EXPECT_EQ(CellsText(screen(), kMessageRow, 1, 80).substr(0, hinted.size()), hinted);
    EXPECT_EQ(screen().cursorCol(), 18);
    run(first + "s" + refused + "<Enter><Enter>");
    EXPECT_EQ(ParseWorkFile(folder.read(state().CurrentFileName)), state().Document);
    EXPECT_EQ(folder.entries().size(), 1U);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RedoDefaultTest,
                         ::testing::Values(RedoCase{"Short", "ab", "ab.ftx"},
                                           RedoCase{"Long", "longname", "longname.ftx"},
                                           RedoCase{"TooLongForTheRow", kLongName,
                                                    "«" + kLongName.substr(5) + ".ftx"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The Current File box holds the current name, whatever the command did
// with it, shortened to its end when it does not fit, and nothing of a
// longer name shown before; the frame around it stays whole.
struct BoxCase {
  const char* name;
  std::string keys;
  std::string current;  // the name the program holds
  std::string shown;    // the 16 cells from column 59
};

void PrintTo(const BoxCase& c, std::ostream* os) {
  *os << c.name;
}

class CurrentFileBoxTest : public FileKeysTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(CurrentFileBoxTest, ShowsTheNameTheProgramHolds) {
  const BoxCase& c = GetParam();
  const std::vector<std::string> start = StartScreenRows();
  const TabDocument typed = documentOf(kNotes);
  run(std::string(kNotes) + c.keys);
  EXPECT_EQ(state().CurrentFileName, c.current);
  EXPECT_EQ(state().Document, typed);
  EXPECT_EQ(RowText(screen(), 19),
            start[18].substr(0, start[18].size() - 23) + "    " + c.shown + "║");
  EXPECT_EQ(RowColours(screen(), 19).substr(58, 16),
            std::string(c.shown.find(' ') == std::string::npos ? 16 : c.shown.find(' '), 'b') +
                std::string(16 - std::min<std::size_t>(16, c.shown.find(' ')), ' '));
  EXPECT_EQ(RowText(screen(), 18), start[17]);
  EXPECT_EQ(RowText(screen(), 20), start[19]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentFileBoxTest,
    ::testing::Values(
        BoxCase{"Fits", "stwelve_chars<Enter>", "twelve_chars.ftx", "twelve_chars.ftx"},
        BoxCase{"CutToItsEnd", "sthirteen_char<Enter>", "thirteen_char.ftx", "«irteen_char.ftx"},
        BoxCase{"ShorterAfterLonger", "s" + kLongName + "<Enter>sab<Enter>", "ab.ftx",
                "ab.ftx          "},
        BoxCase{"ShorterAfterFitting", "stwelve_chars<Enter>sabc<Enter>", "abc.ftx",
                "abc.ftx         "},
        BoxCase{"CancelledLoad", "sfirst<Enter>l<Enter>", "", std::string(16, ' ')},
        BoxCase{"Dot", "sfirst<Enter>s.<Enter>", ".", ".               "},
        BoxCase{"FailedSave", "snowhere/song<Enter>q", "nowhere/song.ftx", "nowhere/song.ftx"},
        BoxCase{"FailedLoad", "sfirst<Enter>lmissing<Enter>q<Enter>", "", std::string(16, ' ')},
        BoxCase{"FailedLoadWaiting", "lmissing<Enter>", "missing.ftx", "missing.ftx     "},
        BoxCase{"TextOutput", "otab<Enter>T<Enter>A<Enter>", "tab.tab", "tab.tab         "}),
    [](const auto& info) { return std::string(info.param.name); });

// The view on staves 1 and 2, title and artist given: the 20 lines of a new
// file.
TEST_F(FileKeysTest, OutputWritesHeadingAndTheStavesOnScreen) {
  run("7otab<Enter>Song<Enter>Artist<Enter>");
  const std::string dashes(68, '-');
  std::string expected = "Song\r\nArtist\r\n\r\n\r\n";
  const std::string labels[] = {"E +", "B |", "G |", "D |", "A |", "E +"};
  for (int staff = 0; staff < 2; ++staff) {
    for (int s = 0; s < 6; ++s) {
      const std::string cells = staff == 0 && s == 0 ? "7" + dashes.substr(1) : dashes;
      expected += labels[s] + cells + (s == 0 || s == 5 ? "+" : "|") + "\r\n";
    }
    expected += "\r\n\r\n";
  }
  EXPECT_EQ(folder.read("tab.tab"), expected);
  EXPECT_EQ(state().CurrentFileName, "tab.tab");
  EXPECT_EQ(CellsText(screen(), 19, 59, 8), "tab.tab ");
}

TEST_F(FileKeysTest, ExistingOutputFileAsksAndTakesOnlyLowerCaseAnswers) {
  folder.write("old.tab", "old\r\n");
  run("oold<Enter>AOC");
  EXPECT_EQ(messageRow(), "File Exists!!          (A)ppend, (O)verwrite, or (C)ancel?");
  EXPECT_EQ(RowColours(screen(), kMessageRow),
            "CCCC CCCCCCCC          ccccccccc cccccccccccc cc ccccccccc");
  EXPECT_EQ(folder.read("old.tab"), "old\r\n");
}

struct ExistingCase {
  const char* name;
  const char* before;    // the file's content
  const char* answer;    // keys at the question
  const char* keptHead;  // what the file starts with afterwards
  bool stavesAdded;
};

class ExistingOutputTest : public FileKeysTest,
                           public ::testing::WithParamInterface<ExistingCase> {};

TEST_P(ExistingOutputTest, AnswerDecides) {
  const ExistingCase& c = GetParam();
  folder.write("old.tab", c.before);
  run(std::string("oold<Enter>") + c.answer + "T<Enter>A<Enter>");
  const std::string now = folder.read("old.tab");
  const std::string head = c.keptHead;
  EXPECT_EQ(now.substr(0, head.size()), head);
  if (c.stavesAdded) {
    EXPECT_EQ(now.substr(head.size(), 7), "\r\n\r\nE +");
    EXPECT_EQ(now.size(), head.size() + 4 + 2 * (6 * 74 + 4));
  } else {
    EXPECT_EQ(now, head);
  }
  EXPECT_EQ(state().ErrorContext, FileCommandUnderWay::kNone);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExistingOutputTest,
                         ::testing::Values(ExistingCase{"Append", "old\r\n", "a", "old\r\n", true},
                                           ExistingCase{"Overwrite", "old\r\n", "o", "T\r\nA\r\n",
                                                        true},
                                           ExistingCase{"Cancel", "old\r\n", "c", "old\r\n", false},
                                           ExistingCase{"EmptyIsNew", "", "", "T\r\nA\r\n", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileKeysTest, OutputIntoAMissingFolderFailsBeforeTheTitle) {
  run("onowhere/tab<Enter>");
  EXPECT_EQ(CellsText(screen(), kMessageRow, 37, 12), "*Disk Error*");
  EXPECT_EQ(state().CurrentFileName, "nowhere/tab.tab");
}

// A link to a file not made yet is named at start as a missing file is: an
// empty piece under the link's name, whose save makes the file it leads to.
TEST_F(FileKeysTest, ADanglingLinkNamedAtStartIsANewPieceSavedThroughIt) {
  std::filesystem::create_directory("keep");
  std::filesystem::create_symlink("keep/target.ftx", "dl.ftx");
  backend.type("7s<Enter>");
  EXPECT_THROW(RunProgram(program, StartingState("dl")), ScriptEnded);
  EXPECT_EQ(state().CurrentFileName, "dl.ftx");
  EXPECT_EQ(messageRow(), "");
  EXPECT_FALSE(HasUnsavedChanges(state()));
  EXPECT_TRUE(std::filesystem::is_symlink("dl.ftx"));
  TabDocument seven{};
  seven[0] = "7";
  EXPECT_EQ(ParseWorkFile(folder.read("keep/target.ftx")), seven);
  EXPECT_EQ(folder.entries("keep"), std::set<std::string>{"target.ftx"});
}

// A disk that fills up part-way through the write: the file size limit of a
// child process stands in for it. The child runs the command and tells by
// its status whether it showed the error; the file must be as it was.
struct FullDiskCase {
  const char* name;
  const char* file;
  const char* keys;
};

class FullDiskTest : public FileKeysTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDiskTest, EarlierFileStaysByteForByte) {
  const FullDiskCase& c = GetParam();
  const std::string before = "an earlier file of forty-one bytes\r\n...\r\n";
  folder.write(c.file, before);
  const bool shown =
      HoldsInChild([&] { LimitFileSize(before.size() + 8); },
                   [&] {
                     run(std::string("1<Right>2<Right>3<Right>4<Right>5<Right>6<Right>"
                                     "7<Right>8") +
                         c.keys);
                     return CellsText(screen(), kMessageRow, 37, 12) == "*Disk Error*";
                   });
  EXPECT_TRUE(shown) << "no \"*Disk Error*\" shown, or the child did not live to show it";
  EXPECT_EQ(folder.read(c.file), before);
  EXPECT_EQ(folder.entries(), std::set<std::string>{c.file});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FullDiskTest,
    ::testing::Values(FullDiskCase{"WorkFile", "song.ftx", "ssong<Enter>y"},
                      FullDiskCase{"OverwrittenText", "song.tab", "osong<Enter>oT<Enter>A<Enter>"},
                      FullDiskCase{"AppendedText", "song.tab", "osong<Enter>a"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder that may not be written holding a file that may: the file is
// rewritten in place, as the user may write it; only a file that may not be
// written itself gives the disk error. Run as a user who does not own the
// folder (the superuser may write into any folder).
struct LockedFolderCase {
  const char* name;
  const char* file;  // in the folder "ro"
  const char* before;
  mode_t mode;
  const char* keys;
  const char* after;  // nullptr: as before, with the disk error shown
  friend void PrintTo(const LockedFolderCase& c, std::ostream* os) { *os << c.name; }
};

class LockedFolderTest : public FileKeysTest,
                         public ::testing::WithParamInterface<LockedFolderCase> {};

TEST_P(LockedFolderTest, TheFileItselfDecides) {
  const LockedFolderCase& c = GetParam();
  namespace fs = std::filesystem;
  fs::permissions(folder.name("."), fs::perms(0755));
  fs::create_directory(folder.name("ro"));
  const std::string file = std::string("ro/") + c.file;
  folder.write(file, c.before);
  if (geteuid() == 0 && chown(folder.name(file).c_str(), kOrdinaryUser, kOrdinaryUser) != 0) {
    FAIL() << "no chown";
  }
  fs::permissions(folder.name(file), fs::perms(c.mode));
  fs::permissions(folder.name("ro"), fs::perms(0555));
  const bool failed = c.after == nullptr;
  const bool asExpected = HoldsInChild(BecomeOrdinaryUser, [&] {
    run(c.keys);
    const bool errorShown =
        RowText(screen(), kMessageRow).find("*Disk Error*") != std::string::npos;
    return errorShown == failed && state().Document[0] == "7";
  });
  fs::permissions(folder.name("ro"), fs::perms(0755));
  EXPECT_TRUE(asExpected) << (failed ? "no disk error shown" : "a disk error shown");
  EXPECT_EQ(folder.read(file), failed ? std::string(c.before) : std::string(c.after));
  EXPECT_EQ(folder.entries("ro"), std::set<std::string>{c.file});
}

std::string SevenAtTheStart() {
  TabDocument d{};
  d[0] = "7";
  return FormatWorkFile(d);
}
const std::string kSevenSaved = SevenAtTheStart();

// The text output of a 7 at the start, titled T by A.
std::string SevenAsText() {
  const std::string dashes(68, '-');
  std::string text = "T\r\nA\r\n\r\n\r\n";
  const std::string labels[] = {"E +", "B |", "G |", "D |", "A |", "E +"};
  for (int staff = 0; staff < 2; ++staff) {
    for (int s = 0; s < 6; ++s) {
      const std::string cells = staff == 0 && s == 0 ? "7" + dashes.substr(1) : dashes;
      text += labels[s] + cells + (s == 0 || s == 5 ? "+" : "|") + "\r\n";
    }
    text += "\r\n\r\n";
  }
  return text;
}
const std::string kSevenText = SevenAsText();

INSTANTIATE_TEST_SUITE_P(
    Cases, LockedFolderTest,
    ::testing::Values(LockedFolderCase{"WorkFile", "old.ftx", " 9            9\r\n", 0644,
                                       "7sro/old<Enter>", kSevenSaved.c_str()},
                      LockedFolderCase{"LongerWorkFile", "old.ftx",
                                       " 9            9\r\n 10           a longer earlier file\r\n",
                                       0644, "7sro/old<Enter>", kSevenSaved.c_str()},
                      LockedFolderCase{"ReplacedText", "old.txt", "old\r\n", 0644,
                                       "7sro/old.txt<Enter>y", kSevenSaved.c_str()},
                      LockedFolderCase{"ReadOnlyWorkFile", "old.ftx", " 9            9\r\n", 0444,
                                       "7sro/old<Enter>", nullptr},
                      LockedFolderCase{"OverwrittenText", "old.tab", "old\r\n", 0644,
                                       "7oro/old<Enter>oT<Enter>A<Enter>", kSevenText.c_str()},
                      LockedFolderCase{"EmptyText", "old.tab", "", 0644,
                                       "7oro/old<Enter>T<Enter>A<Enter>", kSevenText.c_str()},
                      LockedFolderCase{"ReadOnlyText", "old.tab", "old\r\n", 0444,
                                       "7oro/old<Enter>oT<Enter>A<Enter>", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fretix::testing
