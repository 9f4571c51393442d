// The data folder search: the working directory first, then the game folder beside the program,
// then the installed share/kestrava; KESTRAVA_DATA instead of all three. And relative paths read
// from the folder found, by both platforms.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/DataFolder.h"
#include "platform/HeadlessPlatform.h"
#include "platform/SdlPlatform.h"

namespace kestrava::platform {
namespace {

namespace fs = std::filesystem;

// A scratch tree: <root>/work (the working directory), <root>/prefix/bin (the program's folder)
// with <root>/prefix/bin/game beside it and <root>/prefix/share/kestrava, and <root>/own (a
// designer's copy).
class DataFolderSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root_ = fs::path(::testing::TempDir()) / ("kestrava-data-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(root_);
    for (const char* folder : {"work", "prefix/bin", "own"}) fs::create_directories(root_ / folder);
    root_ = fs::canonical(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Work() const { return (root_ / "work").string(); }
  std::string Beside() const { return (root_ / "prefix/bin/game").string(); }
  std::string Installed() const { return (root_ / "prefix/share/kestrava").string(); }
  std::string Own() const { return (root_ / "own").string(); }

  static void HoldData(const std::string& folder) {
    for (const char* sub : {"Gfx", "gfx", "map", "music", "sfx"}) fs::create_directories(fs::path(folder) / sub);
  }
  DataPlaces Places(std::string overrideFolder = {}) const {
    return {std::move(overrideFolder), Work(), (root_ / "prefix/bin").string()};
  }

  fs::path root_;
};

TEST_F(DataFolderSearchTest, TakesTheFirstPlaceThatHoldsTheData) {
  struct Case {
    const char* what;
    bool work, beside, installed;
    int expected;  // 0 work, 1 beside, 2 installed, -1 none
  };
  const Case cases[] = {
      {"the working directory wins over both", true, true, true, 0},
      {"the working directory wins over the installed data", true, false, true, 0},
      {"beside the program wins over the installed data", false, true, true, 1},
      {"the installed data when nothing else holds it", false, false, true, 2},
      {"nowhere", false, false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& folder : {Work(), Beside(), Installed()}) fs::remove_all(folder);
    fs::create_directories(Work());
    if (c.work) HoldData(Work());
    if (c.beside) HoldData(Beside());
    if (c.installed) HoldData(Installed());
    const DataFolderSearch search = FindDataFolder(Places());
    const std::string candidates[] = {Work(), Beside(), Installed()};
    EXPECT_EQ(search.looked, std::vector<std::string>(std::begin(candidates), std::end(candidates)));
    if (c.expected < 0)
      EXPECT_EQ(search.folder, std::nullopt);
    else
      EXPECT_EQ(search.folder, candidates[c.expected]);
  }
}

TEST_F(DataFolderSearchTest, AFolderWithoutAllFiveSubfoldersIsSkipped) {
  HoldData(Installed());
  // Some of the data, or files where the folders should be, is not the data.
  fs::create_directories(fs::path(Work()) / "Gfx");
  fs::create_directories(fs::path(Work()) / "map");

  for (const char* sub : {"Gfx", "gfx", "map", "music"}) fs::create_directories(fs::path(Beside()) / sub);
  std::ofstream(fs::path(Beside()) / "sfx");
  EXPECT_EQ(FindDataFolder(Places()).folder, Installed());
}

TEST_F(DataFolderSearchTest, KestravaDataReplacesTheSearch) {
  HoldData(Work());
  HoldData(Installed());
  HoldData(Own());
  const DataFolderSearch search = FindDataFolder(Places(Own() + "/"));
  EXPECT_EQ(search.folder, Own());
  EXPECT_EQ(search.looked, std::vector<std::string>{Own()});
}

// A folder named by KESTRAVA_DATA that is missing, or holds no game data, is said to be so by name;
// the search does not go on elsewhere.
TEST_F(DataFolderSearchTest, KestravaDataWithoutTheDataIsOneMessageNamingIt) {
  HoldData(Work());
  HoldData(Installed());
  fs::create_directories(fs::path(Own()) / "Gfx");  // a folder, but not the data
  const struct {
    std::string folder, says;
  } cases[] = {
      {Own() + "/missing", "is not a folder"},
      {Own(), "does not hold the game data"},
  };
  for (const auto& c : cases) {
    const DataFolderSearch search = FindDataFolder(Places(c.folder));
    EXPECT_EQ(search.folder, std::nullopt) << c.folder;
    const std::string message = DataFolderNotFoundMessage(search);
    EXPECT_NE(message.find("KESTRAVA_DATA"), std::string::npos) << message;
    EXPECT_NE(message.find(c.folder), std::string::npos) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

TEST_F(DataFolderSearchTest, NothingFoundIsOneLineNamingEveryPlace) {
  const std::string message = DataFolderNotFoundMessage(FindDataFolder(Places()));
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  for (const std::string& folder : {Work(), Beside(), Installed()})
    EXPECT_NE(message.find(folder), std::string::npos) << folder << " in " << message;
  EXPECT_NE(message.find("KESTRAVA_DATA"), std::string::npos) << message;
}

TEST(DataFolder, UnknownPlacesAreLeftOut) {
  EXPECT_EQ(DataFolderCandidates({"", "/w", ""}), std::vector<std::string>{"/w"});
  EXPECT_EQ(DataFolderCandidates({"", "", "/usr/bin"}),
            (std::vector<std::string>{"/usr/bin/game", "/usr/share/kestrava"}));
  EXPECT_TRUE(DataFolderCandidates({}).empty());
}

TEST(DataFolder, RelativePathsAreReadFromTheRootAbsoluteOnesAsTheyAre) {
  DataRoot root;
  EXPECT_EQ(root.Resolve("map/map1.tmx"), "map/map1.tmx");
  root.Set("/opt/kestrava");
  EXPECT_EQ(root.Resolve("map/map1.tmx"), "/opt/kestrava/map/map1.tmx");
  EXPECT_EQ(root.Resolve("/tmp/a.xml"), "/tmp/a.xml");
  root.Set("/");
  EXPECT_EQ(root.Resolve("sfx/a.ogg"), "/sfx/a.ogg");
}

// Both platforms read files, and the sound loading, from the data folder once it is set, and
// report it as the folder relative paths come from.
template <typename P>
class DataFolderReading : public ::testing::Test {};
using Platforms = ::testing::Types<HeadlessPlatform, SdlPlatform>;
TYPED_TEST_SUITE(DataFolderReading, Platforms);

TYPED_TEST(DataFolderReading, ReadsRelativePathsFromTheDataFolder) {
  const fs::path folder = fs::path(::testing::TempDir()) / ("kestrava-root-" + std::to_string(getpid()));
  fs::create_directories(folder / "map");
  std::ofstream(folder / "map" / "a.txt") << "found";
  TypeParam platform;
  EXPECT_FALSE(platform.FileExists("map/a.txt"));
  platform.SetDataFolder(folder.string());
  EXPECT_TRUE(platform.FileExists("map/a.txt"));
  const auto bytes = platform.ReadFile("map/a.txt");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "found");
  EXPECT_TRUE(platform.ReadFile((folder / "map" / "a.txt").string()));  // absolute
  EXPECT_EQ(platform.CurrentDirectory(), folder.string());
  fs::remove_all(folder);
}

}  // namespace
}  // namespace kestrava::platform
