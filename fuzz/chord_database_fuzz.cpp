// Any bytes as a chord database, read from memory in one block and cut into
// blocks anywhere, which read alike, and from a file: the
// records either fail to read or read back the same once written out again,
// and an append that succeeds keeps the bytes before it as the old copy and
// gives the records before it, unchanged, and the new one, while one that
// fails leaves the file as it was and nothing beside it.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "block_cuts.h"
#include "formats/chord_database_format.h"
#include "music/chord_database.h"
#include "text/file_error.h"

namespace {

using fretix::ChordRecord;

// Enough records to go past every place the program looks at.
constexpr long long kMostRecords = 120;

void Require(bool holds) {
  if (!holds) std::abort();
}

struct Database {
  long long count = 0;
  std::vector<ChordRecord> records;  // the first ones, up to kMostRecords
  bool complete = false;             // those records were all there
  bool operator==(const Database&) const = default;
};

// The blocks of `bytes` as cut by `cuts`, handed to the reader as it asks.
class Blocks {
 public:
  Blocks(std::string_view bytes, std::string_view cuts) {
    fuzz::InBlocks(bytes, cuts, [this](std::string_view block) { blocks_.push_back(block); });
  }
  template <class Read>
  auto pull(fretix::ChordRecordReader& reader, Read read) {
    while (true) {
      if (auto result = read()) return *result;
      if (next_ == blocks_.size()) {
        reader.end();
      } else {
        reader.add(blocks_[next_++]);
      }
    }
  }

 private:
  std::vector<std::string_view> blocks_;
  std::size_t next_ = 0;
};

Database Read(std::string_view bytes, std::string_view cuts = {}) {
  Database database;
  Blocks blocks(bytes, cuts);
  try {
    fretix::ChordRecordReader reader;
    database.count = blocks.pull(reader, [&] { return reader.count(); });
    const long long wanted = std::min(database.count, kMostRecords);
    for (long long i = 0; i < wanted; ++i) {
      ChordRecord kept;
      const std::string asItStands = blocks.pull(reader, [&] { return reader.nextBytes(&kept); });
      Require(!asItStands.empty());
      database.records.push_back(kept);
    }
    database.complete = true;
  } catch (const fretix::FileError&) {
  }
  return database;
}

std::string Written(const Database& database) {
  std::string bytes = fretix::FormatChordCount(database.count);
  for (const ChordRecord& r : database.records) bytes += fretix::FormatChordRecord(r);
  return bytes;
}

bool HasQuotes(const std::vector<ChordRecord>& records) {
  for (const ChordRecord& r : records) {
    if ((r.name + r.fingering).find('"') != std::string::npos) return true;
  }
  return false;
}

// A folder of its own for the files, removed when the run ends; its name
// outlives every other static so that the removal can still use it.
const std::string& Folder() {
  static const std::string* folder = [] {
    auto* name = new std::string(std::filesystem::exists("/dev/shm") ? "/dev/shm/chords-XXXXXX"
                                                                     : "/tmp/chords-XXXXXX");
    Require(mkdtemp(name->data()) != nullptr);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Folder(), ignored);
    });
    return name;
  }();
  return *folder;
}

std::string FileBytes(const std::string& name) {
  std::ifstream in(Folder() + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> Entries() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

void CheckAppend(std::string_view bytes, const Database& before) {
  for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
    std::filesystem::remove(entry.path());
  }
  std::ofstream(Folder() + "/chrdbs.dat", std::ios::binary)
      .write(bytes.data(), std::streamsize(bytes.size()));
  const ChordRecord added{"New", "x 3 2 0 1 0"};
  try {
    fretix::AppendChordRecord(added, Folder());
  } catch (const fretix::FileError&) {
    Require(FileBytes("chrdbs.dat") == bytes);
    Require(Entries() == std::set<std::string>{"chrdbs.dat"});
    return;
  }
  Require(Entries() == (std::set<std::string>{"chrdbs.dat", "chrdbs.old"}));
  Require(before.complete);
  Require(FileBytes("chrdbs.old") == bytes);
  const Database after = Read(FileBytes("chrdbs.dat"));
  Require(after.complete && after.count == before.count + 1);
  for (std::size_t i = 0; i < before.records.size() && i < after.records.size(); ++i) {
    Require(after.records[i] == before.records[i]);
  }
  if (after.count <= kMostRecords) Require(after.records.back() == added);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Database database = Read(bytes);
  Require(Read(bytes, bytes) == database);
  for (const ChordRecord& r : database.records) {
    Require(r.name.size() <= 255 && r.fingering.size() <= 255);
  }
  if (database.complete && !HasQuotes(database.records)) {
    const Database again = Read(Written(database));
    Require(again.complete && again.count == database.count && again.records == database.records);
  }
  CheckAppend(bytes, database);
  return 0;
}
