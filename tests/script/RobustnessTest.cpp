// Bad input never crashes or hangs the compiler: every case compiles or fails with a message.
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace kestrava::script {
namespace {

using testing::Outcome;

// Reserves piece.size() * times bytes up front, so the 50000- and 100000-fold sources are built
// without repeated reallocation; a times of 0 gives an empty string.
std::string Repeat(const std::string& piece, int times) {
  std::string text;
  text.reserve(piece.size() * static_cast<size_t>(times));
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Shared by every case that goes past the nesting limit: 50000 levels exceed it, while 400 nested
// calls and a chain of 500 additions stay within it.
const char* const TooDeep = "Syntaktischer Fehler: Der Ausdruck ist zu tief verschachtelt.";

TEST(Robustness, TensOfThousandsOfParenthesesAroundAConstantCompile) {
  ScriptEngine engine;
  // Redundant parentheses around a single constant compile even at 50000 levels, unlike the nested
  // calls and operators below, so plain grouping does not count toward the limit.
  EXPECT_EQ(Outcome(engine, Repeat("(", 50000) + "7" + Repeat(")", 50000)), "7");
}

TEST(Robustness, DeeplyNestedTreesFailWithAMessage) {
  ScriptEngine engine;
  EXPECT_EQ(Outcome(engine, Repeat("Abs(", 50000) + "1" + Repeat(")", 50000)), TooDeep);
  EXPECT_EQ(Outcome(engine, Repeat("-(", 50000) + "1" + Repeat(")", 50000)), TooDeep);
  // A flat chain of 50000 additions fails as well, because left grouping builds a tree 50000
  // levels deep.
  EXPECT_EQ(Outcome(engine, "1" + Repeat(" + 1", 50000)), TooDeep);
  EXPECT_EQ(Outcome(engine, Repeat("(1 + ", 50000) + "1" + Repeat(")", 50000)), TooDeep);
}

TEST(Robustness, NestingWithinTheLimitRuns) {
  ScriptEngine engine;
  EXPECT_EQ(Outcome(engine, "1" + Repeat(" + 1", 500)), "501");
  EXPECT_EQ(Outcome(engine, Repeat("Abs(", 400) + "-3" + Repeat(")", 400)), "3");
}

TEST(Robustness, UnbalancedParentheses) {
  ScriptEngine engine;
  EXPECT_EQ(Outcome(engine, Repeat("(", 30000)),
            "Syntaktischer Fehler: Eine oder mehrere runde Klammern wurde nicht geschlossen.");
  EXPECT_EQ(Outcome(engine, Repeat(")", 30000)), "Syntaktischer Fehler: Zu viele geschlossene Klammern.");
  EXPECT_EQ(Outcome(engine, Repeat("f(", 30000)), TooDeep);  // the calls are reduced before the check
  // Thirty unclosed calls stay below the limit, so the missing closing parentheses are what gets
  // reported.
  EXPECT_EQ(Outcome(engine, Repeat("f(", 30) + "1"),
            "Syntaktischer Fehler: Eine oder mehrere runde Klammern wurde nicht geschlossen.");
}

TEST(Robustness, LongSourcesAndLongSequences) {
  ScriptEngine engine;
  EXPECT_EQ(Outcome(engine, "x.i; " + Repeat("x = x + 1; ", 100000) + "x", ResultString), "0");
  EXPECT_EQ(Outcome(engine, "Max(" + Repeat("1, ", 100000) + "2)"), "2");
  // A one-million-character string read with ResultInteger yields 0, while Length on the next line
  // reports its full size, so a long string constant is kept whole.
  EXPECT_EQ(Outcome(engine, "'" + std::string(1000000, 'a') + "'", ResultInteger), "0");
  EXPECT_EQ(Outcome(engine, "Length('" + std::string(1000000, 'a') + "')"), "1000000");
}

TEST(Robustness, HugeNumbers) {
  ScriptEngine engine;
  // An overflowing integer constant gives -1 in both decimal and $ hexadecimal form; an overlong
  // decimal with a fraction becomes +Infinity, and a tiny one becomes 0.
  EXPECT_EQ(Outcome(engine, std::string(5000, '9')), "-1");
  EXPECT_EQ(Outcome(engine, std::string(400, '9') + ".5"), "+Infinity");
  EXPECT_EQ(Outcome(engine, "0." + std::string(400, '0') + "1"), "0");
  EXPECT_EQ(Outcome(engine, "$" + std::string(5000, 'f')), "-1");
  // A float far beyond the integer range, stored into an integer variable, gives -2147483648.
  EXPECT_EQ(Outcome(engine, "x.i = " + std::string(60, '9') + ".0"), "-2147483648");
}

TEST(Robustness, StrayCharactersAndUnterminatedStrings) {
  ScriptEngine engine;
  EXPECT_EQ(Outcome(engine, "1 + @"), "Lexikalischer Fehler: Ungültiges Zeichen \"@\"");
  EXPECT_EQ(Outcome(engine, std::string("1 \x01")), "Lexikalischer Fehler: Ungültiges Zeichen \"\x01\"");
  EXPECT_EQ(Outcome(engine, "'abc" + std::string(100000, 'x')),
            "Lexikalischer Fehler: Nicht abgeschlossene Zeichenkette");
  // Bytes that are not valid UTF-8 are not echoed as themselves; the message shows the same
  // three-byte sequence that the overlong form in the next test produces.
  EXPECT_EQ(Outcome(engine, "\xff\xfe"), "Lexikalischer Fehler: Ungültiges Zeichen \"\xef\xbf\xbd\"");
}

// An overlong form must not smuggle a character past the reader: C0 AF is no "/" (and so no
// division), E0 80 A7 no apostrophe.
TEST(Robustness, OverlongFormsAreNotReadAsTheirCharacters) {
  ScriptEngine engine;
  EXPECT_EQ(Outcome(engine, "6 \xC0\xAF 2"), "Lexikalischer Fehler: Ungültiges Zeichen \"\xef\xbf\xbd\"");
  // The overlong bytes inside the string are not taken as a closing quote, so the string does not
  // end early; Length counts a, b and one for each of the three bytes, giving 5.
  EXPECT_EQ(Outcome(engine,
                    "Length('a\xE0\x80\xA7"
                    "b')"),
            "5");
  // Well-formed two-byte sequences pass through a string constant unchanged.
  EXPECT_EQ(Outcome(engine, "'\xC3\x9C\xC2\xAB'"), "\xC3\x9C\xC2\xAB");
}

}  // namespace
}  // namespace kestrava::script
