/*
 * Turns the arguments after the program name into one CommandLine. A help or version option
 * returns at once. --fullscreen sets a flag and parsing goes on. The first unknown option or plain
 * argument stops parsing with an Error and a one-line message. The help and version texts are
 * fixed strings, the version coming from the KESTRAVA_VERSION macro.
 */
#include "app/CommandLine.h"

#include "platform/Utf8.h"

namespace kestrava::app {

// "--" ends the options; the game takes no other arguments, so whatever follows it is unexpected.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  bool optionsEnded = false;
  for (const std::string_view argument : arguments) {
    // Once "--" has been seen, even an argument starting with '-' counts as plain, so "-- --help"
    // gives an Error, not Help.
    const bool option = !optionsEnded && argument.starts_with('-');
    if (option && argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (option && (argument == "--help" || argument == "-h")) {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (option && argument == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    }
    if (option && argument == "--fullscreen") {
      line.fullscreen = true;
      continue;
    }
    line.action = CommandLine::Action::Error;
    line.error = std::string(option ? "kestrava: unknown option " : "kestrava: unexpected argument ") +
                 platform::QuotedForMessage(argument, 200) + " (try 'kestrava --help')";
    return line;
  }
  // No arguments, or only "--" and --fullscreen, leave the default action, Play.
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
