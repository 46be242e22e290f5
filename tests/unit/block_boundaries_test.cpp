// Every reader that takes its bytes in blocks, given the same bytes cut
// anywhere: in two at every place, and in blocks of one to five bytes. Each
// cut must read exactly as one block does, failures included, so that a
// line end, a quoted text, a field or a byte order mark split between two
// blocks reads as whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/chord_database_format.h"
#include "formats/tab_text_reader.h"
#include "formats/work_file.h"
#include "music/chord_chart.h"
#include "text/file_error.h"

namespace fretix::testing {
namespace {

using Blocks = std::vector<std::string_view>;
// What a reader makes of the blocks, written out so that two readings can
// be compared: every value it gave, or where and how it failed.
using Reading = std::function<std::string(const Blocks&)>;

std::string WorkFileReading(const Blocks& blocks) {
  try {
    WorkFileReader reader;
    for (const std::string_view block : blocks) reader.add(block);
    const TabDocument document = reader.finish();
    std::string out;
    for (int i = 0; i < kCells; ++i) {
      if (!document[i].empty()) out += std::to_string(i) + "=" + document[i] + ";";
    }
    return out;
  } catch (const FileError& e) {
    return e.what();
  }
}

std::string ChartReading(const Blocks& blocks) {
  try {
    ChordChartReader reader;
    for (const std::string_view block : blocks) reader.add(block);
    std::string out;
    for (const ChordChartRecord& record : reader.finish()) {
      for (const int interval : record.intervals) out += std::to_string(interval) + ",";
      out += "[" + record.name + "];";
    }
    return out;
  } catch (const FileError& e) {
    return e.what();
  }
}

// The database's records as the program pulls them: each read is made
// again with the next block for as long as it wants more.
std::string DatabaseReading(const Blocks& blocks) {
  ChordRecordReader reader;
  std::size_t given = 0;
  const auto more = [&] {
    if (given == blocks.size()) {
      reader.end();
    } else {
      reader.add(blocks[given++]);
    }
  };
  std::string out;
  try {
    std::optional<long long> count;
    while (!(count = reader.count())) more();
    out = std::to_string(*count) + ":";
    for (long long i = 0; i < *count; ++i) {
      ChordRecord record;
      std::optional<std::string> bytes;
      while (!(bytes = reader.nextBytes(&record))) more();
      out += "<" + *bytes + ">" + record.name + "|" + record.fingering + ";";
    }
    return out;
  } catch (const FileError& e) {
    return out + e.what();
  }
}

std::string TabReading(const Blocks& blocks) {
  TabTextReader reader(1, 3);
  for (const std::string_view block : blocks) reader.add(block);
  const TabText tab = reader.finish();
  std::string out = std::to_string(tab.systems) + " " + std::to_string(tab.staves) + " " +
                    std::to_string(tab.systemsLeftOut) + " " + std::to_string(tab.cellsLeftOut);
  for (const TabPiece& piece : tab.pieces) {
    out += "\n" + std::to_string(piece.staff) + "@" + std::to_string(piece.column);
    for (const std::string& row : piece.rows) out += " " + row;
  }
  return out;
}

Blocks CutAt(std::string_view bytes, std::size_t at) {
  return {bytes.substr(0, at), bytes.substr(at)};
}

Blocks CutEvery(std::string_view bytes, std::size_t length) {
  Blocks blocks;
  for (std::size_t at = 0; at < bytes.size(); at += length) {
    blocks.push_back(bytes.substr(at, length));
  }
  return blocks;
}

struct CutCase {
  const char* what;
  Reading reading;
  std::string bytes;
  std::string expected;  // the reading of the bytes as one block
};

TEST(BlockBoundariesTest, BytesCutAnywhereReadAsOneBlock) {
  const std::string longText(300, 'q');
  const std::vector<CutCase> cases = {
      {"work file records", WorkFileReading,
       " 0             5\r\n 1             \"a,b\r\nc\"\r\n 7             x\r\n",
       "0=5;1=a,b\r\nc;7=x;"},
      {"a work file text kept whole by zero bytes", WorkFileReading,
       std::string(" 3             \0 a\r\0\nb\r\n\r\n   \r\n", 31), "3= a\r\nb;"},
      {"a work file ending without a line end", WorkFileReading, " 5 a\r\n 6 b", "5=a;6=b;"},
      {"byte 26 ends a work file", WorkFileReading, " 5 a\r\n\x1a 6 b\r\n", "5=a;"},
      {"a long work file text", WorkFileReading, " 9 " + longText + "\r\n",
       "9=" + std::string(255, 'q') + ";"},
      {"words are no work file", WorkFileReading, "Some words.\r\n", "*File Not Found*"},
      {"a work file cut inside a quote", WorkFileReading, " 5 \"abc\r\n 6 d\r\n",
       "*File Not Found*"},
      {"a chart with bare line ends and quotes", ChartReading,
       "2\n1\n5\n8.4\n0\n0\n0\nmaj\r\n  1 , 4,8,0,0,0,\" m, 7 \" junk\r\nnever read",
       "1,5,8,0,0,0,[maj];1,4,8,0,0,0,[ m, 7 ];"},
      {"a chart cut short", ChartReading, "3\r\n1,5,8,0,0,0,a\r\n", "*File Not Found*"},
      {"database records as they stand", DatabaseReading,
       "3,\r\n\"C\",\"x 3 2 0 1 0\"\r\n  \"D\" ,\"x x 0 2 3 2\" \n\"E\",\"0 2 2 1 0 0\"",
       "3:<\"C\",\"x 3 2 0 1 0\"\r\n>C|x 3 2 0 1 0;<\"D\" ,\"x x 0 2 3 2\" \n>D|x x 0 2 3 2;"
       "<\"E\",\"0 2 2 1 0 0\"\r\n>E|0 2 2 1 0 0;"},
      {"a database cut inside a record", DatabaseReading, "2,\"C\",\"x\"\r\n\"D\"",
       "2:<\"C\",\"x\"\r\n>C|x;*File Not Found*"},
      {"a text tab with every line end and a byte order mark", TabReading,
       "\xEF\xBB\xBF"
       "e|-0-|\r\nB|-1-|\rG|-2-|\nD|-3-|\r\n\r\nx\r\re|-5-|\nB|-6-|\nG|-7-|\nD|-8-|\nA|-9-|\nE|-0-"
       "|",
       "1 1 0 0\n1@3 -5-| -6-| -7-| -8-| -9-| -0-|"},
      {"a text tab with CR LF line ends", TabReading,
       "e|-0-|\r\nB|-1-|\r\nG|-2-|\r\nD|-3-|\r\nA|-4-|\r\nE|-5-|\r\n",
       "1 1 0 0\n1@3 -0-| -1-| -2-| -3-| -4-| -5-|"},
      {"a text tab whose last line has no line end", TabReading,
       "e|-0-|\nB|-1-|\nG|-2-|\nD|-3-|\nA|-4-|\nE|-5-|",
       "1 1 0 0\n1@3 -0-| -1-| -2-| -3-| -4-| -5-|"},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string whole = c.reading({c.bytes});
    EXPECT_EQ(whole, c.expected);
    for (std::size_t at = 0; at <= c.bytes.size(); ++at) {
      ASSERT_EQ(c.reading(CutAt(c.bytes, at)), whole) << "cut at " << at;
    }
    for (std::size_t length = 1; length <= 5; ++length) {
      ASSERT_EQ(c.reading(CutEvery(c.bytes, length)), whole) << "blocks of " << length;
    }
  }
}

}  // namespace
}  // namespace fretix::testing
