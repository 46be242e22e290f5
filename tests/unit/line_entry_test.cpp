// Taking apart an entry typed at a prompt, and the entries it refuses.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "formats/line_entry_parse.h"

namespace fretix::testing {
namespace {

struct EntryCase {
  const char* typed;
  std::optional<std::string> entry;  // nullopt: "Redo from start"
};

TEST(LineEntryTest, EntriesAndRefusals) {
  const EntryCase cases[] = {
      {"song", "song"},
      {"  song  ", "song"},
      {"\t song", "song"},
      {"my song", "my song"},
      {"", ""},
      {"    ", ""},
      {"song,two", std::nullopt},
      {"song,", std::nullopt},
      {",", std::nullopt},
      {"\"song,two\"", "song,two"},
      {"  \"song,two\"   ", "song,two"},
      {"\"  padded  \"", "  padded  "},
      {"\"\"", ""},
      {"\"unclosed, still", "unclosed, still"},
      {"\"song\" two", std::nullopt},
      {"\"song\",", std::nullopt},
      {"it\"s", "it\"s"},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ParseLineEntry(c.typed), c.entry);
  }
}

}  // namespace
}  // namespace fretix::testing
