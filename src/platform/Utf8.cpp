/*
 * DecodeUtf8 alone judges well-formedness: Utf8ToUtf16, SanitiseUtf8 and QuotedForMessage each
 * walk the text by the lengths it reports, so a replaced sequence is skipped whole. The Append
 * functions encode one code point, Utf16ToUtf8 joins surrogate pairs itself before calling
 * AppendUtf8, and CappedMessage looks only at continuation bits.
 */
#include "platform/Utf8.h"

namespace kestrava::platform {

namespace {

bool Within(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

}  // namespace

// Well-formed sequences after Unicode's table 3-7: the second byte's range depends on the lead
// byte, which is what rules out overlong forms, surrogates and code points beyond U+10FFFF.
DecodedCharacter DecodeUtf8(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  char32_t code = 0;
  if (Within(lead, 0xC2, 0xDF)) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (Within(lead, 0xE0, 0xEF)) {
    length = 3;
    code = lead & 0x0Fu;
    // E0 needs A0-BF next, which shuts out overlong three-byte forms; ED needs 80-9F, which shuts
    // out the surrogates D800-DFFF. F0 and F4 below do the same for overlong four-byte forms and
    // for code points past U+10FFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (Within(lead, 0xF0, 0xF4)) {
    length = 4;
    code = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // Continuation bytes 80-BF, C0 and C1 (which could only start overlong two-byte forms) and
    // F5-FF cannot lead, and each is replaced alone.
    return {kReplacementCharacter, 1};
  }
  for (std::size_t k = 1; k < length; ++k) {
    // A sequence cut short is replaced as a whole, up to the byte that breaks it.
    if (at + k >= text.size() || !Within(byte(at + k), k == 1 ? low : 0x80, k == 1 ? high : 0xBF)) {
      // k counts the bytes that did fit, so E2 82 41 gives U+FFFD of length 2 and leaves the 41 to
      // be read next; E0 80 gives length 1, since 80 is below E0's range.
      return {kReplacementCharacter, k};
    }
    code = code << 6 | (byte(at + k) & 0x3Fu);
  }
  return {code, length};
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacementCharacter;
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | code >> 6));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | code >> 12));
    out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | code >> 18));
    out.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

void AppendUtf16(std::u16string& out, char32_t code) {
  if (code > 0x10FFFF) code = kReplacementCharacter;
  if (code < 0x10000) {
    out.push_back(static_cast<char16_t>(code));
    return;
  }
  // Splits the 20 bits that are left: U+1F600 becomes 0xF600, giving 0xD800 + 0x3D = D83D and
  // 0xDC00 + 0x200 = DE00.
  code -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

void Utf8ToUtf16(std::string_view text, std::u16string& out) {
  out.clear();
  for (std::size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {  // the common case, kept out of the decoder
      out.push_back(c);
      ++at;
      continue;
    }
    const DecodedCharacter decoded = DecodeUtf8(text, at);
    AppendUtf16(out, decoded.code);
    at += decoded.length;
  }
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  Utf8ToUtf16(text, out);
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    char32_t code = text[at];
    const bool high = code >= 0xD800 && code <= 0xDBFF;
    // A high surrogate is joined only with a low one right after it; D83D DE00 gives 0x10000 +
    // 0xF400 + 0x200 = U+1F600. Otherwise each unit goes alone to AppendUtf8.
    if (high && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[at + 1] - 0xDC00u);
      ++at;
    }
    AppendUtf8(out, code);  // a lone surrogate is written as U+FFFD
  }
  return out;
}

std::string SanitiseUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const DecodedCharacter decoded = DecodeUtf8(text, at);
    // Replaced sequences are written as EF BF BD and everything else is copied as its original
    // bytes, so well-formed input, a literal U+FFFD included, comes back byte for byte.
    if (decoded.code == kReplacementCharacter) {
      AppendUtf8(out, decoded.code);
    } else {
      out.append(text.substr(at, decoded.length));
    }
    at += decoded.length;
  }
  return out;
}

namespace {

void AppendByteEscape(std::string& out, unsigned char byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xF];
}

void AppendQuotedCharacter(std::string& out, std::string_view text, const DecodedCharacter& decoded, std::size_t at) {
  const std::string_view bytes = text.substr(at, decoded.length);
  // A U+FFFD that was really in the text is well-formed and goes out as it is; only ill-formed
  // bytes get \xNN escapes, one per byte.
  const bool illFormed = decoded.code == kReplacementCharacter && bytes != "\xEF\xBF\xBD";
  if (illFormed) {
    for (char byte : bytes) AppendByteEscape(out, static_cast<unsigned char>(byte));
    return;
  }
  switch (decoded.code) {
    case '\n':
      out += "\\n";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\'':
      out += "\\'";
      return;
    case '\\':
      out += "\\\\";
      return;
    default:
      break;
  }
  if (decoded.code < 0x20 || decoded.code == 0x7F) {
    AppendByteEscape(out, static_cast<unsigned char>(decoded.code));
  } else if (decoded.code >= 0x80 && decoded.code < 0xA0) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\u00";
    out += kDigits[decoded.code >> 4];
    out += kDigits[decoded.code & 0xF];
  } else {
    out += bytes;
  }
}

}  // namespace

std::string QuotedForMessage(std::string_view text, std::size_t limit) {
  std::string out = "'";
  std::size_t at = 0;
  while (at < text.size()) {
    const DecodedCharacter decoded = DecodeUtf8(text, at);
    // Stops before a character that would cross limit, so no character is split; limit counts
    // input bytes, not escaped output.
    if (at + decoded.length > limit) break;
    AppendQuotedCharacter(out, text, decoded, at);
    at += decoded.length;
  }
  out += '\'';
  if (at < text.size()) out += "...";
  return out;
}

std::string CappedMessage(std::string_view message, std::size_t limit) {
  if (message.size() <= limit) return std::string(message);
  constexpr std::string_view kCut = "...";
  // Leaves room for the three dots: with limit 10 the kept part is at most 7 bytes, and it steps
  // back further when byte 7 continues a character. A limit of 3 or less keeps only the dots.
  std::size_t end = limit > kCut.size() ? limit - kCut.size() : 0;
  // Back to the start of a character: continuation bytes are 10xxxxxx.
  while (end > 0 && (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80) --end;
  return std::string(message.substr(0, end)) + std::string(kCut);
}

}  // namespace kestrava::platform
