// Each content file of the game folder missing or damaged in turn: the real program, started in a
// copy of the folder without a display, shows the message of the loading step that fails (as
// "title: text" on standard error) and ends with exit code 0; where nothing names a failure (the
// numbered sounds) the game starts and plays on, and
// its close request still ends it with exit code 0. Never a crash or a hang.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace kestrava {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Generous: start-up takes a second or two, several times that under the sanitizers.
constexpr auto kTimeLimit = std::chrono::seconds(120);

enum class Damage { Missing, CutShort, Garbage };

struct Fault {
  const char* name;
  const char* file;  // in the game folder
  Damage damage;
  // Texts the message on standard error holds; none when the game is to start and play.
  std::vector<std::string> message;
};

const Fault kFaults[] = {
    {"DesignMissing",
     "Gfx/Controls.xml",
     Damage::Missing,
     {"Kestrava: Designdatei 'Controls.xml' konnte nicht geladen werden!\n"}},
    {"DesignCutShort",
     "Gfx/Controls.xml",
     Damage::CutShort,
     {"Kestrava: Designdatei 'Controls.xml' enth\xC3\xA4lt einen XML-Syntax-Fehler:\n  Position "}},
    {"DesignPictureMissing",
     "Gfx/Controls/Button.png",
     Damage::Missing,
     {"Kestrava: Pfad: /GUI/Resources/Graphic", ".File\nGrafik 'Button.png' konnte nicht geladen werden!\n"}},
    {"DesignSoundGarbage",
     "Gfx/Controls/Click.ogg",
     Damage::Garbage,
     {"Kestrava: Pfad: /GUI/Resources/Sound", ".File\nSound 'Click.ogg' konnte nicht geladen werden!\n"}},
    // Cut in half, the glyph image is lost: a typeface that could draw nothing is refused.
    {"DesignTypefaceCutShort",
     "Gfx/Controls/Caption.bin",
     Damage::CutShort,
     {"Kestrava: Pfad: /GUI/Resources/Typeface", ".File\nSchrift 'Caption.bin' konnte nicht geladen werden!\n"}},
    {"MapMissing", "map/map1.tmx", Damage::Missing, {"KestravaAlpha 0.01: Can't open MAP: map/map1.tmx\n"}},
    {"MapCutShort", "map/map1.tmx", Damage::CutShort, {"KestravaAlpha 0.01: Can't open MAP: map/map1.tmx\n"}},
    {"MapGarbage", "map/map1.tmx", Damage::Garbage, {"KestravaAlpha 0.01: Can't open MAP: map/map1.tmx\n"}},
    {"MenuMusicMissing", "music/Menu.ogg", Damage::Missing, {}},
    {"MissionMusicCutShort", "music/Space.ogg", Damage::CutShort, {}},
    {"EffectGarbage", "sfx/Weapon_1.ogg", Damage::Garbage, {}},
    {"EffectMissing", "sfx/AlienShot01.ogg", Damage::Missing, {}},
    {"ButtonPictureMissing", "gfx/button_white.png", Damage::Missing, {"Fehler: Cant load image Button_white\n"}},
    {"ButtonPictureCutShort", "gfx/button_white.png", Damage::CutShort, {"Fehler: Cant load image Button_white\n"}},
    {"ButtonPictureGarbage", "gfx/button_white.png", Damage::Garbage, {"Fehler: Cant load image Button_white\n"}},
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

std::vector<char> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Spoil(const fs::path& file, Damage damage) {
  std::vector<char> bytes = ReadAll(file);
  switch (damage) {
    case Damage::Missing:
      fs::remove(file);
      return;
    case Damage::CutShort:
      bytes.resize(bytes.size() / 2);
      break;
    case Damage::Garbage: {
      unsigned state = 12345;
      for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
      }
      break;
    }
  }
  WriteAll(file, bytes);
}

// Whether the process has a handler for the signal yet (SDL installs one for SIGTERM, which it
// turns into the window's close request).
bool CatchesSignal(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    const unsigned long long caught = std::strtoull(line.c_str() + 7, nullptr, 16);
    return (caught >> (signal - 1) & 1) != 0;
  }
  return false;
}

struct Outcome {
  bool exited = false;  // by itself, with a code
  int code = -1;
  int signal = 0;  // the signal that ended it
  std::string errors;
};

// Runs the program in the folder. With `closeWhenRunning` it is asked to close (SIGTERM, the
// close request) once it can take the request, again and again until it ends: a request that
// arrives while the map loads is dropped with the other window events.
Outcome RunProgram(const fs::path& folder, bool closeWhenRunning) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeEnds[1], STDERR_FILENO);
    const int nothing = open("/dev/null", O_WRONLY);
    dup2(nothing, STDOUT_FILENO);
    close(pipeEnds[0]);
    // A network namespace of its own keeps the single-instance lock apart from other copies
    // (another case running at the same time, a game being played).
    if (unshare(CLONE_NEWNET) != 0) unshare(CLONE_NEWUSER | CLONE_NEWNET);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (chdir(folder.c_str()) != 0) _exit(127);
    execl(KESTRAVA_PROGRAM, KESTRAVA_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
  Outcome outcome;
  const auto start = Clock::now();
  auto lastRequest = start;
  int status = 0;
  for (;;) {
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) outcome.errors.append(buffer, got);
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    const auto now = Clock::now();
    if (now - start > kTimeLimit) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      outcome.errors += "[no end within the time limit]";
      break;
    }
    if (closeWhenRunning && now - lastRequest > std::chrono::milliseconds(300) && CatchesSignal(pid, SIGTERM)) {
      kill(pid, SIGTERM);
      lastRequest = now;
    }
    pollfd readable{pipeEnds[0], POLLIN, 0};
    poll(&readable, 1, 20);
  }
  char buffer[4096];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) outcome.errors.append(buffer, got);
  close(pipeEnds[0]);
  outcome.exited = WIFEXITED(status);
  outcome.code = outcome.exited ? WEXITSTATUS(status) : -1;
  outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return outcome;
}

class DamagedContent : public ::testing::TestWithParam<Fault> {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("kestrava-damaged-" + std::to_string(getpid()) + "-" + GetParam().name);
    fs::remove_all(folder_);
    fs::copy(KESTRAVA_GAME_DIR, folder_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_P(DamagedContent, GivesItsMessageAndExitCodeZeroNeverACrash) {
  const Fault& fault = GetParam();
  ASSERT_TRUE(fs::exists(folder_ / fault.file)) << fault.file;
  Spoil(folder_ / fault.file, fault.damage);
  const bool plays = fault.message.empty();
  const Outcome outcome = RunProgram(folder_, plays);
  EXPECT_EQ(outcome.signal, 0) << "ended by signal " << outcome.signal << "\n" << outcome.errors;
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.code, 0) << outcome.errors;
  if (plays) {
    EXPECT_EQ(outcome.errors, "") << "the game plays on without a message";
  }
  for (const std::string& part : fault.message)
    EXPECT_NE(outcome.errors.find(part), std::string::npos) << outcome.errors;
}

INSTANTIATE_TEST_SUITE_P(EachFile, DamagedContent, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrava
