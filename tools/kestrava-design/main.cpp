// kestrava-design: checks a GUI design file as the game loads it, draws its menu controls, and
// previews it live.
#include <cstdio>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "DataFiles.h"
#include "MapCheck.h"
#include "Preview.h"
#include "Render.h"
#include "gui/XmlTree.h"

namespace kestrava::design_tool {

namespace {

// Returned for every command-line mistake through UsageError; status 0 and 1 come from the
// commands themselves.
constexpr int kUsageError = 2;
// Returned by main when std::bad_alloc escapes any of the commands.
constexpr int kOutOfMemory = 3;

// Printed to standard output for --help, and after an error message to standard error when no
// command or an unknown one is given.
constexpr const char* kToolHelp =
    "kestrava-design: checks a Kestrava GUI design file (Gfx/Controls.xml) and draws its menus.\n"
    "\n"
    "Usage:\n"
    "  kestrava-design check FILE [--data DIR]    report what the game refuses and likely mistakes\n"
    "  kestrava-design render FILE --controls LIST --out PICTURE.png [options]\n"
    "  kestrava-design preview FILE [--page NAME] show it live in a window, reloaded on every save\n"
    "  kestrava-design check-map FILE             report what the game refuses of a Tiled map and\n"
    "                                             what would play wrongly\n"
    "FILE may be the committed design, assets/Gfx/Controls.xml: the pictures, typefaces and sounds\n"
    "it names that are not beside it are read from the game's data folder (build/game).\n"
    "  kestrava-design COMMAND --help             more about a command\n"
    "  kestrava-design --help                     this text\n";

// Appended to kCheckHelp by CheckHelp; kRenderHelp carries its own shorter --data line instead.
constexpr const char* kDataHelp =
    "  --data DIR          the game's data folder, where the pictures, typefaces and sounds the\n"
    "                      design names are read from (DIR/Gfx/...) when they are not beside FILE;\n"
    "                      default: the folder the game would read (KESTRAVA_DATA, the working\n"
    "                      directory, build/game beside this tool, the installed data)\n";

// Ends on "Options:" because CheckHelp always follows it with kDataHelp.
constexpr const char* kCheckHelp =
    "Usage: kestrava-design check FILE [--data DIR]\n"
    "\n"
    "Loads the design exactly as the game does (same loader, no window) and reports, one per line\n"
    "as FILE:LINE:COL: so that an editor can jump to it:\n"
    "  error    what the game refuses, with the message it shows (it would stop there): XML syntax,\n"
    "           scripts that do not compile, resource files that cannot be loaded, a control type\n"
    "           the menus create that the design lacks;\n"
    "  warning  what the game accepts silently but most likely is a mistake: unknown resource,\n"
    "           design, effect and event names, an Iteration without a Condition, elements and\n"
    "           attributes that are never read, names declared twice, types that cannot be used,\n"
    "           argument texts of the menus that do not fit a type's parameters, plain numbers\n"
    "           the game reads only in part (Length=\"12O\" is 12, Left=\"twenty\" is 0) or\n"
    "           beyond their range (a Volume above 100), and the rest of what the game reads of\n"
    "           the design: a String variable Text on Button and Text, a List with entries that\n"
    "           take a quoted caption and a variable State, named handlers on Button and List,\n"
    "           the Float variable Value and the Integer Dragging on Slider.\n"
    "Prints nothing for a clean design.\n"
    "Exit status: 0 clean, 1 findings, 2 the file cannot be read, 3 out of memory.\n"
    "\n"
    "Options:\n";

constexpr const char* kMapHelp =
    "Usage: kestrava-design check-map FILE\n"
    "\n"
    "Reads a Tiled map (.tmx) as the game reads map/map1.tmx and reports, one per line as\n"
    "FILE:LINE:COL:\n"
    "  error    what makes the game stop with \"Can't open MAP: ...\": XML that is not well-formed,\n"
    "           a size outside 0 to 1024, a ground layer not stored as CSV, and any cell out of\n"
    "           place: a row of the wrong length, a cell that is not a whole number, too few or\n"
    "           too many numbers; also a map without a player start (code 86);\n"
    "  warning  what the game plays, but wrongly: a size other than 80 x 80, tiles other than\n"
    "           32 pixels, object codes that do nothing or lie beyond 80 x 80, more than one\n"
    "           player start, flipped or rotated tiles.\n"
    "Prints nothing for a map the game plays as drawn.\n"
    "Exit status: 0 clean, 1 findings, 2 the file cannot be read or usage.\n";

constexpr const char* kRenderHelp =
    "Usage: kestrava-design render FILE --controls LIST --out PICTURE.png [options]\n"
    "\n"
    "Creates the game's menu controls from the design, shows the ones listed, lets their effects\n"
    "run to the end and draws them as the game does onto a 1024 x 768 picture (PNG).\n"
    "  --controls LIST     menu control numbers to show, e.g. \"21,7,8,9\" for the main menu\n"
    "  --out PICTURE.png   where to write the picture\n"
    "  --background B      menu (the menu background, default), loading (the loading picture; the\n"
    "                      controls are then drawn without additive blending, as at start-up) or\n"
    "                      black\n"
    "  --mouse X,Y         put the mouse there first (hover looks)\n"
    "  --press             and hold the left button down there\n"
    "  --set N.NAME=TEXT   set variable NAME of control N, e.g. --set \"7.Text=Medium\" (repeatable)\n"
    "  --item N=ARGUMENTS  add an entry to the list control N, e.g. --item \"24='Mission 1'\"\n"
    "                      (repeatable, in order)\n"
    "  --lock N=POSITION   lock entry POSITION (from 0) of list control N (repeatable)\n"
    "  --data DIR          the game's data folder, where the files the design names are read\n"
    "                      from when they are not beside FILE (default: the game's own)\n"
    "Exit status: 0 written, 1 the design is refused or the picture cannot be written, 2 usage,\n"
    "3 out of memory.\n";

// Writes the message, a blank line and the whole help to standard error, and always yields
// kUsageError so a caller can return the result directly.
int UsageError(const std::string& message, const char* help) {
  std::cerr << "kestrava-design: " << message << "\n\n" << help;
  return kUsageError;
}

// Any word counts, wherever it stands, so "check FILE --help" prints help instead of checking, and
// so does an option value that reads --help or -h.
bool WantsHelp(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (word == "--help" || word == "-h") return true;
  }
  return false;
}

// A whole decimal number, optionally negative.
std::optional<int> WholeNumber(std::string_view text) {
  // At most nine characters, so the value always fits an int: nine digits reach 999999999, and a
  // minus sign leaves eight. A leading '+' or any space is refused by the digit loop below.
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::size_t start = text[0] == '-' ? 1 : 0;
  // A lone "-" has no digits and is refused.
  if (start == text.size()) return std::nullopt;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  // Only plain digits with an optional leading minus reach the game's reader, so "007" is read
  // while "7x" never gets here.
  return gui::ReadIntValue(text);
}

// "A<separator>B" split at the first separator.
std::optional<std::pair<std::string, std::string>> SplitAt(std::string_view text, char separator) {
  // Only the first separator splits: "7.Text=a=b" at '=' gives "7.Text" and "a=b", so a variable's
  // text may itself contain '='.
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  return std::make_pair(std::string(text.substr(0, at)), std::string(text.substr(at + 1)));
}

// Every piece between commas must be a whole number: "21,7,8,9" gives {21, 7, 8, 9}, while an
// empty text, "21,,7" or a trailing "21," fail because WholeNumber refuses the empty piece.
std::optional<std::vector<int>> NumberList(std::string_view text) {
  std::vector<int> numbers;
  while (true) {
    const std::size_t comma = text.find(',');
    // With no comma left, substr(0, npos) takes the rest of the text as the last number.
    const auto number = WholeNumber(text.substr(0, comma));
    if (!number) return std::nullopt;
    numbers.push_back(*number);
    if (comma == std::string_view::npos) return numbers;
    text.remove_prefix(comma + 1);
  }
}

// kCheckHelp followed by the --data lines.
std::string CheckHelp() { return std::string(kCheckHelp) + kDataHelp; }

// The folder given with --data, checked; an error message when it is no folder.
bool ReadDataFolder(const std::string& value, std::string& folder, std::string& error) {
  // The comma expression sets the message and yields false; folder is left as it was whenever
  // DesignDataFolder refuses the value.
  if (!DesignDataFolder(value)) return error = "--data names no folder: '" + value + "'", false;
  folder = value;
  return true;
}

// At most one FILE; any other word starting with "--" or a second plain word is a usage error, and
// a later --data replaces an earlier one.
int Check(const std::vector<std::string>& words) {
  if (WantsHelp(words)) {
    std::cout << CheckHelp();
    return 0;
  }
  // Kept as a local string so that the pointer from c_str stays valid for every UsageError call
  // below.
  const std::string help = CheckHelp();
  std::string file, data, error;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "--data") {
      // --data as the last word has no DIR after it.
      if (i + 1 >= words.size()) return UsageError("--data needs a DIR", help.c_str());
      if (!ReadDataFolder(words[++i], data, error)) return UsageError(error, help.c_str());
    } else if (words[i].starts_with("--") || !file.empty()) {
      return UsageError("check needs one FILE", help.c_str());
    } else {
      file = words[i];
    }
  }
  if (file.empty()) return UsageError("check needs one FILE", help.c_str());
  // data stays empty when --data was not given, and is passed on as it is.
  return RunCheck(file, std::cout, data);
}

int CheckMap(const std::vector<std::string>& words) {
  if (WantsHelp(words)) {
    std::cout << kMapHelp;
    return 0;
  }
  // Exactly one word that is not an option: check-map takes no --data and no other flags.
  if (words.size() != 1 || words[0].starts_with("--")) return UsageError("check-map needs one FILE", kMapHelp);
  return RunMapCheck(words[0], std::cout);
}

// Reads one option of render; false with the message for a bad one.
bool ReadRenderOption(const std::string& name, const std::string& value, RenderOptions& options, std::string& error) {
  if (name == "--controls") {
    const auto numbers = NumberList(value);
    if (!numbers) return error = "--controls needs numbers separated by commas, not '" + value + "'", false;
    options.controls = *numbers;
  } else if (name == "--out") {
    options.output = value;
  } else if (name == "--data") {
    return ReadDataFolder(value, options.dataFolder, error);
  } else if (name == "--background") {
    if (value == "menu") {
      options.backdrop = Backdrop::Menu;
    } else if (value == "loading") {
      options.backdrop = Backdrop::Loading;
    } else if (value == "black") {
      options.backdrop = Backdrop::Black;
    } else {
      return error = "--background is menu, loading or black, not '" + value + "'", false;
    }
  } else if (name == "--mouse") {
    const auto numbers = NumberList(value);
    // Exactly two numbers: "10,20,30" and "10" are both refused.
    if (!numbers || numbers->size() != 2) return error = "--mouse needs X,Y, not '" + value + "'", false;
    options.mouseGiven = true;
    options.mouseX = (*numbers)[0];
    options.mouseY = (*numbers)[1];
  } else if (name == "--set") {
    const auto assignment = SplitAt(value, '=');
    // Each step runs only when the one before it succeeded: "7.Text=Medium" splits into "7.Text"
    // and "Medium", then into "7" and "Text", and gives control 7.
    const auto target = assignment ? SplitAt(assignment->first, '.') : std::nullopt;
    const auto control = target ? WholeNumber(target->first) : std::nullopt;
    // target->second is read only once control is known, which means target is set; an empty NAME
    // is refused, while an empty TEXT ("7.Text=") is allowed.
    if (!control || target->second.empty()) return error = "--set needs N.NAME=TEXT, not '" + value + "'", false;
    options.variables.push_back({*control, target->second, assignment->second});
  } else if (name == "--item") {
    const auto item = SplitAt(value, '=');
    const auto control = item ? WholeNumber(item->first) : std::nullopt;
    // ARGUMENTS may be empty: "24=" adds an entry with no arguments.
    if (!control) return error = "--item needs N=ARGUMENTS, not '" + value + "'", false;
    options.items.push_back({*control, item->second});
  } else if (name == "--lock") {
    const auto lock = SplitAt(value, '=');
    const auto control = lock ? WholeNumber(lock->first) : std::nullopt;
    // Both sides must be whole numbers; a negative position passes this check unchanged.
    const auto position = lock ? WholeNumber(lock->second) : std::nullopt;
    if (!control || !position) return error = "--lock needs N=POSITION, not '" + value + "'", false;
    options.locks.push_back({*control, *position});
  } else {
    return error = "unknown option " + name, false;
  }
  return true;
}

// --press is the only flag without a value; every other word starting with "--" takes the next
// word as its value, even when that word starts with "--" too.
int Render(const std::vector<std::string>& words) {
  if (WantsHelp(words)) {
    std::cout << kRenderHelp;
    return 0;
  }
  RenderOptions options;
  std::string error;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--press") {
      options.pressed = true;
    } else if (word.starts_with("--")) {
      if (i + 1 >= words.size()) return UsageError("option " + word + " needs a value", kRenderHelp);
      if (!ReadRenderOption(word, words[++i], options, error)) return UsageError(error, kRenderHelp);
    } else if (options.design.empty()) {
      options.design = word;
    } else {
      return UsageError("render takes one FILE, not also '" + word + "'", kRenderHelp);
    }
  }
  // Checked only after all words are read, so FILE and the options may come in any order.
  if (options.design.empty() || options.controls.empty() || options.output.empty()) {
    return UsageError("render needs FILE, --controls and --out", kRenderHelp);
  }
  // --press holds the button at the mouse, so it needs a mouse position.
  if (options.pressed && !options.mouseGiven) return UsageError("--press needs --mouse", kRenderHelp);
  // RenderControls' reason is printed and the status is 1: the design was refused or the picture
  // could not be written.
  if (const auto failure = RenderControls(options)) {
    std::cerr << "kestrava-design: " << *failure << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

}  // namespace kestrava::design_tool

int main(int argc, char** argv) {
  using namespace kestrava::design_tool;
  // argv[0], the program's own name, is skipped.
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) return UsageError("which command?", kToolHelp);
  const std::string& command = words[0];
  // The command's own arguments, without the command word.
  const std::vector<std::string> rest(words.begin() + 1, words.end());
  // The words "--help", "-h" and "help" print the general help only in this first position; after
  // a command, help is handled by that command's WantsHelp.
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kToolHelp;
    return 0;
  }
  // A design's scripts can ask for any amount of memory (a text that doubles on every frame).
  try {
    // A bad_alloc thrown by any command, including by a design's script, ends here and returns
    // kOutOfMemory.
    if (command == "check") return Check(rest);
    if (command == "check-map") return CheckMap(rest);
    if (command == "render") return Render(rest);
    if (command == "preview") return PreviewCommand(rest);
  } catch (const std::bad_alloc&) {
    std::cerr << "kestrava-design: out of memory (a script of the design asks for more than there is)\n";
    return kOutOfMemory;
  }
  // Reached only when no command matched; outside the try, since a usage message allocates little.
  return UsageError("unknown command '" + command + "'", kToolHelp);
}
