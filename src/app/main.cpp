/*
 * Settles the command line before any window or data exists: help and version print and return 0,
 * and an error prints and returns 2. For a game run it looks for the data folder first. Without
 * one it reports where it looked, on standard error and in a message box, and exits 1. Otherwise
 * it gives the folder to the SDL platform and runs the Program, whose Run does not return.
 */
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "platform/DataFolder.h"
#include "platform/SdlPlatform.h"

namespace {

// No data folder anywhere: the game cannot start, and says where it looked.
constexpr int kNoDataExitCode = 1;

}  // namespace

int main(int argc, char** argv) {
  using kestrava::app::CommandLine;
  // With argc 0 there is no program name to skip, so the list starts at argv itself and is empty.
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine line = kestrava::app::ParseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::Help:
      std::fputs(kestrava::app::HelpText().c_str(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::fputs(kestrava::app::VersionText().c_str(), stdout);
      return 0;
    case CommandLine::Action::Error:
      std::fprintf(stderr, "%s\n", line.error.c_str());
      return kestrava::app::kUsageExitCode;
    case CommandLine::Action::Play:
      break;
  }

  const auto search = kestrava::platform::FindDataFolder(kestrava::platform::DataPlacesOfThisProcess());
  kestrava::platform::SdlPlatform platform;
  if (!search.folder) {
    const std::string message = kestrava::platform::DataFolderNotFoundMessage(search);
    std::fprintf(stderr, "Kestrava: %s\n", message.c_str());
    platform.MessageBox("Kestrava", message);
    return kNoDataExitCode;
  }
  platform.SetDataFolder(*search.folder);
  kestrava::app::Program program(platform);
  if (line.fullscreen) program.StartInFullscreen();
  program.Run();
}
