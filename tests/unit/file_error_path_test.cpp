// A failed file operation abandons the command it happened in, wherever
// that stood, reports it, and the editor goes on with a new cycle.
#include <string>

#include "app/editor_cycle.h"
#include "core/full_screen.h"
#include "core/key_traps.h"
#include "core/screen_layout.h"
#include "editor_fixture.h"
#include "text/file_error.h"

namespace fretix::testing {
namespace {

struct ErrorCase {
  const char* name;
  int errorContext;  // what the failing command had set
  const char* message;
  bool insideFullScreen;  // the failure comes while a screen covers the staves
};

class FileErrorPathTest : public EditorTest, public ::testing::WithParamInterface<ErrorCase> {};

// The command of the cycle after the first note fails; the key after the
// note only ends the message, and the one after that is the next cycle's.
TEST_P(FileErrorPathTest, AbandonsTheCommandAndStartsANewCycle) {
  const ErrorCase& c = GetParam();
  bool failed = false;
  const CycleFunction cycle = [&](Program& p) {
    if (failed || cell(0, 0, 0) != "5") return EditorCycle(p);
    failed = true;
    HoldEditorTraps(p);
    p.state.ErrorContext = static_cast<FileCommandUnderWay>(c.errorContext);
    p.writeAt(kMessageRow, 1, 15, "Enter Filename:? song");
    if (c.insideFullScreen) {
      FullScreen over(p, {trap::kF1, trap::kF2});
      over.show([&p] { p.writeAt(1, 1, 5, "covering"); });
      throw FileError("failed");
    }
    throw FileError("failed");
  };
  backend.keepFrames(true);
  // The key that ends the message comes once it has been shown a while.
  backend.type("5<wait 1000>x6");
  EXPECT_THROW(RunProgram(program, cycle), ScriptEnded);
  EXPECT_TRUE(failed);

  // The message waited for a key, in red, where the prompt had been.
  bool shown = false;
  for (const Screen& f : backend.frames()) {
    if (CellsText(f, kMessageRow, 37, 16).rfind(c.message, 0) == 0) {
      shown = true;
      EXPECT_EQ(f.cell(kMessageRow, 37).attr, 4);
      // Over the editor screen; a prompt stays unless a covering screen
      // had to be taken away first.
      EXPECT_EQ(CellsText(f, 1, 1, 4), " E +");
      if (!c.insideFullScreen) {
        EXPECT_EQ(CellsText(f, kMessageRow, 1, 21), "Enter Filename:? song");
      }
    }
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(cell(0, 0, 0), "5");
  EXPECT_EQ(cell(0, 0, 1), "6");
  EXPECT_EQ(cell(0, 0, 2), "");
  EXPECT_EQ(static_cast<int>(state().ErrorContext), c.errorContext == 2 ? 0 : c.errorContext);
  EXPECT_EQ(RowText(screen(), kMessageRow), "");
  // Nothing of a screen that covered the staves is left over them.
  EXPECT_EQ(CellsText(screen(), 1, 1, 4), " E +");
  EXPECT_EQ(program.screensOver, 0);
}

INSTANTIATE_TEST_SUITE_P(Contexts, FileErrorPathTest,
                         ::testing::Values(ErrorCase{"NoFileCommand", 0, "*File Not Found*", false},
                                           ErrorCase{"Writing", 2, "*Disk Error*", false},
                                           ErrorCase{"InsideAFullScreen", 0, "*File Not Found*",
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fretix::testing
