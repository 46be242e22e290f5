// Any bytes as a work file to load, and as a document to save: a load either
// fails as a whole or gives a document that saves and loads back unchanged;
// a save always loads back, each text as itself or without its double
// quotes, short of what a file cannot carry. The bytes cut into blocks
// anywhere load as they do in one block.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "block_cuts.h"
#include "formats/field_reader.h"
#include "formats/work_file.h"
#include "text/file_error.h"

namespace {

using fretix::TabDocument;

void Require(bool holds) {
  if (!holds) std::abort();
}

// The bytes read in blocks of the lengths `cuts` gives in turn (all of them
// in one block when it gives none).
std::unique_ptr<TabDocument> Parsed(std::string_view bytes, std::string_view cuts = {}) {
  try {
    fretix::WorkFileReader reader;
    fuzz::InBlocks(bytes, cuts, [&](std::string_view block) { reader.add(block); });
    return std::make_unique<TabDocument>(reader.finish());
  } catch (const fretix::FileError&) {
    return nullptr;
  }
}

void CheckLoad(std::string_view bytes) {
  const std::unique_ptr<TabDocument> loaded = Parsed(bytes);
  const std::unique_ptr<TabDocument> inBlocks = Parsed(bytes, bytes);
  Require(!loaded == !inBlocks && (!loaded || *loaded == *inBlocks));
  if (!loaded) return;
  for (const auto& text : *loaded) Require(text.size() <= fretix::kMaxFieldText);
  const std::string saved = fretix::FormatWorkFile(*loaded);
  const std::unique_ptr<TabDocument> again = Parsed(saved);
  Require(again && *again == *loaded);
}

std::string Storable(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    if (c != '\0' && c != 26) kept += c;
  }
  return kept.substr(0, fretix::kMaxFieldText);
}

std::string WithoutQuotes(std::string text) {
  std::erase(text, '"');
  return text;
}

// The bytes as cells: two bytes of index, one of length, then the text.
std::unique_ptr<TabDocument> DocumentOf(std::string_view bytes) {
  auto document = std::make_unique<TabDocument>();
  while (bytes.size() >= 3) {
    const auto index =
        static_cast<std::size_t>((std::uint8_t(bytes[0]) << 8) | std::uint8_t(bytes[1]));
    const std::size_t length = std::uint8_t(bytes[2]);
    bytes.remove_prefix(3);
    (*document)[index % fretix::kCells] = std::string(bytes.substr(0, length));
    bytes.remove_prefix(std::min(length, bytes.size()));
  }
  return document;
}

void CheckSave(std::string_view bytes) {
  const std::unique_ptr<TabDocument> document = DocumentOf(bytes);
  const std::string saved = fretix::FormatWorkFile(*document);
  const std::unique_ptr<TabDocument> loaded = Parsed(saved);
  Require(loaded != nullptr);
  for (int i = 0; i < fretix::kCells; ++i) {
    const std::string& given = (*document)[std::size_t(i)];
    const std::string& got = (*loaded)[std::size_t(i)];
    if (given.empty() && got.empty()) continue;
    const std::string expected = Storable(given);
    Require(got == expected || got == WithoutQuotes(expected));
  }
  Require(fretix::FormatWorkFile(*loaded) == saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckLoad(bytes);
  CheckSave(bytes);
  return 0;
}
