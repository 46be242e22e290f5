// Saving and loading a full piece: every one of the 8160 cells holding a
// note, written as a work file through the safe replacement into a
// temporary folder, then read back and parsed a block at a time. Prints the file's size and
// the median time of each over the repeats, with and without the disk.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/work_file.h"
#include "piece/tab_document.h"
#include "storage/block_file.h"
#include "storage/durable_file.h"
#include "storage/file_length.h"

namespace {

using Clock = std::chrono::steady_clock;

// Frets, marks and bars, with a comma now and then to be quoted.
std::unique_ptr<fretix::TabDocument> FullDocument() {
  static constexpr char kNotes[] = "0123456789brhp/\\~xt|-,";
  auto document = std::make_unique<fretix::TabDocument>();
  for (int i = 0; i < fretix::kCells; ++i) {
    (*document)[std::size_t(i)] = std::string(1, kNotes[i % (sizeof kNotes - 1)]);
  }
  return document;
}

// The document of a work file's bytes, handed over in blocks as a file's.
fretix::TabDocument Parsed(std::string_view bytes) {
  fretix::WorkFileReader reader;
  for (std::size_t at = 0; at < bytes.size(); at += fretix::BlockFile::kBlock) {
    reader.add(bytes.substr(at, fretix::BlockFile::kBlock));
  }
  return reader.finish();
}

fretix::TabDocument Loaded(const std::string& path) {
  fretix::BlockFile file(path, fretix::kLargestWholeFile);
  fretix::WorkFileReader reader;
  for (std::string_view block = file.next(); !block.empty(); block = file.next()) reader.add(block);
  return reader.finish();
}

double MedianMicroseconds(int repeats, const std::function<void()>& step) {
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    const auto start = Clock::now();
    step();
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + repeats / 2, times.end());
  return times[std::size_t(repeats / 2)];
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 51;
  std::string folder = (std::filesystem::temp_directory_path() / "fretix-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  const std::string path = folder + "/full.ftx";

  const std::unique_ptr<fretix::TabDocument> document = FullDocument();
  std::size_t bytes = 0;
  bool same = true;
  const double format =
      MedianMicroseconds(repeats, [&] { bytes = fretix::FormatWorkFile(*document).size(); });
  const double save = MedianMicroseconds(
      repeats, [&] { fretix::ReplaceFile(path, fretix::FormatWorkFile(*document)); });
  const std::string saved = fretix::FormatWorkFile(*document);
  const double parse = MedianMicroseconds(repeats, [&] { same &= Parsed(saved) == *document; });
  const double load = MedianMicroseconds(repeats, [&] { same &= Loaded(path) == *document; });
  std::filesystem::remove_all(folder);

  std::printf("work file of %d cells: %zu bytes%s\n", fretix::kCells, bytes,
              same ? "" : " (DID NOT READ BACK)");
  std::printf(
      "median of %d: save %.0f us (format alone %.0f us), load %.0f us (parse alone %.0f us)\n",
      repeats, save, format, load, parse);
  return same ? 0 : 1;
}
