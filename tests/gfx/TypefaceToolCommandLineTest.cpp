// The typeface tool's command line as a person types it: help everywhere, options checked against
// their ranges, unknown options and commands refused, and files that are no typefaces told apart.
#include <gtest/gtest.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The spawned tool gets this process's environment through environ.
extern char** environ;

namespace {

struct Outcome {
  // Stays −1 when the spawn fails.
  int status = -1;
  std::string output;  // standard output and standard error together
};

// Runs the tool in a scratch folder of this process with the arguments.
Outcome Tool(const std::vector<std::string>& arguments) {
  // Named after the process id, so parallel runs use separate folders. Relative outputs such as
  // x.bin land here.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kestrava-typeface-cli-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string outputPath = (folder / "output.txt").string();
  // posix_spawn takes non-const char pointers, and argv[0] is the tool's own path. The argument
  // strings outlive the call, so their pointers stay valid.
  std::vector<char*> argv{const_cast<char*>(KESTRAVA_TYPEFACE_TOOL)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  // posix_spawn needs a null pointer to end argv.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // addchdir_np is a non-portable extension. The child starts in the scratch folder, so a later
  // run finds files made by an earlier one.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Stderr is made a copy of the opened stdout, so both streams go to one file in the order
  // written.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  Outcome run;
  pid_t child = 0;
  if (posix_spawn(&child, KESTRAVA_TYPEFACE_TOOL, &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal reports 128 plus the signal number, as shells do.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(outputPath);
  // Read once the child has exited, so the file is complete.
  run.output.assign(std::istreambuf_iterator<char>(in), {});
  return run;
}

std::string ScratchFile(const std::string& name, const std::string& content) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kestrava-typeface-cli-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // Writes in binary so every byte, including zeros, lands as given.
  std::ofstream(folder / name, std::ios::binary) << content;
  return (folder / name).string();
}

struct Case {
  std::vector<std::string> arguments;
  int status;
  const char* says;  // a part of the output
};

TEST(TypefaceToolCommandLine, HelpRangesAndRefusals) {
  const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const std::string twelve =
      ScratchFile("twelve.bin", std::string("\x54\x83\x7C\x31\x2E\x34\x30\x7C\x01\x00", 10) + "ab");
  const std::string empty = ScratchFile("empty.bin", "");
  const std::string text = ScratchFile("notes.txt", "just some notes");
  // Help exits 0, a command line the tool refuses exits 2, and a file it cannot use exits 1.
  const Case cases[] = {
      {{"--help"}, 0, "kestrava-typeface make FONT.ttf"},
      {{"-h"}, 0, "kestrava-typeface render FILE"},
      {{"make", "--help"}, 0, "--outline R"},
      {{"convert", "--help"}, 0, "convert IN OUT"},
      {{"info", "-h"}, 0, "info FILE"},
      {{"render", "--help"}, 0, "--background C"},
      {{}, 2, "usage"},
      {{"frobnicate"}, 2, "unknown command 'frobnicate'"},
      {{"make", font, "--size", "1e20", "-o", "x.bin"}, 2, "--size must be a whole number in 4..512, not '1e20'"},
      {{"make", font, "--size", "16.5", "-o", "x.bin"}, 2, "--size must be a whole number"},
      {{"make", font, "--size", "16", "--outline", "1000", "-o", "x.bin"}, 2, "--outline must be a number in 0..16"},
      {{"make", font, "--size", "16", "--glow", "inf", "-o", "x.bin"},
       2,
       "--glow must be a number in 0..16, not 'inf'"},
      {{"make", font, "--size", "16", "--glow", "1e30", "-o", "x.bin"}, 2, "--glow must be a number in 0..16"},
      {{"make", font, "--size", "16", "--outline", "nan", "-o", "x.bin"}, 2, "--outline must be a number"},
      {{"make", font, "--size", "16", "--bogus", "3", "-o", "x.bin"}, 2, "unknown option --bogus"},
      {{"make", font, "--size", "16", "--skip", "9-3", "-o", "x.bin"}, 2, "bad code list item '9-3'"},
      {{"make", font, "--size", "16", "--first", "300", "--last", "200", "-o", "x.bin"}, 2, "--first must not"},
      {{"make", font, "--size"}, 2, "--size needs a value"},
      {{"make", font, "-o", "x.bin"}, 2, "needs FONT.ttf, --size and -o"},
      {{"render", twelve, "Hi", "out.png", "--size", "0"},
       2,
       "--size must be a number above 0 and at most 64, not '0'"},
      {{"render", twelve, "Hi", "out.png", "--color", "0x1000000"},
       2,
       "--color must be a whole number in -1..16777215"},
      {{"convert", "only-one"}, 2, "needs IN and OUT"},
      {{"info", "."}, 1, "cannot read . (no such file, or not a regular file)"},
      {{"info", empty}, 1, "is empty"},
      {{"info", text}, 1, "is no typeface file"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += " " + argument;
    const Outcome run = Tool(c.arguments);
    // The arguments and the full output are printed so a failing case can be identified.
    EXPECT_EQ(run.status, c.status) << shown << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << shown << "\n" << run.output;
  }
  // Twelve bytes with the magic: a binary file with four bytes that make no chunk, and no glyph image.
  const Outcome run = Tool({"info", twelve});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("binary form, 12 bytes"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("4 bytes at 8: too short for a chunk"), std::string::npos) << run.output;
}

TEST(TypefaceToolCommandLine, MakesAndDescribesATypeface) {
  // Depends on this system font being installed. Codes 65 to 70 make six characters.
  const Outcome made = Tool({"make", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "--size", "12", "--first", "65",
                             "--last", "70", "--outline", "1.5", "-o", "small.bin"});
  ASSERT_EQ(made.status, 0) << made.output;
  const Outcome info = Tool({"info", "small.bin"});
  EXPECT_EQ(info.status, 0) << info.output;
  EXPECT_NE(info.output.find("characters: 6 (6 codes, 0 listed more than once), codes 65..70"), std::string::npos)
      << info.output;
  // Reads small.bin, which the make run above wrote into the same scratch folder.
  const Outcome rendered = Tool({"render", "small.bin", "ABC", "sample.png", "--size", "2", "--color", "0x00FF00"});
  EXPECT_EQ(rendered.status, 0) << rendered.output;
}

}  // namespace
