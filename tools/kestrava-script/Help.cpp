/*
 * Builds the help text of kestrava-script: a fixed description of the language, then one line for
 * each built-in named in Names, read from the engine's overload table, then fixed notes on
 * meanings and the GUI's own functions. PrintHelp drives it; PrintFunction writes a built-in's
 * overloads, each as its result letter and a parameter list made by Parameters from the rest of
 * its signature letters. The built-in lines follow the order of Names, not the engine's table, and
 * a name the engine lacks is left out without a message.
 */
#include "Help.h"

#include <array>
#include <string>

namespace kestrava::tools {

namespace {

constexpr const char* Usage = R"(kestrava-script: evaluate lines of the Kestrava GUI script language.

Usage: kestrava-script [--result i|f|s] [-e SOURCE]... [--help]
  Lines come from each -e SOURCE in order, else from standard input (empty lines are skipped).
  Every line is compiled against one shared scope, so "x.i = 5" and then "x * 2" print 10.
  Each line prints its value as text, or its compile error; the exit status is 1 when any
  failed, 3 when memory ran out.
  --result i|f|s   convert every line's result to Integer, Float or String.
  The global Float Pi = 3.14159274 is defined, as in the GUI.

Types: Integer (i, 32 bits, wraps), Float (f, single precision), String (s, in 'apostrophes',
  \ takes the next character literally). Numbers: 12, $FF (hex), 2.5, 3. (no exponent, no sign).
  Truth: Integer not 0, Float not 0.0, String not empty. Comments: // to line end, /* ... */.
Declarations: name.i, name.f, name.s declare a variable (usable at once: "x.i = 5").
Operators, loosest to tightest (all binary ones group to the left):
  1  ;  ,          sequence (Compound): evaluates all, gives 0
  2  =             assignment; gives the value stored (x.i = 2.7 stores 3)
  3  &  |          And, Or (short-circuit)
  4  == != < > <= >=   comparisons, 1 or 0 (Integer with Float: the Float is rounded)
  5  +  -          Plus (also joins Strings), Minus
  6  *  /          Times, Divide (Integer division truncates)
  7  ^             Power
  8  .             declaration  name.type
     prefix ! (Not: 1 for 0, 0.0 or '', else 0), then prefix - (tightest); ! is prefix only
     ("a ! b" is an error). Calls Name(arguments) bind tighter than all.
  Parentheses group. There is no % operator (use Mod) and no xor operator (use XOr).
No implicit conversion except through the overloads below; use Integer(), Float(), String().

Built-ins (result <- parameters; i f s exact type, I F S converted, * any, ... repeats):
)";

// The order in which the built-ins are printed; each name is looked up in the engine when the help
// is printed.
constexpr std::array<const char*, 37> Names{
    "Compound",  "If",           "While", "And",    "Or",    "XOr",  "Not",   "Integer", "Float", "String",
    "Plus",      "Minus",        "Times", "Divide", "Power", "Mod",  "Equal", "Unequal", "Less",  "Greater",
    "LessEqual", "GreaterEqual", "Sin",   "Cos",    "Tan",   "Abs",  "Sign",  "Max",     "Min",   "Limit",
    "Blend",     "Length",       "Part",  "List",   "Count", "Take", "Get"};

// "ii_" reads "(i[, i ...])": the letter before "_" may repeat any number of times.
std::string Parameters(const std::string& letters) {
  // With a trailing '_', the last two letters (the repeated letter and '_') are dropped from the
  // fixed part: "ii_" leaves fixed "i" and repeated 'i', giving "(i[, i ...])".
  bool repeats = !letters.empty() && letters.back() == '_';
  std::string fixed = repeats ? letters.substr(0, letters.size() - 2) : letters;
  std::string text;
  for (char letter : fixed) {
    text += (text.empty() ? "" : ", ") + std::string(1, letter);
  }
  // The size check keeps letters.size() - 2 from wrapping when the text is "_" alone.
  if (repeats && letters.size() >= 2) {
    char repeated = letters[letters.size() - 2];
    text += (text.empty() ? "[" : "[, ") + std::string(1, repeated) + " ...]";
  }
  return "(" + text + ")";
}

// All overloads of one built-in go on one line; signature[0] is the result letter and the rest are
// its parameters, so "fii" prints "f <- (i, i)".
void PrintFunction(std::ostream& out, const script::ScriptEngine& engine, const std::string& name) {
  auto found = engine.builtins.find(name);
  if (found == engine.builtins.end()) {
    return;
  }
  out << "  " << name << ":";
  for (const script::Overload& overload : found->second) {
    // An overload with an empty signature has no result letter and is skipped.
    if (!overload.signature.empty()) {
      out << "  " << overload.signature[0] << " <- " << Parameters(overload.signature.substr(1));
    }
  }
  out << '\n';
}

}  // namespace

// The usage text, then the built-ins in the order of Names, then the closing notes.
void PrintHelp(std::ostream& out, const script::ScriptEngine& engine) {
  out << Usage;
  for (const char* name : Names) {
    PrintFunction(out, engine, name);
  }
  out << R"(Meanings: If(c, then, else) evaluates one branch; While(c, body) loops, gives 0; Mod(a, b)
  remainder with the sign of a; Limit(v, low, high); Max/Min of one or more Integers;
  Blend(colour, colour, fraction 0..1) mixes 0xBBGGRR colours; Part(s, start[, count]) from
  position 1; List(...) builds a list text, Count(list) and Take(list, n) read it; Get(reference)
  reads a text the host provides.
Functions the GUI adds (not available in this console):
  TextWidth:  f <- (i typeface, s text)      GetCursor, IsEdit, StopEdit, MouseX, MouseY,
  SetCursor:  i <- (i typeface, s text, i x)    MouseWheel, CountItems, Time:  i <- ()
  StartEdit:  i <- (s variable name)          ControlNumber:  i <- ()  (the control's own number)
)";
}

}  // namespace kestrava::tools
