// The emergency save kept ready for a fault's handler: it saves the piece
// as the last update saw it, only when that had changes unsaved, tells what
// became of it, and allocates nothing while it does (a fault may have come
// in the middle of the allocator). The allocations are counted through the
// program's own operator new, replaced here for this test binary.
#include "files/ready_emergency_save.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <new>
#include <random>
#include <string>

#include "formats/work_file.h"
#include "temp_folder.h"
#include "work_file_bytes.h"

namespace {

std::atomic<long> gAllocations{0};
// The allocations still granted before memory runs out; none runs out
// while negative.
std::atomic<long> gGranted{-1};

void* Counted(std::size_t size) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (gGranted.load() == 0) return nullptr;
  if (gGranted.load() > 0) gGranted.fetch_sub(1);
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

// Every form of new and delete that pairs malloc with free, so that the
// count sees them all and no allocation made by one form is freed by
// another.
void* operator new(std::size_t size) {
  if (void* p = Counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Counted(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace fretix::testing {
namespace {

// Standard error caught in a pipe while it lives.
class CaughtErrors {
 public:
  CaughtErrors() {
    if (pipe2(ends_, O_NONBLOCK) != 0) ADD_FAILURE() << "no pipe";
    saved_ = dup(STDERR_FILENO);
    dup2(ends_[1], STDERR_FILENO);
  }
  ~CaughtErrors() {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    close(ends_[0]);
    close(ends_[1]);
  }
  CaughtErrors(const CaughtErrors&) = delete;
  CaughtErrors& operator=(const CaughtErrors&) = delete;

  std::string text() const {
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(ends_[0], buffer, sizeof buffer)) > 0;) {
      text.append(buffer, std::size_t(n));
    }
    return text;
  }

 private:
  int ends_[2] = {-1, -1};
  int saved_ = -1;
};

class ReadyEmergencySaveTest : public ::testing::Test {
 protected:
  TempFolder folder;
  WorkingInside inside{folder};
  ProgramState state;
  ReadyEmergencySave ready{""};

  // What saveAndTell wrote on standard error, and how many allocations it
  // made meanwhile.
  std::pair<std::string, long> saveAndTell() {
    const CaughtErrors errors;
    const long before = gAllocations.load();
    ready.saveAndTell();
    const long made = gAllocations.load() - before;
    return {errors.text(), made};
  }

  // What the save wrote under the piece's own name, the file then removed
  // for the next save.
  std::string savedAsTune() {
    saveAndTell();
    const std::string bytes = folder.read("tune.ftx.save");
    std::filesystem::remove("tune.ftx.save");
    return bytes;
  }

  // Each update runs out of memory after the allocations granted; the save
  // is then the piece `expected`.
  void runOutDuring(std::initializer_list<long> grants, const std::string& expected) {
    for (const long granted : grants) {
      SCOPED_TRACE(granted);
      gGranted = granted;
      ready.update(state);
      gGranted = -1;
      EXPECT_EQ(savedAsTune(), expected);
    }
  }
};

TEST_F(ReadyEmergencySaveTest, SavesThePieceAsTheLastUpdateSawItAllocatingNothing) {
  state.CurrentFileName = "songs/tune.ftx";
  WriteCell(state, 0, "5");
  WriteCell(state, 3, "h\\\x1b");
  ready.update(state);
  // A change that no update saw: the screen never showed it.
  WriteCell(state, 9, "7");

  const auto [told, allocations] = saveAndTell();
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(told, "fretix: unsaved work saved to tune.ftx.save\n");
  TabDocument expected{};
  expected[0] = "5";
  expected[3] = "h\\\x1b";
  EXPECT_EQ(ParseWorkFile(folder.read("tune.ftx.save")), expected);

  // Again: the name is taken, the next one is free.
  ready.update(state);
  const auto [again, moreAllocations] = saveAndTell();
  EXPECT_EQ(moreAllocations, 0);
  EXPECT_EQ(again, "fretix: unsaved work saved to tune.ftx.save.1\n");
  EXPECT_EQ(ParseWorkFile(folder.read("tune.ftx.save.1"))[9], "7");
}

TEST_F(ReadyEmergencySaveTest, ANewNameAloneMakesTheNamesAnew) {
  state.CurrentFileName = "tune.ftx";
  WriteCell(state, 0, "5");
  ready.update(state);
  state.CurrentFileName = "songs/other.ftx";
  ready.update(state);
  const auto [told, allocations] = saveAndTell();
  EXPECT_EQ(told, "fretix: unsaved work saved to other.ftx.save\n");
  EXPECT_EQ(ParseWorkFile(folder.read("other.ftx.save"))[0], "5");
}

TEST_F(ReadyEmergencySaveTest, WhereNothingCanBeWrittenTheLossIsToldAllocatingNothing) {
  WriteCell(state, 0, "5");
  ready.update(state);
  // A folder removed while the program ran in it takes no new file, even
  // from the superuser; and there is no home.
  std::filesystem::create_directory("gone");
  std::filesystem::current_path("gone");
  std::filesystem::remove(folder.name("gone"));
  const auto [told, allocations] = saveAndTell();
  std::filesystem::current_path(folder.name("."));
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(told,
            "fretix: unsaved work lost: no file could be written for it (No such file or "
            "directory)\n");
}

TEST_F(ReadyEmergencySaveTest, NothingUnsavedAtTheLastUpdateSavesNothing) {
  const auto expectNothing = [&] {
    const auto [told, allocations] = saveAndTell();
    EXPECT_EQ(told, "");
    EXPECT_EQ(folder.entries(), std::set<std::string>{});
  };
  // No update yet.
  WriteCell(state, 0, "5");
  expectNothing();
  // The piece as it was saved.
  state.Log.fileHolds(state.CurrentFileName);
  ready.update(state);
  expectNothing();
  // A change, then the save of it.
  WriteCell(state, 1, "7");
  ready.update(state);
  state.Log.fileHolds(state.CurrentFileName);
  ready.update(state);
  expectNothing();
}

// A piece changed a key at a time, now here, now there, each key shown:
// every save is the piece as the last update saw it, whichever lines the
// keys wrote, however often a line was written in turn.
TEST_F(ReadyEmergencySaveTest, EverySaveIsThePieceAtTheLastUpdateAllocatingNothing) {
  state.CurrentFileName = "tune.ftx";
  std::mt19937 random(11);
  const std::string texts[] = {"5", "", "12", "a,b", std::string(255, 'x'), "h"};
  for (int key = 0; key < 300; ++key) {
    // Mostly one cell, now and then a few here and there on one or more
    // lines, or a whole staff.
    if (key % 17 == 0) {
      const int first = static_cast<int>(random() % (kCells - kCellsPerStaff + 1));
      for (int i = first; i < first + kCellsPerStaff; ++i) {
        WriteCell(state, i, texts[random() % std::size(texts)]);
      }
    } else {
      const int line = static_cast<int>(random() % kStringLines);
      for (int i = key % 5 == 0 ? 6 : 1; i > 0; --i) {
        const int near = (line + static_cast<int>(random() % 2)) % kStringLines;
        WriteCell(state, near * kColumns + static_cast<int>(random() % kColumns),
                  texts[random() % std::size(texts)]);
      }
    }
    ready.update(state);
    const TabDocument shown = state.Document;
    WriteCell(state, static_cast<int>(random() % kCells), "9");  // not yet shown

    const auto [told, allocations] = saveAndTell();
    ASSERT_EQ(allocations, 0);
    ASSERT_EQ(told, "fretix: unsaved work saved to tune.ftx.save\n") << "key " << key;
    ASSERT_EQ(folder.read("tune.ftx.save"), FormatWorkFile(shown)) << "key " << key;
    std::filesystem::remove("tune.ftx.save");
  }
}

// The log tells the cells written since the last update as long as it
// knows them all; past that, or after cells set other than by a write, the
// whole piece is made anew.
TEST_F(ReadyEmergencySaveTest, AManyWritesBetweenTwoUpdatesAndCellsSetOtherwiseAreAllSaved) {
  state.CurrentFileName = "tune.ftx";
  const auto expectSaved = [&](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(savedAsTune(), FormatWorkFile(state.Document));
  };
  WriteCell(state, 5, "1");
  ready.update(state);
  const auto writes = static_cast<int>(PieceLog::kRecentWrites);
  for (const int count : {writes, writes + 1, 3 * writes}) {
    // The first write alone on its line, the rest on one cell far off.
    WriteCell(state, 70, std::to_string(count));
    for (int i = 1; i < count; ++i) WriteCell(state, 4000, std::to_string(count + i % 2));
    ready.update(state);
    expectSaved(std::to_string(count).c_str());
  }
  state.Document[9] = "x";  // as a piece laid before the program ran
  state.Log.recount(state.Document);
  ready.update(state);
  expectSaved("set otherwise");
}

// Memory running out at any moment of an update leaves the version made
// before whole for the handler, and the next update makes the piece anew.
TEST_F(ReadyEmergencySaveTest, AnUpdateThatRunsOutOfMemoryLeavesTheLastVersionWhole) {
  state.CurrentFileName = "tune.ftx";
  for (int i = 0; i < kCells; i += 7) WriteCell(state, i, "3");
  ready.update(state);
  const std::string before = FormatWorkFile(state.Document);
  // Long texts on every line, so that each line made anew allocates.
  for (int i = 0; i < kCells; i += 5) WriteCell(state, i, std::string(100, 'a' + i % 26));
  const std::string after = FormatWorkFile(state.Document);
  // (The whole update takes more allocations than the most granted below.)
  {
    const long before = gAllocations.load();
    ReadyEmergencySave counting{""};
    counting.update(state);
    ASSERT_GT(gAllocations.load() - before, 1500);
  }
  runOutDuring({0L, 1L, 5L, 40L, 400L, 1500L}, before);
  ready.update(state);
  EXPECT_EQ(savedAsTune(), after);

  // A few cells written, on lines that already hold long texts: the lines
  // are made anew cell by cell, and running out midway leaves them too.
  for (const int cell : {0, 5, 70, 75, 4000}) WriteCell(state, cell, std::string(90, 'q'));
  const std::string few = FormatWorkFile(state.Document);
  runOutDuring({0L, 1L, 2L, 3L, 5L}, after);
  ready.update(state);
  EXPECT_EQ(savedAsTune(), few);
}

}  // namespace
}  // namespace fretix::testing
