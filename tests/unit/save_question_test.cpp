// A save that would replace a file holding no work file asks first, and only
// "y" replaces it; a work file (or an empty file, which holds no records to
// lose) is replaced without a word, as every save replaces its file.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "child_step.h"
#include "core/screen_layout.h"
#include "editor_fixture.h"
#include "temp_folder.h"
#include "work_file_bytes.h"

namespace fretix::testing {
namespace {

class SaveQuestionTest : public EditorTest {
 protected:
  std::string messageRow() { return RowText(screen(), kMessageRow); }

  TempFolder folder;
  WorkingInside inside{folder};
};

const std::string kTextTab =
    "e|--0--|\r\nB|--1--|\r\nG|--2--|\r\nD|--2--|\r\nA|--0--|\r\nE|-----|\r\n";

TabDocument SevenAtTheStart() {
  TabDocument d{};
  d[0] = "7";
  return d;
}

struct OtherFileCase {
  const char* name;
  const char* file;
  std::string before;
};

void PrintTo(const OtherFileCase& c, std::ostream* os) {
  *os << c.name;
}

class OtherFileTest : public SaveQuestionTest,
                      public ::testing::WithParamInterface<OtherFileCase> {};

TEST_P(OtherFileTest, AsksAndOnlyYReplaces) {
  const OtherFileCase& c = GetParam();
  const std::string keys = std::string("7s") + c.file + "<Enter>";
  const std::string question = std::string(c.file) + " is not a work file. Replace it? (y/N)";
  folder.write(c.file, c.before);

  run(keys);
  EXPECT_EQ(messageRow(), question);
  EXPECT_EQ(RowColours(screen(), kMessageRow).substr(0, 3), "fff");
  EXPECT_EQ(folder.read(c.file), c.before);

  // Everything but "y" is no, Enter included: nothing is written, and the
  // user is told so until a key, which does nothing else.
  for (const char* no : {"<Enter>", "n", "Y", "q", " "}) {
    SCOPED_TRACE(no);
    run(keys + no);
    EXPECT_EQ(messageRow(), "Not saved (any key)");
    EXPECT_EQ(folder.read(c.file), c.before);
    EXPECT_EQ(folder.entries(), std::set<std::string>{c.file});
    EXPECT_TRUE(HasUnsavedChanges(state()));
    run(keys + no + "x5");
    EXPECT_EQ(messageRow(), "");
    EXPECT_EQ(state().Document[0], "7");
    EXPECT_EQ(state().Document[1], "5");
    EXPECT_EQ(state().ErrorContext, FileCommandUnderWay::kNone);
  }

  run(keys + "y");
  EXPECT_EQ(messageRow(), "");
  EXPECT_EQ(ParseWorkFile(folder.read(c.file)), SevenAtTheStart());
  EXPECT_EQ(folder.entries(), std::set<std::string>{c.file});
  EXPECT_FALSE(HasUnsavedChanges(state()));
  EXPECT_EQ(state().ErrorContext, FileCommandUnderWay::kNone);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OtherFileTest,
    ::testing::Values(OtherFileCase{"TextTab", "song.tab", kTextTab},
                      OtherFileCase{"TextTabNamedAsAWorkFile", "song.ftx", kTextTab},
                      OtherFileCase{"Prose", "notes.txt", "buy strings\n"},
                      OtherFileCase{"CutShortWorkFile", "short.ftx", " 5            7\r\n 6"},
                      OtherFileCase{"Binary", "pic.ftx", std::string("PK\x03\x04\0\0", 6)}),
    [](const auto& info) { return std::string(info.param.name); });

// What "o" writes becomes the current name; "s" Enter then offers it, and
// the tab the user shares stays a tab unless the user says otherwise.
TEST_F(SaveQuestionTest, TheTextOutputIsNotSavedOverByEnter) {
  run("7osong<Enter>T<Enter>A<Enter>");
  const std::string tab = folder.read("song.tab");
  ASSERT_FALSE(tab.empty());

  run("7osong<Enter>oT<Enter>A<Enter>s<Enter>");
  EXPECT_EQ(messageRow(), "song.tab is not a work file. Replace it? (y/N)");
  run("7osong<Enter>oT<Enter>A<Enter>s<Enter><Enter>");
  EXPECT_EQ(messageRow(), "Not saved (any key)");
  EXPECT_EQ(folder.read("song.tab"), tab);
  // A name typed at the prompt is asked about just the same.
  run("7osong<Enter>oT<Enter>A<Enter>s<Enter><Enter>x" + std::string("ssong.tab<Enter>"));
  EXPECT_EQ(messageRow(), "song.tab is not a work file. Replace it? (y/N)");
}

// A work file, an empty file, nothing at all, and a link to nothing are
// saved to at once: none of them holds anything but records to lose.
TEST_F(SaveQuestionTest, WhatHoldsNoOtherDocumentIsReplacedUnasked) {
  TabDocument nine{};
  nine[9] = "9";
  folder.write("work.ftx", FormatWorkFile(nine));
  folder.write("empty.ftx", "");
  std::filesystem::create_symlink("target.ftx", "link.ftx");
  for (const char* name : {"work.ftx", "empty.ftx", "new.ftx", "link.ftx"}) {
    SCOPED_TRACE(name);
    run(std::string("7s") + name + "<Enter>");
    EXPECT_EQ(messageRow(), "");
    EXPECT_FALSE(HasUnsavedChanges(state()));
    EXPECT_EQ(ParseWorkFile(folder.read(name)), SevenAtTheStart());
  }
  EXPECT_TRUE(std::filesystem::is_symlink("link.ftx"));
  EXPECT_EQ(ParseWorkFile(folder.read("target.ftx")), SevenAtTheStart());
}

// A long name is fitted as the prompt fits it, its end kept, so the
// question stays within the commands' part of the row.
TEST_F(SaveQuestionTest, ALongNameIsFittedToTheRow) {
  const std::string name = std::string(33, 'a') + "-the-end.txt";
  folder.write(name, "words\n");
  run("7s" + name + "<Enter>");
  const std::string row = messageRow();
  EXPECT_EQ(row,
            "\u00AB" + name.substr(name.size() - 23) + " is not a work file. Replace it? (y/N)");
  run("7s" + name + "<Enter>y");
  EXPECT_EQ(ParseWorkFile(folder.read(name)), SevenAtTheStart());
}

// Only a plain file is opened to look at: a named pipe, which would wait
// for a writer, and a folder are refused by the writer as they are.
TEST_F(SaveQuestionTest, WhatIsNoPlainFileIsADiskErrorWithoutAQuestion) {
  ASSERT_EQ(mkfifo("pipe.ftx", 0600), 0);
  std::filesystem::create_directory("dir.ftx");
  for (const char* name : {"pipe", "dir"}) {
    SCOPED_TRACE(name);
    run(std::string("7s") + name + "<Enter>");
    EXPECT_EQ(CellsText(screen(), kMessageRow, 37, 12), "*Disk Error*");
  }
  EXPECT_TRUE(std::filesystem::is_fifo("pipe.ftx"));
  EXPECT_TRUE(std::filesystem::is_empty("dir.ftx"));
}

// A file that may be written but not read cannot be told for a work file:
// the user is asked. Run as a user other than the superuser, who reads all.
TEST_F(SaveQuestionTest, AFileThatCannotBeReadIsAskedAbout) {
  namespace fs = std::filesystem;
  fs::permissions(folder.name("."), fs::perms(0777));
  folder.write("locked.ftx", " 5            7\r\n");
  if (geteuid() == 0 && chown(folder.name("locked.ftx").c_str(), kOrdinaryUser, kOrdinaryUser)) {
    FAIL() << "no chown";
  }
  fs::permissions(folder.name("locked.ftx"), fs::perms(0200));
  const bool asked = HoldsInChild(BecomeOrdinaryUser, [&] {
    run("7slocked<Enter>");
    const bool question = messageRow() == "locked.ftx is not a work file. Replace it? (y/N)";
    run("7slocked<Enter><Enter>");
    return question && messageRow() == "Not saved (any key)";
  });
  EXPECT_TRUE(asked);
  fs::permissions(folder.name("locked.ftx"), fs::perms(0600));
  EXPECT_EQ(folder.read("locked.ftx"), " 5            7\r\n");
}

}  // namespace
}  // namespace fretix::testing
