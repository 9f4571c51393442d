/*
 * Tables of sources and expected outcomes check the built-in functions: control flow and
 * short-circuits, argument evaluation order, integer and float arithmetic, comparisons, maths,
 * conversions and texts. The agreement tests run the same lines with their variables declared
 * locally, as globals and through link cells, and require the same outcome in each scope, each in
 * a fresh engine. Host tests register native functions with a signature string, check which
 * overload the analysis picks and how arguments reach them, check that loops stop at the engine's
 * loop budget, and compare the whole built-in vocabulary with its registration order.
 */
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kestrava::script {
namespace {

using testing::Case;
using testing::Outcome;

class BuiltinsTest : public ::testing::TestWithParam<Case> {};

TEST_P(BuiltinsTest, Computes) {
  // A fresh engine per row, so that each source starts with no declarations.
  ScriptEngine engine;
  EXPECT_EQ(Outcome(engine, GetParam().source), GetParam().expected);
}

// Evaluation order and short-circuits: lines share one scope, x records which arguments ran.
INSTANTIATE_TEST_SUITE_P(
    Control, BuiltinsTest,
    ::testing::Values(
        Case{"x.i\nIf(1, 5, x = 1)\nx", "0 | 5 | 0"}, Case{"x.i\nIf(0, x = 1, 7)\nx", "0 | 7 | 0"},
        Case{"x.i\nIf(2.5, x = 1, 7)\nx", "0 | 1 | 1"}, Case{"If('', 1.5, 2.5)", "2.5"},
        Case{"If('a', 'yes', 'no')", "yes"}, Case{"x.i\nAnd(0, x = 1)\nx", "0 | 0 | 0"},
        Case{"x.i\nOr(1, x = 1)\nx", "0 | 1 | 0"}, Case{"x.i\nXOr(0, x = 1)\nx", "0 | 1 | 1"},
        Case{"x.i\nXOr(1, x = 1)\nx", "0 | 0 | 1"}, Case{"x.i\n0 & (x = 1)\nx", "0 | 0 | 0"},
        Case{"i.i\nWhile(i < 3, i = i + 1)\ni", "0 | 0 | 3"}, Case{"i.i = 10\nWhile(i, i = i - 1)\ni", "10 | 0 | 0"},
        Case{"s.s = 'aaa'\nn.i\nWhile(s, (s = Part(s, 2); n = n + 1))\nn", "aaa | 0 | 0 | 3"},
        Case{"While(0, 1, 2)", "Semantischer Fehler: Falsche Parameter-Anzahl für die Funktion \"While()\"."},
        Case{"x.i = 1; x = 2", "0"}, Case{"Not('')", "1"}, Case{"Not('a')", "0"}, Case{"Not(0.0)", "1"},
        Case{"!2", "0"}, Case{"And('a', 1)", "1"}, Case{"Or(0.0, '')", "0"}, Case{"a.i = (b.i = 1)\na + b", "1 | 2"}));

// Mod and Power take their second argument first (Float forms of Mod, every form of Power),
// Part goes from last to first, Blend takes the fraction first; the rest go left to right.
// x collects one digit per argument in evaluation order.
INSTANTIATE_TEST_SUITE_P(
    Orders, BuiltinsTest,
    ::testing::Values(Case{"x.i\nPower((x = x * 10 + 2), (x = x * 10 + 1))\nx", "0 | 12 | 12"},
                      Case{"x.i\nPower((x = x * 10 + 2) + 0.0, (x = x * 10 + 1))\nx", "0 | 12 | 12"},
                      Case{"x.i\nMod((x = x * 10 + 9) + 0.0, (x = x * 10 + 1) + 0.0)\nx", "0 | 0 | 19"},
                      Case{"x.i\nMod((x = x * 10 + 9), (x = x * 10 + 1))\nx", "0 | 9 | 91"},
                      Case{"x.i\nLimit((x = x * 10 + 1), (x = x * 10 + 2), (x = x * 10 + 3))\nx", "0 | 12 | 123"},
                      Case{"x.i\nBlend((x = x * 10 + 2), (x = x * 10 + 3), (x = x * 10 + 1) * 0.0)\nx", "0 | 12 | 123"},
                      Case{"x.i\nPart(String(x = x * 10 + 3), (x = x * 10 + 2) - 11, (x = x * 10 + 1))\nx",
                           "0 | 1 | 123"},
                      Case{"x.i\nMax((x = x * 10 + 1), (x = x * 10 + 2))\nx", "0 | 12 | 12"},
                      Case{"x.i\n(x = x * 10 + 1) + (x = x * 10 + 2)\nx", "0 | 13 | 12"},
                      Case{"x.i = 1\nx + (x = 5)", "1 | 6"}, Case{"x.f = 1\nx * (x = 5.0)", "1 | 5"},
                      Case{"x.i = 1\nx < (x = 5)", "1 | 1"}));

// Locals get routines specialised for their operand shapes and fused assignment and loop
// routines; globals and link variables take the plain routines. The same lines over x.i, y.f
// and z.i must read, assign and loop alike in all three scopes.
enum class Scope { Local, Global, Link };

// Runs the lines one after the other, each compiled into the tables of scope (none: globals
// only), and gives their outcomes joined by " | ".
std::string RunLines(ScriptEngine& engine, const std::string& source, ScriptProgram* scope) {
  // With a scope program, every line shares its symbols and values, so declarations and
  // assignments carry from line to line; with none, each line sees only the globals.
  int32_t flags = scope != nullptr ? ShareParentSymbols | ShareParentValues : 0;
  std::string outcomes;
  size_t start = 0;
  for (;;) {
    // Each line is compiled and run on its own. A trailing newline yields a final empty line that
    // still runs, and an empty source runs one empty line.
    size_t end = source.find('\n', start);
    std::string line = source.substr(start, end == std::string::npos ? std::string::npos : end - start);
    outcomes += (outcomes.empty() ? "" : " | ") + testing::OutcomeOfOne(engine, line, flags, scope);
    if (end == std::string::npos) {
      return outcomes;
    }
    start = end + 1;
  }
}

// The variables of the lines, declared as a script would ("x.i, y.f, z.i").
std::string OutcomeInScope(Scope scope, const std::string& source, const std::string& declarations) {
  ScriptEngine engine;
  if (scope == Scope::Global) {
    // "name.t" entries separated by ", "
    for (size_t at = 0; at < declarations.size();) {
      size_t end = std::min(declarations.find(", ", at), declarations.size());
      const std::string name = declarations.substr(at, end - at - 2);
      const char type = declarations[end - 1];
      // Globals start at zero or the empty text, matching what a script declaration leaves in a
      // local cell.
      if (type == 'i') SetVariableInteger(engine, nullptr, name, 0, nullptr);
      if (type == 'f') SetVariableFloat(engine, nullptr, name, 0.0f, nullptr);
      if (type == 's') SetVariableString(engine, nullptr, name, u"", nullptr);
      at = end + 2;
    }
    return RunLines(engine, source, nullptr);
  }
  // In the Local and Link scopes the variables belong to this program's tables, so declaration
  // follows the script path rather than the global setters.
  ScriptProgram* owner = CompileScript(engine, NewHandle, std::string_view(declarations), 0, nullptr);
  if (scope == Scope::Local) {
    return RunLines(engine, source, owner);
  }
  // The linked program declares nothing of its own; each of its cells is pointed at the owner's
  // cell with the same index, so every read and write by the lines goes through a link.
  ScriptProgram* linked = CompileScript(engine, NewHandle, std::string_view("0"), LinkParentSymbols, owner);
  std::vector<ValueCell>& cells = GetValueTable(linked)->cells;
  for (size_t i = 0; i < cells.size(); ++i) {
    cells[i].link = &GetValueTable(owner)->cells[i];
  }
  return RunLines(engine, source, linked);
}

// Each call builds its own engine; the streamed tag names the scope whose outcome differs.
void ExpectAgreement(const Case& c, const std::string& declarations) {
  EXPECT_EQ(OutcomeInScope(Scope::Local, c.source, declarations), c.expected) << "local";
  EXPECT_EQ(OutcomeInScope(Scope::Global, c.source, declarations), c.expected) << "global";
  EXPECT_EQ(OutcomeInScope(Scope::Link, c.source, declarations), c.expected) << "link";
}

class ShapeAgreementTest : public ::testing::TestWithParam<Case> {};

TEST_P(ShapeAgreementTest, LocalGlobalAndLinkVariablesAgree) { ExpectAgreement(GetParam(), "x.i, y.f, z.i"); }

// Worked rows: "x ^ (x = 3)" gives 3 ^ 3 = 27 because Power evaluates its second argument first.
// "(x = 2) ^ x" reads x as 3 before assigning 2, giving 2 ^ 3 = 8. Mod(x, (x = 4)) from 7 goes
// left to right, giving 7 mod 4 = 3. "x = x / 0" stores 0. "x > 2.6" with x = 3 gives 0, as in the
// comparison rows where the float after an integer is rounded.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeAgreementTest,
    ::testing::Values(
        Case{"x = 2\nx + (x = 5)\n(x = 7) - x\nx < (x = 1)", "2 | 7 | 0 | 0"},
        Case{"x = 2\nx ^ (x = 3)\n(x = 2) ^ x\nx", "2 | 27 | 8 | 2"},
        Case{"x = 7\nMod(x, (x = 4))\ny = 7.5\nMod(y, (y = 2.0))\nMod((y = 9.0), y)", "7 | 3 | 7.5 | 0 | 1"},
        Case{"x = 6\ny = 1.5\nx * 2 + 3 * x\n2 - x\nx / 4\nx ^ 2\nMod(x, 4)\ny * x\nx / y\ny ^ 2",
             "6 | 1.5 | 30 | -4 | 1 | 36 | 2 | 9 | 4 | 2.25"},
        Case{"x = 3\nz = 3\nx == z\nx != 3\nx <= 2\nx >= z\nx > 2.6\ny = 2.6\ny < x",
             "3 | 3 | 1 | 0 | 0 | 1 | 0 | 2.5999999046 | 1"},
        Case{"x = 5\nz = 2\nx = x - z\nx = 10 - x\nx = x * 3\nx = x / z\nx = x / 0\ny = 3.0\ny = y * y\ny = 1.5 - y",
             "5 | 2 | 3 | 7 | 21 | 10 | 0 | 3 | 9 | -7.5"},
        Case{"x = 0\nz = 0\nWhile(x < 3, (x = x + 1; z = z + 10))\nx * 100 + z", "0 | 0 | 0 | 330"},
        Case{"x = 0\nz = 4\nWhile(x != z, x = x + 1)\nWhile(x >= 2, y = y + (x = x - 1))\ny\nx",
             "0 | 4 | 0 | 0 | 6 | 1"},
        Case{"x = 3\nWhile(x > 0, Part('abc', x = x - 1))\nWhile(x <= 2, y = (x = x + 1))\ny", "3 | 0 | 0 | 3"},
        Case{"x = 1\nWhile(x == 1, (x = 0; z = z + 1))\nWhile(x < (z = z + 1), x = x + 2)\nx * 10 + z",
             "1 | 0 | 0 | 44"}));

// Texts of local variables are read in place, and an assignment of a concatenation or of a Part
// of another local variable writes straight into the variable; where the value read could change
// before it is used, or the target is read on the right, the plain routines must be taken. The
// same lines over s.s, t.s and n.i must give the same in all three scopes.
class TextShapeAgreementTest : public ::testing::TestWithParam<Case> {};

TEST_P(TextShapeAgreementTest, LocalGlobalAndLinkVariablesAgree) { ExpectAgreement(GetParam(), "s.s, t.s, n.i"); }

// Worked rows: "t = s + (s = 'b')" gives "ab" because the left s is read before the assignment.
// Take(s, If(s = ..., 2, 2)) still takes "bc" from the old list, so the first argument's text is
// captured before the second argument runs; the next Take then sees the new list. In the loop, s
// grows to "xxx", and t = Part(s, 2) gives "xx", so s + t is "xxxxx".
INSTANTIATE_TEST_SUITE_P(
    Texts, TextShapeAgreementTest,
    ::testing::Values(Case{"s = 'Kestrava'\nt = 'Hello, ' + s + '!'\nLength(t) + Length(s)\nt",
                           "Kestrava | Hello, Kestrava! | 24 | Hello, Kestrava!"},
                      Case{"s = 'ab'\ns = s + 'c' + s\ns = 'x' + s\ns = s + s", "ab | abcab | xabcab | xabcabxabcab"},
                      Case{"s = 'abc'\ns = s + 'd'\nt = s + s + 'e'\ns = t + s",
                           "abc | abcd | abcdabcde | abcdabcdeabcd"},
                      Case{"s = 'Hello'\nt = Part(s, 2, 3)\nt = Part(s, 4)\ns = Part(s, 2, 2)\nt = Part(t, 0, 9)",
                           "Hello | ell | lo | el | lo"},
                      Case{"s = 'a'\nt = s + (s = 'b')\nt = (s = 'c') + s\ns", "a | ab | cc | c"},
                      Case{"s = List('a', 'bc')\nTake(s, If(s = List('p', 'q'), 2, 2))\nTake(s, 1)\nCount(s)",
                           "\x02"
                           "a\x1E"
                           "bc\x03 | bc | p | 2"},
                      Case{"n = 0\nWhile(n < 3, (s = s + 'x'; t = Part(s, 2); n = n + 1))\ns + t", "0 | 0 | xxxxx"},
                      Case{"s = 'q'\nWhile(Length(s) < 4, s = s + s)\nWhile(n < 2, (t = s + 'r' + t; n = n + 1))\nt",
                           "q | 0 | 0 | qqqqrqqqqr"},
                      Case{"s = 'abc'\ns == 'abc'\n'abd' != s\nt = Part(s, 9)\nLength(t)", "abc | 1 | 1 |  | 0"}));

// The rows show these rules. Integer division truncates toward zero (-7 / 2 = -3). Division and
// Mod by zero give 0. Sums and products wrap (65536 * 65536 = 2^32 wraps to 0), and Mod takes the
// sign of the dividend. Unary minus binds tighter than ^ and ^ groups from the left (2 ^ 3 ^ 2 = 8
// ^ 2 = 64). A float that is out of range, infinite or NaN converts to -2147483648. 1e10 is a
// syntax error because literals have no exponent.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, BuiltinsTest,
    ::testing::Values(Case{"7 / 2", "3"}, Case{"-7 / 2", "-3"}, Case{"7.0 / 2", "3.5"}, Case{"1 / 0.0", "+Infinity"},
                      Case{"-1 / 0.0", "-Infinity"}, Case{"0.0 / 0.0", "NaN"}, Case{"7 / 0", "0"},
                      Case{"Mod(7, 0)", "0"}, Case{"-2147483648 / -1", "-2147483648"},
                      Case{"Mod(-2147483648, -1)", "0"}, Case{"2147483647 + 1", "-2147483648"},
                      Case{"65536 * 65536", "0"}, Case{"-(-2147483648)", "-2147483648"}, Case{"1 + 0.5", "1.5"},
                      Case{"0.5 + 1", "1.5"}, Case{"Mod(-7, 2)", "-1"}, Case{"Mod(7, -2)", "1"},
                      Case{"Mod(7.5, 2)", "1.5"}, Case{"Mod(-7.5, 2.0)", "-1.5"}, Case{"2 ^ 10", "1024"},
                      Case{"2 ^ -1", "0"}, Case{"2 ^ 31", "-2147483648"}, Case{"3 ^ 19", "1162261467"},
                      Case{"4097 ^ 2", "16785409"}, Case{"2 ^ 0.5", "1.4142135382"}, Case{"-2 ^ 2", "4"},
                      Case{"2 ^ 3 ^ 2", "64"}, Case{"x.i = 2.5", "2"}, Case{"x.i = 3.5", "4"}, Case{"x.i = -2.5", "-2"},
                      Case{"x.i = 1e10", "Syntaktischer Fehler: Es wird ein Operator erwartet."},
                      Case{"x.i = 3000000000.0", "-2147483648"}, Case{"Integer(0.0 / 0.0)", "-2147483648"},
                      Case{"x.i = 0.5", "0"}, Case{"x.i = -1.5", "-2"}, Case{"x.i = 2147483520.0", "2147483520"},
                      Case{"x.i = 2147483648.0", "-2147483648"}, Case{"x.i = -2147483648.0", "-2147483648"},
                      Case{"x.i = -2147483904.0", "-2147483648"}, Case{"Integer(1 / 0.0)", "-2147483648"},
                      Case{"Integer(-1 / 0.0)", "-2147483648"}));

INSTANTIATE_TEST_SUITE_P(Comparisons, BuiltinsTest,
                         ::testing::Values(Case{"5 == 5.4", "1"}, Case{"5 == 5.6", "0"}, Case{"5.4 == 5", "0"},
                                           Case{"1 < 1.4", "0"}, Case{"1 <= 1.4", "1"}, Case{"1.4 > 1", "1"},
                                           Case{"2 >= 2", "1"}, Case{"'a' == 'a'", "1"}, Case{"'a' == 'A'", "0"},
                                           Case{"'a' != 'b'", "1"}, Case{"2.5 != 2.5", "0"}));

// Limit applies the lower bound after the upper one, so crossed bounds give the lower: Limit(5,
// 10, 0) = 10. Limit evaluates left to right, so in the last row the bound x already reads 20. Abs
// of the smallest integer wraps back to itself.
INSTANTIATE_TEST_SUITE_P(
    Mathematics, BuiltinsTest,
    ::testing::Values(
        Case{"Max(3, -1, 7)", "7"}, Case{"Min(3)", "3"}, Case{"Min(3, -1, 7)", "-1"},
        Case{"Max(-2147483648)", "-2147483648"}, Case{"Limit(5, 10, 0)", "10"}, Case{"Limit(-1, 0, 10)", "0"},
        Case{"Limit(11, 0, 10)", "10"}, Case{"Limit(0.5, 0.0, 1.0)", "0.5"}, Case{"Limit(5.0, 1.0, 0.0)", "1"},
        Case{"Abs(-5)", "5"}, Case{"Abs(2147483647)", "2147483647"}, Case{"Abs(-2147483648)", "-2147483648"},
        Case{"Abs(-2.5)", "2.5"}, Case{"Sign(-3)", "-1"}, Case{"Sign(0)", "0"}, Case{"Sign(2.5)", "1"},
        Case{"Sign(0.0)", "0"}, Case{"Sign(-0.5)", "-1"}, Case{"Sin(0)", "0"}, Case{"Cos(0)", "1"},
        Case{"Tan(0.0)", "0"}, Case{"Blend(0, 16777215, 0.5)", "8421504"}, Case{"Blend(1193046, 255, 0.0)", "1193046"},
        Case{"Blend(-1, 0, 0.0)", "16777215"}, Case{"Blend(0, 16777215, 1.0)", "16777215"},
        Case{"Blend(0, 16777215, 2.0)", "16711422"}, Case{"Blend(0, 255, 0.25)", "64"},
        Case{"x.i = 12\nLimit(x, 0, 10)", "12 | 10"}, Case{"x.i = 12\nLimit(-5, x, 20)", "12 | 12"},
        Case{"x.i = 12\nLimit(15, 0, x)", "12 | 12"}, Case{"x.i = 12\nLimit(x + 1, x, x)", "12 | 12"},
        Case{"y.f = 0.25\nLimit(y, 0.5, 1.0)", "0.25 | 0.5"}, Case{"y.f = 0.25\nLimit(y * 8, y, 1.0)", "0.25 | 1"},
        Case{"y.f = 0.25\nLimit(2.0, 0.0, y)", "0.25 | 0.25"}, Case{"x.i = 3\nLimit((x = 20), 0, x)", "3 | 20"}));

// Integer() skips leading whitespace, then takes an optional sign, a '$' (hexadecimal) or '%'
// (binary) prefix and digits up to the first invalid one. A space after the sign gives 0, and
// overflow wraps: 99999999999 - 23 * 4294967296 = 1215752191. Float() accepts infinity only with
// an explicit sign in these rows.
INSTANTIATE_TEST_SUITE_P(
    Conversions, BuiltinsTest,
    ::testing::Values(Case{"Integer('$1F')", "31"}, Case{"Integer('%101')", "5"}, Case{"Integer(' -12abc')", "-12"},
                      Case{"Integer('-$10')", "-16"}, Case{"Integer('$fFz')", "255"}, Case{"Integer('%1021')", "2"},
                      Case{"Integer('\t+7')", "7"}, Case{"Integer('- 5')", "0"}, Case{"Integer('abc')", "0"},
                      Case{"Integer('99999999999')", "1215752191"}, Case{"Integer(2.5)", "2"},
                      Case{"Integer(-0.5)", "0"}, Case{"Float('1.5e2')", "150"}, Case{"Float(' -2.5x')", "-2.5"},
                      Case{"Float('inFINity')", "0"}, Case{"Float('+inFINity')", "+Infinity"},
                      Case{"Float('nan')", "NaN"}, Case{"Float('1e999')", "+Infinity"}, Case{"Float('.5')", "0.5"},
                      Case{"Float('x')", "0"}, Case{"String(2.0)", "2"}, Case{"String(0.25)", "0.25"},
                      Case{"0.1", "0.1000000015"}, Case{"1 / 3.0", "0.3333333433"}, Case{"-0.0", "0"},
                      Case{"-0.00000000001", "0"}, Case{"String(-12)", "-12"}, Case{"16777217.0", "16777216"}));

// Part takes a 1-based start and a length, and a start of 0 means the whole text. Take is 1-based,
// and any index out of range gives an empty text. Length counts the raw list text, so List('a',
// 'bc') has length 6 and List() has length 2. A plain text has a Count of 0, and Get without a
// host text gives "".
INSTANTIATE_TEST_SUITE_P(Texts, BuiltinsTest,
                         ::testing::Values(Case{"'ab' + 'cd'", "abcd"}, Case{"Length('Hello')", "5"},
                                           Case{"Part('Hello', 2, 3)", "ell"}, Case{"Part('Hello', 0)", "Hello"},
                                           Case{"Part('Hello', 9)", ""}, Case{"Part('Hello', 4, 10)", "lo"},
                                           Case{"Part('Hello', 2, -1)", ""}, Case{"Length(List('a', 'bc'))", "6"},
                                           Case{"Count(List('a', 'bc'))", "2"}, Case{"Take(List('a', 'bc'), 2)", "bc"},
                                           Case{"Take(List('a', 'bc'), 3)", ""}, Case{"Take(List('a', 'bc'), 0)", ""},
                                           Case{"Take(List('a', List('b', 'c')), 2) == List('b', 'c')", "1"},
                                           Case{"Count(List('a', List('b', 'c')))", "2"}, Case{"Count(List())", "0"},
                                           Case{"Length(List())", "2"}, Case{"Count('plain')", "0"},
                                           Case{"Take(List(1, 2.5), 2)", "2.5"}, Case{"Get(5)", ""}));

TEST(BuiltinsHost, GetReadsTextsTheHostProvides) {
  ScriptEngine engine;
  // The host fills referencedTexts; key 8 is absent and reads as an empty text, so the sum is just
  // "seven".
  engine.referencedTexts[7] = u"seven";
  EXPECT_EQ(Outcome(engine, "Get(7) + Get(8)"), "seven");
}

// A host function registered after the language's own, reading its arguments in its own order.
ScriptText HostJoin(const CodeNode& node, ScriptEngine& engine) {
  // hostData is set by the test to an int counter, which counts actual calls, not compilations.
  auto* calls = static_cast<int*>(engine.hostData);
  ++*calls;
  // The second argument is deliberately read before the first; the arguments are evaluated on
  // demand, in whatever order the host asks.
  ScriptText second = EvaluateStringArgument(node, 1, engine);
  int32_t first = EvaluateIntegerArgument(node, 0, engine);
  return IntegerToText(first) + u":" + second + u":" + IntegerToText(ArgumentCount(node));
}

float HostWidth(const CodeNode&, ScriptEngine&) { return 2.5f; }

TEST(BuiltinsHost, RegisteredFunctionsAreCalledWithTheirArguments) {
  ScriptEngine engine;
  int calls = 0;
  engine.hostData = &calls;
  // The signature's first letter is the result type and the rest are the parameter types, so "sis"
  // returns a text from an integer and a text.
  RegisterBuiltin(engine, "Join", &HostJoin, "sis");
  RegisterBuiltin(engine, "TextWidth", &HostWidth, "fis");
  EXPECT_EQ(Outcome(engine, "Join(4, 'x')"), "4:x:2");
  EXPECT_EQ(Outcome(engine, "TextWidth(1, 'abc') * 2"), "5");
  EXPECT_EQ(Outcome(engine, "Join('4', 'x')"),
            "Semantischer Fehler: Falscher Parameter-Typ für die Funktion \"Join()\".");
  // Only the first Join call runs; the mistyped call fails during analysis, so HostJoin is never
  // reached for it.
  EXPECT_EQ(calls, 1);
}

int32_t HostFirstInteger(const CodeNode& node, ScriptEngine& engine) {
  return EvaluateIntegerArgument(node, 0, engine);
}

int32_t HostTextLength(const CodeNode& node, ScriptEngine& engine) {
  return static_cast<int32_t>(EvaluateStringArgument(node, 0, engine).size()) + 100;
}

// A converting letter wraps the argument in a conversion, and the conversion stays when that
// overload is then rejected: a later exact overload no longer sees the original type.
TEST(BuiltinsHost, ConvertingParametersStayConvertedForLaterOverloads) {
  ScriptEngine engine;
  RegisterBuiltin(engine, "Pick", &HostFirstInteger, "iIi");
  RegisterBuiltin(engine, "Pick", &HostTextLength, "isi");
  RegisterBuiltin(engine, "Pick", &HostTextLength, "iss");
  EXPECT_EQ(Outcome(engine, "Pick(2.5, 1)"), "2");
  EXPECT_EQ(Outcome(engine, "Pick('$1F', 1)"), "31");
  EXPECT_EQ(Outcome(engine, "Pick('ab', 'c')"),
            "Semantischer Fehler: Falscher Parameter-Typ für die Funktion \"Pick()\".");
  EXPECT_EQ(Outcome(engine, "Pick(1)"), "Semantischer Fehler: Falsche Parameter-Anzahl für die Funktion \"Pick()\".");
}

}  // namespace
}  // namespace kestrava::script

namespace kestrava::script {
namespace {

// The vocabulary in registration order: the order decides which overload the analysis takes.
TEST(BuiltinsHost, LoopsEndWhenTheHostsBudgetIsSpent) {
  // Both the general loop and the one fused with an Integer comparison count against the budget.
  struct BudgetCase {
    const char* source;
    const char* expected;
  };
  // With a budget of 5, an endless While(1, ...) stops with i = 5, and so does the loop fused with
  // a comparison. In the third row the first loop spends 3 iterations and the second loop gets the
  // remaining 2, giving 5 rather than 8, so the budget is spent across loops and lines within one
  // engine.
  const BudgetCase cases[] = {
      {"i.i\nWhile(1, i = i + 1)\ni", "0 | 0 | 5"},
      {"i.i\nWhile(i < 100, i = i + 1)\ni", "0 | 0 | 5"},
      {"i.i\nWhile(i < 3, i = i + 1)\nWhile(1, i = i + 1)\ni", "0 | 0 | 0 | 5"},
  };
  for (const BudgetCase& c : cases) {
    // A new engine per row restores the full budget.
    ScriptEngine engine;
    engine.loopBudget = 5;
    EXPECT_EQ(Outcome(engine, c.source), c.expected) << c.source;
  }
}

TEST(BuiltinsVocabulary, EveryOverloadIsRegisteredInOrder) {
  const std::vector<std::pair<std::string, std::string>> expected{
      {"Set", ""},
      {"SetGlobal", "iii iif ffi fff sss"},
      {"SetLocal", "iii iif ffi fff sss"},
      {"SetLink", "iii iif ffi fff sss"},
      {"Compound", "i**_"},
      {"Get", "si"},
      {"Integer", "ii if is"},
      {"Float", "fi ff fs"},
      {"String", "si sf ss"},
      {"Plus", "iii fif ffi fff sss"},
      {"Minus", "iii fif ffi fff ii ff"},
      {"Times", "iii fif ffi fff"},
      {"Divide", "iii fif ffi fff"},
      {"Power", "iii fif ffi fff"},
      {"Mod", "iii fif ffi fff"},
      {"Equal", "iii iif ifi iff iss"},
      {"Unequal", "iii iif ifi iff iss"},
      {"Less", "iii iif ifi iff"},
      {"Greater", "iii iif ifi iff"},
      {"LessEqual", "iii iif ifi iff"},
      {"GreaterEqual", "iii iif ifi iff"},
      {"And", "iii iif ifi iff iis ifs isi isf iss"},
      {"Or", "iii iif ifi iff iis ifs isi isf iss"},
      {"XOr", "iii iif ifi iff iis ifs isi isf iss"},
      {"Not", "ii if is"},
      {"If", "iiii fiff siss ifii ffff sfss isii fsff ssss"},
      {"Sin", "fi ff"},
      {"Cos", "fi ff"},
      {"Tan", "fi ff"},
      {"Abs", "ii ff"},
      {"Sign", "ii ff"},
      {"Max", "iii_"},
      {"Min", "iii_"},
      {"Limit", "ffff iiii"},
      {"Length", "is"},
      {"Part", "ssi ssii"},
      {"List", "sS_"},
      {"Count", "is"},
      {"Take", "ssi"},
      {"While", "iii iif iis ifi iff ifs isi isf iss"},
      {"Blend", "iiif"},
  };
  ScriptEngine engine;
  for (const auto& [name, signatures] : expected) {
    std::string registered;
    // A name missing from the engine would yield no signatures and fail the comparison below.
    for (const Overload& overload : engine.builtins[name]) {
      registered += (registered.empty() ? "" : " ") + overload.signature;
    }
    EXPECT_EQ(registered, signatures) << name;
  }
  // The size check also catches built-ins that are registered but absent from the expected list.
  EXPECT_EQ(engine.builtins.size(), expected.size());
}

}  // namespace
}  // namespace kestrava::script
