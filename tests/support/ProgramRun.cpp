/*
 * Runs the program as a child process with dummy SDL video and audio drivers and collects its
 * standard output and error. Run creates the pipes and forks, StartChild prepares the child and
 * execs the program, and the parent loops: it drains both pipes, checks for exit and enforces the
 * time limit. With closeWhenRunning set, it sends the close signal every 300 ms once the child
 * shows a handler for it. The Outcome holds the text and how the process ended.
 */
#include "support/ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace kestrava::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Generous: start-up takes a second or two, several times that under the sanitizers.
constexpr auto kTimeLimit = std::chrono::seconds(120);

// Whether the process has a handler for the signal yet (SDL installs one for SIGTERM, which it
// turns into the window's close request).
bool CatchesSignal(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The SigCgt line holds a hex mask of caught signals; signal n is bit n-1.
    if (line.rfind("SigCgt:", 0) != 0) continue;
    const unsigned long long caught = std::strtoull(line.c_str() + 7, nullptr, 16);
    return (caught >> (signal - 1) & 1) != 0;
  }
  return false;
}

void Drain(int fd, std::string& into) {
  char buffer[4096];
  // Reads until read returns 0 at the end of the stream or -1 when a non-blocking pipe is empty.
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) into.append(buffer, got);
}

[[noreturn]] void StartChild(const ProgramRun& run, int outputEnd, int errorEnd) {
  dup2(outputEnd, STDOUT_FILENO);
  dup2(errorEnd, STDERR_FILENO);
  // Tries a private network namespace, and if that is refused, tries again together with a new
  // user namespace. The result is not checked.
  if (unshare(CLONE_NEWNET) != 0) unshare(CLONE_NEWUSER | CLONE_NEWNET);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const std::string& name : run.unsetEnvironment) unsetenv(name.c_str());
  // The dummy drivers are set first, so the run's own environment can override them.
  for (const auto& [name, value] : run.environment) setenv(name.c_str(), value.c_str(), 1);
  // Exit code 127 reports a failed chdir or exec to the parent.
  if (chdir(run.folder.c_str()) != 0) _exit(127);
  std::vector<char*> argv{const_cast<char*>(run.program.c_str())};
  for (const std::string& argument : run.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(run.program.c_str(), argv.data());
  _exit(127);
}

}  // namespace

Outcome Run(const ProgramRun& run) {
  int outputPipe[2], errorPipe[2];
  if (pipe(outputPipe) != 0) return {};
  if (pipe(errorPipe) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(outputPipe[0]);
    close(errorPipe[0]);
    StartChild(run, outputPipe[1], errorPipe[1]);
  }
  close(outputPipe[1]);
  close(errorPipe[1]);
  // Non-blocking reads let Drain return at once when a pipe is empty.
  fcntl(outputPipe[0], F_SETFL, O_NONBLOCK);
  fcntl(errorPipe[0], F_SETFL, O_NONBLOCK);
  Outcome outcome;
  const auto start = Clock::now();
  auto lastRequest = start;
  int status = 0;
  for (;;) {
    Drain(outputPipe[0], outcome.output);
    Drain(errorPipe[0], outcome.errors);
    // WNOHANG makes this a check, not a wait.
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    const auto now = Clock::now();
    if (now - start > kTimeLimit) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      outcome.errors += "[no end within the time limit]";
      break;
    }
    // Waits until the child catches the signal, since before that the default action would kill it
    // instead of asking it to close.
    if (run.closeWhenRunning && now - lastRequest > std::chrono::milliseconds(300) &&
        CatchesSignal(pid, run.closeSignal)) {
      kill(pid, run.closeSignal);
      lastRequest = now;
    }
    pollfd readable[2] = {{outputPipe[0], POLLIN, 0}, {errorPipe[0], POLLIN, 0}};
    // Sleeps at most 20 ms unless output arrives.
    poll(readable, 2, 20);
  }
  // Collects what the child wrote just before it exited.
  Drain(outputPipe[0], outcome.output);
  Drain(errorPipe[0], outcome.errors);
  close(outputPipe[0]);
  close(errorPipe[0]);
  outcome.exited = WIFEXITED(status);
  // Code is -1 when the process did not exit normally; signal is 0 unless a signal ended it.
  outcome.code = outcome.exited ? WEXITSTATUS(status) : -1;
  outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return outcome;
}

}  // namespace kestrava::testing
