// The one field grammar of the data files, under both line-end rules: what
// each read gives, where a field ends, and the text kept.
#include "formats/field_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/block_file.h"
#include "temp_folder.h"
#include "text/file_error.h"

namespace fretix::testing {
namespace {

constexpr LineEndRule kCrLfOnly{.loneCrOrLf = false, .fieldsOnLaterLines = false};
constexpr LineEndRule kAnyLineEnd{.loneCrOrLf = true, .fieldsOnLaterLines = true};

// Runs the reads a script names ('n' a number field, 't' a text field, 'e'
// the end test) and writes down what each gave, "!" for a FileError.
std::vector<std::string> Reads(FieldReader& reader, std::string_view script) {
  std::vector<std::string> out;
  for (const char step : script) {
    try {
      if (step == 'n') out.push_back(reader.readNumberField());
      if (step == 't') out.push_back(reader.readTextField());
      if (step == 'e') out.push_back(reader.atEnd() ? "end" : "more");
    } catch (const FileError&) {
      out.push_back("!");
      break;
    }
  }
  return out;
}

std::vector<std::string> Reads(std::string_view bytes, LineEndRule rule, std::string_view script) {
  FieldReader reader(rule);
  reader.add(bytes);
  reader.end();
  return Reads(reader, script);
}

struct GrammarCase {
  const char* what;
  std::string bytes;
  const char* script;
  std::vector<std::string> crLfOnly;    // what the reads give with CR LF alone
  std::vector<std::string> anyLineEnd;  // and with any line end
};

TEST(FieldReaderTest, ReadsFieldsByEitherLineEndRule) {
  const std::string longText(300, 'a');
  const std::vector<GrammarCase> cases = {
      {"a record and its line end",
       " 5            7\r\n",
       "nte",
       {"5", "7", "end"},
       {"5", "7", "end"}},
      {"a comma ends each field", "12,x,y", "ntt", {"12", "x", "y"}, {"12", "x", "y"}},
      {"blanks before a comma", "12   ,  x  ,", "nte", {"12", "x", "end"}, {"12", "x", "end"}},
      {"a number ends at a blank", "12 x", "nt", {"12", "x"}, {"12", "x"}},
      {"an empty line before a field", "5\r\n\r\nabc", "nt", {"5", ""}, {"5", "abc"}},
      {"a lone LF", "5\nabc", "nt", {"5\nabc", "!"}, {"5", "abc"}},
      {"a lone CR inside a text", "a\rb,c", "tt", {"a\rb", "c"}, {"a", "b"}},
      {"blank lines before a number", "\r\n  \r\n 7,x", "nt", {"", ""}, {"7", "x"}},
      {"a quoted text holds commas and line ends",
       "\"a,b\r\nc\"junk,next",
       "tt",
       {"a,b\r\nc", "next"},
       {"a,b\r\nc", "next"}},
      {"a quoted text keeps its blanks", "\"  a  \"", "t", {"  a  "}, {"  a  "}},
      {"a quote that does not close", "\"abc", "t", {"!"}, {"!"}},
      {"blanks at a text's end go", "  abc   ,d", "tt", {"abc", "d"}, {"abc", "d"}},
      {"zero bytes leave a text, not a number",
       std::string("1\0002,a\0b", 8),
       "nt",
       {std::string("1\0002", 3), "ab"},
       {std::string("1\0002", 3), "ab"}},
      {"a zero byte keeps a line end inside a text",
       std::string("a\r\0\nb", 5),
       "t",
       {"a\r\nb"},
       {"a"}},
      {"a text is cut to its longest",
       longText + ",b",
       "tt",
       {std::string(255, 'a'), "b"},
       {std::string(255, 'a'), "b"}},
      {"a quoted text is cut too",
       "\"" + longText + "\",b",
       "tt",
       {std::string(255, 'a'), "b"},
       {std::string(255, 'a'), "b"}},
      {"byte 26 ends the file", "5,ab\x1a,cd", "nte", {"5", "ab", "end"}, {"5", "ab", "end"}},
      {"nothing left", "  \r\n \n\r ", "e", {"end"}, {"end"}},
      {"a text the file does not hold", "5,   ", "nt", {"5", "!"}, {"5", "!"}},
      {"a number the file does not hold", "", "n", {"!"}, {"!"}},
      {"an empty text before a comma", ",x", "tt", {"", "x"}, {"", "x"}},
  };
  for (const GrammarCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Reads(c.bytes, kCrLfOnly, c.script), c.crLfOnly);
    EXPECT_EQ(Reads(c.bytes, kAnyLineEnd, c.script), c.anyLineEnd);
  }
}

// The reads a script names, each made as a record of its own over the
// blocks of the file as they come: a read that runs past the bytes read so
// far is made again with the next block.
std::vector<std::string> ReadsInBlocks(BlockFile& file, LineEndRule rule, std::string_view script) {
  FieldReader reader(rule);
  std::vector<std::string> out;
  for (const char step : script) {
    const auto read = [&]() -> std::string {
      if (step == 'n') return reader.readNumberField();
      if (step == 't') return reader.readTextField();
      return reader.atEnd() ? "end" : "more";
    };
    try {
      std::optional<std::string> got;
      while (!(got = reader.tryRecord(read))) {
        const std::string_view block = file.next();
        if (block.empty()) {
          reader.end();
        } else {
          reader.add(block);
        }
      }
      out.push_back(*got);
    } catch (const FileError&) {
      out.push_back("!");
      break;
    }
  }
  return out;
}

// A file is read a block at a time: fields that cross from one block into
// the next, a line end split between two, read as they do from memory.
TEST(FieldReaderTest, AFileReadsInPiecesAsFromMemory) {
  std::string bytes = "3,";
  while (bytes.size() < 3 * BlockFile::kBlock) {
    bytes += "\"" + std::string(bytes.size() % 300, 'q') + "\"," + std::to_string(bytes.size()) +
             "\r\n  plain text  ,";
  }
  bytes += "\"last\"";
  std::string script;
  for (std::size_t i = 0; i < 15000; ++i) script += "tnt";
  TempFolder folder;
  folder.write("fields", bytes);
  BlockFile file(folder.name("fields"), BlockFile::kAnyLength);
  const std::vector<std::string> read = ReadsInBlocks(file, kAnyLineEnd, "n" + script);
  EXPECT_EQ(read, Reads(bytes, kAnyLineEnd, "n" + script));
  EXPECT_EQ(read.back(), "!");  // the reads went past the end of the file
}

TEST(FieldReaderTest, KeptTextDropsZeroBytesAndEndOfFileAndCuts) {
  EXPECT_EQ(KeptFieldText(std::string("a\0b\x1a"
                                      "c",
                                      5)),
            "abc");
  EXPECT_EQ(KeptFieldText(std::string(254, 'x') + std::string("\0yz", 3)),
            std::string(254, 'x') + "y");
  EXPECT_EQ(KeptFieldText(""), "");
}

}  // namespace
}  // namespace fretix::testing
