// Text tabs in and out of the built program: pasted into a real terminal,
// loaded with "l" and named at start, imported and printed from the command
// line, and the text output read back as UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "formats/tab_text_writer.h"
#include "pty_terminal.h"
#include "screen_checks.h"
#include "temp_folder.h"
#include "tool_run.h"
#include "work_file_bytes.h"

namespace fretix::e2e {
namespace {

using fretix::testing::TempFolder;

// Two systems as shared online, lines ending as the terminal pastes them.
const std::vector<std::string> kSystems[] = {
    {"e|--0--3--|", "B|--1-----|", "G|--0--0--|", "D|--2-----|", "A|--3--2--|", "E|-----3--|"},
    {"e|-12h14--|", "B|--10-----|", "G|--------|", "D|--------|", "A|--------|", "E|--------|"},
};

std::string TwoSystemText(const char* lineEnd) {
  std::string text = std::string("Riff, capo 2") + lineEnd;
  for (const auto& system : kSystems) {
    text += std::string("   C    G") + lineEnd;
    for (const std::string& line : system) text += line + lineEnd;
    text += std::string("   la  la") + lineEnd + lineEnd;
  }
  return text;
}

bool PromptShown(PtyTerminal& t) {
  return t.waitForRow(23, "Enter Filename:? ");
}

// Saves the piece under `name` with "s", so that the test can read the
// document from the work file.
TabDocument SavedDocument(PtyTerminal& t, const TempFolder& folder, const std::string& name) {
  t.send("s");
  EXPECT_TRUE(PromptShown(t)) << t.row(23);
  TypeText(t, name + "\r");
  EXPECT_TRUE(t.waitUntil([&] { return Cells(t, 19, 59, static_cast<int>(name.size())) == name; }))
      << t.row(19);
  return ParseWorkFile(folder.read(name));
}

// The two systems as the screen shows them, pasted with the cursor at
// column 3 of the second string.
void ExpectTwoSystemsShown(PtyTerminal& t) {
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 9, 8, 10) == "-12h14--|-"; })) << t.row(9);
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(Cells(t, 1 + s, 5, 3), "---") << s;
    EXPECT_EQ(Cells(t, 1 + s, 8, 9), kSystems[0][s].substr(2)) << s;
    EXPECT_EQ(Cells(t, 9 + s, 8, 10), kSystems[1][s].substr(2) + (s == 1 ? "" : "-")) << s;
  }
}

TEST(TextTab, TwoSystemsPastedLandCellForCellFromTheCursor) {
  TempFolder folder;
  const std::string path = folder.name(".");
  PtyTerminal t({.folder = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t));
  EXPECT_TRUE(SentLast(SinceLastStart(t), "\x1b[?2004h", "\x1b[?2004l"));
  // The cursor to column 3 of the second string.
  Type(t, {keys::kRight, keys::kRight, keys::kRight, keys::kDown});
  t.paste("\x1b[200~" + TwoSystemText("\r") + "\x1b[201~");
  ExpectTwoSystemsShown(t);
  const TabDocument document = SavedDocument(t, folder, "pasted.ftx");
  int notes = 0;
  for (const TabCell& cell : document) notes += cell.empty() ? 0 : 1;
  // Nine notes and six bars in the first system, seven and six in the second.
  EXPECT_EQ(notes, 15 + 13);
  EXPECT_EQ(document[CellIndex(0, 0, 5)], "0");
  EXPECT_EQ(document[CellIndex(0, 5, 8)], "3");
  EXPECT_EQ(document[CellIndex(0, 3, 11)], "|");
  EXPECT_EQ(document[CellIndex(1, 0, 4)], "1");
  EXPECT_EQ(document[CellIndex(1, 0, 5)], "2");
  EXPECT_EQ(document[CellIndex(1, 0, 6)], "h");
  EXPECT_EQ(document[CellIndex(1, 1, 5)], "1");
  EXPECT_EQ(document[CellIndex(1, 1, 6)], "0");
  EXPECT_EQ(document[CellIndex(1, 1, 12)], "|");

  t.send("q");
  ASSERT_TRUE(t.waitForRow(23, "Lose all changes?"));
  t.send("y");
  ASSERT_TRUE(t.waitForExit());
  ExpectRestored(t);
}

// GNU screen's own paste, and a terminal without bracketed paste, send the
// text as if typed, all at once: it is laid as a paste, and the "e" that
// would ask to erase all and the "l" that would ask for a file ask nothing.
TEST(TextTab, LinesSentAtOnceWithoutPasteMarksArePastedNotRun) {
  TempFolder folder;
  const std::string path = folder.name(".");
  PtyTerminal t({.folder = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t));
  Type(t, {keys::kRight, keys::kRight, keys::kRight, keys::kDown});
  t.paste(TwoSystemText("\r"));
  ExpectTwoSystemsShown(t);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(t.row(row).find("Lose all changes"), std::string::npos) << t.row(row);
    EXPECT_EQ(t.row(row).find("Filename"), std::string::npos) << t.row(row);
  }
  // A key typed after it is a key again, where the paste left the cursor.
  t.send("7");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 10, 18, 1) == "7"; })) << t.row(10);
}

TEST(TextTab, LoadShowsItAndNamesTheWorkFileBesideIt) {
  TempFolder folder;
  folder.write("riff.txt", TwoSystemText("\r\n"));
  const std::string path = folder.name(".");
  PtyTerminal t({.folder = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t));
  t.send("l");
  ASSERT_TRUE(PromptShown(t)) << t.row(23);
  TypeText(t, "riff.txt\r");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 19, 59, 8) == "riff.ftx"; })) << t.row(19);
  // From the second column on: the cursor blinks in the first.
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(Cells(t, 1 + s, 6, 9), kSystems[0][s].substr(3) + "-") << s;
  }
  EXPECT_EQ(Cells(t, 10, 5, 10), "--10-----|");

  // Enter at the save prompt writes the work file, never over the text.
  t.send("s");
  ASSERT_TRUE(PromptShown(t)) << t.row(23);
  EXPECT_EQ(Cells(t, 23, 18, 8), "riff.ftx");
  t.send("\r");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 23, 1, 6) == "      "; })) << t.row(23);
  EXPECT_EQ(folder.read("riff.txt"), TwoSystemText("\r\n"));
  const TabDocument saved = ParseWorkFile(folder.read("riff.ftx"));
  EXPECT_EQ(saved[CellIndex(1, 0, 1)], "1");
  EXPECT_EQ(saved[CellIndex(0, 4, 2)], "3");
}

TEST(TextTab, NamedAtStartItOpensUnderTheWorkFileName) {
  TempFolder folder;
  folder.write("riff.txt", TwoSystemText("\n"));
  const std::string path = folder.name(".");
  PtyTerminal t({.argument = "riff.txt", .folder = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t)) << t.errors();
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 9, 5, 5) == "-12h1"; })) << t.row(9);
  EXPECT_EQ(Cells(t, 19, 59, 8), "riff.ftx");
  EXPECT_EQ(SavedDocument(t, folder, "check.ftx")[CellIndex(0, 1, 2)], "1");
}

// With an edited work file beside the text, the text's piece is named anew,
// named at start and loaded alike, and its saves leave the work file alone.
TEST(TextTab, AWorkFileBesideTheTextKeepsItsNameAndNotes) {
  TempFolder folder;
  folder.write("riff.txt", TwoSystemText("\n"));
  const std::string edited = " 1            9\r\n 69           h\r\n";
  folder.write("riff.ftx", edited);
  const std::string path = folder.name(".");
  PtyTerminal t({.argument = "riff.txt", .folder = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t)) << t.errors();
  ASSERT_TRUE(t.waitForRow(23, "Named riff-2.ftx: riff.ftx exists (any key) ")) << t.row(23);
  EXPECT_EQ(Cells(t, 19, 59, 10), "riff-2.ftx");
  EXPECT_EQ(Cells(t, 9, 5, 5), "-12h1");

  t.send("x");
  ASSERT_TRUE(t.waitForRow(23, std::string(80, ' '))) << t.row(23);
  t.send("s");
  ASSERT_TRUE(PromptShown(t)) << t.row(23);
  EXPECT_EQ(Cells(t, 23, 18, 10), "riff-2.ftx");
  t.send("\r");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 23, 1, 6) == "      "; })) << t.row(23);
  EXPECT_EQ(folder.read("riff.ftx"), edited);
  const TabDocument saved = ParseWorkFile(folder.read("riff-2.ftx"));
  EXPECT_EQ(saved[CellIndex(1, 0, 1)], "1");
  // The key that took the message away was no mute note.
  EXPECT_EQ(saved[CellIndex(0, 0, 0)], "");

  // Loaded now, the text passes over both names.
  t.send("l");
  ASSERT_TRUE(PromptShown(t)) << t.row(23);
  TypeText(t, "riff.txt\r");
  ASSERT_TRUE(t.waitForRow(23, "Named riff-3.ftx: riff.ftx exists (any key) ")) << t.row(23);
  EXPECT_EQ(Cells(t, 19, 59, 10), "riff-3.ftx");
  t.send("x");
  ASSERT_TRUE(t.waitForRow(23, std::string(80, ' '))) << t.row(23);
  t.send("s");
  ASSERT_TRUE(PromptShown(t)) << t.row(23);
  t.send("\r");
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 23, 1, 6) == "      "; })) << t.row(23);
  ASSERT_TRUE(t.waitUntil([&] { return !folder.read("riff-3.ftx").empty(); }));
  EXPECT_EQ(folder.read("riff.ftx"), edited);
  EXPECT_EQ(folder.read("riff.txt"), TwoSystemText("\n"));
  EXPECT_EQ(folder.read("riff-3.ftx"), folder.read("riff-2.ftx"));

  t.send("q");
  ASSERT_TRUE(t.waitForRow(23, "Lose all changes?"));
  t.send("y");
  ASSERT_TRUE(t.waitForExit());
  EXPECT_EQ(t.exitStatus(), 0);
}

// The program run with `args` in `folder`, its output to pipes.
ToolRun RunFretix(const std::string& folder, std::vector<std::string> args) {
  return RunTool({.args = std::move(args), .folder = folder});
}

TEST(TextTab, ImportThenTabThenImportGivesTheSamePiece) {
  TempFolder folder;
  const std::string path = folder.name(".");
  folder.write("riff.txt", TwoSystemText("\r\n"));

  const ToolRun imported = RunFretix(path, {"--import", "riff.txt"});
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.err, "fretix: riff.ftx: 2 systems laid on 2 staves\n");
  const TabDocument first = ParseWorkFile(folder.read("riff.ftx"));
  EXPECT_EQ(first[CellIndex(1, 1, 2)], "1");

  const ToolRun printed = RunFretix(path, {"--tab", "riff.ftx"});
  EXPECT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(printed.err, "");
  EXPECT_EQ(printed.out, FormatTablatureForOutput(first));
  EXPECT_EQ(printed.out.substr(0, 16), "E +--0--3--|----");
  folder.write("printed.txt", printed.out);

  const ToolRun again = RunFretix(path, {"--import", "printed.txt", "again.ftx"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(ParseWorkFile(folder.read("again.ftx")), first);

  // Once there, a work file is never written over.
  const ToolRun refused = RunFretix(path, {"--import", "printed.txt", "again.ftx"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "fretix: again.ftx: exists already; nothing written\n");
  EXPECT_EQ(ParseWorkFile(folder.read("again.ftx")), first);

  folder.write("notes.txt", "strings -- new ones - soon\n");
  const ToolRun prose = RunFretix(path, {"--import", "notes.txt"});
  EXPECT_EQ(prose.status, 1);
  EXPECT_EQ(prose.err, "fretix: notes.txt: no six-string tab in it; nothing written\n");
}

TEST(TextTab, TextOutputIsUtf8OfEvenLines) {
  TempFolder folder;
  const std::string path = folder.name(".");
  PtyTerminal t({.folder = path.c_str()});
  ASSERT_TRUE(MainScreenShown(t));
  // Freestyle: an e acute, F3 and Backspace, each into a cell of its own.
  t.send("a");
  ASSERT_TRUE(t.waitForRow(23, "Type characters")) << t.row(23);
  Type(t, {"\xc3\xa9", "\x1bOR", "\x7f", "\r"});
  // The F3 cell's second byte runs on under the Backspace's cell, as on the PC.
  ASSERT_TRUE(t.waitUntil([&] { return Cells(t, 1, 5, 4) == "é ◘-"; })) << t.row(1);
  t.send("o");
  ASSERT_TRUE(PromptShown(t)) << t.row(23);
  TypeText(t, "out\r");
  ASSERT_TRUE(t.waitForRow(23, "Enter Song Title?")) << t.row(23);
  Type(t, {"C", "a", "f", "\xc3\xa9", "\r"});
  ASSERT_TRUE(t.waitForRow(23, "Enter Artist?")) << t.row(23);
  TypeText(t, "Me\r");
  ASSERT_TRUE(t.waitUntil([&] { return folder.read("out.tab").size() > 0; }));

  const std::string text = folder.read("out.tab");
  EXPECT_EQ(text.find('\0'), std::string::npos);
  std::vector<std::string> lines;
  for (std::size_t from = 0, at; (at = text.find("\r\n", from)) != std::string::npos;
       from = at + 2) {
    lines.push_back(text.substr(from, at - from));
  }
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], "Caf\xc3\xa9");
  EXPECT_EQ(lines[4].substr(0, 3 + 2 + 1 + 3 + 1), "E +\xc3\xa9 \xe2\x97\x98-");
  for (const int first : {4, 12}) {
    for (int s = 0; s < 6; ++s) {
      const std::string& line = lines[static_cast<std::size_t>(first + s)];
      EXPECT_EQ(CellsOf(line), 72) << line;
      for (const char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << line;
    }
  }
}

}  // namespace
}  // namespace fretix::e2e
