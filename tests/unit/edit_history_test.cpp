// The history on its own: texts of every length and byte, the name kept
// with a change, and the bound in bytes.
#include "piece/edit_history.h"

#include <gtest/gtest.h>

#include <string>

namespace fretix {
namespace {

struct TextCase {
  const char* name;
  std::string before;
  std::string after;
};

class HistoryTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(HistoryTextTest, AnyTextComesBackByteForByte) {
  const TextCase& c = GetParam();
  TabDocument piece{};
  piece[kCells - 1] = c.before;
  piece[17] = "x";
  EditHistory history;
  history.reset(piece, "");
  piece[kCells - 1] = c.after;
  ASSERT_TRUE(history.record(piece, ""));
  std::string name;
  EXPECT_EQ(history.undo(piece, name), kCells - 1);
  EXPECT_EQ(piece[kCells - 1], c.before);
  EXPECT_EQ(piece[17], "x");
  EXPECT_EQ(history.redo(piece, name), kCells - 1);
  EXPECT_EQ(piece[kCells - 1], c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HistoryTextTest,
    ::testing::Values(TextCase{"EmptyToOne", "", "5"}, TextCase{"OneToEmpty", "h", ""},
                      TextCase{"KeyWithoutACharacter", "", std::string("\0=", 2)},
                      TextCase{"EveryByte", std::string("\0\x80\xff\r\n", 5), "\x7f"},
                      TextCase{"LongerThanOneLengthByte", std::string(127, 'a'),
                               std::string(128, 'b')},
                      TextCase{"ThreeLengthBytes", "", std::string(20000, 'c')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditHistory, ANameTravelsWithTheChangeThatAlteredItOnly) {
  TabDocument piece{};
  EditHistory history;
  history.reset(piece, "");
  piece[3] = "7";
  ASSERT_TRUE(history.record(piece, "a.ftx"));   // a load: cells and name
  EXPECT_FALSE(history.record(piece, "b.ftx"));  // a save under a new name
  piece[4] = "8";
  ASSERT_TRUE(history.record(piece, "b.ftx"));

  std::string name = "b.ftx";
  EXPECT_EQ(history.undo(piece, name), 4);
  EXPECT_EQ(name, "b.ftx");
  EXPECT_EQ(history.undo(piece, name), 3);
  EXPECT_EQ(name, "");
  EXPECT_TRUE(piece[3].empty());
  EXPECT_EQ(history.undo(piece, name), std::nullopt);
  EXPECT_EQ(history.redo(piece, name), 3);
  EXPECT_EQ(name, "a.ftx");
}

TEST(EditHistory, ANewChangeDropsWhatCouldBeRedone) {
  TabDocument piece{};
  EditHistory history;
  history.reset(piece, "");
  for (int i = 0; i < 3; ++i) {
    piece[i] = "1";
    history.record(piece, "");
  }
  std::string name;
  history.undo(piece, name);
  history.undo(piece, name);
  piece[9] = "9";
  ASSERT_TRUE(history.record(piece, ""));
  EXPECT_EQ(history.redoable(), 0u);
  EXPECT_EQ(history.redo(piece, name), std::nullopt);
  EXPECT_EQ(history.undoable(), 2u);
  EXPECT_EQ(history.undo(piece, name), 9);
  EXPECT_EQ(history.undo(piece, name), 0);
  for (const TabCell& text : piece) EXPECT_TRUE(text.empty());
}

TEST(EditHistory, TheOldestGoFirstOnceTheBytesAreOverTheBound) {
  // Room for about three changes of a 1000-byte text.
  EditHistory history(100, 3500);
  TabDocument piece{};
  history.reset(piece, "");
  for (int i = 0; i < 6; ++i) {
    piece[i] = std::string(1000, static_cast<char>('a' + i));
    ASSERT_TRUE(history.record(piece, ""));
    EXPECT_LE(history.bytes(), 3500u);
  }
  EXPECT_EQ(history.undoable(), 3u);
  std::string name;
  while (history.undo(piece, name)) {
  }
  // The three oldest stay as they were made: they can no longer be taken back.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(piece[i].empty(), i >= 3) << i;
}

TEST(EditHistory, ANoteCostsNoMoreThanItsPlaceInTheHistory) {
  TabDocument piece{};
  EditHistory history;
  history.reset(piece, "");
  piece[5000] = "12";
  ASSERT_TRUE(history.record(piece, ""));
  EXPECT_LE(history.bytes(), 48u);
  // A load under a new name keeps the names beside the cells.
  piece[6000] = "h";
  ASSERT_TRUE(history.record(piece, "song.ftx"));
  std::string name = "song.ftx";
  EXPECT_EQ(history.undo(piece, name), 6000);
  EXPECT_EQ(name, "");
  EXPECT_EQ(piece[5000], "12");
}

TEST(EditHistory, AChangeOverTheBoundAloneIsStillKept) {
  EditHistory history(100, 1000);
  TabDocument piece{};
  history.reset(piece, "");
  piece[0] = "1";
  history.record(piece, "");
  piece[1] = std::string(5000, 'z');
  history.record(piece, "");
  EXPECT_EQ(history.undoable(), 1u);
  std::string name;
  EXPECT_EQ(history.undo(piece, name), 1);
  EXPECT_EQ(piece[0], "1");
}

}  // namespace
}  // namespace fretix
