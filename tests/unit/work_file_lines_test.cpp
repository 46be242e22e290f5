// The work file kept line by line in its compact form comes out as the
// work file's own bytes, whatever the cells hold and wherever a record
// falls against the stream's buffer.
#include "files/work_file_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "formats/work_file.h"

namespace fretix::testing {
namespace {

// Every line of the piece made, then streamed out whole, twice over (the
// writer starts over under another name when the first is taken).
std::string StreamedTwice(const TabDocument& piece) {
  std::array<std::string, kStringLines> made;
  LineRecordsBytes::Lines lines{};
  for (int line = 0; line < kStringLines; ++line) {
    MakeLineRecords(piece, line, made[line]);
    lines[line] = &made[line];
  }
  LineRecordsBytes bytes(lines);
  std::string first;
  for (std::string_view piece = bytes.next(); !piece.empty(); piece = bytes.next()) first += piece;
  bytes.rewind();
  std::string second;
  for (std::string_view piece = bytes.next(); !piece.empty(); piece = bytes.next()) second += piece;
  EXPECT_TRUE(first == second) << "not the same after a rewind";
  return first;
}

// Where two work files part, with a little of each from there, or nothing
// when they are the same: a whole piece is too long to show.
std::string Parting(const std::string& streamed, const std::string& formatted) {
  if (streamed == formatted) return "";
  std::size_t at = 0;
  while (at < streamed.size() && at < formatted.size() && streamed[at] == formatted[at]) ++at;
  const std::size_t from = at > 20 ? at - 20 : 0;
  return "byte " + std::to_string(at) + ": streamed " +
         ::testing::PrintToString(streamed.substr(from, 40)) + ", formatted " +
         ::testing::PrintToString(formatted.substr(from, 40));
}

// Texts whose field is not the text itself, or longer than one byte, or
// nothing at all.
const std::string kTexts[] = {"5",
                              "12",
                              ",",
                              " ",
                              "\"",
                              "a,b",
                              "x  ",
                              "say \"hi\"\r\n bye",
                              std::string("\0;", 2),
                              std::string(1, '\0'),
                              "\x1a",
                              std::string(127, 'x'),
                              std::string(128, 'y'),
                              std::string(255, 'z'),
                              std::string(300, 'w'),
                              std::string(120, '\r') + std::string(120, '\n') + "\"",
                              std::string(1, '\xff')};

TEST(WorkFileLinesTest, TheLinesStreamTheWorkFileByteForByte) {
  TabDocument empty;
  EXPECT_EQ(StreamedTwice(empty), "");

  // Each text at the ends of lines and staves and at the last cell.
  for (const std::string& text : kTexts) {
    SCOPED_TRACE(::testing::PrintToString(text));
    TabDocument piece;
    for (const int index : {0, kColumns - 1, kColumns, kCellsPerStaff - 1, kCells - 1}) {
      piece[index] = text;
    }
    EXPECT_EQ(Parting(StreamedTwice(piece), FormatWorkFile(piece)), "");
  }

  // Every byte as a cell of its own, the most common kind of cell.
  TabDocument bytes;
  for (int code = 0; code < 256; ++code) bytes[code * 31] = std::string(1, static_cast<char>(code));
  EXPECT_EQ(Parting(StreamedTwice(bytes), FormatWorkFile(bytes)), "");

  // Every cell full, of long texts: many buffers, records meeting their
  // ends at every place.
  std::mt19937 random(7);
  for (int round = 0; round < 4; ++round) {
    TabDocument piece;
    for (TabCell& cell : piece) {
      const std::size_t pick = random() % (std::size(kTexts) + 3);
      cell = pick < std::size(kTexts) ? kTexts[pick] : std::string(1 + random() % 40, 'a');
    }
    EXPECT_EQ(Parting(StreamedTwice(piece), FormatWorkFile(piece)), "") << "round " << round;
  }
}

}  // namespace
}  // namespace fretix::testing
