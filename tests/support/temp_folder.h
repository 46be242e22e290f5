// A fresh folder per test for the file tests, removed with everything in it
// afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

namespace fretix::testing {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fretix-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    path_ = pattern;
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }

  std::string name(std::string_view file) const { return (path_ / file).string(); }

  void write(std::string_view file, std::string_view bytes) const {
    std::ofstream(name(file), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }

  std::string read(std::string_view file) const {
    std::ifstream in(name(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Every name in a folder of it, hidden ones included: what a save left
  // behind.
  std::set<std::string> entries(std::string_view folder = ".") const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_ / folder)) {
      names.insert(e.path().filename().string());
    }
    return names;
  }

 private:
  std::filesystem::path path_;
};

// Makes a folder the current one for its own lifetime, so that names typed at
// the prompts are files of that folder; declared after the folder it enters.
class WorkingInside {
 public:
  explicit WorkingInside(const TempFolder& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder.name("."));
  }
  WorkingInside(const WorkingInside&) = delete;
  WorkingInside& operator=(const WorkingInside&) = delete;
  ~WorkingInside() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }

 private:
  std::filesystem::path previous_;
};

}  // namespace fretix::testing
