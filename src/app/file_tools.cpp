/*
 * Turns one file into another form and hands back how it went as a ToolResult. An import builds
 * the whole work file in memory before it creates the target, so a text that cannot be read leaves
 * nothing on disk. Printing reads a work file and returns the tablature as output. File errors,
 * and memory running out while reading or formatting, become failed results here.
 */
#include "app/file_tools.h"

#include <cerrno>
#include <new>

#include "app/unreadable_file.h"
#include "files/default_extension.h"
#include "files/piece_file.h"
#include "files/work_file_reading.h"
#include "formats/tab_text_writer.h"
#include "formats/work_file.h"
#include "storage/durable_file.h"
#include "text/file_error.h"

namespace fretix {
namespace {

constexpr int kFailed = 1;

// Told where the memory a file needs cannot be had (ulimit -v): the run
// fails as for any file that cannot be read, with nothing written.
constexpr const char* kNoMemory = "needs more memory than there is";

ToolResult Failure(const std::string& name, const std::string& problem) {
  return {kFailed, {}, "fretix: " + name + ": " + problem};
}

// The work file's bytes of the text tab `text`, or why there are none.
struct ImportedBytes {
  // A `problem` that is not empty marks failure; the other two are empty then.
  std::string work;
  std::string tabDescription;
  std::string problem;
};

ImportedBytes ReadTextTabAsWorkFile(const std::string& text) {
  TabText tab;
  try {
    BlockFile file(text, kLargestWholeFile);
    tab = ReadAsTabText(file);
  } catch (const FileError&) {
    // The exception's own text is not used: WhyNotReadable gives the reason, and where it has none
    // the general words stand in.
    const std::string why = WhyNotReadable(text);
    return {{}, {}, why.empty() ? "could not be read" : why};
  }
  if (!tab.found()) return {{}, {}, "no six-string tab in it; nothing written"};
  TabDocument document;
  LayTabText(tab, document);
  return {FormatWorkFile(document), DescribeTabText(tab), {}};
}

}  // namespace

ToolResult ImportTextTab(const std::string& text, const std::string& work) {
  ImportedBytes imported;
  try {
    imported = ReadTextTabAsWorkFile(text);
  } catch (const std::bad_alloc&) {
    return Failure(text, std::string(kNoMemory) + "; nothing written");
  }
  if (!imported.problem.empty()) return Failure(text, imported.problem);
  const std::string target =
      work.empty() ? WorkFileNameBeside(text) : AddDefaultExtension(work, WorkFileKind::WorkFile);
  constexpr mode_t kEveryoneMayRead = 0666;  // less the umask, as any file made anew
  const int failed = CreateFileDurably(target, imported.work, kEveryoneMayRead);
  // No test goes before the creation: its EEXIST is what tells that the name is taken.
  if (failed == EEXIST) return Failure(target, "exists already; nothing written");
  if (failed != 0) return Failure(target, "could not be written");
  return {0, {}, "fretix: " + target + ": " + imported.tabDescription};
}

ToolResult PrintTextTab(const std::string& given) {
  const std::string work = AddDefaultExtension(given, WorkFileKind::WorkFile);
  // Stays empty for a file that could be read but is no work file, which gets a message of its own
  // below.
  std::optional<TabDocument> document;
  try {
    BlockFile file(work, kLargestWholeFile);
    document = ReadAsWorkFile(file);
  } catch (const FileError&) {
    const std::string why = WhyNotReadable(work);
    return Failure(work, why.empty() ? "could not be read" : why);
  } catch (const std::bad_alloc&) {
    return Failure(work, kNoMemory);
  }
  if (!document) return Failure(work, "not a work file");
  // Formatting takes memory too, so it can fail after the file was read.
  try {
    return {0, FormatTablatureForOutput(*document), {}};
  } catch (const std::bad_alloc&) {
    return Failure(work, kNoMemory);
  }
}

}  // namespace fretix
