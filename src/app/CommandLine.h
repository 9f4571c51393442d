// The executable's command line: --help, --version and the start options.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kestrava::app {

struct CommandLine {
  enum class Action { Play, Help, Version, Error };
  Action action = Action::Play;
  bool fullscreen = false;  // start in desktop fullscreen
  std::string error;        // one line, for Action::Error
};

// The arguments after the program name.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

std::string HelpText();
std::string VersionText();

// The exit code of a bad command line.
inline constexpr int kUsageExitCode = 2;

}  // namespace kestrava::app
