// Keys around a selection as the random session first caught them going
// wrong: Esc, Shift after a message, an Esc typed quickly before Delete, and
// a long fret's name.
#include "core/selection.h"
#include "editor_fixture.h"

namespace fretix::testing {
namespace {

class SelectionKeysTest : public EditorTest {};

// Esc ends a selection whatever began it, and the cycles between keep no
// Esc from it.
TEST_F(SelectionKeysTest, EscEndsASelectionMadeWithShift) {
  run("<S-Right><S-Right><Esc>");
  EXPECT_FALSE(state().Marked.active);
}

TEST_F(SelectionKeysTest, EscEndsASelectionMadeWithV) {
  run("v<Right><Esc>");
  EXPECT_FALSE(state().Marked.active);
}

// A message until a key lets Shift with the cursor keys through as keys;
// at the editor again, the first Shift+Right selects.
TEST_F(SelectionKeysTest, ShiftRightSelectsAtOnceAfterAMessage) {
  run("0<Home>[x<S-Right>");
  ASSERT_TRUE(state().Marked.active);
  EXPECT_EQ(SelectedRange(state()), MusicRange::Columns(0, 0, 1));
}

// An Esc typed quickly before Delete ends the selection first, so the
// Delete empties the cursor's cell alone.
TEST_F(SelectionKeysTest, AltDeleteEndsTheSelectionBeforeItDeletes) {
  run("12<Home><S-Right><E-Del>");
  EXPECT_FALSE(state().Marked.active);
  EXPECT_EQ(cell(0, 0, 0), "1");
  EXPECT_EQ(cell(0, 0, 1), "");
}

// A refused fret of four digits is named as written, not by the bound its
// number is held at.
TEST_F(SelectionKeysTest, ARefusedFretOfFourDigitsIsNamedAsItIs) {
  run("1234<Home>]");
  EXPECT_EQ(RowText(screen(), 23), "Fret 1234 cannot go up: staff 1, column 1");
}

}  // namespace
}  // namespace fretix::testing
