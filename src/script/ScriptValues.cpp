/*
 * Converts values between the language's three types (Integer, Float, and String held as UTF-16
 * text) and gives the signature letter of each type. Numbers become ASCII digits, widened one code
 * unit at a time. Texts are read leniently from their leading characters, so trailing characters
 * are ignored and a text with no number reads as 0. Float parsing first cuts out the decimal
 * prefix, then hands it to strtod_l under the C locale. UTF-8 conversion is left to the platform
 * layer.
 */
#include "script/ScriptValues.h"

#include "platform/Utf8.h"
#include "script/Rounding.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kestrava::script {

int32_t FloatToInteger(double value) { return RoundToInteger(value); }

static ScriptText AsciiToText(std::string_view ascii) { return ScriptText(ascii.begin(), ascii.end()); }

ScriptText IntegerToText(int32_t value) {
  // Sixteen characters hold the longest int32, -2147483648 (eleven characters), so to_chars cannot
  // run short here and result.ptr marks the end of the digits.
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return AsciiToText(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

ScriptText FloatToText(float value) {
  if (std::isnan(value)) {
    return u"NaN";
  }
  if (std::isinf(value)) {
    return value > 0 ? u"+Infinity" : u"-Infinity";
  }
  char buffer[64];
  // %.10f writes ten decimals, for example 2.5 as 2.5000000000, which the stripping below cuts to
  // 2.5. The 64-byte buffer fits the widest case, a float near 3.4e38: sign, 39 digits, point and
  // ten decimals.
  int length = std::snprintf(buffer, sizeof buffer, "%.10f", static_cast<double>(value));
  std::string_view digits(buffer, static_cast<size_t>(length));
  // %.10f always writes a point, so the stripping stops there and never removes integer zeros: 100
  // gives 100.0000000000, then 100., then 100.
  while (digits.back() == '0') {
    digits.remove_suffix(1);
  }
  if (digits.back() == '.') {
    digits.remove_suffix(1);
  }
  // Negative zero, and negatives too small for ten decimals, read as plain zero.
  if (digits == "-0") {
    digits = "0";
  }
  return AsciiToText(digits);
}

static bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

static int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  // 99 marks a non-digit; it is at least as large as every base used (2, 10, 16), so the digit
  // loop stops on it.
  return 99;
}

// Reads blanks (space and tab only), an optional sign, then $ for hexadecimal or % for binary,
// then the digits of that base up to the first other character, so "12ab" gives 12 and "" gives 0.
// Overflow wraps: "$FFFFFFFF" gives -1.
int32_t TextToInteger(std::u16string_view text) {
  size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) {
    ++at;
  }
  bool negative = false;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
    negative = text[at] == u'-';
    ++at;
  }
  int base = 10;
  if (at < text.size() && text[at] == u'$') {
    base = 16;
    ++at;
  } else if (at < text.size() && text[at] == u'%') {
    base = 2;
    ++at;
  }
  uint64_t number = 0;  // accumulates modulo 2^64; only the low 32 bits matter
  for (; at < text.size(); ++at) {
    int digit = DigitValue(text[at]);
    if (digit >= base) {
      break;
    }
    number = number * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
  }
  if (negative) {
    // Unsigned negation works modulo 2^64, so the low 32 bits of "-5" read back as -5 once cast to
    // int32.
    number = 0 - number;
  }
  return static_cast<int32_t>(static_cast<uint32_t>(number));
}

static bool EqualsIgnoringCase(std::u16string_view text, std::string_view word) {
  if (text.size() != word.size()) {
    return false;
  }
  for (size_t i = 0; i < word.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') {
      c = static_cast<char16_t>(c - u'A' + u'a');
    }
    char w = word[i];
    if (w >= 'A' && w <= 'Z') {
      w = static_cast<char>(w - 'A' + 'a');
    }
    if (c != static_cast<char16_t>(w)) {
      return false;
    }
  }
  return true;
}

static bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

static bool IsWhiteSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// Length of the decimal number (sign, digits, ".", digits, exponent) at the start of text; 0 if
// none is there.
static size_t DecimalPrefixLength(std::u16string_view text) {
  size_t at = 0;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
    ++at;
  }
  size_t digits = 0;
  while (at < text.size() && IsDigit(text[at])) {
    ++at;
    ++digits;
  }
  if (at < text.size() && text[at] == u'.') {
    ++at;
    while (at < text.size() && IsDigit(text[at])) {
      ++at;
      ++digits;
    }
  }
  // A lone sign or point, such as "-." or ".", has no digits and counts as no number.
  if (digits == 0) {
    return 0;
  }
  if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
    size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == u'+' || text[exponent] == u'-')) {
      ++exponent;
    }
    // The exponent is taken only when it has at least one digit: in "2e" or "2e+" the prefix ends
    // before the e.
    if (exponent < text.size() && IsDigit(text[exponent])) {
      while (exponent < text.size() && IsDigit(text[exponent])) {
        ++exponent;
      }
      at = exponent;
    }
  }
  return at;
}

float TextToFloat(std::u16string_view text) {
  // The special words must fill the whole text; with blanks around them, the decimal parse finds
  // no digits and the result is 0.
  if (EqualsIgnoringCase(text, "+Infinity")) return std::numeric_limits<float>::infinity();
  if (EqualsIgnoringCase(text, "-Infinity")) return -std::numeric_limits<float>::infinity();
  if (EqualsIgnoringCase(text, "NaN")) return std::numeric_limits<float>::quiet_NaN();
  size_t at = 0;
  // Unlike TextToInteger, this skip also passes newlines, carriage returns, vertical tabs and form
  // feeds.
  while (at < text.size() && IsWhiteSpace(text[at])) {
    ++at;
  }
  text.remove_prefix(at);
  size_t length = DecimalPrefixLength(text);
  if (length == 0) {
    return 0.0f;
  }
  // Narrowing each code unit to char keeps every character unchanged, since the prefix holds only
  // ASCII signs, digits, the point and e.
  std::string ascii(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
  // The decimal point is "." whatever locale the process runs in.
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  double value = strtod_l(ascii.c_str(), nullptr, cLocale);
  // Values at or beyond this point become infinities here, before the cast; for example "1e39"
  // gives +Infinity.
  if (std::fabs(value) >= 0x1.ffffffp127) {  // rounds beyond the largest single
    return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(value);
}

ScriptText Utf8ToText(std::string_view utf8) { return platform::Utf8ToUtf16(utf8); }

std::string TextToUtf8(std::u16string_view text) { return platform::Utf16ToUtf8(text); }

char TypeLetter(int32_t type) {
  switch (type) {
    case TypeInteger:
      return 'i';
    case TypeFloat:
      return 'f';
    case TypeString:
      return 's';
    default:
      return '?';
  }
}

}  // namespace kestrava::script
