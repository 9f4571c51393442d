/*
 * Exercises the script runtime around compiled programs. It covers how the compile flags choose a
 * program's symbol and value tables from its parent, the globals or a fresh table, and how hosts
 * define, read and write variables by name with type checks. It also covers how list-mode runs
 * assign positional parameters into an object's value table, and how numbered handles replace
 * earlier programs. The fixture gives each test a fresh engine. Several tests create an object
 * with NewValueTable and then run programs compiled against the type's symbols on it, so the same
 * code reads and writes that object's cells.
 */
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace kestrava::script {
namespace {

class RuntimeTest : public ::testing::Test {
 protected:
  // By default this compiles with no flags, no parent and a new handle.
  ScriptProgram* Compile(const char* source, int32_t flags = 0, ScriptProgram* parent = nullptr,
                         int32_t handle = NewHandle) {
    return CompileScript(engine, handle, std::string_view(source), flags, parent);
  }

  ScriptEngine engine;
};

TEST_F(RuntimeTest, LinkedProgramNumbersItsVariablesAfterTheParents) {
  ScriptProgram* parent = Compile("a.i, b.f, c.s");
  ScriptProgram* child = Compile("own.i", LinkParentSymbols | RunOnce, parent);
  ASSERT_NE(child, nullptr);
  // Own variables are numbered after the parent's three link symbols, so own gets index 3 and the
  // value table holds at least four cells.
  EXPECT_EQ(GetVariableIndex(engine, child, "own"), 3);
  EXPECT_GE(GetValueTable(child)->cells.size(), 4u);
  EXPECT_EQ(GetVariableIndex(engine, child, "a"), 0);  // link symbols are not the program's own
}

TEST_F(RuntimeTest, DefiningTwiceGivesTheSameCellAndAnotherTypeFails) {
  ScriptProgram* program = Compile("0");
  ValueCell* first = DefineVariable(engine, program, "x", TypeInteger, nullptr);
  ValueCell* again = DefineVariable(engine, program, "x", TypeInteger, nullptr);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(first, again);
  // A second definition with another type gives null and sets an error that names the type already
  // declared.
  EXPECT_EQ(DefineVariable(engine, program, "x", TypeFloat, nullptr), nullptr);
  EXPECT_EQ(GetScriptError(engine), "Die Variable \"x\" wurde bereits mit einem anderen Typen (Integer) definiert.");
  // TypeNone accepts the existing variable whatever its type but never creates a missing one, so
  // "new" yields null.
  EXPECT_EQ(DefineVariable(engine, program, "x", TypeNone, nullptr), first);
  EXPECT_EQ(DefineVariable(engine, program, "new", TypeNone, nullptr), nullptr);
}

TEST_F(RuntimeTest, HostLookupWithAnotherTypeFails) {
  ScriptProgram* program = Compile("f.f = 2.5, s.s = 'z'", RunOnce);
  // A typed getter on a variable of another type returns the zero value of the requested type and
  // records an error naming the declared type.
  EXPECT_EQ(GetVariableInteger(engine, program, "f", nullptr), 0);
  EXPECT_EQ(GetScriptError(engine), "Die Variable \"f\" wurde mit einem anderen Typen (Float) definiert.");
  EXPECT_EQ(TextToUtf8(GetVariableString(engine, program, "f", nullptr)), "");
  EXPECT_EQ(GetVariableFloat(engine, program, "s", nullptr), 0.0f);
  EXPECT_EQ(GetScriptError(engine), "Die Variable \"s\" wurde mit einem anderen Typen (String) definiert.");
  EXPECT_EQ(GetVariableFloat(engine, program, "f", nullptr), 2.5f);
  // The sentinel shows that a plain miss sets no error: FindVariable returns null and
  // GetVariableIndex returns 0 without touching lastError.
  engine.lastError = "unchanged";
  EXPECT_EQ(FindVariable(engine, program, "missing", TypeNone, nullptr), nullptr);
  EXPECT_EQ(GetVariableIndex(engine, program, "missing"), 0);
  EXPECT_EQ(GetScriptError(engine), "unchanged");
}

TEST_F(RuntimeTest, VariableTextFollowsTheDeclaredType) {
  ScriptProgram* program = Compile("two.f = 2.0, quarter.f = 0.25, n.i = -7, s.s = 'txt'", RunOnce);
  // Floats print without trailing zeros, so 2.0 becomes 2, and an unknown name gives empty text.
  EXPECT_EQ(TextToUtf8(GetVariableText(engine, program, "two", nullptr)), "2");
  EXPECT_EQ(TextToUtf8(GetVariableText(engine, program, "quarter", nullptr)), "0.25");
  EXPECT_EQ(TextToUtf8(GetVariableText(engine, program, "n", nullptr)), "-7");
  EXPECT_EQ(TextToUtf8(GetVariableText(engine, program, "s", nullptr)), "txt");
  EXPECT_EQ(TextToUtf8(GetVariableText(engine, program, "unknown", nullptr)), "");
}

TEST_F(RuntimeTest, SetVariableFromTextConvertsToTheVariablesType) {
  ScriptProgram* program = Compile("i.i, j.i, f.f, s.s");
  // Text is converted to the variable's type. $1F reads as hexadecimal 31; leading spaces are
  // skipped and reading stops at the first non-digit, so " -12abc" gives -12; a string variable
  // keeps the text verbatim.
  EXPECT_TRUE(SetVariableFromText(engine, program, "i", u"$1F", nullptr));
  EXPECT_TRUE(SetVariableFromText(engine, program, "j", u" -12abc", nullptr));
  EXPECT_TRUE(SetVariableFromText(engine, program, "f", u"1.5e2", nullptr));
  EXPECT_TRUE(SetVariableFromText(engine, program, "s", u"1.5e2", nullptr));
  // Setting from text refuses an undeclared name instead of creating it, unlike the typed setters
  // in the next test.
  EXPECT_FALSE(SetVariableFromText(engine, program, "undeclared", u"1", nullptr));
  EXPECT_EQ(GetVariableInteger(engine, program, "i", nullptr), 31);
  EXPECT_EQ(GetVariableInteger(engine, program, "j", nullptr), -12);
  EXPECT_EQ(GetVariableFloat(engine, program, "f", nullptr), 150.0f);
  EXPECT_EQ(TextToUtf8(GetVariableString(engine, program, "s", nullptr)), "1.5e2");
}

TEST_F(RuntimeTest, SettersCreateVariablesAndRefuseAnotherType) {
  ScriptProgram* program = Compile("0");
  // SetVariableInteger creates n; after that, a float setter on n fails, and a child sharing the
  // program's symbols and values reads the stored 4.
  EXPECT_TRUE(SetVariableInteger(engine, program, "n", 4, nullptr));
  EXPECT_FALSE(SetVariableFloat(engine, program, "n", 1.0f, nullptr));
  EXPECT_EQ(testing::Outcome(engine, "n * 2", ShareParentSymbols | ShareParentValues, program), "8");
}

TEST_F(RuntimeTest, ListModeAssignsParametersInOrder) {
  ScriptProgram* type = Compile("a.i, b.f, c.s");
  ValueTable* object = NewValueTable(engine, type);
  // The arguments program shares the type's symbols. Running it with true and start cell 0 writes
  // its three values into the object's cells in declaration order, while the type's own value
  // table stays untouched.
  ScriptProgram* arguments = Compile("7, 2.5, 'x'", ShareParentSymbols | 0x200000 | ShareParentValues, type);
  ASSERT_NE(arguments, nullptr);
  // A successful list run returns empty text.
  EXPECT_EQ(TextToUtf8(RunScript(engine, arguments, object, true, 0)), "");
  EXPECT_EQ(object->cells[0].integer, 7);
  EXPECT_EQ(object->cells[1].real, 2.5f);
  EXPECT_EQ(TextToUtf8(object->cells[2].text), "x");
  EXPECT_EQ(GetVariableInteger(engine, type, "a", nullptr), 0);  // the type's own values stay
}

TEST_F(RuntimeTest, ListModeStopsAtTheFirstParameterOfAnotherType) {
  ScriptProgram* type = Compile("a.i, b.i");
  ValueTable* object = NewValueTable(engine, type);
  ScriptProgram* wrongFirst = Compile("'s', 5", ShareParentSymbols, type);
  RunScript(engine, wrongFirst, object, true, 0);
  // A string given for the first integer parameter stops the run with an error that numbers
  // parameters from 1, and the later cell keeps its 0.
  EXPECT_EQ(GetScriptError(engine), "Der 1. Parameter wurde mit einem anderen Typen (Integer) definiert!");
  EXPECT_EQ(object->cells[1].integer, 0);
  ScriptProgram* wrongSecond = Compile("3, 2.5", ShareParentSymbols, type);
  RunScript(engine, wrongSecond, object, true, 0);
  EXPECT_EQ(GetScriptError(engine), "Der 2. Parameter wurde mit einem anderen Typen (Integer) definiert!");
  // When the second parameter is wrong, the first is still stored before the run stops, so
  // parameters are assigned one at a time.
  EXPECT_EQ(object->cells[0].integer, 3);
}

TEST_F(RuntimeTest, ListModeTakesAnExpressionThatIsNoSequenceAsOneParameter) {
  ScriptProgram* type = Compile("a.i, b.i");
  ValueTable* object = NewValueTable(engine, type);
  object->cells[1].integer = 99;
  // An expression that is not a comma sequence, even a product or a call, fills only the first
  // cell; cell 1 keeps its 99.
  RunScript(engine, Compile("5", ShareParentSymbols, type), object, true, 0);
  EXPECT_EQ(object->cells[0].integer, 5);
  RunScript(engine, Compile("3 * 4", ShareParentSymbols, type), object, true, 0);
  EXPECT_EQ(object->cells[0].integer, 12);
  RunScript(engine, Compile("Max(8, 9)", ShareParentSymbols, type), object, true, 0);
  EXPECT_EQ(object->cells[0].integer, 9);
  EXPECT_EQ(object->cells[1].integer, 99);
  // The parser merges the parenthesized sequence into the outer one, so '7, (8; 6)' is three
  // parameters. The first two are stored, and the third, which has no cell, produces the error.
  RunScript(engine, Compile("7, (8; 6)", ShareParentSymbols, type), object, true, 0);
  EXPECT_EQ(object->cells[0].integer, 7);
  EXPECT_EQ(object->cells[1].integer, 8);
  EXPECT_EQ(GetScriptError(engine), "Der 3. Parameter ist nicht deklariert!");  // more than the table holds
}

TEST_F(RuntimeTest, InstanceTablesLinkToTheParentObject) {
  ScriptProgram* parentType = Compile("w.i = 10", RunOnce);
  ValueTable* parentObject = NewValueTable(engine, parentType);
  ScriptProgram* childType = Compile("x.i, y.i, z.i = x + w", LinkParentSymbols | RunOnce, parentType);
  ASSERT_NE(childType, nullptr);
  ValueTable* childObject = NewValueTable(engine, childType);
  // The child's first cell is its link to the parent's w; pointing it by hand at the parent
  // object's cell makes w read 10 through the child object.
  childObject->cells[0].link = &parentObject->cells[0];
  ScriptProgram* arguments = Compile("3, 4", ShareParentSymbols | 0x200000 | ShareParentValues, childType);
  RunScript(engine, arguments, childObject, true, 1);  // after the one link cell
  ScriptProgram* sum = Compile("z = x + y + w", ShareParentSymbols | ShareParentValues | ResultInteger, childType);
  // 3 + 4 + 10 = 17, and z is written into the child object's cell, so the host reads the same 17
  // there.
  EXPECT_EQ(EvaluateInteger(engine, sum, childObject), 17);
  EXPECT_EQ(GetVariableInteger(engine, childType, "z", childObject), 17);
}

TEST_F(RuntimeTest, FreeAfterRunLeavesDeclarationsInTheParent) {
  ScriptProgram* parent = Compile("0");
  ScriptProgram* result = Compile("Time.f, Item.i", 0x501100, parent);
  EXPECT_NE(result, nullptr);
  EXPECT_EQ(GetScriptError(engine), "");
  // After this compile engine.programs holds a single entry, and the two declarations land in the
  // parent's symbols with their types, Time as float.
  EXPECT_EQ(engine.programs.size(), 1u);
  int32_t type = TypeNone;
  EXPECT_NE(FindVariable(engine, parent, "Time", TypeNone, nullptr, &type), nullptr);
  EXPECT_EQ(type, TypeFloat);
  EXPECT_NE(FindVariable(engine, parent, "Item", TypeInteger, nullptr), nullptr);
  // Running the returned program afterwards gives empty text.
  EXPECT_EQ(TextToUtf8(RunScript(engine, result, nullptr, false, 0)), "");
}

// Which tables a program compiled with these flags works on. The parent holds p = 7, q = 8 in
// two cells; the globals g = 5, h, k in three.
struct TableFlagCase {
  int32_t flags;
  // Whether the program is compiled with the parent or with no parent at all.
  bool withParent;
  // The expected classification of the symbol table, in the words the test body produces.
  const char* symbols;
  const char* values;
};

// Lets gtest print a case in failure messages, with the flags in hex.
std::ostream& operator<<(std::ostream& out, const TableFlagCase& c) {
  return out << "flags 0x" << std::hex << c.flags << (c.withParent ? " with parent" : " without parent");
}

class TableFlagTest : public ::testing::TestWithParam<TableFlagCase> {};

TEST_P(TableFlagTest, ChoosesSymbolAndValueTables) {
  ScriptEngine engine;
  // The globals are created before any program, so a copied global value table starts with g's 5;
  // that value is how the body tells it apart from a copy of the parent, which starts with 7.
  SetVariableInteger(engine, nullptr, "g", 5, nullptr);
  SetVariableInteger(engine, nullptr, "h", 0, nullptr);
  SetVariableInteger(engine, nullptr, "k", 0, nullptr);
  ScriptProgram* parent = CompileScript(engine, NewHandle, std::string_view("p.i = 7, q.i = 8"), RunOnce, nullptr);
  ScriptProgram* program = CompileScript(engine, NewHandle, std::string_view("0"), GetParam().flags,
                                         GetParam().withParent ? parent : nullptr);
  ASSERT_NE(program, nullptr);
  // Identity is checked first, against the parent's table and the engine's global table. Content
  // comes next: holding p means a copy of the parent, holding g a copy of the globals, and an
  // empty table means new.
  std::string symbols = program->symbols == parent->symbols         ? "parent"
                        : program->symbols == &engine.globalSymbols ? "globals"
                        : program->symbols->Find("p") != nullptr    ? "copy of parent"
                        : program->symbols->Find("g") != nullptr    ? "copy of globals"
                        : program->symbols->Count() == 0            ? "new"
                                                                    : "?";
  const std::vector<ValueCell>& cells = program->values->cells;
  // A new value table is reported with its cell count. "new 2" or "new 3" thus shows it was sized
  // to match the chosen symbol table, the parent's two variables or the globals' three.
  std::string values = program->values == parent->values         ? "parent"
                       : program->values == &engine.globalValues ? "globals"
                       : !cells.empty() && cells[0].integer == 7 ? "copy of parent"
                       : !cells.empty() && cells[0].integer == 5 ? "copy of globals"
                                                                 : "new " + std::to_string(cells.size());
  EXPECT_EQ(symbols, GetParam().symbols);
  EXPECT_EQ(values, GetParam().values);
}

// When flags combine, a parent flag wins over a global flag for both symbols and values, and Use
// wins over Copy for the globals. LinkParentSymbols keeps a new symbol table but sizes the values
// to the parent's two cells. Without a parent, the parent flags have no effect and any global flag
// among them applies.
INSTANTIATE_TEST_SUITE_P(
    Table, TableFlagTest,
    ::testing::Values(TableFlagCase{0, true, "new", "new 0"},
                      TableFlagCase{ShareParentSymbols, true, "parent", "new 2"},
                      TableFlagCase{CopyParentSymbols, true, "copy of parent", "new 2"},
                      TableFlagCase{LinkParentSymbols, true, "new", "new 2"},
                      TableFlagCase{UseGlobalSymbols, true, "globals", "new 3"},
                      TableFlagCase{CopyGlobalSymbols, true, "copy of globals", "new 3"},
                      TableFlagCase{ShareParentSymbols | UseGlobalSymbols, true, "parent", "new 2"},
                      TableFlagCase{CopyParentSymbols | UseGlobalSymbols, true, "copy of parent", "new 2"},
                      TableFlagCase{UseGlobalSymbols | CopyGlobalSymbols, true, "globals", "new 3"},
                      TableFlagCase{ShareParentValues, true, "new", "parent"},
                      TableFlagCase{CopyParentValues, true, "new", "copy of parent"},
                      TableFlagCase{UseGlobalValues, true, "new", "globals"},
                      TableFlagCase{CopyGlobalValues, true, "new", "copy of globals"},
                      TableFlagCase{ShareParentValues | UseGlobalValues, true, "new", "parent"},
                      TableFlagCase{CopyParentValues | UseGlobalValues, true, "new", "copy of parent"},
                      TableFlagCase{UseGlobalValues | CopyGlobalValues, true, "new", "globals"},
                      TableFlagCase{ShareParentSymbols | ShareParentValues, true, "parent", "parent"},
                      TableFlagCase{ShareParentSymbols | LinkParentSymbols, false, "new", "new 0"},
                      TableFlagCase{ShareParentSymbols | UseGlobalSymbols | ShareParentValues, false, "globals",
                                    "new 3"},
                      TableFlagCase{CopyParentValues | CopyGlobalValues, false, "new", "copy of globals"}));

TEST_F(RuntimeTest, LinkSymbolsComeFromTheParent) {
  ScriptProgram* grandparent = Compile("a.i");
  ScriptProgram* parent = Compile("b.i", LinkParentSymbols, grandparent);
  EXPECT_EQ(Compile("0")->linkSymbols, nullptr);
  EXPECT_EQ(Compile("0", 0, parent)->linkSymbols, grandparent->symbols);  // inherited
  EXPECT_EQ(Compile("0", LinkParentSymbols, parent)->linkSymbols, parent->symbols);
  // a resolves through the inherited link symbols, which are the grandparent's table.
  EXPECT_EQ(Compile("a + 1", 0, parent) != nullptr, true);
  EXPECT_EQ(Compile("b + 1", 0, parent), nullptr);  // the parent's own symbols are not linked
}

TEST_F(RuntimeTest, GlobalsAreVisibleToCodeButNotToTheProgramsLookup) {
  SetVariableFloat(engine, nullptr, "Pi", 3.14159274f, nullptr);
  ScriptProgram* program = Compile("Pi * 2", ResultString);
  // Pi * 2 evaluated in float arithmetic prints as 6.283185482.
  EXPECT_EQ(TextToUtf8(EvaluateString(engine, program, nullptr)), "6.283185482");
  // Code resolves the global Pi, but a lookup through the program finds nothing; only a null
  // program reaches the globals.
  EXPECT_EQ(FindVariable(engine, program, "Pi", TypeNone, nullptr), nullptr);
  EXPECT_EQ(GetVariableFloat(engine, nullptr, "Pi", nullptr), 3.14159274f);
}

TEST_F(RuntimeTest, NumberedHandlesReplaceTheirPreviousProgram) {
  ScriptProgram* first = Compile("1", 0, nullptr, 12);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(FindScript(engine, 12), first);
  ScriptProgram* second = Compile("2", 0, nullptr, 12);
  EXPECT_EQ(FindScript(engine, 12), second);
  EXPECT_EQ(engine.programs.size(), 1u);
  engine.lastError = "kept";
  // Handle 65536 is refused with null and, unlike a compile error, leaves lastError as it was.
  EXPECT_EQ(Compile("3", 0, nullptr, 65536), nullptr);
  EXPECT_EQ(GetScriptError(engine), "kept");
  // A failed compile under handle 12 also removes the program already registered there, leaving
  // the engine with none.
  EXPECT_EQ(Compile("(", 0, nullptr, 12), nullptr);
  EXPECT_EQ(FindScript(engine, 12), nullptr);
  EXPECT_TRUE(engine.programs.empty());
}

TEST_F(RuntimeTest, CompileErrorClearsOnSuccess) {
  EXPECT_EQ(Compile("1 +"), nullptr);
  EXPECT_NE(GetScriptError(engine), "");
  EXPECT_NE(Compile("1"), nullptr);
  EXPECT_EQ(GetScriptError(engine), "");
}

TEST_F(RuntimeTest, StringsEvaluateIntoAGivenText) {
  SetVariableString(engine, nullptr, "G", u"global", nullptr);
  ScriptProgram* type = Compile("s.s = 'local'", RunOnce);
  ScriptProgram* item = Compile("t.s", RunOnce | LinkParentSymbols, type);
  ValueTable* itemValues = NewValueTable(engine, item);
  // Item's link cell is wired by hand to the type's s cell, so the item program reads 'local'
  // through itemValues.
  itemValues->cells[0].link = &type->values->cells[0];
  const int32_t shared = ShareParentSymbols | ShareParentValues;
  struct Case {
    ScriptProgram* program;
    ValueTable* values;
    const char16_t* expected;
  };
  const Case cases[] = {
      {Compile("'constant'"), nullptr, u"constant"},
      {Compile("s", shared, type), nullptr, u"local"},
      {Compile("G"), nullptr, u"global"},
      {Compile("s", shared, item), itemValues, u"local"},
      {Compile("s + '!'", shared, type), nullptr, u"local!"},
      {Compile("1.5"), nullptr, u"1.5"},
      {nullptr, nullptr, u""},
  };
  // out starts non-empty to show that each evaluation replaces the text instead of appending to
  // it, and that a null program leaves it empty.
  for (const Case& c : cases) {
    ScriptText out = u"an earlier text";
    EvaluateStringInto(engine, c.program, c.values, out);
    EXPECT_EQ(out, c.expected);
  }
}

TEST_F(RuntimeTest, TypedEvaluationsConvertAnotherResultType) {
  // 2.5 read as an integer gives 2, and a null program gives 0 instead of failing.
  EXPECT_EQ(EvaluateInteger(engine, Compile("2.5"), nullptr), 2);
  EXPECT_EQ(EvaluateFloat(engine, Compile("3"), nullptr), 3.0f);
  EXPECT_EQ(TextToUtf8(EvaluateString(engine, Compile("0.5"), nullptr)), "0.5");
  EXPECT_EQ(EvaluateInteger(engine, nullptr, nullptr), 0);
}

TEST_F(RuntimeTest, CopiedTablesAreIndependent) {
  ScriptProgram* type = Compile("n.i = 1", RunOnce);
  ValueTable* copy = NewValueTable(engine, type);
  ScriptProgram* bump = Compile("n = n + 1", ShareParentSymbols | ShareParentValues, type);
  // Each run works on the copy's cells, so two increments take n from 1 to 3 while the type's own
  // n stays 1; the caller frees the copy with FreeValueTable.
  ExecuteScript(engine, bump, copy);
  ExecuteScript(engine, bump, copy);
  EXPECT_EQ(copy->cells[0].integer, 3);
  EXPECT_EQ(GetVariableInteger(engine, type, "n", nullptr), 1);
  FreeValueTable(engine, copy);
}

TEST_F(RuntimeTest, CodeAgainstATableCopiedBeforeLaterDeclarationsReadsEmptyCells) {
  ScriptProgram* type = Compile("a.i = 1", RunOnce);
  ValueTable* early = NewValueTable(engine, type);
  ASSERT_NE(Compile("b.i = 5", ShareParentSymbols | ShareParentValues | RunOnce, type), nullptr);
  ScriptProgram* sum = Compile("a * 10 + b", ShareParentSymbols | ShareParentValues, type);
  // early was made when the type had only a, so b reads as 0 through it and a * 10 + b is 10. The
  // type's own table, used when values are null, gives 1 * 10 + 5 = 15.
  EXPECT_EQ(EvaluateInteger(engine, sum, early), 10);
  EXPECT_EQ(EvaluateInteger(engine, sum, nullptr), 15);
  ScriptProgram* write = Compile("b = 7", ShareParentSymbols | ShareParentValues, type);
  // Writing b through early still returns 7 but does not grow its cell vector beyond the one cell.
  EXPECT_EQ(EvaluateInteger(engine, write, early), 7);
  EXPECT_EQ(early->cells.size(), 1u);
}

TEST_F(RuntimeTest, UnsetLinkCellsReadAsEmpty) {
  ScriptProgram* parent = Compile("p.i = 5, q.s = 'x'", RunOnce);
  ScriptProgram* child = Compile("p + Length(q)", LinkParentSymbols, parent);
  ASSERT_NE(child, nullptr);
  // The child's link cells are never set here, so p reads as 0 and q as empty text, and the sum is
  // 0.
  EXPECT_EQ(EvaluateInteger(engine, child, nullptr), 0);
  ScriptProgram* writer = Compile("p = 9", ShareParentSymbols | ShareParentValues, child);
  // Assigning through an unset link cell still returns the assigned 9.
  EXPECT_EQ(EvaluateInteger(engine, writer, nullptr), 9);
}

}  // namespace
}  // namespace kestrava::script
