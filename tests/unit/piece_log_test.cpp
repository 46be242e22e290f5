// Whether the piece differs from the file of its name, asked of the log
// after every step of a random run of writes, loads, saves, renames and
// files let go, against a plain copy of every file's cells.
#include "piece/piece_log.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fretix {
namespace {

const std::array<const char*, 4> kNames = {"a.ftx", "b.ftx", "c.ftx", "d.ftx"};
const std::array<const char*, 5> kTexts = {"", "1", "2", "|", "a text longer than a string keeps"};

// The log's account beside one that keeps every file whole.
class LoggedPiece {
 public:
  explicit LoggedPiece(unsigned seed) : random_(seed) {}

  void step() {
    const int what = pick(20);
    if (what < 12) {
      write(pick(8), pick(static_cast<int>(kTexts.size())));
    } else if (what == 12) {
      // Every cell, as a load or an erase-all writes them.
      const int text = pick(static_cast<int>(kTexts.size()));
      for (int i = 0; i < kCells; ++i) write(i, (i + text) % static_cast<int>(kTexts.size()));
    } else if (what < 15) {
      const std::string name = kNames[pick(static_cast<int>(kNames.size()))];
      log_.fileHolds(name);
      files_[name] = piece_;
      name_ = {name, false};
    } else if (what == 15) {
      const std::string name = kNames[pick(static_cast<int>(kNames.size()))];
      log_.nameWithoutFile(name);
      files_.erase(name);
      name_ = {name, false};
    } else if (what < 18) {
      const PieceName name{kNames[pick(static_cast<int>(kNames.size()))], pick(4) == 0};
      log_.setName(name, piece_);
      name_ = name;
    } else {
      std::set<std::string, std::less<>> kept;
      for (const char* name : kNames)
        if (pick(2) == 0) kept.insert(name);
      log_.keepFiles(kept);
      std::erase_if(files_, [&](const auto& file) {
        return file.first != name_.text && !kept.contains(file.first);
      });
    }
    if (pick(3) == 0) log_.takeNotes(notes_);
  }

  bool unsaved() const {
    const auto file = files_.find(name_.text);
    if (!name_.provisional && file != files_.end()) return file->second != piece_;
    for (const TabCell& cell : piece_)
      if (!cell.empty()) return true;
    return false;
  }

  const PieceLog& log() const { return log_; }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  void write(int index, int text) {
    if (pick(2) == 0) {
      log_.write(piece_, index, kTexts[text]);
    } else {
      log_.restore(piece_, index, kTexts[text]);
    }
  }

  std::mt19937 random_;
  TabDocument piece_{};
  PieceLog log_;
  std::vector<PieceLog::Note> notes_;
  std::map<std::string, TabDocument> files_;
  PieceName name_;
};

class PieceLogFilesTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(PieceLogFilesTest, TellsAnUnsavedPieceAsAWholeCopyOfEachFileWould) {
  LoggedPiece piece(GetParam());
  for (int step = 0; step < 4000; ++step) {
    piece.step();
    ASSERT_EQ(piece.log().unsaved(), piece.unsaved()) << "at step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PieceLogFilesTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

// The notes come out in order of cell, each cell once with its first text.
TEST(PieceLog, NotesComeInOrderOfCellWithTheTextBeforeTheFirstWrite) {
  TabDocument piece{};
  PieceLog log;
  std::vector<PieceLog::Note> notes;
  log.write(piece, 7, "1");
  log.write(piece, 3, "2");
  log.write(piece, 7, "3");
  log.write(piece, 5, "4");
  log.takeNotes(notes);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].index, 3);
  EXPECT_EQ(notes[1].index, 5);
  EXPECT_EQ(notes[2].index, 7);
  EXPECT_EQ(notes[2].before, "");
  log.write(piece, 7, "5");
  log.takeNotes(notes);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].before, "3");
}

}  // namespace
}  // namespace fretix
