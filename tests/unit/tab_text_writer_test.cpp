// The plain-text tablature: heading, staves through the lower staff on
// screen, dashes for empty cells, CR LF line ends.
#include "formats/tab_text_writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "formats/tab_text_reader.h"

namespace fretix::testing {
namespace {

std::string Dashes(int n) {
  return std::string(static_cast<std::size_t>(n), '-');
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// A new file as the program writes it: the heading, then the staves.
std::string NewFile(const TabDocument& document, int viewTop, std::string_view title,
                    std::string_view artist) {
  return FormatTablatureHeading(title, artist) + FormatTablatureStaves(document, viewTop);
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class TablatureTextTest : public ::testing::Test {
 protected:
  TablatureTextTest() {
    put(0, 0, 0, "3");
    put(0, 1, 2, "5");
    put(0, 1, 3, "h");
    put(0, 1, 4, "7");
    put(0, 2, 10, "-");
    put(1, 5, 67, "0");
    put(2, 0, 0, "9");  // below the lower staff on screen
  }
  void put(int staff, int stringRow, int column, const char* text) {
    document[static_cast<std::size_t>(CellIndex(staff, stringRow, column))] = text;
  }

  TabDocument document;
};

TEST_F(TablatureTextTest, NewFileOfTheFirstTwoStaves) {
  const std::string staves = Lines({
      "",
      "",
      "E +3" + Dashes(67) + "+",
      "B |--5h7" + Dashes(63) + "|",
      "G |" + Dashes(68) + "|",
      "D |" + Dashes(68) + "|",
      "A |" + Dashes(68) + "|",
      "E +" + Dashes(68) + "+",
      "",
      "",
      "E +" + Dashes(68) + "+",
      "B |" + Dashes(68) + "|",
      "G |" + Dashes(68) + "|",
      "D |" + Dashes(68) + "|",
      "A |" + Dashes(68) + "|",
      "E +" + Dashes(67) + "0+",
      "",
      "",
  });
  EXPECT_EQ(NewFile(document, 0, "Song", "Artist"), "Song\r\nArtist\r\n" + staves);
  EXPECT_EQ(FormatTablatureStaves(document, 0), staves);
  EXPECT_EQ(Count(NewFile(document, 0, "Song", "Artist"), "\r\n"), 20);
}

TEST_F(TablatureTextTest, EmptyTitleAndArtistGiveFourEmptyLines) {
  EXPECT_EQ(NewFile(document, 0, "", "").substr(0, 12), "\r\n\r\n\r\n\r\nE +3");
}

TEST_F(TablatureTextTest, ViewOnTheLastStavesWritesAllTwenty) {
  put(19, 5, 0, "x");
  const std::string text = FormatTablatureStaves(document, 18);
  EXPECT_EQ(Count(text, "\r\nE +"), 2 * kStaves);
  EXPECT_EQ(Count(text, "\r\n"), 2 + kStaves * 8);
  EXPECT_NE(text.find("\r\nE +9"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 78), "E +x" + Dashes(67) + "+\r\n\r\n\r\n");
}

TEST_F(TablatureTextTest, LongerTextsRunOnAsTheScreenShowsThem) {
  put(0, 3, 0, "12");   // over the empty cell to its right
  put(0, 4, 0, "123");  // the cell to its right holds "9", which shows over it
  put(0, 4, 1, "9");
  put(0, 5, 66, "45");  // as far as the line goes
  put(0, 5, 67, "6");
  const std::string text = FormatTablatureStaves(document, 0);
  EXPECT_NE(text.find("\r\nD |12" + Dashes(66) + "|\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nA |193" + Dashes(65) + "|\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nE +" + Dashes(66) + "46+\r\n"), std::string::npos);
}

// Code points of a UTF-8 text, or nothing when it is not valid UTF-8.
std::optional<std::u32string> DecodedUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int extra = lead < 0x80                   ? 0
                      : lead >= 0xC2 && lead < 0xE0 ? 1
                      : lead >= 0xE0 && lead < 0xF0 ? 2
                      : lead >= 0xF0 && lead < 0xF5 ? 3
                                                    : -1;
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= text.size()) return std::nullopt;
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[at + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (next & 0x3F);
    }
    out += cp;
    at += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::vector<std::u32string> SplitAt(const std::u32string& text, std::u32string_view end) {
  std::vector<std::u32string> lines;
  std::size_t from = 0;
  for (std::size_t at = text.find(end); at != std::u32string::npos; at = text.find(end, from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + end.size();
  }
  return lines;
}

TEST_F(TablatureTextTest, UnusualCellsGiveValidUtf8OfEvenLines) {
  put(0, 0, 5, "\x82");  // e acute, as typed
  document[CellIndex(0, 2, 7)] =
      std::string("\0\x3d", 2);  // a freestyle F3: zero byte, scan code 61
  put(0, 4, 9, "\x08");          // a freestyle Backspace
  const std::string text = NewFile(document, 0, "Caf\x82", "Bj\x94rk");
  EXPECT_EQ(text.find('\0'), std::string::npos);
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    EXPECT_FALSE(b < 0x20 && b != '\r' && b != '\n') << "control byte " << int(b);
  }
  const std::optional<std::u32string> decoded = DecodedUtf8(text);
  ASSERT_TRUE(decoded) << "not UTF-8";
  const std::vector<std::u32string> lines = SplitAt(*decoded, U"\r\n");
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], U"Caf\u00e9");
  EXPECT_EQ(lines[1], U"Bj\u00f6rk");
  for (const int first : {4, 12}) {
    for (int s = 0; s < kStrings; ++s)
      EXPECT_EQ(lines[first + s].size(), 72u) << "line " << first + s;
  }
  EXPECT_EQ(lines[4].substr(3, 7), U"3----\u00e9-");
  EXPECT_EQ(lines[6].substr(3, 10), U"------- =-");
  EXPECT_EQ(lines[8].substr(3, 11), U"---------\u25d8-");
}

TEST_F(TablatureTextTest, OutputForAPipeRunsThroughTheLastStaffWithANote) {
  put(4, 2, 3, "7");
  const std::string text = FormatTablatureForOutput(document);
  EXPECT_EQ(Count(text, "\n"), 5 * 7);
  EXPECT_EQ(Count(text, "\r"), 0);
  EXPECT_EQ(text.substr(0, 73), "E +3" + Dashes(67) + "+\n");
  const std::size_t lastStaff = text.size() - (6 * 73 + 1);
  EXPECT_EQ(text.substr(lastStaff + 2 * 73, 73), "G |---7" + Dashes(64) + "|\n");
  EXPECT_EQ(text.substr(text.size() - 3), "+\n\n");
  EXPECT_EQ(FormatTablatureForOutput(TabDocument{}), "");
}

// For the clipboard: the labelled lines of the range's columns alone, cut
// where the range ends, and whole staves each followed by an empty line.
TEST_F(TablatureTextTest, ARangeGivesItsColumnsOrItsStaves) {
  put(0, 3, 4, "12");   // runs on past the range's last column
  put(0, 4, 0, "123");  // runs into the range from before it
  EXPECT_EQ(FormatTablatureRange(document, MusicRange::Columns(0, 1, 4)),
            "E +----+\n"
            "B |-5h7|\n"
            "G |----|\n"
            "D |---1|\n"
            "A |23--|\n"
            "E +----+\n");
  EXPECT_EQ(FormatTablatureRange(document, MusicRange::Columns(1, kColumns - 1, kColumns - 1)),
            "E +-+\nB |-|\nG |-|\nD |-|\nA |-|\nE +0+\n");
  const std::string staffTwo = "E +" + Dashes(68) + "+\nB |" + Dashes(68) + "|\nG |" + Dashes(68) +
                               "|\nD |" + Dashes(68) + "|\nA |" + Dashes(68) + "|\nE +" +
                               Dashes(67) + "0+\n";
  const std::string staffThree = "E +9" + Dashes(67) + "+\nB |" + Dashes(68) + "|\nG |" +
                                 Dashes(68) + "|\nD |" + Dashes(68) + "|\nA |" + Dashes(68) +
                                 "|\nE +" + Dashes(68) + "+\n";
  EXPECT_EQ(FormatTablatureRange(document, MusicRange::Staves(1, 2)),
            staffTwo + "\n" + staffThree + "\n");
}

// Every one-character cell but "-" (which is an empty cell's mark) and the
// zero byte (which freestyle entry never stores alone), in every string and
// in the first and last columns, bars and frames among them: what the text
// output writes reads back as the same piece, for a file and for a pipe.
TEST(TablatureTextRoundTrip, OneCharacterCellsReadBackCellForCell) {
  TabDocument document;
  std::size_t next = 0;
  const auto character = [&next] {
    char c;
    do {
      c = static_cast<char>(next++ * 37 % 256);  // every byte, in a scattered order
    } while (c == '-' || c == '\0');
    return std::string(1, c);
  };
  for (int staff = 0; staff < kStaves; ++staff) {
    for (int s = 0; s < kStrings; ++s) {
      for (const int column : {0, 1, 20 + staff, 66, 67}) {
        document[CellIndex(staff, s, column)] = character();
      }
    }
  }
  for (int s = 0; s < kStrings; ++s) {
    document[CellIndex(3, s, 0)] = "|";
    document[CellIndex(3, s, 67)] = "|";
    document[CellIndex(4, s, 0)] = "+";
    document[CellIndex(4, s, 67)] = "+";
  }
  for (const std::string& text :
       {NewFile(document, kStaves - 2, "Title", "Artist"), FormatTablatureForOutput(document)}) {
    TabDocument back;
    LayTabText(ReadTabText(text), back);
    for (int cell = 0; cell < kCells; ++cell) {
      EXPECT_EQ(back[cell], document[cell])
          << "staff " << PlaceOfCell(cell).staff + 1 << ", string " << PlaceOfCell(cell).stringRow
          << ", column " << PlaceOfCell(cell).column;
    }
  }
}

}  // namespace
}  // namespace fretix::testing
