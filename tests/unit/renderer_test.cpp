#include "console/renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "terminal_model.h"
#include "text/cp437.h"

namespace fretix::testing {
namespace {

using namespace std::string_view_literals;

std::string Utf8(char32_t cp) {
  std::string s;
  cp437::EncodeUtf8(cp, s);
  return s;
}

Screen WithText(int row, int col, int attr, std::string_view text) {
  Screen s;
  s.locate(row, col);
  s.setColour(attr);
  s.write(text);
  return s;
}

// Every byte in every colour, blinking or not, somewhere on the screen.
Screen EveryByteAndColour() {
  Screen s;
  for (int i = 0; i < Screen::kRows * Screen::kCols; ++i) {
    s.setColour((i + i / 256) % 32);
    s.write(static_cast<char>(i % 256));
  }
  return s;
}

void Scatter(Screen& s, std::mt19937& rng, int cells) {
  std::uniform_int_distribution<int> row(1, Screen::kRows), col(1, Screen::kCols), byte(0, 255),
      attr(0, 31), coin(0, 3);
  for (int k = 0; k < cells; ++k) {
    s.locate(row(rng), col(rng));
    s.setColour(attr(rng));
    // Blanks in odd colours often, as the editor writes them.
    s.write(coin(rng) == 0 ? ' ' : static_cast<char>(byte(rng)));
  }
  if (coin(rng) == 0) s.showTextCursor(!s.textCursorVisible());
  s.locate(row(rng), col(rng));
}

// A terminal that has shown something else before: the renderer must not
// count on a fresh one.
TerminalModel UsedTerminal(int rows = Screen::kRows, int cols = Screen::kCols) {
  TerminalModel t(rows, cols);
  std::string junk = "\x1b[0;35;44;5m";
  for (int row = 1; row <= rows; ++row) {
    junk += "\x1b[" + std::to_string(row) + "H" + std::string(static_cast<std::size_t>(cols), 'Z');
  }
  EXPECT_TRUE(t.apply(junk)) << t.error();
  return t;
}

// Renders `screen` into `terminal`, checking that every byte is understood.
std::string Show(Renderer& r, TerminalModel& terminal, const Screen& screen) {
  const std::string bytes = r.render(screen);
  EXPECT_TRUE(terminal.apply(bytes)) << terminal.error();
  return bytes;
}

TEST(RendererReplay, EveryFrameShowsTheScreen) {
  Renderer r;
  TerminalModel terminal = UsedTerminal();
  std::mt19937 rng(1234);
  Screen s = EveryByteAndColour();
  Show(r, terminal, s);
  ASSERT_TRUE(ShowsScreen(terminal, s));
  for (int frame = 0; frame < 200; ++frame) {
    Scatter(s, rng, frame % 7 == 0 ? 400 : frame % 20);
    Show(r, terminal, s);
    ASSERT_TRUE(ShowsScreen(terminal, s)) << "frame " << frame;
  }
}

TEST(RendererReplay, InvalidateRepaintsOverWhateverTheTerminalShows) {
  Renderer r;
  TerminalModel first;
  const Screen s = EveryByteAndColour();
  Show(r, first, s);
  r.invalidate();
  TerminalModel spoiled = UsedTerminal();
  Show(r, spoiled, s);
  EXPECT_TRUE(ShowsScreen(spoiled, s));
  EXPECT_EQ(spoiled.clears(), 1);
}

TEST(RendererReplay, LargerTerminalShowsTheScreenTopLeftOnBlack) {
  Renderer r;
  r.resize(30, 100);
  TerminalModel terminal = UsedTerminal(30, 100);
  const Screen s = EveryByteAndColour();
  Show(r, terminal, s);
  EXPECT_TRUE(ShowsScreen(terminal, s));
  for (int row = 1; row <= 30; ++row) {
    for (int col = row <= Screen::kRows ? Screen::kCols + 1 : 1; col <= 100; ++col) {
      const ModelCell& cell = terminal.at(row, col);
      ASSERT_TRUE(cell.glyph == U' ' && cell.background == 0 && !cell.blink) << row << "," << col;
    }
  }
}

TEST(RendererDiff, UnchangedScreenSendsNothing) {
  Renderer r;
  const Screen s = EveryByteAndColour();
  r.render(s);
  EXPECT_EQ(r.render(s), "");
  Screen withCursor = s;
  withCursor.showTextCursor(true);
  r.render(withCursor);
  EXPECT_EQ(r.render(withCursor), "");
}

// Whether no cell shows the terminal's own background.
bool AllOnBlack(const TerminalModel& t, int rows, int cols) {
  for (int row = 1; row <= rows; ++row) {
    for (int col = 1; col <= cols; ++col) {
      if (t.at(row, col).background != 0) {
        ADD_FAILURE() << "the terminal's background at " << row << "," << col;
        return false;
      }
    }
  }
  return true;
}

// A terminal without background-colour erase keeps its own background where
// a clear left it, so every frame that clears writes every cell after it.
TEST(RendererDiff, EveryFrameThatClearsDrawsEveryCell) {
  struct Case {
    const char* what;
    int rows, cols;
  } const cases[] = {
      {"the screen", Screen::kRows, Screen::kCols}, {"the screen, in a larger terminal", 40, 120},
      {"the size message, too few rows", 10, 100},  {"the size message, too few columns", 30, 40},
      {"the size message, one cell", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Renderer r;
    r.resize(c.rows, c.cols);
    TerminalModel terminal(c.rows, c.cols);
    terminal.clearWithoutBackgroundErase();
    const Screen s = EveryByteAndColour();
    const std::string bytes = r.render(s);
    ASSERT_TRUE(terminal.apply(bytes)) << terminal.error();
    EXPECT_EQ(bytes.find("\x1b[0;37;40m\x1b[2J"), 0u) << "clears on black";
    EXPECT_EQ(terminal.clears(), 1);
    const bool fits = c.rows >= Screen::kRows && c.cols >= Screen::kCols;
    EXPECT_TRUE(AllOnBlack(terminal, fits ? Screen::kRows : c.rows, fits ? Screen::kCols : c.cols));
    if (fits) {
      EXPECT_TRUE(ShowsScreen(terminal, s));
    }
    // And again after the terminal was given away and back.
    r.invalidate();
    terminal.setPenUnseen(5, 4, false);
    ASSERT_TRUE(terminal.apply(r.render(s))) << terminal.error();
    EXPECT_TRUE(AllOnBlack(terminal, fits ? Screen::kRows : c.rows, fits ? Screen::kCols : c.cols));
  }
}

TEST(RendererDiff, OneChangedCellIsCheap) {
  struct Case {
    int row, col, attr;
    uint8_t ch;
  } const cases[] = {
      {1, 1, 7, 'x'},   {25, 80, 15, 0xDB}, {12, 40, 14 + kBlink, 0xCD},
      {13, 1, 3, 0x01}, {1, 80, 9, 0x1B},   {25, 1, 0, 0xFE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.col);
    Renderer r;
    TerminalModel terminal;
    Screen s = WithText(10, 10, 11, "background text");
    Show(r, terminal, s);
    s.locate(c.row, c.col);
    s.setColour(c.attr);
    s.write(static_cast<char>(c.ch));
    const int movesBefore = terminal.cursorMoves();
    const std::string bytes = Show(r, terminal, s);
    EXPECT_LT(bytes.size(), 64u);
    EXPECT_NE(bytes.find(Utf8(cp437::kGlyphs[c.ch])), std::string::npos);
    EXPECT_EQ(terminal.cursorMoves() - movesBefore, 1);
    EXPECT_TRUE(ShowsScreen(terminal, s));
  }
}

TEST(RendererDiff, CursorMovesOnlyBetweenSeparateChanges) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> cells;  // changed cells, in screen order
    int moves;
  } const cases[] = {
      {"a run of cells", {{3, 5}, {3, 6}, {3, 7}, {3, 8}}, 1},
      {"two runs", {{3, 5}, {3, 6}, {3, 9}}, 2},
      {"from a row's end to the next row", {{3, 79}, {3, 80}, {4, 1}}, 2},
      {"scattered", {{1, 1}, {8, 30}, {25, 80}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Renderer r;
    TerminalModel terminal;
    Screen s;
    Show(r, terminal, s);
    for (const auto& [row, col] : c.cells) {
      s.locate(row, col);
      s.write('#');
    }
    const int before = terminal.cursorMoves();
    Show(r, terminal, s);
    EXPECT_EQ(terminal.cursorMoves() - before, c.moves);
    EXPECT_TRUE(ShowsScreen(terminal, s));
  }
}

// Larger frames write a few unchanged cells again where that is shorter
// than moving over them: the blanks between a prompt's words, never a cell
// that would need a pen of its own.
TEST(RendererDiff, ShortGapsAreWrittenWhereThatIsShorterThanAMove) {
  struct Case {
    const char* what;
    const char* before;  // on row 23 from column 2, in colour 7 but for 'Z' in 4
    const char* after;
    int moves;
  } const cases[] = {
      {"blanks between words", "", "Lose all changes? (y/n)", 1},
      {"three blanks", "", "ab   cd   ef", 1},
      {"four blanks are moved over", "", "ab    cd    ef", 3},
      {"a cell in another colour is moved over", "   Z   ", "abcZefg", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Renderer r;
    TerminalModel terminal;
    Screen s;
    s.locate(23, 2);
    for (const char* p = c.before; *p; ++p) {
      s.setColour(*p == 'Z' ? 4 : 7);
      s.write(*p);
    }
    Show(r, terminal, s);
    s.locate(23, 2);
    for (const char* p = c.after; *p; ++p) {
      s.setColour(*p == 'Z' ? 4 : 7);
      s.write(*p);
    }
    const int before = terminal.cursorMoves();
    Show(r, terminal, s);
    EXPECT_EQ(terminal.cursorMoves() - before, c.moves);
    EXPECT_TRUE(ShowsScreen(terminal, s));
  }
}

TEST(RendererBytes, ControlBytesInCellsNeverGoOutRaw) {
  Renderer r;
  Screen s;
  s.setColour(15);
  for (int i = 0; i < 100; ++i) s.write("\x1b\x07\x9b\x0a\x0d\x08\x7f\x00"sv);
  const std::string bytes = r.render(s);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    ASSERT_NE(b, 0x07) << "at " << i;
    ASSERT_NE(b, 0x9B) << "at " << i;
    if (b < 0x20) {
      ASSERT_EQ(b, 0x1B) << "control byte " << int{b} << " at " << i;
      ASSERT_LT(i + 1, bytes.size());
      ASSERT_EQ(bytes[i + 1], '[') << "at " << i;
    }
  }
  // Each ESC starts a complete CSI sequence of the renderer's own; the model
  // rejects anything else.
  TerminalModel terminal;
  EXPECT_TRUE(terminal.apply(bytes)) << terminal.error();
  EXPECT_TRUE(ShowsScreen(terminal, s));
  EXPECT_NE(bytes.find(Utf8(U'\u2190')), std::string::npos) << "ESC shows as its glyph";
}

TEST(RendererBytes, PcColoursMapToSgr) {
  struct Case {
    int pc;
    const char* name;
    int sgr;
  } const cases[] = {
      {0, "black", 30},        {1, "blue", 34},
      {2, "green", 32},        {3, "cyan", 36},
      {4, "red", 31},          {5, "magenta", 35},
      {6, "brown", 33},        {7, "light grey", 37},
      {8, "dark grey", 90},    {9, "light blue", 94},
      {10, "light green", 92}, {11, "light cyan", 96},
      {12, "light red", 91},   {13, "light magenta", 95},
      {14, "yellow", 93},      {15, "white", 97},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Renderer r;
    const std::string bytes = r.render(WithText(2, 2, c.pc, "X"));
    // The last pen set before the character holds its colour, on black.
    const std::size_t x = bytes.find('X');
    ASSERT_NE(x, std::string::npos);
    const std::size_t pen = bytes.rfind("\x1b[", bytes.rfind('m', x));
    const std::string codes = ";" + bytes.substr(pen + 2, bytes.rfind('m', x) - pen - 2) + ";";
    EXPECT_NE(codes.find(";" + std::to_string(c.sgr) + ";"), std::string::npos) << codes;
    EXPECT_NE(bytes.find("40m"), std::string::npos);
  }
}

// The program blinks cells itself, as xterm, kitty and mlterm ignore the
// blink attribute: a blinking cell is its glyph and a blank by turns, and
// no frame sends the attribute.
TEST(RendererBytes, BlinkingCellsTurnByThemselvesWithNoBlinkAttribute) {
  Renderer r;
  TerminalModel terminal;
  Screen s = WithText(1, 1, 14 + kBlink, "AB");
  s.setColour(14);
  s.write("C");
  s.locate(20, 5);
  s.setColour(12 + kBlink);
  s.write("File Exists!!");
  std::string sent = Show(r, terminal, s);
  EXPECT_TRUE(r.blinking());
  for (const bool shown : {false, true, false}) {
    r.setBlinkShown(shown);
    const std::string turn = r.render(s);
    ASSERT_TRUE(terminal.apply(turn)) << terminal.error();
    EXPECT_TRUE(ShowsScreen(terminal, s, shown));
    // Only the blinking cells change: two, then the message's thirteen.
    EXPECT_LT(turn.size(), 60u) << turn;
    EXPECT_EQ(r.render(s), "") << "nothing more while the turn lasts";
    sent += turn;
  }
  for (const std::string_view blink : {"\x1b[5m", ";5m", "\x1b[5;", ";5;", "25m"}) {
    EXPECT_EQ(sent.find(blink), std::string::npos) << blink;
  }
  // Cells written over while hidden show as they are when they turn back.
  s.locate(1, 1);
  s.setColour(10 + kBlink);
  s.write("X");
  ASSERT_TRUE(terminal.apply(r.render(s))) << terminal.error();
  EXPECT_TRUE(ShowsScreen(terminal, s, false));
  r.setBlinkShown(true);
  ASSERT_TRUE(terminal.apply(r.render(s))) << terminal.error();
  EXPECT_TRUE(ShowsScreen(terminal, s, true));
  // Once no cell blinks, nothing needs turning.
  s = WithText(1, 1, 14, "ABC");
  ASSERT_TRUE(terminal.apply(r.render(s))) << terminal.error();
  EXPECT_FALSE(r.blinking());
}

TEST(RendererBytes, BlanksNeedNoColourOfTheirOwn) {
  Renderer r;
  TerminalModel terminal;
  Screen s;
  Show(r, terminal, s);
  s = WithText(4, 1, 14, "A");
  for (const int colour : {3, 5, 12, 0}) {
    s.setColour(colour);
    s.write(" ");
  }
  s.setColour(14);
  s.write("B");
  // Blanks in other colours over blanks: nothing to send for them.
  const int pensBefore = terminal.penChanges();
  const std::string bytes = Show(r, terminal, s);
  EXPECT_EQ(terminal.penChanges() - pensBefore, 1) << bytes;
  EXPECT_TRUE(ShowsScreen(terminal, s));

  // Erasing draws blanks, still in whatever colour the pen has.
  s.locate(4, 1);
  s.setColour(3);
  s.write(" ");
  const int pensBeforeErase = terminal.penChanges();
  const std::string erase = Show(r, terminal, s);
  EXPECT_EQ(terminal.penChanges(), pensBeforeErase) << erase;
  EXPECT_TRUE(ShowsScreen(terminal, s));

  // A blinking blank shows as any blank, at either turn.
  s.locate(4, 2);
  s.setColour(3 + kBlink);
  s.write(" ");
  EXPECT_EQ(Show(r, terminal, s), "");
  EXPECT_TRUE(ShowsScreen(terminal, s));
}

TEST(RendererBytes, TextCursorShowsOnlyWhenAskedAndOnlyOnChange) {
  Renderer r;
  TerminalModel terminal;
  Screen s = WithText(7, 3, 15, "Name: ");
  const std::string hidden = Show(r, terminal, s);
  EXPECT_NE(hidden.find("\x1b[?25l"), std::string::npos);
  EXPECT_FALSE(terminal.cursorVisible());

  s.showTextCursor(true);
  const std::string shown = Show(r, terminal, s);
  EXPECT_EQ(shown, "\x1b[7;9H\x1b[?25h");
  EXPECT_TRUE(ShowsScreen(terminal, s));

  // Typing moves it on: the character, and the cursor is already there.
  s.write("J");
  const std::string typed = Show(r, terminal, s);
  EXPECT_EQ(typed.find("\x1b[?25"), std::string::npos) << typed;
  EXPECT_TRUE(ShowsScreen(terminal, s));

  s.showTextCursor(false);
  EXPECT_EQ(Show(r, terminal, s), "\x1b[?25l");
  EXPECT_EQ(r.render(s), "");
}

std::u32string RowText(const TerminalModel& terminal, int row, int cols) {
  std::u32string text;
  for (int col = 1; col <= cols; ++col) text += terminal.at(row, col).glyph;
  return text;
}

std::u32string PaddedRow(std::string_view text, int cols) {
  return std::u32string(text.begin(), text.end()) +
         std::u32string(static_cast<std::size_t>(cols) - text.size(), U' ');
}

TEST(RendererSize, SmallTerminalShowsOnlyTheMessage) {
  struct Case {
    int rows, cols;
    std::string message;
  } const cases[] = {
      {20, 70, "Fretix needs a terminal of at least 80 x 25; this one is 70 x 20."},
      {24, 80, "Fretix needs a terminal of at least 80 x 25; this one is 80 x 24."},
      {30, 79, "Fretix needs a terminal of at least 80 x 25; this one is 79 x 30."},
      {20, 60, "Fretix needs 80 x 25, not 60 x 20."},
      {10, 20, "Fretix needs 80 x 25"},
  };
  const Screen s = WithText(1, 1, 15, "SCREEN CONTENT");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Renderer r;
    r.resize(c.rows, c.cols);
    TerminalModel terminal = UsedTerminal(c.rows, c.cols);
    const std::string bytes = Show(r, terminal, s);
    EXPECT_EQ(bytes.find("SCREEN"), std::string::npos);
    EXPECT_EQ(RowText(terminal, 1, c.cols), PaddedRow(c.message, c.cols));
    EXPECT_EQ(RowText(terminal, 2, c.cols), PaddedRow("q = Quit", c.cols));
    EXPECT_EQ(RowText(terminal, 3, c.cols), PaddedRow("", c.cols));
    EXPECT_FALSE(terminal.cursorVisible());
    // It stays up, whatever the program draws meanwhile.
    EXPECT_EQ(r.render(WithText(3, 3, 14, "more")), "");
  }
}

TEST(RendererSize, TheQuitQuestionTakesTheSecondRowOrTheOnlyOne) {
  struct Case {
    int rows, cols;
    bool asking;
    std::string first, second;
  } const cases[] = {
      {24, 80, true, "Fretix needs a terminal of at least 80 x 25; this one is 80 x 24.",
       "Lose all changes? (y/n)"},
      {2, 12, true, "Fretix needs", "Lose all cha"},
      {2, 12, false, "Fretix needs", "q = Quit"},
      {1, 40, true, "Lose all changes? (y/n)", ""},
      {1, 40, false, "Fretix needs 80 x 25, not 40 x 1.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows));
    Renderer r;
    r.resize(c.rows, c.cols);
    TerminalModel terminal = UsedTerminal(c.rows, c.cols);
    Show(r, terminal, Screen{});
    // Asked and taken back, as the keys at the message do.
    r.askQuit(true);
    Show(r, terminal, Screen{});
    r.askQuit(c.asking);
    Show(r, terminal, Screen{});
    EXPECT_EQ(RowText(terminal, 1, c.cols), PaddedRow(c.first, c.cols));
    if (c.rows > 1) {
      EXPECT_EQ(RowText(terminal, 2, c.cols), PaddedRow(c.second, c.cols));
    }
    EXPECT_FALSE(terminal.cursorVisible());
  }
}

TEST(RendererSize, AQuestionLeftOpenGoesOnceTheScreenFits) {
  Renderer r;
  r.resize(20, 70);
  r.askQuit(true);
  r.resize(22, 75);
  EXPECT_TRUE(r.askingQuit());
  r.resize(25, 80);
  EXPECT_FALSE(r.askingQuit());
}

TEST(RendererSize, GrowingBackRepaintsTheScreen) {
  Renderer r;
  const Screen s = EveryByteAndColour();
  r.resize(20, 70);
  r.render(s);
  r.resize(25, 80);
  TerminalModel terminal = UsedTerminal();
  Show(r, terminal, s);
  EXPECT_TRUE(ShowsScreen(terminal, s));
  EXPECT_EQ(terminal.clears(), 1);
}

// A screen drawn while the size message stands is the one a repaint shows
// once the terminal is large enough.
TEST(RendererSize, TheScreenGivenWhileTooSmallIsTheOneRepainted) {
  Renderer r;
  TerminalModel terminal = UsedTerminal();
  Show(r, terminal, WithText(3, 3, 14, "before"));
  r.resize(20, 70);
  const Screen meanwhile = EveryByteAndColour();
  r.render(meanwhile);
  r.resize(25, 80);
  ASSERT_NE(r.lastGiven(), nullptr);
  ASSERT_TRUE(terminal.apply(r.render(*r.lastGiven()))) << terminal.error();
  EXPECT_TRUE(ShowsScreen(terminal, meanwhile));
}

// The terminal after a cell was drawn at (row, col), as the last thing sent,
// and the renderer that drew it.
struct AfterOneCell {
  Renderer renderer;
  TerminalModel terminal;
  Screen screen;

  AfterOneCell(int row, int col) {
    screen.setColour(15);
    Show(renderer, terminal, screen);
    screen.locate(row, col);
    screen.write('x');
    Show(renderer, terminal, screen);
  }
};

TEST(RendererMoves, ShortMovesLandWhereFullAddressesDid) {
  struct Case {
    const char* what;
    int lastRow, lastCol;  // the cell drawn last; the cursor stands after it
    int row, col;          // the cell drawn next
    std::string_view move;
  } const cases[] = {
      {"the next cell", 5, 10, 5, 11, ""},
      {"the same cell again", 5, 10, 5, 10, "\b"},
      {"two to the left", 5, 10, 5, 9, "\b\b"},
      {"three to the left", 5, 10, 5, 8, "\b\b\b"},
      {"far to the left", 5, 40, 5, 20, "\x1b[21D"},
      {"near the row's start", 5, 40, 5, 2, "\r\x1b[C"},
      {"the row's start", 5, 40, 5, 1, "\r"},
      {"one cell skipped", 5, 10, 5, 12, "\x1b[C"},
      {"far to the right", 5, 10, 5, 70, "\x1b[59C"},
      {"one row down", 5, 10, 6, 11, "\x1b[B"},
      {"rows up", 5, 10, 3, 11, "\x1b[2A"},
      {"down and back", 5, 10, 6, 10, "\x1b[B\b"},
      {"up and on", 12, 60, 11, 62, "\x1b[A\x1b[C"},
      {"far away", 5, 10, 20, 60, "\x1b[20;60H"},
      {"home", 12, 40, 1, 1, "\x1b[H"},
      {"from the last column, next to it", 5, 80, 5, 79, "\x1b[5;79H"},
      {"from the last column, the next row", 5, 80, 6, 1, "\x1b[6H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AfterOneCell t(c.lastRow, c.lastCol);
    t.screen.locate(c.row, c.col);
    t.screen.write('#');
    EXPECT_EQ(Show(t.renderer, t.terminal, t.screen), std::string(c.move) + "#");
    EXPECT_TRUE(ShowsScreen(t.terminal, t.screen));
    EXPECT_EQ(t.terminal.cursorRow(), c.row);
    EXPECT_EQ(t.terminal.cursorCol(), std::min(c.col + 1, Screen::kCols));
  }
}

TEST(RendererMoves, TypingAndSteppingCostFewBytes) {
  constexpr char kBlock = static_cast<char>(219);
  struct Case {
    const char* what;
    int attr;
    char ch;
    std::size_t most;
  } const cases[] = {
      // The same frame as a step right over notes: the note back under the
      // old place, the block on the next.
      {"a note typed, the block moving on", 14, '7', 12},
      {"a step right over the staff line", 15, '-', 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Renderer r;
    TerminalModel terminal;
    // The staff line, then the block on it as the blink draws it.
    Screen s = WithText(1, 1, 15, "E |-----------");
    Show(r, terminal, s);
    s.locate(1, 5);
    s.write(kBlock);
    Show(r, terminal, s);
    for (int col = 5; col < 12; ++col) {
      s.locate(1, col);
      s.setColour(c.attr);
      s.write(c.ch);
      s.setColour(15);
      s.write(kBlock);
      EXPECT_LE(Show(r, terminal, s).size(), c.most) << "column " << col;
      ASSERT_TRUE(ShowsScreen(terminal, s)) << "column " << col;
    }
  }
}

TEST(RendererPen, ColourGoesOutOnlyWhenItChanges) {
  struct Step {
    const char* what;
    int row, col, attr;
    char ch;
    int pens;  // SGR sequences the frame sends
  } const steps[] = {
      {"first colour", 2, 2, 14, 'A', 2},  // the start pen, then yellow
      {"same colour on a later frame", 9, 40, 14, 'B', 0},
      {"another colour", 9, 41, 15, 'C', 1},
      {"a blank over a character, in another colour", 2, 2, 4, ' ', 0},
      {"a blinking cell in the colour kept: no attribute to send", 9, 42, 15 + kBlink, 'D', 0},
      {"another colour after it", 9, 43, 14, 'E', 1},
      {"back to the first colour", 20, 1, 14, 'F', 0},
  };
  Renderer r;
  TerminalModel terminal = UsedTerminal();
  Screen s;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    s.locate(step.row, step.col);
    s.setColour(step.attr);
    s.write(step.ch);
    const int before = terminal.penChanges();
    const std::string bytes = Show(r, terminal, s);
    EXPECT_EQ(terminal.penChanges() - before, step.pens) << bytes;
    EXPECT_TRUE(ShowsScreen(terminal, s));
  }
}

// What may happen to the terminal between two frames, and what the program
// tells the renderer about it.
struct Upset {
  const char* what;
  void (*apply)(Renderer&, TerminalModel&, Screen&);
};

// The shell had the terminal (a suspension): it moved the cursor and left
// its own colours.
void ShellHadTheTerminal(Renderer& r, TerminalModel& t, Screen&) {
  t.setPenUnseen(5, 4, true);
  t.moveCursorUnseen(24, 1);
  EXPECT_TRUE(t.apply("\x1b[Hshell prompt")) << t.error();
  t.moveCursorUnseen(17, 33);
  r.invalidate();
}

void ResizedToTheSameSize(Renderer& r, TerminalModel& t, Screen&) {
  t.moveCursorUnseen(25, 80);
  r.resize(Screen::kRows, Screen::kCols);
}

void SmallForAWhile(Renderer& r, TerminalModel& t, Screen& s) {
  r.resize(20, 70);
  EXPECT_TRUE(t.apply(r.render(s))) << t.error();
  t.moveCursorUnseen(3, 3);
  r.resize(Screen::kRows, Screen::kCols);
}

// A line entry: the terminal's cursor shows, and the terminal moves it as
// the user works at it.
void LineEntryCursorMoved(Renderer& r, TerminalModel& t, Screen& s) {
  s.locate(23, 10);
  s.showTextCursor(true);
  EXPECT_TRUE(t.apply(r.render(s))) << t.error();
  t.moveCursorUnseen(23, 14);
}

TEST(RendererMoves, FramesAfterTheTerminalWasUpsetShowTheScreen) {
  const Upset upsets[] = {
      {"suspended and continued", ShellHadTheTerminal},
      {"resized to the same size", ResizedToTheSameSize},
      {"too small, then large enough", SmallForAWhile},
      {"line entry's cursor moved by the terminal", LineEntryCursorMoved},
  };
  for (const Upset& upset : upsets) {
    SCOPED_TRACE(upset.what);
    Renderer r;
    TerminalModel terminal = UsedTerminal();
    Screen s = EveryByteAndColour();
    Show(r, terminal, s);
    upset.apply(r, terminal, s);
    // Then typing along a row, each frame starting where the last one ended.
    for (int col = 10; col < 20; ++col) {
      s.locate(23, col);
      s.setColour(col % 16);
      s.write(static_cast<char>('0' + col % 10));
      Show(r, terminal, s);
      ASSERT_TRUE(ShowsScreen(terminal, s)) << "column " << col;
    }
  }
}

}  // namespace
}  // namespace fretix::testing
