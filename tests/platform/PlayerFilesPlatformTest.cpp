// The platform's side of keeping the player's files and of fullscreen: the user folders by the
// XDG rules, the atomic write (and what a crash at each of its steps leaves), and the mapping of
// pointer positions between a fullscreen window and the scaled screen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/HeadlessPlatform.h"
#include "platform/ScreenFit.h"
#include "platform/UserFolders.h"

namespace kestrava::platform {
namespace {

namespace fs = std::filesystem;

TEST(UserFolders, FollowTheXdgRules) {
  struct Case {
    std::map<std::string, std::string> environment;
    UserFolder folder;
    std::string expected;
  };
  const Case cases[] = {
      {{{"HOME", "/home/ana"}}, UserFolder::Settings, "/home/ana/.config/kestrava"},
      {{{"HOME", "/home/ana"}}, UserFolder::SavedGames, "/home/ana/.local/share/kestrava"},
      {{{"HOME", "/home/ana"}, {"XDG_CONFIG_HOME", "/cfg"}}, UserFolder::Settings, "/cfg/kestrava"},
      {{{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "/data"}}, UserFolder::SavedGames, "/data/kestrava"},
      {{{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "/data"}}, UserFolder::Settings, "/home/ana/.config/kestrava"},
      // A relative or empty variable is ignored, as the rules ask.
      {{{"HOME", "/home/ana"}, {"XDG_CONFIG_HOME", "cfg"}}, UserFolder::Settings, "/home/ana/.config/kestrava"},
      {{{"HOME", "/home/ana"}, {"XDG_CONFIG_HOME", ""}}, UserFolder::Settings, "/home/ana/.config/kestrava"},
  };
  for (const Case& c : cases) {
    const auto lookup = [&](std::string_view name) -> std::optional<std::string> {
      const auto found = c.environment.find(std::string(name));
      if (found == c.environment.end()) return std::nullopt;
      return found->second;
    };
    EXPECT_EQ(UserFolderPath(c.folder, lookup), c.expected) << c.expected;
  }
}

class AtomicFileTest : public ::testing::Test {
 protected:
  AtomicFileTest() {
    folder = fs::temp_directory_path() / ("kestrava-atomic-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
  }
  ~AtomicFileTest() override { fs::remove_all(folder); }

  static std::string Write(const fs::path& path, std::string_view text,
                           AtomicWriteStep stopBefore = AtomicWriteStep::Done) {
    return WriteFileAtomically(path.string(), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                               stopBefore);
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder;
};

TEST_F(AtomicFileTest, CreatesTheFolderAndReplacesTheOldFileWhole) {
  const fs::path file = folder / "deeper" / "settings.txt";
  EXPECT_EQ(Write(file, "first\n"), "");
  EXPECT_EQ(Read(file), "first\n");
  EXPECT_EQ(Write(file, "second, longer\n"), "");
  EXPECT_EQ(Read(file), "second, longer\n");
  EXPECT_FALSE(fs::exists(file.string() + ".new")) << "no temporary file stays behind";
}

// A crash at any step before the rename leaves the old file exactly as it was; one after it, the
// new file whole. The next write still succeeds over whatever a crash left.
TEST_F(AtomicFileTest, AWriteInterruptedAtAnyStepLeavesTheOldFileOrTheNewOne) {
  const fs::path file = folder / "campaign.txt";
  struct Case {
    AtomicWriteStep stopBefore;
    const char* expected;
  };
  const Case cases[] = {
      {AtomicWriteStep::CreateFolder, "old"}, {AtomicWriteStep::OpenTemporary, "old"},
      {AtomicWriteStep::Write, "old"},        {AtomicWriteStep::Sync, "old"},
      {AtomicWriteStep::Rename, "old"},       {AtomicWriteStep::SyncFolder, "new and longer"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Write(file, "old"), "");
    EXPECT_NE(Write(file, "new and longer", c.stopBefore), "") << static_cast<int>(c.stopBefore);
    EXPECT_EQ(Read(file), c.expected) << static_cast<int>(c.stopBefore);
  }
  EXPECT_EQ(Write(file, "after"), "");
  EXPECT_EQ(Read(file), "after");
}

TEST_F(AtomicFileTest, AFolderThatCannotBeMadeIsAReasonNotACrash) {
  fs::create_directories(folder);
  std::ofstream(folder / "plain-file") << "x";
  const std::string reason = Write(folder / "plain-file" / "kestrava" / "settings.txt", "text");
  EXPECT_NE(reason.find("cannot create"), std::string::npos) << reason;
}

// The temporary name is the game's own: nothing found there makes the write wait or go elsewhere.
TEST_F(AtomicFileTest, WhateverIsFoundAtTheTemporaryNameIsReplaced) {
  const fs::path file = folder / "settings.txt";
  const fs::path temporary = file.string() + ".new";
  const fs::path elsewhere = folder / "elsewhere.txt";
  const struct {
    const char* name;
    void (*plant)(const fs::path& temporary, const fs::path& elsewhere);
  } cases[] = {
      {"a FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); }},
      {"a link to another file", [](const fs::path& at, const fs::path& other) { fs::create_symlink(other, at); }},
      {"a dangling link", [](const fs::path& at, const fs::path&) { fs::create_symlink("/nonexistent/x", at); }},
      {"a file left by a crash", [](const fs::path& at, const fs::path&) { std::ofstream(at) << "half"; }},
  };
  for (const auto& c : cases) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(elsewhere) << "untouched";
    c.plant(temporary, elsewhere);
    EXPECT_EQ(Write(file, "kept\n"), "") << c.name;
    EXPECT_EQ(Read(file), "kept\n") << c.name;
    EXPECT_EQ(Read(elsewhere), "untouched") << c.name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary))) << c.name;
  }
}

class FileReadingTest : public AtomicFileTest {
 protected:
  FileReadingTest() { fs::create_directories(folder); }
  // A file of the size that holds no data on the disk.
  fs::path Sparse(const std::string& name, std::uintmax_t size) const {
    const fs::path path = folder / name;
    std::ofstream(path).close();
    fs::resize_file(path, size);
    return path;
  }
};

// Nothing is read of a file larger than the limit: a sparse gigabyte is refused by its size.
TEST_F(FileReadingTest, AFileLargerThanItsLimitIsRefusedUnread) {
  const fs::path huge = Sparse("settings.txt", std::uintmax_t{1} << 30);
  EXPECT_EQ(ReadFileWithin(huge.string(), 64 * 1024).problem, FileProblem::TooLarge);
  EXPECT_EQ(CheckFileWithin(huge.string(), 64 * 1024), FileProblem::TooLarge);
  for (const char* name : {"Button.png", "Menu.ogg", "Controls.xml", "map1.tmx", "typeface.bin"}) {
    const fs::path data = Sparse(name, std::uintmax_t{2} << 30);
    EXPECT_EQ(ReadWholeFile(data.string()), std::nullopt) << name;
  }

  const fs::path exact = folder / "exact.txt";
  std::ofstream(exact) << "12345";
  const FileRead read = ReadFileWithin(exact.string(), 5);
  EXPECT_EQ(read.problem, FileProblem::None);
  EXPECT_EQ(read.bytes, (std::vector<std::uint8_t>{'1', '2', '3', '4', '5'}));
  EXPECT_EQ(ReadFileWithin(exact.string(), 4).problem, FileProblem::TooLarge);
  EXPECT_EQ(ReadFileWithin(exact.string(), 4).bytes, std::nullopt);
}

// Each kind of the game's files has a limit that holds what it ships many times over.
TEST(FileSizeLimit, FollowsTheKindOfFile) {
  const struct {
    const char* path;
    std::size_t limit;
  } cases[] = {
      {"gfx/button_white.png", kMaxPictureFileSize},
      {"Gfx/Pic.JPG", kMaxPictureFileSize},
      {"music/Menu.ogg", kMaxSoundFileSize},
      {"sfx/a.flac", kMaxSoundFileSize},
      {"Gfx/Controls.xml", kMaxDesignFileSize},
      {"map/map1.tmx", kMaxMapFileSize},
      {"map/tiles.tsx", kMaxMapFileSize},
      {"Gfx/font.bin", kMaxTypefaceFileSize},
      {"a.dir/noending", kMaxOtherFileSize},
  };
  for (const auto& c : cases) EXPECT_EQ(FileSizeLimitFor(c.path), c.limit) << c.path;
  EXPECT_GE(kMaxSoundFileSize, std::size_t{1} << 20) << "the menu music is a megabyte";
}

// Something that is not a regular file is named so, and a FIFO is never waited on.
TEST_F(FileReadingTest, WhatIsNotARegularFileIsToldApartFromNothing) {
  const fs::path fifo = folder / "fifo.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const fs::path zero = folder / "zero.txt";
  fs::create_symlink("/dev/zero", zero);
  const fs::path sub = folder / "folder.txt";
  fs::create_directories(sub);
  for (const fs::path& path : {fifo, zero, sub}) {
    EXPECT_EQ(ReadFileWithin(path.string(), 1000).problem, FileProblem::NotAFile) << path;
    EXPECT_EQ(CheckFileWithin(path.string(), 1000), FileProblem::NotAFile) << path;
  }
  EXPECT_EQ(ReadFileWithin((folder / "missing.txt").string(), 1000).problem, FileProblem::Missing);
  EXPECT_EQ(ReadFileWithin((folder / "missing/deeper.txt").string(), 1000).problem, FileProblem::Missing);
}

TEST(ScreenFit, AWindowOfTheScreensSizeHoldsItUnscaled) {
  const ScreenFit fit = FitScreen(1024, 768, 1024, 768);
  EXPECT_EQ(fit.x, 0);
  EXPECT_EQ(fit.y, 0);
  EXPECT_EQ(fit.width, 1024);
  for (const Point p : {Point{0, 0}, Point{1023, 767}, Point{-5, 800}, Point{512, 384}}) {
    EXPECT_EQ(WindowToScreen(fit, p.x, p.y).x, p.x);
    EXPECT_EQ(WindowToScreen(fit, p.x, p.y).y, p.y);
    EXPECT_EQ(ScreenToWindow(fit, p.x, p.y).x, p.x);
  }
}

// The corners and edges of the scaled screen map to the screen's corners and edges; the first
// bar pixel beyond them lies outside the screen, so the pointer hand-over sees it leave.
TEST(ScreenFit, CornersAndEdgesOfTheScaledScreenMapToTheScreensOwn) {
  struct Case {
    int windowWidth, windowHeight;
    int fitX, fitY, fitWidth, fitHeight;
  };
  const Case desktops[] = {
      {1280, 1024, 0, 32, 1280, 960},    // bars above and below
      {1920, 1080, 240, 0, 1440, 1080},  // bars at the sides
      {800, 600, 0, 0, 800, 600},        // scaled down, no bars
      {1366, 768, 171, 0, 1024, 768},    // same height: unscaled between bars
  };
  for (const Case& d : desktops) {
    const ScreenFit fit = FitScreen(d.windowWidth, d.windowHeight, 1024, 768);
    const std::string name = std::to_string(d.windowWidth) + "x" + std::to_string(d.windowHeight);
    EXPECT_EQ(fit.x, d.fitX) << name;
    EXPECT_EQ(fit.y, d.fitY) << name;
    EXPECT_EQ(fit.width, d.fitWidth) << name;
    EXPECT_EQ(fit.height, d.fitHeight) << name;
    const int left = fit.x, top = fit.y, right = fit.x + fit.width - 1, bottom = fit.y + fit.height - 1;
    struct Mapping {
      Point window, screen;
    };
    const Mapping mappings[] = {
        {{left, top}, {0, 0}},          {{right, top}, {1023, 0}},       {{left, bottom}, {0, 767}},
        {{right, bottom}, {1023, 767}}, {{left - 1, top - 1}, {-1, -1}}, {{right + 1, bottom + 1}, {1024, 768}},
    };
    for (const Mapping& m : mappings) {
      const Point got = WindowToScreen(fit, m.window.x, m.window.y);
      EXPECT_EQ(got.x, m.screen.x) << name << " window " << m.window.x << "," << m.window.y;
      EXPECT_EQ(got.y, m.screen.y) << name << " window " << m.window.x << "," << m.window.y;
    }
    // A screen pixel placed in the window maps back to itself.
    for (const Point p : {Point{0, 0}, Point{1023, 767}, Point{1, 766}, Point{512, 384}}) {
      const Point in = ScreenToWindow(fit, p.x, p.y);
      const Point back = WindowToScreen(fit, in.x, in.y);
      EXPECT_EQ(back.x, p.x) << name;
      EXPECT_EQ(back.y, p.y) << name;
    }
  }
}

// The headless platform in fullscreen: the screen keeps its size, and the pointer, given in
// desktop pixels, reads in screen pixels, clamped to the screen's edge over a bar.
TEST(HeadlessFullscreen, PointerReadsInScreenPixels) {
  HeadlessPlatform platform;
  ASSERT_TRUE(platform.OpenWindow(1024, 768, "t"));
  platform.SetDesktopSize(1920, 1080);
  ASSERT_TRUE(platform.SetFullscreen(true));
  EXPECT_TRUE(platform.Fullscreen());
  EXPECT_EQ(platform.WindowInnerWidth(), 1024);
  EXPECT_EQ(platform.WindowInnerHeight(), 768);
  platform.SetMousePosition(100, 540);  // on the left bar
  platform.ReadMouse();
  EXPECT_LT(platform.WindowMouseX(), 0);
  EXPECT_EQ(platform.MouseScreenX(), 0);
  EXPECT_EQ(platform.MouseScreenY(), 384);
  platform.PlaceMouse(1023, 767);
  platform.ReadMouse();
  EXPECT_EQ(platform.MouseScreenX(), 1023);
  EXPECT_EQ(platform.MouseScreenY(), 767);
  ASSERT_TRUE(platform.SetFullscreen(false));
  EXPECT_FALSE(platform.Fullscreen());
}

}  // namespace
}  // namespace kestrava::platform
