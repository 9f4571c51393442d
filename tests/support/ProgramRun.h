// Runs a real program (the game, a tool) as a child process without a display: in a given folder,
// with extra environment, its standard output and error read; optionally asked to close once it
// takes the request, until it ends. Never waits past a generous limit.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kestrava::testing {

struct ProgramRun {
  std::string program;
  std::vector<std::string> arguments;
  std::string folder = ".";                                      // the working directory
  std::vector<std::pair<std::string, std::string>> environment;  // set on top of the test's own
  std::vector<std::string> unsetEnvironment;
  // Ask it to close (SIGTERM, the window's close request under SDL) once it catches the signal,
  // again and again until it ends: a request that arrives while the map loads is dropped with the
  // other window events, so an end with exit code 0 and no message means the main loop ran.
  bool closeWhenRunning = false;
  int closeSignal = 15;  // SIGTERM; SIGINT (2) is what Ctrl+C in a terminal sends
};

struct Outcome {
  bool exited = false;  // by itself, with a code
  int code = -1;
  int signal = 0;  // the signal that ended it
  std::string output, errors;
};

// SDL's dummy video and audio drivers are set, and the program gets a network namespace of its
// own, which keeps the single-instance lock apart from other copies running at the same time.
Outcome Run(const ProgramRun& run);

}  // namespace kestrava::testing
