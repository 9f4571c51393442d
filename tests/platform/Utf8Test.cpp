// The strict UTF-8 and UTF-16 converters every layer shares.
#include <gtest/gtest.h>

#include "platform/Utf8.h"

namespace kestrava::platform {
namespace {

// One decoding expectation; the name is streamed with a failing check so the table row can be
// found.
struct Case {
  const char* name;
  std::string_view utf8;
  std::u16string_view utf16;
};

// Each maximal ill-formed subsequence becomes one U+FFFD; the byte that breaks a sequence starts
// the next character.
const Case kCases[] = {
    {"ascii", "Go!", u"Go!"},
    {"two, three and four bytes", "\xC3\x9C\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u00DC\u20AC\U0001F600"},
    {"overlong slash in two bytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"overlong slash in three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    {"overlong slash in four bytes", "\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"smallest three-byte form", "\xE0\xA0\x80", u"\u0800"},
    {"surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    {"beyond the last code point", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"lead bytes that never occur", "\xF5\xFF", u"\uFFFD\uFFFD"},
    {"stray continuation", "a\x80z", u"a\uFFFDz"},
    {"cut short by a letter",
     "\xE2\x82"
     "A",
     u"\uFFFDA"},
    {"cut short by the end", "x\xF0\x9F\x98", u"x\uFFFD"},
    {"Latin-1 bytes are not UTF-8", "\xDC\xAB", u"\u072B"},
    {"Latin-1 umlaut before a letter", "K\xFCrbis", u"K\uFFFDrbis"},
};

// EXPECT_EQ rather than ASSERT_EQ, so every row is checked and reported even after an earlier row
// fails.
TEST(Utf8, DecodesStrictly) {
  for (const Case& c : kCases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.name;
  }
}

// Text that is already well formed, including an encoded U+FFFD, passes through byte for byte. In
// the second call the overlong pair yields two replacements, one per byte, while the truncated
// three-byte sequence at the end yields only one.
TEST(Utf8, SanitisingKeepsWellFormedTextAndReplacesTheRest) {
  EXPECT_EQ(SanitiseUtf8("K\xC3\xBCrbis \xEF\xBF\xBD"), "K\xC3\xBCrbis \xEF\xBF\xBD");
  EXPECT_EQ(SanitiseUtf8("a\xC0\xAF"
                         "b\xE2\x82"),
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
}

// A high surrogate followed by a plain unit, and a low surrogate with nothing before it, each
// become U+FFFD while the neighbouring letters are kept. 0x110000 is one past the last code point,
// so AppendUtf8 writes the three-byte replacement.
TEST(Utf8, EncodesUtf16BackAndReplacesLoneSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(u"\u00DC\u00AB\U0001F600"), "\xC3\x9C\xC2\xAB\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xD83D), u'b', char16_t(0xDE00)}),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  std::string out;
  AppendUtf8(out, 0x110000);
  EXPECT_EQ(out, "\xEF\xBF\xBD");
}

// Text from outside reaches a message quoted, with nothing a terminal would act on.
TEST(QuotedForMessage, EscapesControlsAndIllFormedBytesAndKeepsTheRest) {
  const struct {
    std::string_view text, quoted;
  } cases[] = {
      {"plain", "'plain'"},
      {"K\xC3\xBCrbis \xEF\xBF\xBD", "'K\xC3\xBCrbis \xEF\xBF\xBD'"},
      {"\x1B[2J\x07", "'\\x1b[2J\\x07'"},
      {"a\nb\tc\rd", "'a\\nb\\tc\\rd'"},
      {"\x7F", "'\\x7f'"},
      {"\xC2\x9B"
       "31m",
       "'\\u009b31m'"},  // C1 CSI as a character
      {"\x9B"
       "31m",
       "'\\x9b31m'"},  // a stray byte
      {"\xC0\xAF", "'\\xc0\\xaf'"},
      {"it's a \\", "'it\\'s a \\\\'"},
      {std::string_view("\0x", 2), "'\\x00x'"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuotedForMessage(c.text), c.quoted) << c.quoted;
}

// The limit counts input bytes, not output: 100000 ESC bytes cut to 10 give ten 4-character \x1b
// escapes plus two quotes and three dots, 10 * 4 + 5 = 45. In the third case the third byte would
// split the two-byte character, so only two bytes are kept.
TEST(QuotedForMessage, LongTextIsCutAtACharacterAndMarked) {
  EXPECT_EQ(QuotedForMessage("abcdef", 4), "'abcd'...");
  EXPECT_EQ(QuotedForMessage("abcd", 4), "'abcd'");
  EXPECT_EQ(QuotedForMessage("ab\xC3\xBC", 3), "'ab'...") << "never half a character";
  EXPECT_EQ(QuotedForMessage(std::string(100000, '\x1B'), 10).size(), 10 * 4 + 5u);
}

// Here the limit covers the result including the dots. "0123456" plus "..." is 10 bytes. In the
// third call, 7 bytes would end inside the two-byte character at bytes 6 and 7, so the cut falls
// back to 6.
TEST(CappedMessage, CutsLongMessagesAtACharacterBoundary) {
  EXPECT_EQ(CappedMessage("short", 10), "short");
  EXPECT_EQ(CappedMessage("0123456789abc", 10), "0123456...");
  EXPECT_EQ(CappedMessage("012345\xC3\xBC"
                          "789",
                          10),
            "012345...");
}

}  // namespace
}  // namespace kestrava::platform
