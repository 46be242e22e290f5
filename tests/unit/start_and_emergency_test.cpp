// What the program starts with from its command line, and the work file it
// leaves behind when the terminal goes away with changes unsaved.
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "app/command_line.h"
#include "files/emergency_save.h"
#include "files/starting_file.h"
#include "temp_folder.h"
#include "text/file_error.h"
#include "work_file_bytes.h"

namespace fretix::testing {
namespace {

// Arguments here leave out the program's own name, which the test puts in front. The file is
// expected in code page 437 bytes, not in the UTF-8 it was typed in.
struct LineCase {
  std::vector<const char*> args;
  CommandLine::Action action;
  std::string file;
};

TEST(CommandLineTest, ActionsAndFiles) {
  using A = CommandLine::Action;
  // A second file name, a character the code page lacks and an empty argument are all refused, and
  // a refusal leaves the file empty: of "one" and "two" not even "one" is kept. "--version" does
  // keep the name given before it.
  const LineCase cases[] = {
      {{}, A::Edit, ""},
      {{"song.ftx"}, A::Edit, "song.ftx"},
      {{"--", "-odd"}, A::Edit, "-odd"},
      {{"caf\xC3\xA9"}, A::Edit, "caf\x82"},  // é is byte 130 in code page 437
      {{"--help"}, A::Help, ""},
      {{"song", "--version"}, A::Version, "song"},
      {{"--bogus"}, A::Refuse, ""},
      {{"-x"}, A::Refuse, ""},
      {{"one", "two"}, A::Refuse, ""},
      {{"\xE2\x82\xAC"}, A::Refuse, ""},  // the euro sign has no glyph on the PC
      {{"bad\xFF"}, A::Refuse, ""},
      {{""}, A::Refuse, ""},
  };
  for (const LineCase& c : cases) {
    // The count passed on includes the name, so {"one", "two"} arrives as three entries. No null
    // pointer ends the list, unlike what main receives, so the count alone bounds it.
    std::vector<const char*> argv = {"fretix"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const CommandLine line = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.file, c.file);
    // A problem text must be there exactly when the action is Refuse.
    EXPECT_EQ(line.problem.empty(), c.action != A::Refuse);
  }
}

class InFolderTest : public ::testing::Test {
 protected:
  // Declared before the member built from it, so the folder is destroyed last and still exists
  // while the other is taken down.
  TempFolder folder;
  WorkingInside inside{folder};
};

TEST_F(InFolderTest, StartingStateLoadsTheFileOrStartsAnEmptyPieceUnderItsName) {
  // The line pairs cell number 5 with the text "7", which is what must turn up in Document[5].
  folder.write("song.ftx", " 5            7\r\n");
  const std::unique_ptr<ProgramState> loadedState = StartingState("song");
  const ProgramState& loaded = *loadedState;
  EXPECT_EQ(loaded.CurrentFileName, "song.ftx");
  EXPECT_EQ(loaded.Document[5], "7");
  EXPECT_FALSE(HasUnsavedChanges(loaded));

  const std::unique_ptr<ProgramState> freshState = StartingState("new");
  const ProgramState& fresh = *freshState;
  EXPECT_EQ(fresh.CurrentFileName, "new.ftx");
  EXPECT_EQ(fresh.Document, TabDocument{});
  // Naming a new piece must not create its file.
  EXPECT_FALSE(std::filesystem::exists("new.ftx"));
}

TEST_F(InFolderTest, StartingStateRefusesWhatIsNoWorkFile) {
  std::filesystem::create_directory("dir.ftx");
  folder.write("junk.ftx", "not a work file");
  // A link to itself can never be resolved, so the name is neither a readable file nor a free one,
  // and must not pass for a new piece.
  std::filesystem::create_symlink("loop.ftx", "loop.ftx");
  for (const char* name : {"dir", "junk", "loop"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(StartingState(name), FileError);
  }
}

TEST_F(InFolderTest, EmergencySaveTakesAFreshNameReadableByTheUserOnly) {
  ProgramState state;
  state.Document[7] = "5";
  state.Document[500] = "h";
  folder.write("fretix.save", "someone else's");

  // The plain name is taken, so numbers are tried from 1; the second call finds 1 taken as well.
  EXPECT_EQ(SaveForEmergency(state, ""), "fretix.save.1");
  EXPECT_EQ(SaveForEmergency(state, ""), "fretix.save.2");
  EXPECT_EQ(folder.read("fretix.save"), "someone else's");
  EXPECT_EQ(ParseWorkFile(folder.read("fretix.save.1")), state.Document);
  struct stat st {};
  ASSERT_EQ(stat("fretix.save.1", &st), 0);
  // The mask drops the file type bits, leaving read and write for the owner and nothing for
  // others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  state.CurrentFileName = "songs/tune.ftx";
  // Only the last part of the name is used: "songs" was never created here, and the save goes into
  // the working folder.
  EXPECT_EQ(SaveForEmergency(state, ""), "tune.ftx.save");
}

// Where the emergency save goes when its first place fails: a name too
// long for the file system, a folder that takes no new file (one removed
// while the program ran in it, which refuses even the superuser), or both.
TEST(EmergencySaveTest, FallsBackToThePlainNameThenToTheHomeFolder) {
  const std::string longName = std::string(251, 'x') + ".ftx";  // 255 bytes, as long as names go
  // The limit counts bytes on disk. 255 bytes leave no room for ".save", and 130 accented letters
  // of one byte each in the code page take 260 bytes as UTF-8, before any ending.
  struct Case {
    const char* what;
    std::string currentName;
    bool folderGone;
    const char* home;  // "~" for the test's home folder
    const char* takenInHome;
    std::string expected;  // from the home folder as "~/", or empty for none
  } const cases[] = {
      {"its own name", "tune.ftx", false, "~", nullptr, "tune.ftx.save"},
      {"a name too long", longName, false, "~", nullptr, "fretix.save"},
      {"an accented name too long", std::string(130, '\x82') + ".ftx", false, "~", nullptr,
       "fretix.save"},
      {"a folder gone", "tune.ftx", true, "~", nullptr, "~/tune.ftx.save"},
      {"a folder gone, the name taken at home", "tune.ftx", true, "~", "tune.ftx.save",
       "~/tune.ftx.save.1"},
      {"a folder gone and a name too long", longName, true, "~", nullptr, "~/fretix.save"},
      {"a folder gone and no home", "tune.ftx", true, "", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder top;
    std::filesystem::create_directory(top.name("work"));
    std::filesystem::create_directory(top.name("home"));
    if (c.takenInHome != nullptr) top.write(std::string("home/") + c.takenInHome, "mine");
    // Read before the folder can vanish, because a removed working folder has no path to ask for.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(top.name("work"));
    // Removed only once the program is inside it, since a missing folder could not be entered.
    if (c.folderGone) std::filesystem::remove(top.name("work"));

    ProgramState state;
    state.CurrentFileName = c.currentName;
    state.Document[9] = "7";
    const std::string home = std::string(c.home) == "~" ? top.name("home") + "/" : c.home;
    std::string written;
    bool failed = false;
    try {
      written = SaveForEmergency(state, home);
    } catch (const FileError&) {
      failed = true;
    }
    // Comes before the checks because a failing ASSERT leaves the test at once, and later tests
    // would start in the wrong folder.
    std::filesystem::current_path(before);

    if (c.expected.empty()) {
      EXPECT_TRUE(failed) << written;
      EXPECT_EQ(top.entries("home").size(), 0u);
      continue;
    }
    ASSERT_FALSE(failed);
    const bool atHome = c.expected.rfind("~/", 0) == 0;
    const std::string inTop = atHome ? "home/" + c.expected.substr(2) : "work/" + c.expected;
    // A save in the working folder is reported by its bare name, one at home by its full path.
    // "~/tune.ftx.save.1" is looked up as "home/tune.ftx.save.1" under the top folder.
    EXPECT_EQ(written, atHome ? top.name(inTop) : c.expected);
    EXPECT_EQ(ParseWorkFile(top.read(inTop)), state.Document);
    struct stat st {};
    ASSERT_EQ(stat(top.name(inTop).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    if (c.takenInHome != nullptr) {
      EXPECT_EQ(top.read(std::string("home/") + c.takenInHome), "mine");
    }
  }
}

}  // namespace
}  // namespace fretix::testing
