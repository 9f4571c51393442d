#include "app/CommandLine.h"

namespace kestrava::app {

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  for (const std::string_view argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (argument == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    }
    if (argument == "--fullscreen") {
      line.fullscreen = true;
      continue;
    }
    line.action = CommandLine::Action::Error;
    line.error = argument.starts_with('-') ? "kestrava: unknown option '" + std::string(argument) + "'"
                                           : "kestrava: unexpected argument '" + std::string(argument) + "'";
    line.error += " (try 'kestrava --help')";
    return line;
  }
  return line;
}

std::string HelpText() {
  return "Usage: kestrava [OPTION]\n"
         "Kestrava, a top-down action game: clear the station of aliens in three missions.\n"
         "\n"
         "  --fullscreen  start in desktop fullscreen\n"
         "  -h, --help    show this help and exit\n"
         "  --version     show the version and exit\n"
         "\n"
         "The game reads its data (Gfx, gfx, map, music, sfx) from the first folder that holds it:\n"
         "the current directory, the game folder beside the program, then the installed share/kestrava.\n"
         "KESTRAVA_DATA names a folder to use instead.\n";
}

std::string VersionText() { return "Kestrava " KESTRAVA_VERSION "\n"; }

}  // namespace kestrava::app
