// The history on its own: texts of every length and byte, the name kept
// with a change, and the bound in bytes.
#include "piece/edit_history.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "history_probe.h"

namespace fretix {
namespace {

// The piece with its log, its cells written as the program writes them.
class Piece {
 public:
  class Cell {
   public:
    Cell(Piece& piece, int index) : piece_(piece), index_(index) {}
    Cell& operator=(const std::string& text) {
      piece_.log.write(piece_.cells, index_, text);
      return *this;
    }
    const TabCell& text() const { return piece_.cells[index_]; }
    bool empty() const { return text().empty(); }
    friend bool operator==(const Cell& cell, const std::string& text) {
      return cell.text() == text;
    }
    friend std::ostream& operator<<(std::ostream& out, const Cell& cell) {
      return out << cell.text();
    }

   private:
    Piece& piece_;
    int index_;
  };

  Cell operator[](int index) { return {*this, index}; }
  auto begin() const { return cells.begin(); }
  auto end() const { return cells.end(); }

  TabDocument cells{};
  PieceLog log;
};

// The piece stands under the name, saved nowhere.
void Reset(EditHistory& history, Piece& piece, const std::string& name) {
  piece.log.nameWithoutFile(name);
  history.reset(piece.cells, piece.log);
}

// The command ends; a name other than the piece's came from a file (a load
// or a save).
bool Record(EditHistory& history, Piece& piece, const std::string& name) {
  if (name != piece.log.name().text) piece.log.fileHolds(name);
  return history.close(piece.cells, piece.log);
}

// The name the state reached stands under.
std::optional<int> Undo(EditHistory& history, Piece& piece, std::string& name) {
  const std::optional<int> first = history.undo(piece.cells, piece.log);
  name = piece.log.name().text;
  return first;
}

std::optional<int> Redo(EditHistory& history, Piece& piece, std::string& name) {
  const std::optional<int> first = history.redo(piece.cells, piece.log);
  name = piece.log.name().text;
  return first;
}

struct TextCase {
  const char* name;
  std::string before;
  std::string after;
};

class HistoryTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(HistoryTextTest, AnyTextComesBackByteForByte) {
  const TextCase& c = GetParam();
  Piece piece;
  piece[kCells - 1] = c.before;
  piece[17] = "x";
  EditHistory history;
  Reset(history, piece, "");
  piece[kCells - 1] = c.after;
  ASSERT_TRUE(Record(history, piece, ""));
  std::string name;
  EXPECT_EQ(Undo(history, piece, name), kCells - 1);
  EXPECT_EQ(piece[kCells - 1], c.before);
  EXPECT_EQ(piece[17], "x");
  EXPECT_EQ(Redo(history, piece, name), kCells - 1);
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
  Piece piece;
  EditHistory history;
  Reset(history, piece, "");
  piece[3] = "7";
  ASSERT_TRUE(Record(history, piece, "a.ftx"));   // a load: cells and name
  EXPECT_FALSE(Record(history, piece, "b.ftx"));  // a save under a new name
  piece[4] = "8";
  ASSERT_TRUE(Record(history, piece, "b.ftx"));

  std::string name = "b.ftx";
  EXPECT_EQ(Undo(history, piece, name), 4);
  EXPECT_EQ(name, "b.ftx");
  EXPECT_EQ(Undo(history, piece, name), 3);
  EXPECT_EQ(name, "");
  EXPECT_TRUE(piece[3].empty());
  EXPECT_EQ(Undo(history, piece, name), std::nullopt);
  // The state the load made was saved under the new name since.
  EXPECT_EQ(Redo(history, piece, name), 3);
  EXPECT_EQ(name, "b.ftx");
}

TEST(EditHistory, ANewChangeDropsWhatCouldBeRedone) {
  Piece piece;
  EditHistory history;
  Reset(history, piece, "");
  for (int i = 0; i < 3; ++i) {
    piece[i] = "1";
    Record(history, piece, "");
  }
  std::string name;
  Undo(history, piece, name);
  Undo(history, piece, name);
  piece[9] = "9";
  ASSERT_TRUE(Record(history, piece, ""));
  EXPECT_EQ(HistoryProbe::redoable(history), 0u);
  EXPECT_EQ(Redo(history, piece, name), std::nullopt);
  EXPECT_EQ(HistoryProbe::undoable(history), 2u);
  EXPECT_EQ(Undo(history, piece, name), 9);
  EXPECT_EQ(Undo(history, piece, name), 0);
  for (const TabCell& text : piece) EXPECT_TRUE(text.empty());
}

TEST(EditHistory, TheOldestGoFirstOnceTheBytesAreOverTheBound) {
  // Room for about three changes of a 1000-byte text.
  EditHistory history(100, 3500);
  Piece piece;
  Reset(history, piece, "");
  for (int i = 0; i < 6; ++i) {
    piece[i] = std::string(1000, static_cast<char>('a' + i));
    ASSERT_TRUE(Record(history, piece, ""));
    EXPECT_LE(history.bytes(), 3500u);
  }
  EXPECT_EQ(HistoryProbe::undoable(history), 3u);
  std::string name;
  while (Undo(history, piece, name)) {
  }
  // The three oldest stay as they were made: they can no longer be taken back.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(piece[i].empty(), i >= 3) << i;
}

TEST(EditHistory, ANoteCostsNoMoreThanItsPlaceInTheHistory) {
  Piece piece;
  EditHistory history;
  Reset(history, piece, "");
  piece[5000] = "12";
  ASSERT_TRUE(Record(history, piece, ""));
  EXPECT_LE(history.bytes(), 48u);
  // A load under a new name keeps the names beside the cells.
  piece[6000] = "h";
  ASSERT_TRUE(Record(history, piece, "song.ftx"));
  std::string name = "song.ftx";
  EXPECT_EQ(Undo(history, piece, name), 6000);
  EXPECT_EQ(name, "");
  EXPECT_EQ(piece[5000], "12");
}

TEST(EditHistory, AChangeOverTheBoundAloneIsStillKept) {
  EditHistory history(100, 1000);
  Piece piece;
  Reset(history, piece, "");
  piece[0] = "1";
  Record(history, piece, "");
  piece[1] = std::string(5000, 'z');
  Record(history, piece, "");
  EXPECT_EQ(HistoryProbe::undoable(history), 1u);
  std::string name;
  EXPECT_EQ(Undo(history, piece, name), 1);
  EXPECT_EQ(piece[0], "1");
}

// The log keeps the cells that differ from each file a state stands under,
// and lets go of the others: never of one a state reached by undo still has.
TEST(EditHistory, AFileAStateStandsUnderIsKeptThroughManyOthers) {
  Piece piece;
  EditHistory history;
  Reset(history, piece, "");
  piece[0] = "1";
  ASSERT_TRUE(Record(history, piece, "first.ftx"));
  for (int i = 0; i < 40; ++i) {
    piece[1] = std::to_string(i);
    ASSERT_TRUE(Record(history, piece, "n" + std::to_string(i) + ".ftx"));
  }
  std::string name;
  for (int i = 0; i < 40; ++i) Undo(history, piece, name);
  EXPECT_EQ(name, "first.ftx");
  EXPECT_FALSE(piece.log.unsaved());
  piece[0] = "2";
  ASSERT_TRUE(Record(history, piece, "first.ftx"));
  EXPECT_TRUE(piece.log.unsaved());
  piece[0] = "1";
  ASSERT_TRUE(Record(history, piece, "first.ftx"));
  EXPECT_FALSE(piece.log.unsaved());
}

// The room a change of the whole piece took goes with it: the keys after
// it keep only what a key or two needs, whichever of the two turns it is.
TEST(EditHistory, TheRoomOfAChangeOfTheWholePieceGoesWithIt) {
  Piece piece;
  EditHistory history;
  Reset(history, piece, "");
  for (int i = 0; i < kCells; ++i) piece[i] = "5";
  ASSERT_TRUE(Record(history, piece, ""));
  for (const char* text : {"1", "2", "3"}) {
    piece[0] = text;
    ASSERT_TRUE(Record(history, piece, ""));
    EXPECT_LT(HistoryProbe::roomKept(history), std::size_t{16} << 10) << "after " << text;
  }
}

}  // namespace
}  // namespace fretix
