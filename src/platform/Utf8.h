// The program's one text representation: 8-bit text is UTF-8 everywhere inside the program, and
// the scripts and the typefaces work on UTF-16 code units. These are the strict converters between
// the two, shared by every layer. Ill-formed input never passes through: each maximal ill-formed
// subsequence (an overlong form, a surrogate, a code point beyond U+10FFFF, a stray or missing
// continuation byte) becomes one U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrava::platform {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct DecodedCharacter {
  char32_t code = 0;   // U+FFFD for an ill-formed sequence
  std::size_t length;  // bytes consumed, at least 1
};

// The character that starts at byte `at` (at < text.size()).
DecodedCharacter DecodeUtf8(std::string_view text, std::size_t at);

// Code points beyond U+10FFFF and surrogates are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t code);
// Characters beyond U+FFFF become a surrogate pair.
void AppendUtf16(std::u16string& out, char32_t code);

// Replaces out with the UTF-16 code units of the text.
void Utf8ToUtf16(std::string_view text, std::u16string& out);
std::u16string Utf8ToUtf16(std::string_view text);
// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// The text with every ill-formed sequence replaced; well-formed text comes back unchanged.
std::string SanitiseUtf8(std::string_view text);

// Text from outside (a file, the command line) as a message may show it: in single quotes, with
// every control character (C0, DEL and C1), every byte of an ill-formed sequence, the quote and
// the backslash written as escapes (\n, \t, \xNN, \u0085, \', \\), so that nothing of it can
// steer a terminal. Text past `limit` bytes is left out, marked by "...".
std::string QuotedForMessage(std::string_view text, std::size_t limit = 60);
// The message cut at a character boundary to at most `limit` bytes, ending in "..." when cut.
std::string CappedMessage(std::string_view message, std::size_t limit);

}  // namespace kestrava::platform
