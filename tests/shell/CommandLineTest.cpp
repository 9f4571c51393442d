/*
 * Tests ParseCommandLine along with the help and version texts. Options set fields on the returned
 * CommandLine, and the first option that ends the start, help or version, decides the action and
 * stops the reading. Anything unknown turns the action into Error with a one-line message that
 * names the argument, escaped for the terminal.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

namespace kestrava::app {
namespace {

using Action = CommandLine::Action;

CommandLine Parse(std::vector<std::string_view> arguments) { return ParseCommandLine(arguments); }

TEST(CommandLine, ReadsEveryOptionAndStopsAtTheFirstThatEndsTheStart) {
  struct Case {
    std::vector<std::string_view> arguments;
    Action action;
    bool fullscreen;
  };
  // Once --help or --version is seen, later arguments are ignored, even unknown ones, while a
  // --fullscreen read earlier is kept; repeating --fullscreen is allowed.
  const Case cases[] = {
      {{}, Action::Play, false},
      {{"--fullscreen"}, Action::Play, true},
      {{"--fullscreen", "--fullscreen"}, Action::Play, true},
      {{"--help"}, Action::Help, false},
      {{"-h"}, Action::Help, false},
      {{"--version"}, Action::Version, false},
      {{"--fullscreen", "--version"}, Action::Version, true},
      {{"--help", "--bogus"}, Action::Help, false},
      {{"--version", "--help"}, Action::Version, false},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (std::string_view argument : c.arguments) shown += std::string(argument) + " ";
    // The arguments joined with spaces label each iteration in failure output.
    SCOPED_TRACE(shown);
    const CommandLine line = Parse(c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.fullscreen, c.fullscreen);
    EXPECT_EQ(line.error, "");
  }
}

TEST(CommandLine, AnythingElseIsOneLineNamingIt) {
  // The empty string and near-miss spellings such as --Help or --fullscreen=1 are errors too, and
  // the trailing --help is never reached.
  for (std::string_view bad : {"--bogus", "-x", "-", "--Help", "--fullscreen=1", "map1.tmx", ""}) {
    const CommandLine line = Parse({"--fullscreen", bad, "--help"});
    EXPECT_EQ(line.action, Action::Error) << bad;
    // The message quotes the bad argument, points to --help and fits on one line.
    EXPECT_NE(line.error.find("'" + std::string(bad) + "'"), std::string::npos) << line.error;
    EXPECT_NE(line.error.find("--help"), std::string::npos) << line.error;
    EXPECT_EQ(line.error.find('\n'), std::string::npos) << line.error;
  }
}

// "--" ends the options: what follows is an argument, and the game takes none.
TEST(CommandLine, DoubleDashEndsTheOptions) {
  // A bare -- is accepted, but any argument after it is rejected as unexpected, even one that
  // reads like an option.
  EXPECT_EQ(Parse({"--"}).action, Action::Play);
  const CommandLine full = Parse({"--fullscreen", "--"});
  EXPECT_EQ(full.action, Action::Play);
  EXPECT_TRUE(full.fullscreen);
  const CommandLine after = Parse({"--", "--help"});
  EXPECT_EQ(after.action, Action::Error);
  EXPECT_NE(after.error.find("unexpected argument '--help'"), std::string::npos) << after.error;
}

// What the terminal would take as its own (an escape sequence, a line break) is shown escaped.
TEST(CommandLine, AnUnknownArgumentIsQuotedWithItsControlCharactersEscaped) {
  const struct {
    std::string_view argument, shown;
  } cases[] = {
      {"\x1b[2J", "'\\x1b[2J'"},
      {"a\nb", "'a\\nb'"},
      {"--x\x9b", "'--x\\x9b'"},  // a stray byte, a terminal's one-byte CSI
      {"-\xc2\x9b"
       "1m",
       "'-\\u009b1m'"},  // the same as a UTF-8 character
      {"it's", "'it\\'s'"},
      {"K\xc3\xbcrbis", "'K\xc3\xbcrbis'"},  // printable text stays as it is
  };
  for (const auto& c : cases) {
    const CommandLine line = Parse({c.argument});
    EXPECT_EQ(line.action, Action::Error);
    EXPECT_NE(line.error.find(c.shown), std::string::npos) << line.error;
    // No byte below 0x20 and no 0x7f may reach the message, nor the lone 0x9b byte or its two-byte
    // UTF-8 form.
    for (char byte : line.error) EXPECT_FALSE(static_cast<unsigned char>(byte) < 0x20 || byte == 0x7f) << line.error;
    EXPECT_EQ(line.error.find("\x9b"), std::string::npos);
    EXPECT_EQ(line.error.find("\xc2\x9b"), std::string::npos);
  }
}

TEST(CommandLine, HelpNamesEveryOptionAndVersionNamesTheGame) {
  const std::string help = HelpText();
  // The help text must name each option and the data environment variable.
  for (const char* option : {"--fullscreen", "--help", "--version", "KESTRAVA_DATA"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  EXPECT_NE(help.find("start in desktop fullscreen"), std::string::npos);
  // The version text is the game name, the compiled-in KESTRAVA_VERSION and a trailing newline.
  EXPECT_EQ(VersionText(), "Kestrava " KESTRAVA_VERSION "\n");
}

}  // namespace
}  // namespace kestrava::app
