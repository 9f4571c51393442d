// The tree `cmake --install` makes, and the installed game started from other folders.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace kestrava {
namespace {

namespace fs = std::filesystem;

// The prefix, application id and version come from preprocessor macros. Every installed path below
// is built from them.
const fs::path kPrefix = KESTRAVA_INSTALL_PREFIX;
const std::string kId = KESTRAVA_APP_ID;
const fs::path kProgram = kPrefix / "bin" / "kestrava";
const fs::path kData = kPrefix / "share" / "kestrava";
// Each size gets a folder "NxN/apps" under share/icons/hicolor.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// A missing or unreadable file gives an empty string, so the callers' size and find checks fail
// instead of throwing.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The code stays -1 when popen fails or when the child did not exit normally, for example after
// being killed by a signal.
struct CommandResult {
  int code = -1;
  std::string output;  // standard output and error together
};

// "2>&1" merges standard error into the pipe, so output holds both streams. The loop reads until
// fread returns 0, and WEXITSTATUS is used only when WIFEXITED says there was a normal exit.
CommandResult Shell(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, got);
  const int status = pclose(pipe);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// ---------------------------------------------------------------- the installed tree

TEST(InstalledTree, HoldsTheGameItsToolsAndTheDesktopFiles) {
  std::set<std::string> programs;
  // Only the file names are compared, so an unexpected extra program in bin fails the exact set
  // comparison.
  for (const auto& entry : fs::directory_iterator(kPrefix / "bin")) programs.insert(entry.path().filename());
  // Not the play-through, the benchmarks or the tests.
  EXPECT_EQ(programs, (std::set<std::string>{"kestrava", "kestrava-design", "kestrava-script", "kestrava-typeface"}));
  for (const std::string& file : {"share/applications/" + kId + ".desktop", "share/metainfo/" + kId + ".metainfo.xml",
                                  std::string("share/man/man6/kestrava.6"), std::string("share/doc/kestrava/LICENSE"),
                                  std::string("share/doc/kestrava/NEWS.md")}) {
    EXPECT_TRUE(fs::is_regular_file(kPrefix / file)) << file;
  }
  const std::string desktop = ReadText(kPrefix / "share/applications" / (kId + ".desktop"));
  // The newline on each side makes this match a whole line, so "Icon=" followed by a longer id
  // would not match.
  EXPECT_NE(desktop.find("\nIcon=" + kId + "\n"), std::string::npos) << desktop;
  EXPECT_NE(desktop.find("\nExec=kestrava\n"), std::string::npos) << desktop;
  const std::string metainfo = ReadText(kPrefix / "share/metainfo" / (kId + ".metainfo.xml"));
  EXPECT_NE(metainfo.find("<id>" + kId + "</id>"), std::string::npos);
  EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + kId + ".desktop</launchable>"), std::string::npos);
  // KESTRAVA_VERSION is pasted in by adjacent string literal concatenation, so it must expand to a
  // string literal.
  EXPECT_NE(metainfo.find("<release version=\"" KESTRAVA_VERSION "\""), std::string::npos);
  EXPECT_NE(metainfo.find("<project_license>MIT</project_license>"), std::string::npos);
}

TEST(InstalledTree, HoldsEveryFileOfTheGameFolder) {
  int files = 0;
  // Each regular file of the source game folder must exist under share/kestrava at the same
  // relative path and with the same size. Contents are not compared.
  for (const auto& entry : fs::recursive_directory_iterator(KESTRAVA_GAME_DIR)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const fs::path installed = kData / fs::relative(entry.path(), KESTRAVA_GAME_DIR);
    ASSERT_TRUE(fs::is_regular_file(installed)) << installed;
    EXPECT_EQ(fs::file_size(installed), entry.file_size()) << installed;
  }
  // This keeps the test from passing with nothing checked if the game folder were empty.
  EXPECT_GT(files, 0);
  EXPECT_TRUE(fs::is_regular_file(kData / "Gfx/Controls.xml"));
}

TEST(InstalledTree, IconsAreSquarePngsOfEveryHicolorSize) {
  for (const int size : kIconSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const fs::path icon = kPrefix / "share/icons/hicolor" / folder / "apps" / (kId + ".png");
    const std::string bytes = ReadText(icon);
    // 24 bytes are the least that hold the 8-byte signature, the 4-byte chunk length, "IHDR" and
    // its width. Bytes 1 to 3 of the signature spell "PNG".
    ASSERT_GE(bytes.size(), 24u) << icon;
    EXPECT_EQ(bytes.substr(1, 3), "PNG") << icon;
    // Reads four bytes big-endian, as PNG stores them. For size 256 the width bytes are 00 00 01
    // 00, which gives 256.
    const auto number = [&](int at) {
      return static_cast<unsigned char>(bytes[at]) << 24 | static_cast<unsigned char>(bytes[at + 1]) << 16 |
             static_cast<unsigned char>(bytes[at + 2]) << 8 | static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(number(16), size) << icon;  // IHDR width
    EXPECT_EQ(number(20), size) << icon;  // IHDR height
  }
}

TEST(InstalledTree, DesktopEntryAndMetainfoPassTheirValidators) {
  const fs::path desktop = kPrefix / "share/applications" / (kId + ".desktop");
  const CommandResult entry = Shell("desktop-file-validate '" + desktop.string() + "'");
  EXPECT_EQ(entry.code, 0) << entry.output;
  // Any hint is a failure here, not only a nonzero exit.
  EXPECT_EQ(entry.output, "") << "no hints or warnings";

  const fs::path metainfo = kPrefix / "share/metainfo" / (kId + ".metainfo.xml");
  const CommandResult appstream = Shell("appstreamcli validate --no-net --pedantic '" + metainfo.string() + "'");
  EXPECT_EQ(appstream.code, 0) << appstream.output;
  // The prefixes "W:" and "E:" are looked for in the output, so warnings and errors fail the test
  // even when the exit code is 0.
  EXPECT_EQ(appstream.output.find("W:"), std::string::npos) << appstream.output;
  EXPECT_EQ(appstream.output.find("E:"), std::string::npos) << appstream.output;
}

// ---------------------------------------------------------------- the installed program

testing::Outcome RunInstalled(std::vector<std::string> arguments) {
  // Runs from "/" so the program cannot lean on the build tree or the current folder.
  return testing::Run({.program = kProgram.string(), .arguments = std::move(arguments), .folder = "/"});
}

TEST(InstalledCommandLine, HelpAndVersionAnswerOnStandardOutput) {
  const testing::Outcome help = RunInstalled({"--help"});
  EXPECT_EQ(help.code, 0);
  // rfind with position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(help.output.rfind("Usage: kestrava", 0), 0u) << help.output;
  EXPECT_NE(help.output.find("--fullscreen"), std::string::npos) << help.output;
  EXPECT_EQ(help.errors, "");

  const testing::Outcome version = RunInstalled({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.output, "Kestrava " KESTRAVA_VERSION "\n");
  EXPECT_EQ(version.errors, "");
}

TEST(InstalledCommandLine, ABadArgumentIsOneLineOnStandardErrorAndExitCodeTwo) {
  // An unknown long option, an unknown short option and a stray positional argument.
  for (const char* bad : {"--bogus", "-x", "extra"}) {
    const testing::Outcome outcome = RunInstalled({bad});
    EXPECT_EQ(outcome.code, 2) << bad;
    EXPECT_EQ(outcome.output, "") << bad;
    ASSERT_FALSE(outcome.errors.empty()) << bad;
    // The only newline is the last character, so the message is exactly one line.
    EXPECT_EQ(outcome.errors.find('\n'), outcome.errors.size() - 1) << outcome.errors;
    EXPECT_NE(outcome.errors.find(bad), std::string::npos) << outcome.errors;
  }
}

// Each case works in a scratch folder of its own, removed afterwards.
class InstalledGame : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The process id and the test name keep concurrent runs and different cases from sharing a
    // folder. remove_all clears anything left from an earlier crash.
    scratch_ = fs::path(::testing::TempDir()) / ("kestrava-installed-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
    // canonical needs the folder to exist, so it runs after creation. It resolves symlinks in
    // TempDir so the paths the tests look for match those the program prints.
    scratch_ = fs::canonical(scratch_);
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // A copy of the installed data in the scratch folder, with one file removed.
  fs::path DataCopy(const std::string& name, const std::string& removed) const {
    const fs::path copy = scratch_ / name;
    // The removed file makes this copy fail in its own way, so the error message shows which copy
    // the game read.
    fs::copy(kData, copy, fs::copy_options::recursive);
    fs::remove(copy / removed);
    return copy;
  }

  static testing::Outcome Play(const fs::path& folder, std::vector<std::pair<std::string, std::string>> env = {},
                               const fs::path& program = kProgram) {
    // KESTRAVA_DATA is unset so the caller's environment cannot choose the data. Only pairs given
    // in env set it. closeWhenRunning stops the game once it reaches its main loop.
    return testing::Run({.program = program.string(),
                         .folder = folder.string(),
                         .environment = std::move(env),
                         .unsetEnvironment = {"KESTRAVA_DATA"},
                         .closeWhenRunning = true});
  }

  fs::path scratch_;
};

// Printed when map/map1.tmx is missing in the folder read.
constexpr const char* kMapMessage = "KestravaAlpha 0.01: Can't open MAP: map/map1.tmx\n";
// Printed when the button image is missing in the folder read.
constexpr const char* kButtonMessage = "Fehler: Cant load image Button_white\n";

TEST_F(InstalledGame, StartsFromAnotherFolderAndReachesItsMainLoop) {
  for (const fs::path& folder : {fs::path("/"), scratch_}) {
    const testing::Outcome outcome = Play(folder);
    EXPECT_EQ(outcome.signal, 0) << folder;
    EXPECT_EQ(outcome.code, 0) << folder << "\n" << outcome.errors;
    EXPECT_EQ(outcome.errors, "") << folder;
  }
}

// The copies are damaged in different files, so the message tells which folder was read; a
// damaged folder still gets the messages of the loading steps, with exit code 0.
// The Debian package keeps the game in /usr/games: from there too it finds /usr/share/kestrava.
TEST_F(InstalledGame, StartsFromTheGamesFolderOfADebianInstall) {
  // Builds usr/games/kestrava next to usr/share/kestrava, here a symlink to the installed data. A
  // clean run means the data was found from the program's own location.
  const fs::path usr = scratch_ / "usr";
  fs::create_directories(usr / "games");
  fs::create_directories(usr / "share");
  fs::copy_file(kProgram, usr / "games" / "kestrava");
  fs::create_directory_symlink(kData, usr / "share" / "kestrava");
  const testing::Outcome outcome = Play("/", {}, usr / "games" / "kestrava");
  EXPECT_EQ(outcome.code, 0) << outcome.errors;
  EXPECT_EQ(outcome.errors, "");
}

TEST_F(InstalledGame, TheCurrentFolderWinsOverTheInstalledData) {
  // Only the work copy lacks the map, so the map message proves the current folder was read before
  // the installed data.
  const testing::Outcome outcome = Play(DataCopy("work", "map/map1.tmx"));
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(outcome.errors, kMapMessage);
}

TEST_F(InstalledGame, KestravaDataWinsOverTheCurrentFolderAndTheInstalledData) {
  const fs::path work = DataCopy("work", "map/map1.tmx");
  const fs::path own = DataCopy("own", "gfx/button_white.png");
  // The work copy lacks the map and the own copy lacks the button. Only the button message
  // appearing shows that KESTRAVA_DATA was read before both.
  const testing::Outcome outcome = Play(work, {{"KESTRAVA_DATA", own.string()}});
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(outcome.errors, kButtonMessage);
}

TEST_F(InstalledGame, AFolderWithoutTheDataIsSkipped) {
  // Part of the data: the design and the map, but no sounds or button picture.
  const fs::path work = scratch_ / "work";
  fs::create_directories(work);
  // map1.tmx is removed as well, so if this folder were read, the map message would appear. No
  // message means the installed data was used.
  for (const char* sub : {"Gfx", "map"}) fs::copy(kData / sub, work / sub, fs::copy_options::recursive);
  fs::remove(work / "map/map1.tmx");
  const testing::Outcome outcome = Play(work);
  EXPECT_EQ(outcome.code, 0) << outcome.errors;
  EXPECT_EQ(outcome.errors, "") << "the installed data is read";
}

TEST_F(InstalledGame, NoDataAnywhereIsOneMessageNamingWhereItLooked) {
  // The program alone, away from its installed data.
  const fs::path program = scratch_ / "bin" / "kestrava";
  fs::create_directories(program.parent_path());
  fs::copy_file(kProgram, program);
  const fs::path work = scratch_ / "work";
  fs::create_directories(work);
  const testing::Outcome outcome = Play(work, {}, program);
  EXPECT_EQ(outcome.code, 1);
  EXPECT_EQ(outcome.errors.rfind("Kestrava: Can't find the game data", 0), 0u) << outcome.errors;
  EXPECT_EQ(outcome.errors.find('\n'), outcome.errors.size() - 1) << outcome.errors;
  // The message is expected to name the current folder, bin/game beside the program and
  // share/kestrava above it.
  for (const fs::path& place : {work, scratch_ / "bin" / "game", scratch_ / "share" / "kestrava"})
    EXPECT_NE(outcome.errors.find(place.string()), std::string::npos) << place << " in " << outcome.errors;

  // A folder named in KESTRAVA_DATA that does not exist also ends with code 1 and is named in the
  // message.
  const testing::Outcome named = Play(work, {{"KESTRAVA_DATA", (scratch_ / "nothing").string()}}, program);
  EXPECT_EQ(named.code, 1);
  EXPECT_NE(named.errors.find((scratch_ / "nothing").string()), std::string::npos) << named.errors;
}

// Without a display SDL would fall back to a driver that shows nothing, and the game would play
// unseen for ever: it ends at once with the window's message instead. Asked for by name, such a
// driver is still taken (as every test here does).
TEST_F(InstalledGame, WithoutADisplayItEndsAtOnceWithTheWindowsMessage) {
  // No closeWhenRunning, so the run ends only if the program ends by itself. The config and data
  // homes point into the scratch folder so no real settings are touched.
  const testing::Outcome outcome =
      testing::Run({.program = kProgram.string(),
                    .arguments = {"--fullscreen"},
                    .folder = scratch_.string(),
                    .environment = {{"XDG_CONFIG_HOME", (scratch_ / "config").string()},
                                    {"XDG_DATA_HOME", (scratch_ / "data").string()}},
                    .unsetEnvironment = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}});
  EXPECT_TRUE(outcome.exited) << outcome.errors;
  EXPECT_EQ(outcome.code, 0);
  // SDL without any driver at all fails earlier, at its start.
  const bool windowMessage = outcome.errors.find("KestravaAlpha 0.01: Can't open Main Window\n") != std::string::npos;
  const bool startMessage = outcome.errors.find("KestravaAlpha 0.01: Can't init dx7\n") != std::string::npos;
  EXPECT_TRUE(windowMessage || startMessage) << outcome.errors;
  // The settings file is written only by a game that was played, so its absence shows the run
  // ended before that.
  EXPECT_FALSE(fs::exists(scratch_ / "config" / "kestrava" / "settings.txt")) << "nothing was played";
}

// Ctrl+C ends the game as closing its window does: the settings are kept on the way out. The
// window's size (here more than the dummy display holds, so it opens smaller) is written then.
TEST_F(InstalledGame, AnInterruptEndsTheGameAndKeepsTheSettings) {
  const fs::path settings = scratch_ / "config" / "kestrava" / "settings.txt";
  fs::create_directories(settings.parent_path());
  // A window size of 3000 by 2000 is too large to keep, so a rewritten window line shows the
  // settings were written again on the way out.
  std::ofstream(settings) << "kestrava-settings 1\ndifficulty=0\ngraphics=2\nmusic=100\neffects=100\n"
                             "fullscreen=0\nwindow=3000 2000\nend\n";
  const testing::Outcome outcome = testing::Run({.program = kProgram.string(),
                                                 .folder = scratch_.string(),
                                                 .environment = {{"XDG_CONFIG_HOME", (scratch_ / "config").string()},
                                                                 {"XDG_DATA_HOME", (scratch_ / "data").string()}},
                                                 .unsetEnvironment = {"KESTRAVA_DATA"},
                                                 .closeWhenRunning = true,
                                                 .closeSignal = SIGINT});
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.code, 0) << outcome.errors;
  EXPECT_EQ(outcome.errors, "");
  const std::string kept = ReadText(settings);
  EXPECT_NE(kept.find("\ndifficulty=0\n"), std::string::npos) << kept;
  // The difficulty line must survive, the 3000 by 2000 size must be gone, and a window line must
  // still be present.
  EXPECT_EQ(kept.find("window=3000 2000"), std::string::npos) << kept;
  EXPECT_NE(kept.find("\nwindow="), std::string::npos) << kept;
}

// A folder named by KESTRAVA_DATA that holds no game data is named in one message.
TEST_F(InstalledGame, KestravaDataWithoutTheDataSaysSo) {
  const fs::path empty = scratch_ / "empty";
  fs::create_directories(empty);
  // The empty folder is the only data named. The message must say it lacks the data and must not
  // report a single missing file such as Controls.xml.
  const testing::Outcome outcome = Play(scratch_, {{"KESTRAVA_DATA", empty.string()}});
  EXPECT_EQ(outcome.code, 1);
  EXPECT_NE(outcome.errors.find(empty.string()), std::string::npos) << outcome.errors;
  EXPECT_NE(outcome.errors.find("does not hold the game data"), std::string::npos) << outcome.errors;
  EXPECT_EQ(outcome.errors.find("Controls.xml"), std::string::npos) << outcome.errors;
}

}  // namespace
}  // namespace kestrava
