/*
 * Checks the script parser on its own by tokenizing and parsing each source, then comparing either
 * the tree, flattened by Render into a prefix string such as Plus(a, Times(b, c)), or the compile
 * context's error text when no root comes back. Both parameterized suites share one test body, so
 * a tree row and an error row differ only in the expected string. The body asserts that tokenizing
 * succeeded before it parses, so a lexical failure shows up as a failed assertion rather than as a
 * parse message.
 */
#include "script/Compiler.h"
#include "script/Script.h"

#include <gtest/gtest.h>

#include <map>

namespace kestrava::script {
namespace {

// Constants and identifiers print as leaves, operators are spelled out through the table below,
// and any other node prints its own name followed by its children in parentheses. An operator with
// no children prints only its name, while a non-operator node with no children still gets empty
// parentheses, which is how the call f() is told apart from the identifier f.
std::string Render(const Token* token) {
  // Names.at throws std::out_of_range for an operator spelling missing from this map, so an
  // unexpected operator fails the test instead of printing as a raw symbol.
  static const std::map<std::string, std::string> Names{{";", "Compound"}, {"=", "Set"},        {"&", "And"},
                                                        {"|", "Or"},       {"!", "Not"},        {"!=", "Unequal"},
                                                        {"==", "Equal"},   {"<=", "LessEqual"}, {">=", "GreaterEqual"},
                                                        {"<", "Less"},     {">", "Greater"},    {"+", "Plus"},
                                                        {"-", "Minus"},    {"*", "Times"},      {"/", "Divide"},
                                                        {"^", "Power"},    {".", "Define"}};
  switch (token->kind) {
    case NodeIntegerConstant:
      return std::to_string(token->integer);
    case NodeFloatConstant:
      return TextToUtf8(FloatToText(token->real));
    case NodeStringConstant:
      // The quotes keep the string constant 'a' apart from the identifier a in the expected text.
      return "'" + TextToUtf8(token->text) + "'";
    case NodeIdentifier:
      return token->name;
    default:
      break;
  }
  std::string out = token->kind == NodeOperator ? Names.at(token->name) : token->name;
  if (token->kind == NodeOperator && token->children.empty()) {
    return out;
  }
  out += "(";
  for (size_t k = 0; k < token->children.size(); ++k) {
    // Each child is rendered recursively, and the separator goes only before the second and later
    // children because k is nonzero there.
    out += (k ? ", " : "") + Render(token->children[k]);
  }
  return out + ")";
}

// One row of either suite: the UTF-16 source the compile context takes, and either the expected
// Render output or the expected error text.
struct ParseCase {
  const char16_t* source;
  const char* treeOrError;
};

class ParserTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParserTest, BuildsTheTreeOrFails) {
  ScriptEngine engine;
  CompileContext context;
  context.engine = &engine;
  context.source = GetParam().source;
  ASSERT_TRUE(TokenizeScript(context));
  Token* root = ParseScript(context);
  // A null root means parsing failed, so the context's error stands in for the tree; a tree row
  // that fails unexpectedly therefore shows the parser's message in the failure output.
  EXPECT_EQ(root != nullptr ? Render(root) : context.error, GetParam().treeOrError);
}

// '-x ^ 2' shows that unary minus binds tighter than '^'. 'a ^ b ^ c' and 'a = b = c' group to the
// left. A parenthesized sequence inside another sequence or operator is merged into it, so '1 +
// (2, 3)' gives Plus with three children. Both ',' and ';' render as Compound.
INSTANTIATE_TEST_SUITE_P(
    Trees, ParserTest,
    ::testing::Values(
        ParseCase{u"x.i = 5", "Set(Define(x, i), 5)"}, ParseCase{u"a + b * c - d", "Minus(Plus(a, Times(b, c)), d)"},
        ParseCase{u"Time.f, Item.i", "Compound(Define(Time, f), Define(Item, i))"},
        ParseCase{u"a = 1; b = 2; c", "Compound(Set(a, 1), Set(b, 2), c)"},
        ParseCase{u"Max(1, x + 2, 3)", "Max(1, Plus(x, 2), 3)"}, ParseCase{u"-x ^ 2", "Power(Minus(x), 2)"},
        ParseCase{u"-2 ^ 2", "Power(Minus(2), 2)"}, ParseCase{u"!a & b", "And(Not(a), b)"},
        ParseCase{u"f() + 1", "Plus(f(), 1)"}, ParseCase{u"f()", "f()"}, ParseCase{u"f(x)", "f(x)"},
        ParseCase{u"f(x, y)", "f(x, y)"}, ParseCase{u"2 * -3", "Times(2, Minus(3))"},
        ParseCase{u"-(-3)", "Minus(Minus(3))"}, ParseCase{u"!-x", "Not(Minus(x))"}, ParseCase{u"a == b", "Equal(a, b)"},
        ParseCase{u"a =! b", "Set(a, Not(b))"}, ParseCase{u"a ^ b ^ c", "Power(Power(a, b), c)"},
        ParseCase{u"a = b = c", "Set(Set(a, b), c)"}, ParseCase{u"a - b - c", "Minus(Minus(a, b), c)"},
        ParseCase{u"1 + (2, 3)", "Plus(1, 2, 3)"}, ParseCase{u"a; (b; c)", "Compound(a, b, c)"},
        ParseCase{u"a, (b; c)", "Compound(a, b, c)"}, ParseCase{u"f(g(x), y)", "f(g(x), y)"},
        ParseCase{u"f(a; b)", "f(Compound(a, b))"}, ParseCase{u"((((1))))", "1"}, ParseCase{u"a ! b", "Not(a, b)"},
        ParseCase{u"x < 1 & y > 2 | z", "Or(And(Less(x, 1), Greater(y, 2)), z)"}));

// '- -x' and '-!x' are rejected although '-(-3)' and '!-x' parse, so a unary minus may not be
// directly followed by another unary operator. '(2, 3)' on its own is refused even though '1 + (2,
// 3)' parses above.
INSTANTIATE_TEST_SUITE_P(
    Errors, ParserTest,
    ::testing::Values(
        ParseCase{u"1 2", "Syntaktischer Fehler: Es wird ein Operator erwartet."},
        ParseCase{u"a b", "Syntaktischer Fehler: Es wird ein Operator erwartet."},
        ParseCase{u"* 2", "Syntaktischer Fehler: Es wird ein Parameter zum Operator '*' erwartet."},
        ParseCase{u"(+ 1)", "Syntaktischer Fehler: Es wird ein Parameter zum Operator '+' erwartet."},
        ParseCase{u"1 + == 2", "Syntaktischer Fehler: Es wird ein Parameter zum Operator '==' erwartet."},
        ParseCase{u"1)", "Syntaktischer Fehler: Zu viele geschlossene Klammern."},
        ParseCase{u"5 -", "Syntaktischer Fehler: Fehlender Parameter zum Operator: \"-\""},
        ParseCase{u"a;", "Syntaktischer Fehler: Fehlender Parameter zum Operator: \";\""},
        ParseCase{u"f(1,)", "Syntaktischer Fehler: Fehlender Parameter zur Funktion: \"f\""},
        ParseCase{u"- -x", "Syntaktischer Fehler: Fehlender Parameter zum Operator: \"-\""},
        ParseCase{u"-!x", "Syntaktischer Fehler: Fehlender Parameter zum Operator: \"-\""},
        ParseCase{u"(1 + 2", "Syntaktischer Fehler: Eine oder mehrere runde Klammern wurde nicht geschlossen."},
        ParseCase{u"f(1", "Syntaktischer Fehler: Eine oder mehrere runde Klammern wurde nicht geschlossen."},
        ParseCase{u"()", "Syntaktischer Fehler: Es wird ein Ausdruck erwartet."},
        ParseCase{u"(1)(2)", "Syntaktischer Fehler: Es wird ein Operator erwartet."},
        ParseCase{u"(2, 3)", "Syntaktischer Fehler: Es wird ein Operator erwartet."}));

}  // namespace
}  // namespace kestrava::script
