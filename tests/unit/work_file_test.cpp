// The work file: its bytes, and every text reading back as itself.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "text/file_error.h"
#include "work_file_bytes.h"

namespace fretix::testing {
namespace {

using Cells = std::vector<std::pair<int, std::string>>;

// Cells not listed stay empty, and a later pair for the same index overwrites an earlier one. The
// index goes straight into the document, so it has to lie between 0 and kCells - 1.
TabDocument DocumentOf(const Cells& cells) {
  TabDocument document;
  for (const auto& [index, text] : cells) document[static_cast<std::size_t>(index)] = text;
  return document;
}

// The cells that differ, for a readable failure.
std::string Differences(const TabDocument& actual, const TabDocument& expected) {
  // Equal documents give an empty string, so the tests compare the result with "" and a failure
  // prints just the cells that part instead of the whole document.
  std::string out;
  for (int i = 0; i < kCells; ++i) {
    const auto& a = actual[static_cast<std::size_t>(i)];
    const auto& e = expected[static_cast<std::size_t>(i)];
    if (a != e) out += "cell " + std::to_string(i) + ": \"" + a + "\" instead of \"" + e + "\"\n";
  }
  return out;
}

TEST(WorkFileTest, LinesHoldIndexAndTextByteForByte) {
  // The cells are listed out of order on purpose: the records below come out by rising index.
  // Blank, index and padding take 14 bytes together, so "5" is followed by 12 blanks and "8159" by
  // 9.
  const TabDocument document = DocumentOf({{407, "h"}, {5, "7"}, {12, "12"}, {8159, "|"}});
  EXPECT_EQ(FormatWorkFile(document),
            " 5            7\r\n"
            " 12           12\r\n"
            " 407          h\r\n"
            " 8159         |\r\n");
  // What a work file leaves out makes no record; a lone blank, comma or
  // double quote is set off.
  const TabDocument marks =
      DocumentOf({{1, std::string(1, '\0')}, {2, "\x1a"}, {3, " "}, {4, ","}, {6, "\""}});
  // The length is spelled out because the literal holds a zero byte, where a plain conversion
  // would stop. A quoted character takes 14 + 3 + 2 = 19 bytes and the double quote behind its
  // zero byte 14 + 2 + 2 = 18. Cells 1 and 2 leave no record.
  EXPECT_EQ(FormatWorkFile(marks), std::string(" 3            \" \"\r\n"
                                               " 4            \",\"\r\n"
                                               " 6            \0\"\r\n",
                                               19 + 19 + 18));
}

TEST(WorkFileTest, EmptyDocumentIsAnEmptyFile) {
  EXPECT_EQ(FormatWorkFile(TabDocument{}), "");
  EXPECT_EQ(Differences(ParseWorkFile(""), TabDocument{}), "");
}

// Every key code the editor stores (one character, or a zero byte and a
// scan code), all in one document so that a text that runs into the next
// line shows, once at the start and once at the end of the file.
TEST(WorkFileTest, EveryKeyCodeReadsBack) {
  // Each round fills 512 cells in a row, 256 single characters and then 256 pairs; the second
  // start makes the last pair land in the last cell.
  for (const int first : {0, kCells - 512}) {
    SCOPED_TRACE(first);
    TabDocument document;
    TabDocument expected;
    for (int code = 0; code < 256; ++code) {
      const char c = static_cast<char>(code);
      // A zero byte and Ctrl-Z (26) are dropped on the way, so a cell holding nothing else reads
      // back empty.
      const bool kept = c != '\0' && c != 26;
      document[static_cast<std::size_t>(first + code)] = std::string(1, c);
      // The braces make a text of two characters; parentheses would be taken as a count of zero
      // and give an empty one. The leading zero byte is lost in the file, so code 59 comes back as
      // ";" alone.
      document[static_cast<std::size_t>(first + 256 + code)] = std::string{'\0', c};
      expected[static_cast<std::size_t>(first + code)] = kept ? std::string(1, c) : "";
      expected[static_cast<std::size_t>(first + 256 + code)] = kept ? std::string(1, c) : "";
    }
    EXPECT_EQ(Differences(ParseWorkFile(FormatWorkFile(document)), expected), "");
  }
}

struct TextCase {
  const char* name;
  std::string text;
  std::string readBack;
};

TEST(WorkFileTest, TextsReadBackWithoutTouchingTheirNeighbours) {
  // Texts with a zero byte carry their length, and "a\x1a" stands apart from "b" because the
  // escape would otherwise take the b as another hex digit.
  const TextCase cases[] = {
      {"fret number", "12", "12"},
      {"dash", "-", "-"},
      {"comma", "a,b", "a,b"},
      {"leading blanks", "  x", "  x"},
      {"trailing blanks", "x  ", "x  "},
      {"blanks only", "   ", "   "},
      {"line end", "a\r\nb", "a\r\nb"},
      {"leading double quote", "\"hi", "\"hi"},
      {"double quotes inside", "say \"hi\"", "say \"hi\""},
      {"blank before a double quote", " \"x\"", " \"x\""},
      {"two double quotes", "\"\"", "\"\""},
      {"double quote and line end", "say \"hi\"\r\n bye", "say \"hi\"\r\n bye"},
      {"longest text", std::string(255, 'x'), std::string(255, 'x')},
      {"key code F1", std::string("\0;", 2), ";"},
      {"zero byte and comma", std::string("\0,", 2), ","},
      {"Ctrl-Z inside",
       "a\x1a"
       "b",
       "ab"},
      {"only Ctrl-Z", "\x1a", ""},
      {"too long", std::string(300, 'y'), std::string(255, 'y')},
      // Quotes cannot hold a double quote: the text keeps all but that.
      {"double quotes and comma", "\"a,b\"", "a,b"},
      {"double quote and trailing blank", "x\" ", "x "},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cells 99 and 101 show whether the text swallowed a line end or spilled into the next record;
    // in cell 8159 the same text is the last of the file.
    const TabDocument document = DocumentOf({{99, "5"}, {100, c.text}, {101, "7"}, {8159, c.text}});
    const TabDocument expected =
        DocumentOf({{99, "5"}, {100, c.readBack}, {101, "7"}, {8159, c.readBack}});
    EXPECT_EQ(Differences(ParseWorkFile(FormatWorkFile(document)), expected), "");
  }
}

struct ReadCase {
  const char* name;
  std::string bytes;
  // Cells not named here must be empty after the read, so a skipped record has to leave no trace.
  Cells cells;
};

TEST(WorkFileTest, ReadingRules) {
  // An index is rounded before its range is checked: 8158.5 goes to the even 8158, but 8159.5
  // becomes 8160 and its record is skipped while those after it still count. A zero byte between
  // \r and \n keeps that line end inside the text, and is itself dropped.
  const ReadCase cases[] = {
      {"half rounds down to even", " 12.5 a\r\n", {{12, "a"}}},
      {"half rounds up to even", " 13.5 a\r\n", {{14, "a"}}},
      {"more than a half rounds up", " 12.501 a\r\n", {{13, "a"}}},
      {"leading zeros and sign", " +0012 a\r\n", {{12, "a"}}},
      {"small negative is cell 0", " -0.4 a\r\n", {{0, "a"}}},
      {"last cell by rounding", " 8158.5 a\r\n", {{8158, "a"}}},
      {"index past the last cell", " 8159.5 a\r\n 8160 b\r\n 5 c\r\n", {{5, "c"}}},
      {"negative index", " -1 a\r\n 5 c\r\n", {{5, "c"}}},
      {"huge index", " 99999999999999999999999 a\r\n 5 c\r\n", {{5, "c"}}},
      {"records separated by commas", "1,a,2 , b ,3,c", {{1, "a"}, {2, "b"}, {3, "c"}}},
      {"blanks around the text", " 5      7   \r\n", {{5, "7"}}},
      {"quoted text with line end", " 3 \"a\r\nb\"\r\n 4 c\r\n", {{3, "a\r\nb"}, {4, "c"}}},
      {"rest behind a closing quote",
       " 3 \"ab\" cd, 4 x\r\n 5 \"y\"z\r\n",
       {{3, "ab"}, {4, "x"}, {5, "y"}}},
      {"zero bytes dropped", std::string(" 5 a\0b\r\n", 8), {{5, "ab"}}},
      {"zero byte inside a line end",
       std::string(" 5 \0\"a\r\0\nb\r\n 6 c", 16),
       {{5, "\"a\r\nb"}, {6, "c"}}},
      {"zero byte before a double quote", std::string(" 5 \0\"a\r\n", 8), {{5, "\"a"}}},
      {"long text cut",
       " 5 " + std::string(300, 'x') + "\r\n 6 y\r\n",
       {{5, std::string(255, 'x')}, {6, "y"}}},
      {"Ctrl-Z ends the file", " 5 a\r\n\x1a 6 b\r\n", {{5, "a"}}},
      {"empty lines and blanks at the end", " 5 a\r\n\r\n   \r\n  ", {{5, "a"}}},
      {"empty lines between records", " 5 a\r\n\r\n\r\n 6 b\r\n", {{5, "a"}, {6, "b"}}},
      {"text on the next line", " 5\r\n7\r\n", {{5, "7"}}},
      {"later record wins", " 5 a\r\n 5 b\r\n", {{5, "b"}}},
      {"empty text", " 5 ,\r\n", {}},
      {"no line end at the end", " 5 a", {{5, "a"}}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TabDocument read = ParseWorkFile(c.bytes);
    EXPECT_EQ(Differences(read, DocumentOf(c.cells)), "");
    // Whatever the reader accepts, the writer must be able to put down again without loss,
    // including texts with line ends or a leading double quote.
    EXPECT_EQ(Differences(ParseWorkFile(FormatWorkFile(read)), read), "");
  }
}

TEST(WorkFileTest, FileThatIsNoWorkFileOrCutShortIsRefused) {
  // The second text is quoted for its comma, so cutting four bytes takes b, the closing quote and
  // the line end, and leaves the quote open.
  const std::string saved = FormatWorkFile(DocumentOf({{5, "7"}, {6, "a,b"}}));
  // An index needs its text before the file ends: " 5 ," is refused here, while the same record
  // with a line end reads as an empty text. Ctrl-Z counts as the end too, so it strands the index
  // 6.
  const std::pair<const char*, std::string> cases[] = {
      {"words", "Fretix is a terminal editor.\r\n"},
      {"no index", ",x\r\n"},
      {"binary", std::string("\x7f"
                             "ELF\x02\x01\x01\0\0\0\0",
                             12)},
      {"index without text", " 5            7\r\n 407"},
      {"index and blanks", " 5   "},
      {"index and comma", " 5 ,"},
      {"Ctrl-Z inside a record", " 5 a\r\n 6\x1a 7\r\n"},
      {"unclosed quote", " 5 \"abc\r\n 6 d\r\n"},
      {"cut inside a quoted text", saved.substr(0, saved.size() - 4)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    try {
      ParseWorkFile(bytes);
      // Reached only when nothing was thrown; it does not stop the test, so the remaining cases
      // still run.
      ADD_FAILURE() << "read without an error";
    } catch (const FileError& e) {
      EXPECT_STREQ(e.what(), "*File Not Found*");
    }
  }
}

}  // namespace
}  // namespace fretix::testing
