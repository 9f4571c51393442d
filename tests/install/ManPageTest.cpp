// Every installed program has a man page, and the page names the same options as the program's
// own --help: an option added to a program without its page (or left on the page after it went)
// fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace kestrava {
namespace {

namespace fs = std::filesystem;

const fs::path kPrefix = KESTRAVA_INSTALL_PREFIX;

using Options = std::set<std::string>;

// "--size", "-o": a dash or two and a letter, after a space, a bracket or the start of a line
// (so that "kestrava-design" and "-1" are not options).
Options OptionsIn(const std::string& text) {
  static const std::regex option(R"((^|[\s\[(|,])(--?[A-Za-z][A-Za-z-]*))");
  Options found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it) {
    found.insert((*it)[2].str());
  }
  return found;
}

// The page's text as the reader sees it: roff's "\-" is a dash, font changes are dropped. Without
// its examples, which run other commands too (cp -r).
std::string ManPageText(const fs::path& page) {
  std::ifstream in(page, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  text = std::regex_replace(text, std::regex(R"(\n\.SH EXAMPLES\n(.|\n)*?(\n\.SH |$))"), "$2");
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
  return text;
}

struct Program {
  std::string name;
  std::vector<std::vector<std::string>> helps;  // every command line that shows a part of the help
};

const Program kPrograms[] = {
    {"kestrava", {{"--help"}}},
    {"kestrava-script", {{"--help"}}},
    {"kestrava-typeface", {{"--help"}}},
    {"kestrava-design", {{"--help"}, {"check", "--help"}, {"render", "--help"}, {"preview", "--help"}}},
};

TEST(ManPages, EveryInstalledProgramHasOne) {
  for (const auto& entry : fs::directory_iterator(kPrefix / "bin")) {
    const fs::path page = kPrefix / "share/man/man6" / (entry.path().filename().string() + ".6");
    EXPECT_TRUE(fs::is_regular_file(page)) << page;
  }
}

TEST(ManPages, NameTheOptionsOfTheProgramsHelp) {
  for (const Program& program : kPrograms) {
    Options help;
    for (const std::vector<std::string>& arguments : program.helps) {
      const testing::Outcome outcome =
          testing::Run({.program = (kPrefix / "bin" / program.name).string(), .arguments = arguments});
      ASSERT_EQ(outcome.code, 0) << program.name << " " << arguments.front() << "\n" << outcome.errors;
      help.merge(OptionsIn(outcome.output));
    }
    ASSERT_TRUE(help.contains("--help")) << program.name;
    const Options page = OptionsIn(ManPageText(kPrefix / "share/man/man6" / (program.name + ".6")));
    EXPECT_EQ(page, help) << program.name << ": the man page's options (left) and --help's (right)";
  }
}

TEST(ManPages, OptionsAreFoundAsReadersSeeThem) {
  EXPECT_EQ(OptionsIn("usage: tool [--size PX] -o OUT (-e X|--result i) kestrava-design -1 a-b\n--help"),
            (Options{"--size", "-o", "-e", "--result", "--help"}));
  const Options design = OptionsIn(ManPageText(kPrefix / "share/man/man6/kestrava-design.6"));
  EXPECT_TRUE(design.contains("--controls"));
  EXPECT_FALSE(design.contains("-r")) << "the examples' cp -r";
}

}  // namespace
}  // namespace kestrava
