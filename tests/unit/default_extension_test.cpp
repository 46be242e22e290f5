// The extension given to a file name typed without one.
#include "files/default_extension.h"

#include <gtest/gtest.h>

#include <string>

namespace fretix::testing {
namespace {

struct NameCase {
  const char* typed;
  const char* workFile;
  // Where .tab is added, the part after the last slash is first cut to eight characters, so
  // mylongsongname gives mylongso.tab; my-long-folder before it stays whole.
  const char* tablature;
};

TEST(DefaultExtensionTest, BothKinds) {
  // A dot after the last slash, even a trailing one, keeps the name as typed. Dots in folders do
  // not count: dir/a.b/song still gets its extension, while folder/ has no name to extend.
  const NameCase cases[] = {
      {"song", "song.ftx", "song.tab"},
      {"song.", "song.", "song."},
      {"a.b.c", "a.b.c", "a.b.c"},
      {"song.txt", "song.txt", "song.txt"},
      {"mylongsongname", "mylongsongname.ftx", "mylongso.tab"},
      {"dir/a.b/song", "dir/a.b/song.ftx", "dir/a.b/song.tab"},
      {"my-long-folder/mylongsongname", "my-long-folder/mylongsongname.ftx",
       "my-long-folder/mylongso.tab"},
      {"/tmp/x.d/a.b", "/tmp/x.d/a.b", "/tmp/x.d/a.b"},
      {"folder/", "folder/", "folder/"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(AddDefaultExtension(c.typed, WorkFileKind::WorkFile), c.workFile);
    EXPECT_EQ(AddDefaultExtension(c.typed, WorkFileKind::TablatureText), c.tablature);
  }
}

}  // namespace
}  // namespace fretix::testing
