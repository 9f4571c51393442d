// First compiler stage: source text to tokens.
#include "script/Compiler.h"

namespace kestrava::script {

namespace {

// at is the index of the next unread UTF-16 unit. Every token records the unit offset where it
// starts.
struct Lexer {
  CompileContext& context;
  std::u16string_view source;
  size_t at = 0;

  // Past the end this yields u'\0', which all readers treat as the end of the source.
  // TokenizeScript cuts the source at its first NUL, so u'\0' can mean nothing else.
  char16_t Peek(size_t ahead = 0) const { return at + ahead < source.size() ? source[at + ahead] : u'\0'; }

  Token& Append(int32_t kind, size_t start) {
    Token& token = context.tokens.emplace_back();
    token.kind = kind;
    token.offset = static_cast<int32_t>(start);
    return token;
  }
};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsHexDigit(char16_t c) { return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }

bool IsOperatorCharacter(char16_t c) {
  return c == u'&' || c == u'|' || c == u'!' || c == u'=' || c == u'<' || c == u'>' || c == u'+' || c == u'-' ||
         c == u'*' || c == u'^' || c == u'.' || c == u';';
}

// start keeps the '$', so the text passed to TextToInteger includes it, e.g. "$1F".
void ReadHexNumber(Lexer& lexer) {
  size_t start = lexer.at++;
  while (IsHexDigit(lexer.Peek())) {
    ++lexer.at;
  }
  lexer.Append(NodeIntegerConstant, start).integer = TextToInteger(lexer.source.substr(start, lexer.at - start));
}

// A '.' after the digits makes a Float even when no digits follow it, so "3." is read as a Float.
// ".5" never gets here, because '.' is an operator character.
void ReadNumber(Lexer& lexer) {
  size_t start = lexer.at;
  while (IsDigit(lexer.Peek())) {
    ++lexer.at;
  }
  if (lexer.Peek() == u'.') {
    ++lexer.at;
    while (IsDigit(lexer.Peek())) {
      ++lexer.at;
    }
    lexer.Append(NodeFloatConstant, start).real = TextToFloat(lexer.source.substr(start, lexer.at - start));
    return;
  }
  lexer.Append(NodeIntegerConstant, start).integer = TextToInteger(lexer.source.substr(start, lexer.at - start));
}

void ReadIdentifier(Lexer& lexer) {
  size_t start = lexer.at;
  while (IsLetter(lexer.Peek()) || IsDigit(lexer.Peek())) {
    ++lexer.at;
  }
  Token& token = lexer.Append(NodeIdentifier, start);
  token.name.assign(lexer.source.begin() + static_cast<std::ptrdiff_t>(start),
                    lexer.source.begin() + static_cast<std::ptrdiff_t>(lexer.at));
}

// Only '!', '=', '<' and '>' pair with a following '='. name holds the spelling and integer holds
// the character, or TwoCharacterCode for a pair. "<=" is one token, while "&&" becomes two '&'
// tokens.
void ReadOperator(Lexer& lexer) {
  char first = static_cast<char>(lexer.Peek());
  Token& token = lexer.Append(NodeOperator, lexer.at);
  bool pairs = first == '!' || first == '=' || first == '<' || first == '>';
  if (pairs && lexer.Peek(1) == u'=') {
    token.name = {first, '='};
    token.integer = TwoCharacterCode(first, '=');
    lexer.at += 2;
    return;
  }
  token.name = std::string(1, first);
  token.integer = first;
  ++lexer.at;
}

bool ReadString(Lexer& lexer) {
  const size_t start = lexer.at++;  // the opening apostrophe
  const auto offset = static_cast<int32_t>(start);
  ScriptText text;
  for (;;) {
    char16_t c = lexer.Peek();
    if (c == u'\0') {
      return lexer.context.FailAt(offset, "Lexikalischer Fehler: Nicht abgeschlossene Zeichenkette");
    }
    ++lexer.at;
    if (c == u'\'') {
      break;
    }
    if (c == u'\\') {
      c = lexer.Peek();
      if (c == u'\0') {
        return lexer.context.FailAt(offset, "Lexikalischer Fehler: Nicht abgeschlossene Zeichenkette");
      }
      ++lexer.at;
    }
    text.push_back(c);
  }
  lexer.Append(NodeStringConstant, start).text = std::move(text);
  return true;
}

// Returns false when the comment runs to the end of the source (which ends lexing normally).
bool SkipComment(Lexer& lexer) {
  // A line comment also consumes the line break that ends it.
  if (lexer.Peek(1) == u'/') {
    lexer.at += 2;
    for (char16_t c = lexer.Peek(); c != u'\0'; c = lexer.Peek()) {
      ++lexer.at;
      if (c == u'\r' || c == u'\n') {
        return true;
      }
    }
    return false;
  }
  lexer.at += 2;
  for (char16_t c = lexer.Peek(); c != u'\0'; c = lexer.Peek()) {
    if (c == u'*' && lexer.Peek(1) == u'/') {
      lexer.at += 2;
      return true;
    }
    ++lexer.at;
  }
  return false;
}

// A valid surrogate pair is taken as one character, so the error message shows the whole
// character.
std::string CharacterText(Lexer& lexer) {
  char16_t c = lexer.Peek();
  size_t length = 1;
  if (c >= 0xD800 && c <= 0xDBFF && lexer.Peek(1) >= 0xDC00 && lexer.Peek(1) <= 0xDFFF) {
    length = 2;
  }
  return TextToUtf8(lexer.source.substr(lexer.at, length));
}

}  // namespace

bool TokenizeScript(CompileContext& context) {
  std::u16string_view source = context.source;
  size_t end = source.find(u'\0');
  if (end != std::u16string_view::npos) {
    source = source.substr(0, end);
  }
  Lexer lexer{context, source};
  while (lexer.at < source.size()) {
    char16_t c = lexer.Peek();
    if (c == u'$') {
      ReadHexNumber(lexer);
    } else if (IsDigit(c)) {
      ReadNumber(lexer);
    } else if (IsLetter(c)) {
      ReadIdentifier(lexer);
    } else if (IsOperatorCharacter(c)) {
      ReadOperator(lexer);
    } else if (c == u'(' || c == u')' || c == u',') {
      Token& token = lexer.Append(NodePunctuation, lexer.at);
      token.name = std::string(1, static_cast<char>(c));
      token.integer = c;
      ++lexer.at;
    } else if (c == u'\'') {
      if (!ReadString(lexer)) {
        return false;
      }
    } else if (c == u'/') {
      if (lexer.Peek(1) == u'/' || lexer.Peek(1) == u'*') {
        if (!SkipComment(lexer)) {
          // The comment ran to the end, so lexing stops and the check below still applies.
          break;
        }
      } else {
        Token& token = lexer.Append(NodeOperator, lexer.at);
        token.name = "/";
        token.integer = '/';
        ++lexer.at;
      }
    } else if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
      ++lexer.at;
    } else {
      return context.FailAt(static_cast<int32_t>(lexer.at),
                            "Lexikalischer Fehler: Ungültiges Zeichen \"" + CharacterText(lexer) + "\"");
    }
  }
  // A source with only blanks and comments produces no tokens and fails here.
  if (context.tokens.empty()) {
    return context.Fail("Lexikalischer Fehler: Kein Code gefunden.");
  }
  return true;
}

}  // namespace kestrava::script
