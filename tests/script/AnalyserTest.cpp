/*
 * Tests the compiler's semantic analysis. Each table row pairs a source with its expected outcome:
 * either the results of its lines joined by " | ", or the German error text the analyser reports.
 * Further rows request a result type through compile flags, and fixed sources pin the compiled
 * code size in nodes and argument slots. The scope tests compile programs against a parent with
 * the link and share flags and check which table a name resolves to: the program's own, the global
 * one, or a linked parent's. Each test builds its own ScriptEngine, so globals and declarations
 * never leak between tests.
 */
#include "ScriptTestSupport.h"

#include "script/Compiler.h"

#include <gtest/gtest.h>

namespace kestrava::script {
namespace {

using testing::Case;
using testing::Outcome;

// Each parameter is a source and its expected rendered outcome; lines of one source run in one
// scope, so "x.s = 'a'\nx + 'b'" can read the x that the first line declared.
class AnalyserTest : public ::testing::TestWithParam<Case> {};

TEST_P(AnalyserTest, CompilesAndRunsOrFails) {
  // A fresh engine per row keeps one row's declarations out of the next row's lookup.
  ScriptEngine engine;
  EXPECT_EQ(Outcome(engine, GetParam().source), GetParam().expected);
}

// Rows such as "x.i = 2.7" giving 3 show that assignment converts to the declared type. "a = b =
// 1" is rejected as an assignment to a non-variable, so a chained assignment does not compile. A
// declaration letter must be lower-case i, f or s, since "x.I" fails like "x.q".
INSTANTIATE_TEST_SUITE_P(
    Table, AnalyserTest,
    ::testing::Values(
        Case{"x.i = 2.7", "3"}, Case{"x.f = 2", "2"}, Case{"x.s = 'a'\nx + 'b'", "a | ab"},
        Case{"x = 1", "Semantischer Fehler: Die Variable \"x\" ist nicht definiert."},
        Case{"3 = 4", "Semantischer Fehler: Nur Variablen kann ein Wert zugewiesen werden."},
        Case{"a.i = 1; b.i = 1; a = b = 1", "Semantischer Fehler: Nur Variablen kann ein Wert zugewiesen werden."},
        Case{"s.s = 5", "Semantischer Fehler: Falscher Parameter-Typ für die Funktion \"SetLocal()\"."},
        Case{"n.i = 'x'", "Semantischer Fehler: Falscher Parameter-Typ für die Funktion \"SetLocal()\"."},
        Case{"1 + 'a'", "Semantischer Fehler: Falscher Parameter-Typ für die Funktion \"Plus()\"."},
        Case{"Sin(1, 2)", "Semantischer Fehler: Falsche Parameter-Anzahl für die Funktion \"Sin()\"."},
        Case{"x.I", "Semantischer Fehler: Nur die Typen Integer(i), Float(f) und String(s) sind möglich."},
        Case{"x.q", "Semantischer Fehler: Nur die Typen Integer(i), Float(f) und String(s) sind möglich."},
        Case{"sin(1)", "Semantischer Fehler: Die Funktion \"sin()\" ist nicht definiert."}, Case{"Max(5)", "5"},
        Case{"Max()", "Semantischer Fehler: Falsche Parameter-Anzahl für die Funktion \"Max()\"."},
        Case{"Count(List())", "0"},
        Case{"x.i, x.f",
             "Semantischer Fehler: Die Variable \"x\" wurde bereits mit einem anderen Typen (Integer) definiert."},
        Case{"x.i = 4\nx.i + 1", "4 | 5"},
        Case{"MouseX", "Semantischer Fehler: Die Variable \"MouseX\" ist nicht definiert."},
        Case{"1 + (2, 3)", "Semantischer Fehler: Falsche Parameter-Anzahl für die Funktion \"Plus()\"."},
        Case{"1 ! 2", "Semantischer Fehler: Falsche Parameter-Anzahl für die Funktion \"Not()\"."}, Case{"-5", "-5"},
        Case{"-2147483648", "-2147483648"}, Case{"-2.5", "-2.5"}, Case{"x.i = 3\n-x", "3 | -3"},
        Case{"List(1, 2.5, 'c') == List('1', '2.5', 'c')", "1"}, Case{"Compound(1)", "0"},
        Case{"(1).i", "Semantischer Fehler: Nur Variablen können deklariert werden."},
        Case{"(1).q", "Semantischer Fehler: Nur die Typen Integer(i), Float(f) und String(s) sind möglich."},
        Case{"Define(x)", "Semantischer Fehler: Nur die Typen Integer(i), Float(f) und String(s) sind möglich."},
        Case{"Define(i)\ni = 2.5", "0 | 2"},
        Case{"Define()", "Semantischer Fehler: Falsche Parameter-Anzahl für die Funktion \"Define()\"."},
        Case{"SetLocal(1, 2)", "Semantischer Fehler: Nur Variablen kann ein Wert zugewiesen werden."},
        Case{"x.i = 1\nSetGlobal(x, 5)\nx", "1 | 5 | 5"},
        Case{"1 == 'a'", "Semantischer Fehler: Falscher Parameter-Typ für die Funktion \"Equal()\"."},
        Case{"'a' < 'b'", "Semantischer Fehler: Falscher Parameter-Typ für die Funktion \"Less()\"."},
        Case{"If(1, 2, 2.5)", "Semantischer Fehler: Falscher Parameter-Typ für die Funktion \"If()\"."}));

struct FlagCase {
  const char* source;
  // Result flags can be combined; with ResultInteger | ResultString the 2.5 row still expects "2",
  // the same as ResultInteger alone.
  int32_t flags;
  const char* expected;
};

class ForcedResultTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(ForcedResultTest, ConvertsTheResult) {
  ScriptEngine engine;
  EXPECT_EQ(Outcome(engine, GetParam().source, GetParam().flags), GetParam().expected);
}

// Forced conversions parse texts like Integer() and Float() do: '$1F' is hexadecimal 1F, that is
// 31, and '1.5e2' gives 150. The 2.5 and 3.5 rows give 2 and 4, so a tie goes to the even integer.
INSTANTIATE_TEST_SUITE_P(Table, ForcedResultTest,
                         ::testing::Values(FlagCase{"1 + 2", ResultString, "3"}, FlagCase{"2.5", ResultInteger, "2"},
                                           FlagCase{"3.5", ResultInteger, "4"}, FlagCase{"'$1F'", ResultInteger, "31"},
                                           FlagCase{"7", ResultFloat, "7"}, FlagCase{"'1.5e2'", ResultFloat, "150"},
                                           FlagCase{"2.5", ResultInteger | ResultString, "2"}));

// Code sizes: a constant or variable is one node; a call adds one slot per argument.
TEST(AnalyserCodeSize, NegatedConstantIsOneNode) {
  ScriptEngine engine;
  // The negation of a literal is folded at compile time, so the whole program is a single integer
  // constant node and the code holds exactly one CodeNodeSize.
  ScriptProgram* program = CompileScript(engine, NewHandle, std::string_view("-5"), 0, nullptr);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program->code.Size(), CodeNodeSize);
  EXPECT_EQ(program->code.Root()->kind, CodeIntegerConstant);
}

TEST(AnalyserCodeSize, ConversionAndCallsAreCounted) {
  ScriptEngine engine;
  ScriptProgram* program = CompileScript(engine, NewHandle, std::string_view("1 + 2"), ResultString, nullptr);
  ASSERT_NE(program, nullptr);
  // String(Plus(1, 2)): four nodes, three argument slots.
  EXPECT_EQ(program->code.Size(), 4 * CodeNodeSize + 3 * ArgumentSlotSize);
  // A string constant is one node plus TextCopySize for its text, with no argument slots.
  ScriptProgram* text = CompileScript(engine, NewHandle, std::string_view("'ab'"), 0, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->code.Size(), CodeNodeSize + TextCopySize);
}

// The fixture's engine is rebuilt for every test; SetVariable* calls with a null program write its
// global table.
class ScopeTest : public ::testing::Test {
 protected:
  ScriptEngine engine;
};

TEST_F(ScopeTest, OwnVariableHidesGlobalAndGlobalHidesLink) {
  SetVariableInteger(engine, nullptr, "g", 7, nullptr);
  SetVariableInteger(engine, nullptr, "shared", 1, nullptr);
  ScriptProgram* parent =
      CompileScript(engine, NewHandle, std::string_view("shared.i = 2, own.i = 3"), RunOnce, nullptr);
  ASSERT_NE(parent, nullptr);
  ScriptProgram* child = CompileScript(engine, NewHandle, std::string_view("g.i = 9"), LinkParentSymbols, parent);
  ASSERT_NE(child, nullptr);
  // shared: global wins over the link; own: only through the link; g: the child's own.
  ScriptProgram* reader = CompileScript(engine, NewHandle, std::string_view("g * 100 + shared * 10"),
                                        ShareParentSymbols | ShareParentValues, child);
  ASSERT_NE(reader, nullptr);
  // The child must run first so that its own g cell holds 9; the reader then gives 9 * 100 + 1 *
  // 10 = 910, where the 1 is the global shared and not the parent's 2.
  RunScript(engine, child, nullptr, false, 0);
  EXPECT_EQ(TextToUtf8(RunScript(engine, reader, nullptr, false, 0)), "910");
}

TEST_F(ScopeTest, GlobalAssignmentWritesTheGlobalTable) {
  SetVariableFloat(engine, nullptr, "Pi", 3.14159274f, nullptr);
  // Pi has no declaration in the script, so both the read and the write resolve to the global;
  // GetVariableText then sees the doubled value in the global table.
  EXPECT_EQ(testing::Outcome(engine, "Pi = Pi * 2"), "6.283185482");
  EXPECT_EQ(TextToUtf8(GetVariableText(engine, nullptr, "Pi", nullptr)), "6.283185482");
}

TEST_F(ScopeTest, LinkVariablesReadAndWriteTheParentsCells) {
  ScriptProgram* parentType = CompileScript(engine, NewHandle, std::string_view("a.i, b.f, c.s"), 0, nullptr);
  ASSERT_NE(parentType, nullptr);
  ValueTable* parentObject = NewValueTable(engine, parentType);
  // The child's symbols start with the parent's three, so its own variable gets index 3 after a, b
  // and c.
  ScriptProgram* childType = CompileScript(engine, NewHandle, std::string_view("own.i"), LinkParentSymbols, parentType);
  ASSERT_NE(childType, nullptr);
  EXPECT_EQ(GetVariableIndex(engine, childType, "own"), 3);
  ValueTable* childObject = NewValueTable(engine, childType);
  ASSERT_GE(childObject->cells.size(), 4u);
  // The links are set by hand so that each of the child's first three cells forwards to the
  // parent's cell with the same index.
  for (size_t i = 0; i < parentObject->cells.size(); ++i) {
    childObject->cells[i].link = &parentObject->cells[i];
  }
  ScriptProgram* code = CompileScript(engine, NewHandle, std::string_view("a = 5, b = a / 2, c = 'x' + c, own = a + 1"),
                                      ShareParentSymbols | ShareParentValues, childType);
  ASSERT_NE(code, nullptr);
  // Two runs are needed for the c check: the first run makes c 'x', and the second makes it 'x' +
  // 'x' = 'xx'. That proves the writes reach the parent's cell and persist. The same runs give a =
  // 5, b = 5 / 2 = 2 by integer division and then 2.0 as a float, and own = 6 in the child's own
  // cell.
  RunScript(engine, code, childObject, false, 0);
  RunScript(engine, code, childObject, false, 0);
  EXPECT_EQ(GetVariableInteger(engine, parentType, "a", parentObject), 5);
  EXPECT_EQ(GetVariableFloat(engine, parentType, "b", parentObject), 2.0f);
  EXPECT_EQ(TextToUtf8(GetVariableString(engine, parentType, "c", parentObject)), "xx");
  EXPECT_EQ(childObject->cells[3].integer, 6);
}

TEST_F(ScopeTest, FailedCompilationKeepsDeclarationsInSharedTables) {
  ScriptProgram* base = CompileScript(engine, NewHandle, std::string_view("0"), 0, nullptr);
  // The type error makes compilation fail, but the declaration of kept has already entered base's
  // shared symbol table, so the next compilation can assign kept without declaring it.
  EXPECT_EQ(
      CompileScript(engine, NewHandle, std::string_view("kept.i = 'no'"), ShareParentSymbols | ShareParentValues, base),
      nullptr);
  EXPECT_EQ(testing::Outcome(engine, "kept = 4", ShareParentSymbols | ShareParentValues, base), "4");
}

}  // namespace
}  // namespace kestrava::script
