// Faults of selecting and moving music that the random session found, each
// as the keys that show it: until they are mended these tests fail.
#include "core/selection.h"
#include "editor_fixture.h"

namespace fretix::testing {
namespace {

class FaultFoundBySoakTest : public EditorTest {};

// The Esc trap is held again at every cycle's start, and switching it off
// once the cycle is over (as a selection wants) drops the press it holds.
TEST_F(FaultFoundBySoakTest, EscEndsASelectionMadeWithShift) {
  run("<S-Right><S-Right><Esc>");
  EXPECT_FALSE(state().Marked.active);
}

TEST_F(FaultFoundBySoakTest, EscEndsASelectionMadeWithV) {
  run("v<Right><Esc>");
  EXPECT_FALSE(state().Marked.active);
}

// A message until a key lets Shift with the cursor keys through as plain
// keys, and their traps stay off for the cursor's first blink after it:
// a Shift+Right then reads as a key of no command.
TEST_F(FaultFoundBySoakTest, ShiftRightSelectsAtOnceAfterAMessage) {
  run("0<Home>[x<S-Right>");
  ASSERT_TRUE(state().Marked.active);
  EXPECT_EQ(SelectedRange(state()), MusicRange::Columns(0, 0, 1));
}

// With a selection standing an Alt+key is an Esc and then the key; the
// key's trap runs before the Esc is read, so Alt+Delete takes the whole
// selection out instead of the cursor's cell alone.
TEST_F(FaultFoundBySoakTest, AltDeleteEndsTheSelectionBeforeItDeletes) {
  run("12<Home><S-Right><A-Del>");
  EXPECT_FALSE(state().Marked.active);
  EXPECT_EQ(cell(0, 0, 0), "1");
  EXPECT_EQ(cell(0, 0, 1), "");
}

// A fret's number is held at 1000 while it is read, and the message
// names that bound instead of the fret.
TEST_F(FaultFoundBySoakTest, ARefusedFretOfFourDigitsIsNamedAsItIs) {
  run("1234<Home>]");
  EXPECT_EQ(RowText(screen(), 23), "Fret 1234 cannot go up: staff 1, column 1");
}

}  // namespace
}  // namespace fretix::testing
