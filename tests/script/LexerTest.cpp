/*
 * Tests the tokenizer. A UTF-16 source is placed in a CompileContext whose engine is set,
 * TokenizeScript runs, and either the rendered token list or the error text is compared with the
 * row. Tokenizing succeeds exactly when context.error stays empty. Two fixed tests pin the integer
 * codes stored in operator and punctuation tokens, and check that tokenizing stops at the first
 * NUL character.
 */
#include "script/Compiler.h"
#include "script/Script.h"

#include <gtest/gtest.h>

namespace kestrava::script {
namespace {

// Tokens rendered compactly: I:12 F:3.25 S:text O:<= P:( N:name
std::string Render(const CompileContext& context) {
  std::string out;
  for (const Token& token : context.tokens) {
    if (!out.empty()) out += ' ';
    switch (token.kind) {
      case NodeIntegerConstant:
        out += "I:" + std::to_string(token.integer);
        break;
      case NodeFloatConstant:
        // Floats are rendered through FloatToText, so the literal "3." appears as F:3.
        out += "F:" + TextToUtf8(FloatToText(token.real));
        break;
      case NodeStringConstant:
        out += "S:" + TextToUtf8(token.text);
        break;
      case NodeOperator:
        out += "O:" + token.name;
        break;
      case NodePunctuation:
        out += "P:" + token.name;
        break;
      // Names and any other token kinds are all rendered as N.
      default:
        out += "N:" + token.name;
        break;
    }
  }
  return out;
}

struct LexCase {
  const char16_t* source;
  const char* tokensOrError;
};

class LexerTest : public ::testing::TestWithParam<LexCase> {};

TEST_P(LexerTest, ProducesTokensOrTheError) {
  ScriptEngine engine;
  CompileContext context;
  context.engine = &engine;
  context.source = GetParam().source;
  bool ok = TokenizeScript(context);
  EXPECT_EQ(ok ? Render(context) : context.error, GetParam().tokensOrError);
  // A failed tokenize must leave an error and a successful one must leave none, whatever the
  // rendered text.
  EXPECT_EQ(ok, context.error.empty());
}

// The rows show these rules. Integer literals wrap (4294967297 = 2^32 + 1 gives 1). A bare '$' is
// 0, and "$1g" splits into 1 and the name g. A backslash keeps the next character as it is, so
// '\n' is just n. An unclosed block comment ends at the source end without error. "+=" and "=<"
// are two tokens each. Non-ASCII letters and double quotes are invalid characters.
INSTANTIATE_TEST_SUITE_P(
    Table, LexerTest,
    ::testing::Values(LexCase{u"a.f", "N:a O:. N:f"}, LexCase{u"x<=3", "N:x O:<= I:3"},
                      LexCase{u"x=<3", "N:x O:= O:< I:3"}, LexCase{u"a+=1", "N:a O:+ O:= I:1"},
                      LexCase{u"a!=b==c>=d", "N:a O:!= N:b O:== N:c O:>= N:d"},
                      LexCase{u"3. 3.25 12", "F:3 F:3.25 I:12"}, LexCase{u"$ff $FF $ $1g", "I:255 I:255 I:0 I:1 N:g"},
                      LexCase{u"4294967297", "I:1"}, LexCase{u"99999999999999999999999", "I:-159383553"},
                      LexCase{u"'it\\'s' '' 'a\\\\b' '\\n'", "S:it's S: S:a\\b S:n"},
                      LexCase{u"\"x\"", "Lexikalischer Fehler: Ungültiges Zeichen \"\"\""},
                      LexCase{u"1 // note", "I:1"}, LexCase{u"1 /* note", "I:1"},
                      LexCase{u"1 /* a */ 2 // b\n3", "I:1 I:2 I:3"}, LexCase{u"6/2", "I:6 O:/ I:2"},
                      LexCase{u"/* only */", "Lexikalischer Fehler: Kein Code gefunden."},
                      LexCase{u"  \t\r\n", "Lexikalischer Fehler: Kein Code gefunden."},
                      LexCase{u"", "Lexikalischer Fehler: Kein Code gefunden."},
                      LexCase{u"a % b", "Lexikalischer Fehler: Ungültiges Zeichen \"%\""},
                      LexCase{u"x # y", "Lexikalischer Fehler: Ungültiges Zeichen \"#\""},
                      LexCase{u"größe", "Lexikalischer Fehler: Ungültiges Zeichen \"ö\""},
                      LexCase{u"'open", "Lexikalischer Fehler: Nicht abgeschlossene Zeichenkette"},
                      LexCase{u"'open\\", "Lexikalischer Fehler: Nicht abgeschlossene Zeichenkette"},
                      LexCase{u"_a1 B_2", "N:_a1 N:B_2"}, LexCase{u"f(x, y)", "N:f P:( N:x P:, N:y P:)"}));

TEST(LexerCodes, TwoCharacterOperatorsCarryTheirCodes) {
  ScriptEngine engine;
  CompileContext context;
  context.engine = &engine;
  context.source = u"!= == <= >= ; (";
  ASSERT_TRUE(TokenizeScript(context));
  std::vector<int32_t> codes;
  // For operators and punctuation the integer field holds the token's code rather than a literal
  // value.
  for (const Token& token : context.tokens) codes.push_back(token.integer);
  EXPECT_EQ(codes, (std::vector<int32_t>{0x21003D, 0x3D003D, 0x3C003D, 0x3E003D, 0x3B, 0x28}));
}

TEST(LexerCodes, SourceEndsAtTheFirstNul) {
  ScriptEngine engine;
  CompileContext context;
  context.engine = &engine;
  std::u16string source = u"1 + 2";
  source += u'\0';
  source += u"# not read";
  context.source = source;
  // The '#' after the NUL would be an invalid character, so success shows that nothing after the
  // NUL is read.
  ASSERT_TRUE(TokenizeScript(context));
  EXPECT_EQ(Render(context), "I:1 O:+ I:2");
}

}  // namespace
}  // namespace kestrava::script
