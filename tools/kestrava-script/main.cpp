// kestrava-script: a console that evaluates script lines against one persistent scope.
#include "Help.h"

#include "script/Script.h"

#include <iostream>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace kestrava::script;

// Exit status for running out of memory, apart from 0 (every line compiled), 1 (some line did not
// compile) and 2 (a bad command line).
constexpr int kOutOfMemory = 3;

// What ReadOptions found on the command line; a non-empty problem means RunConsole stops before
// running anything.
struct Options {
  std::vector<std::string> sources;  // from -e, in order
  // Stays 0 unless --result is given; Console ORs it into the flags of every line it compiles.
  int32_t resultFlag = 0;
  bool help = false;
  std::string problem;  // a bad command line
};

// Reads the words left to right, and a later problem replaces an earlier message. A trailing "-e"
// or "--result" with no value falls through to the unknown-argument branch, so "kestrava-script
// -e" reports "unknown argument: -e".
Options ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "-e" && i + 1 < argc) {
      options.sources.push_back(argv[++i]);
    } else if (argument == "--result" && i + 1 < argc) {
      std::string letter = argv[++i];
      if (letter == "i")
        options.resultFlag = ResultInteger;
      else if (letter == "f")
        options.resultFlag = ResultFloat;
      else if (letter == "s")
        options.resultFlag = ResultString;
      else
        options.problem = "--result takes i, f or s";
    } else {
      options.problem = "unknown argument: " + argument;
    }
  }
  return options;
}

class Console {
 public:
  // Pi is set on the engine with no program before scope_ is compiled from "0". scope_ then serves
  // as the parent that every line shares.
  explicit Console(int32_t resultFlag) : resultFlag_(resultFlag) {
    SetVariableFloat(engine_, nullptr, "Pi", 3.14159274f, nullptr);
    scope_ = CompileScript(engine_, NewHandle, std::string_view("0"), 0, nullptr);
  }

  // Prints the line's value or its error; false when it did not compile.
  bool RunLine(const std::string& line) {
    // Each line is compiled as a child of scope_ that shares its symbols and values, so a variable
    // set by one line is still there for the next. resultFlag_ picks the result type.
    ScriptProgram* program =
        CompileScript(engine_, NewHandle, line, ShareParentSymbols | ShareParentValues | resultFlag_, scope_);
    // When compiling fails, the engine holds the error text.
    if (program == nullptr) {
      std::cout << GetScriptError(engine_) << '\n';
      return false;
    }
    // Only the line's own program is freed after it runs; scope_ lives as long as the Console.
    std::cout << TextToUtf8(RunScript(engine_, program, nullptr, false, 0)) << '\n';
    FreeScript(engine_, program);
    return true;
  }

  const ScriptEngine& Engine() const { return engine_; }

 private:
  ScriptEngine engine_;
  ScriptProgram* scope_ = nullptr;
  int32_t resultFlag_;
};

}  // namespace

int RunConsole(int argc, char** argv) {
  Options options = ReadOptions(argc, argv);
  if (!options.problem.empty()) {
    std::cerr << "kestrava-script: " << options.problem << " (see --help)\n";
    return 2;
  }
  // Built before the help check because PrintHelp lists the built-ins registered in this engine.
  Console console(options.resultFlag);
  if (options.help) {
    kestrava::tools::PrintHelp(std::cout, console.Engine());
    return 0;
  }
  bool allCompiled = true;
  if (!options.sources.empty()) {
    for (const std::string& source : options.sources) {
      // RunLine comes first in the && so that every -e source still runs after one has failed;
      // with the operands swapped, the first failure would skip the rest.
      allCompiled = console.RunLine(source) && allCompiled;
    }
  } else {
    std::string line;
    while (std::getline(std::cin, line)) {
      // Drops the carriage return that CRLF input leaves at the end of each line.
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      // Blank lines are skipped and don't count as failures.
      if (!line.empty()) {
        allCompiled = console.RunLine(line) && allCompiled;
      }
    }
  }
  return allCompiled ? 0 : 1;
}

int main(int argc, char** argv) {
  // A line can ask for any amount of memory (a text that doubles in a loop).
  try {
    return RunConsole(argc, argv);
  } catch (const std::bad_alloc&) {
    // Flushed first so that results already printed come out before the error message on stderr.
    std::cout.flush();
    std::cerr << "kestrava-script: out of memory\n";
    return kOutOfMemory;
  }
}
