// Where the program looks for its default chord files: beside the folder it
// is installed in, or the project's data/ for the program in its build
// folder, and nowhere else.
#include "app/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace fretix::testing {
namespace {

namespace fs = std::filesystem;

enum class Share { None, Folder, File, LinkToFolder };

struct InstallCase {
  const char* name;
  Share share;  // what prefix/share/fretix is
  bool found;   // whether it is the data folder
};

class InstalledDataFolderTest : public ::testing::TestWithParam<InstallCase> {};

TEST_P(InstalledDataFolderTest, IsTheShareFolderBesideBin) {
  const InstallCase& c = GetParam();
  const TempFolder prefix;
  fs::create_directories(prefix.name("bin"));
  fs::create_directories(prefix.name("share"));
  fs::create_directories(prefix.name("elsewhere"));
  switch (c.share) {
    case Share::None:
      break;
    case Share::Folder:
      fs::create_directory(prefix.name("share/fretix"));
      break;
    case Share::File:
      prefix.write("share/fretix", "");
      break;
    case Share::LinkToFolder:
      fs::create_directory_symlink(prefix.name("elsewhere"), prefix.name("share/fretix"));
      break;
  }
  // A data/ beside bin, as in a project, is never taken for an installation.
  fs::create_directories(prefix.name("data"));
  const std::string target = c.share == Share::LinkToFolder ? "elsewhere" : "share/fretix";
  const std::string expected =
      c.found ? fs::canonical(prefix.name(target)).string() : std::string();
  EXPECT_EQ(DataFolderOf(fs::canonical(prefix.name("bin")).string() + "/fretix"), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, InstalledDataFolderTest,
                         ::testing::Values(InstallCase{"NoShareFolder", Share::None, false},
                                           InstallCase{"AShareFolder", Share::Folder, true},
                                           InstallCase{"AFileInItsPlace", Share::File, false},
                                           InstallCase{"ALinkToAFolder", Share::LinkToFolder,
                                                       true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuildDataFolderTest, TheBuildFoldersProgramReadsTheProjectsData) {
  EXPECT_EQ(DataFolderOf(fs::canonical(FRETIX_BUILD_DIR).string() + "/fretix"), FRETIX_DATA_DIR);
}

TEST(BuildDataFolderTest, AProgramElsewhereInTheBuildFolderDoesNot) {
  // The test programs live in a folder below the build folder.
  EXPECT_EQ(DataFolderOf(fs::canonical(FRETIX_BUILD_DIR).string() + "/tests/fretix"), "");
}

}  // namespace
}  // namespace fretix::testing
