/*
 * Parses XML text with expat into a temporary tree of ParsedElement, then copies it into XmlNode
 * records owned by an XmlTree, which indexes every element by a path such as "/Design/Window[2]".
 * During parsing, the handlers keep a stack of open elements and append text to the innermost one.
 * For each start tag they rescan the raw bytes, so every attribute knows where its name and value
 * stand and how its value was written. While copying, each attribute value is also read as an int
 * and as a float with lenient readers. Missing attributes, children and paths resolve to shared
 * empty records rather than null.
 */
#include "gui/XmlTree.h"

#include <expat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace kestrava::gui {

// ---------------------------------------------------------------- number readings

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

}  // namespace

namespace {

struct LenientInteger {
  int value = 0;     // cut to the low 32 bits
  bool fits = true;  // the number written lies in the int range: nothing was cut
};

// Reads blanks, an optional sign, then "$" for hex or "%" for binary, then digits until the first
// one that is invalid for the base; the rest is ignored. Examples: "$FF" gives 255, "-%101" gives
// -5, "12ab" gives 12, and text without digits gives 0.
LenientInteger ReadLenientInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i < text.size() && text[i] == '%') {
    base = 2;
    ++i;
  }
  // The negative limit is one larger, so "-2147483648" fits, while "2147483648" does not and is
  // cut to -2147483648.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  bool fits = true;
  // Unsigned arithmetic: an overlong number wraps instead of overflowing.
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    int digit = DigitValue(text[i]);
    if (digit >= base) break;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (value > limit) fits = false;
  }
  // Negates in two's complement before keeping the low 32 bits: "-5" reads as 5, is negated to a
  // value ending in FFFFFFFB, and reads back as -5.
  if (negative) value = ~value + 1;
  return {static_cast<int>(static_cast<std::uint32_t>(value & 0xFFFFFFFFu)), fits};
}

}  // namespace

int ReadIntValue(std::string_view text) { return ReadLenientInteger(text).value; }

std::optional<int> ReadIntValueInRange(std::string_view text) {
  const LenientInteger read = ReadLenientInteger(text);
  if (!read.fits) return std::nullopt;
  return read.value;
}

// Takes blanks, an optional sign, digits with an optional fraction, and an exponent only when the
// exponent has digits. So "1.5e3" gives 1500, "1e" gives 1 and ".5" gives 0.5, while "$10" or
// "abc" give 0. Trailing text is ignored.
float ReadFloatValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  std::size_t start = i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::size_t digits = 0;
  auto skipDigits = [&] {
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      ++digits;
    }
  };
  skipDigits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    skipDigits();
  }
  if (digits == 0) return 0;
  std::size_t end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    std::size_t exponentStart = j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    if (j > exponentStart) end = j;
  }
  std::string_view number = text.substr(start, end - start);
  // std::from_chars rejects a leading '+', so it is dropped; a '-' is accepted as is.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double value = 0;
  auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  // Out of range with a negative exponent means the number is too small and gives a signed zero,
  // as "1e-400" gives 0. Otherwise the result is infinity, as "-1e999" gives minus infinity.
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone; choose the side the number lies on.
    bool tiny = number.find_first_of("eE") != std::string_view::npos &&
                number.find('-', number.find_first_of("eE")) != std::string_view::npos;
    bool minus = !number.empty() && number.front() == '-';
    if (tiny) return minus ? -0.0f : 0.0f;
    return minus ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  if (result.ec != std::errc()) return 0;
  // A double beyond the float range, such as "1e39", becomes infinity instead of going through an
  // undefined conversion.
  if (std::fabs(value) > FLT_MAX) {
    return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(value);
}

// ---------------------------------------------------------------- records

namespace {
const XmlAttribute kEmptyAttribute{};
const XmlNode& EmptyNode() {
  static const XmlNode empty;
  return empty;
}
}  // namespace

const XmlAttribute& XmlNode::Attribute(const std::string& key) const {
  auto found = attributeMap.find(key);
  return found == attributeMap.end() ? kEmptyAttribute : found->second;
}

// childMap keeps the last child of each exact name, so with repeated names this returns the last
// one; Path reaches the others.
const XmlNode& XmlNode::Child(const std::string& key) const {
  auto found = childMap.find(key);
  return found == childMap.end() ? EmptyNode() : *found->second;
}

// children and childMap hold raw pointers into ownedChildren, so all three are cleared together;
// clearing ownedChildren frees the whole subtree.
void XmlNode::Clear() {
  name.clear();
  text.clear();
  type = 0;
  offset = 0;
  path.clear();
  position = {};
  attributes.clear();
  attributeMap.clear();
  children.clear();
  childMap.clear();
  ownedChildren.clear();
}

const XmlNode& XmlTree::Path(const std::string& path) const {
  auto found = pathMap.find(path);
  return found == pathMap.end() ? EmptyNode() : *found->second;
}

void XmlTree::Clear() {
  XmlNode::Clear();
  pathMap.clear();
}

// ---------------------------------------------------------------- parsing

namespace {

// The parsed document, before it is copied into the caller's records.
struct ParsedAttribute {
  std::string name, value;
  XmlPosition position;
  XmlPosition valuePosition;
  std::string written;
};

// offset is the length of the parent's text gathered since its previous child ended. In
// <a>xy<b/>z<c/></a>, b has offset 2 and c has offset 1, since textAtLastChild is 2 when c starts
// and a's text is then "xyz".
struct ParsedElement {
  std::string name;
  std::string text;
  int offset = 0;
  std::size_t textAtLastChild = 0;
  XmlPosition position;
  std::vector<ParsedAttribute> attributes;
  std::vector<std::unique_ptr<ParsedElement>> children;
};

struct ParseState {
  XML_Parser parser = nullptr;
  std::string_view document;
  std::unique_ptr<ParsedElement> root;
  std::vector<ParsedElement*> open;
  bool tooDeep = false;
  XmlPosition tooDeepAt;
};

XmlPosition CurrentPosition(XML_Parser parser) {
  // expat counts lines from 1 and columns from 0; the +1 makes columns 1-based, as Step counts
  // them.
  return {static_cast<int>(XML_GetCurrentLineNumber(parser)), static_cast<int>(XML_GetCurrentColumnNumber(parser)) + 1};
}

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// One byte on in the raw document, counting lines and columns the way the parser does (a column
// per character of UTF-8).
void Step(std::string_view text, std::size_t& at, XmlPosition& position) {
  if (at >= text.size()) return;
  const char c = text[at++];
  if (c == '\n') {
    ++position.line;
    position.column = 1;
  } else if (c == '\r') {
    // The parser takes CR LF and a lone CR as one line end.
    if (at < text.size() && text[at] == '\n') ++at;
    ++position.line;
    position.column = 1;
  } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
    ++position.column;  // continuation bytes belong to the character before
  }
}

// Walks a start tag in the raw document and gives each attribute the position of its name,
// counting lines and columns the way the parser does (a column per character of UTF-8). In a
// document whose markup is not ASCII bytes (UTF-16) the tag is not found and the attributes keep
// position 0.
class TagScanner {
 public:
  TagScanner(std::string_view document, std::size_t at, XmlPosition position)
      : text_(document), at_(at), position_(position) {}

  void Locate(std::vector<ParsedAttribute>& attributes) {
    // Expects at_ on the tag's "<". It skips the element name, then each attribute's name, "=" and
    // quoted value, stopping at "/", ">", the end, or a value without quotes.
    if (at_ >= text_.size() || text_[at_] != '<') return;
    Advance();
    while (at_ < text_.size() && !IsXmlSpace(text_[at_]) && text_[at_] != '/' && text_[at_] != '>') Advance();
    for (;;) {
      SkipSpace();
      if (at_ >= text_.size() || text_[at_] == '/' || text_[at_] == '>') return;
      const XmlPosition nameAt = position_;
      const std::size_t nameStart = at_;
      while (at_ < text_.size() && !IsXmlSpace(text_[at_]) && text_[at_] != '=') Advance();
      const std::string_view name = text_.substr(nameStart, at_ - nameStart);
      ParsedAttribute* found = nullptr;
      for (ParsedAttribute& attribute : attributes) {
        if (attribute.name == name && attribute.position.line == 0) {
          attribute.position = nameAt;
          found = &attribute;
          break;
        }
      }
      SkipSpace();
      if (at_ < text_.size() && text_[at_] == '=') Advance();
      SkipSpace();
      if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) return;
      const char quote = text_[at_];
      Advance();
      const std::size_t valueStart = at_;
      if (found != nullptr) found->valuePosition = position_;
      while (at_ < text_.size() && text_[at_] != quote) Advance();
      if (found != nullptr) found->written = std::string(text_.substr(valueStart, at_ - valueStart));
      Advance();
    }
  }

 private:
  void Advance() { Step(text_, at_, position_); }

  void SkipSpace() {
    while (at_ < text_.size() && IsXmlSpace(text_[at_])) Advance();
  }

  std::string_view text_;
  std::size_t at_;
  XmlPosition position_;
};

void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& state = *static_cast<ParseState*>(data);
  // At kMaxXmlDepth open elements, parsing stops without resuming, so XML_Parse returns an error
  // and ParseDocument reports the depth instead.
  if (static_cast<int>(state.open.size()) >= kMaxXmlDepth) {
    state.tooDeep = true;
    state.tooDeepAt = CurrentPosition(state.parser);
    XML_StopParser(state.parser, XML_FALSE);
    return;
  }
  auto element = std::make_unique<ParsedElement>();
  element->name = name;
  element->position = CurrentPosition(state.parser);
  for (int i = 0; attributes[i] != nullptr; i += 2)
    element->attributes.push_back({attributes[i], attributes[i + 1], {}});
  // Gives the byte index of the start tag's '<' in the whole input. It is a valid index into
  // document because every chunk comes from it; -1 skips the scan.
  const XML_Index byte = XML_GetCurrentByteIndex(state.parser);
  if (byte >= 0) {
    TagScanner(state.document, static_cast<std::size_t>(byte), element->position).Locate(element->attributes);
  }
  ParsedElement* raw = element.get();
  if (state.open.empty()) {
    state.root = std::move(element);
  } else {
    ParsedElement& parent = *state.open.back();
    raw->offset = static_cast<int>(parent.text.size() - parent.textAtLastChild);
    parent.children.push_back(std::move(element));
  }
  state.open.push_back(raw);
}

void OnEnd(void* data, const XML_Char*) {
  auto& state = *static_cast<ParseState*>(data);
  if (state.open.empty()) return;
  state.open.pop_back();
  // Marks where the parent's text stood when this child closed, for the next sibling's offset.
  if (!state.open.empty()) state.open.back()->textAtLastChild = state.open.back()->text.size();
}

void OnText(void* data, const XML_Char* text, int length) {
  auto& state = *static_cast<ParseState*>(data);
  // expat may deliver one run of text in several calls, so the pieces are appended. An element's
  // text joins all its own runs around its children.
  if (!state.open.empty()) state.open.back()->text.append(text, static_cast<std::size_t>(length));
}

// The end tag at the byte names another element than the one left open: both named, and where
// the open one starts.
std::string MismatchHint(const ParseState& state, XML_Index byte) {
  const ParsedElement& open = *state.open.back();
  // The parser stands on the end tag's name (or on its "</").
  std::string closing;
  const std::string_view text = state.document;
  if (byte >= 0 && static_cast<std::size_t>(byte) < text.size()) {
    std::size_t at = static_cast<std::size_t>(byte);
    if (text.substr(at, 2) == "</") at += 2;
    if (at >= 2 && text.substr(at - 2, 2) == "</") {
      closing = std::string(text.substr(at, text.find_first_of(" \t\r\n>", at) - at));
    }
  }
  const std::string opened = "<" + open.name + "> (opened in line " + std::to_string(open.position.line) + ", column " +
                             std::to_string(open.position.column) + ")";
  if (closing.empty()) return opened + " is still open here";
  return "</" + closing + "> does not close " + opened + ", which is still open; a closing tag </" + open.name +
         "> or a \"/>\" is missing";
}

std::unique_ptr<ParsedElement> ParseDocument(std::string_view document, XmlError* error) {
  ParseState state;
  state.document = document;
  state.parser = XML_ParserCreate(nullptr);
  if (state.parser == nullptr) {
    if (error != nullptr) *error = {{}, "out of memory"};
    return nullptr;
  }
  XML_SetUserData(state.parser, &state);
  XML_SetElementHandler(state.parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(state.parser, OnText);

  bool ok = true;
  // XML_Parse takes an int length, so the document is fed in 1 MiB chunks, with the last one
  // flagged final. An empty document still makes one call with length 0, so expat reports its
  // error.
  constexpr std::size_t kChunk = 1 << 20;
  std::size_t position = 0;
  do {
    std::size_t length = std::min(kChunk, document.size() - position);
    bool last = position + length == document.size();
    if (XML_Parse(state.parser, document.data() + position, static_cast<int>(length), last) != XML_STATUS_OK) {
      ok = false;
      break;
    }
    position += length;
  } while (position < document.size());
  if (error != nullptr) {
    // The depth error takes precedence, since stopping the parser also makes XML_Parse fail.
    // *error is written only on failure.
    if (state.tooDeep) {
      *error = {state.tooDeepAt, "elements nested deeper than " + std::to_string(kMaxXmlDepth)};
    } else if (!ok) {
      *error = {CurrentPosition(state.parser), XML_ErrorString(XML_GetErrorCode(state.parser)), {}};
      if (XML_GetErrorCode(state.parser) == XML_ERROR_TAG_MISMATCH && !state.open.empty()) {
        error->hint = MismatchHint(state, XML_GetCurrentByteIndex(state.parser));
      }
    }
  }
  XML_ParserFree(state.parser);
  if (!ok || state.tooDeep || !state.root) return nullptr;
  return std::move(state.root);
}

std::string LowerCase(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

void CopyElement(const ParsedElement& from, XmlNode& into, const std::string& path, XmlTree& tree) {
  into.type = kXmlElementNode;
  into.name = from.name;
  into.text = from.text;
  into.offset = from.offset;
  into.path = path;
  into.position = from.position;
  // Every element is indexed by its path. pathMap stores the record's address, which ownedChildren
  // keeps in place.
  tree.pathMap[path] = &into;

  for (const ParsedAttribute& parsed : from.attributes) {
    // The attribute lives in attributeMap, and attributes keeps pointers to it in document order.
    // Those pointers stay valid because unordered_map does not move elements on rehash.
    XmlAttribute& attribute = into.attributeMap[parsed.name];
    attribute.name = parsed.name;
    // Both readings are made for every attribute: "$10" gives intValue 16 and floatValue 0, while
    // "1.5" gives 1 and 1.5.
    attribute.intValue = ReadIntValue(parsed.value);
    attribute.floatValue = ReadFloatValue(parsed.value);
    attribute.value = parsed.value;
    attribute.position = parsed.position;
    attribute.valuePosition = parsed.valuePosition;
    attribute.written = parsed.written;
    into.attributes.push_back(&attribute);
  }

  std::unordered_map<std::string, int> seen;  // siblings so far, by case-folded name
  for (const auto& owned : from.children) {
    const ParsedElement& child = *owned;
    int sameNamed = seen[LowerCase(child.name)]++;
    std::string childPath = path + "/" + child.name;
    // Siblings are counted case-insensitively but named as written: <Item/><item/><ITEM/> under /R
    // become /R/Item, /R/item[2] and /R/ITEM[3].
    if (sameNamed > 0) childPath += "[" + std::to_string(sameNamed + 1) + "]";

    into.ownedChildren.push_back(std::make_unique<XmlNode>());
    XmlNode& record = *into.ownedChildren.back();
    into.childMap[child.name] = &record;
    into.children.push_back(&record);
    CopyElement(child, record, childPath, tree);
  }
}

}  // namespace

// Walks written one decoded character at a time. A character of several UTF-8 bytes moves one
// column, while an entity up to its ';' counts as one character but moves the columns of all its
// bytes. In "a&amp;b", character 2 lies 6 columns after valuePosition, and an index past the end
// gives the closing quote's position.
XmlPosition XmlAttribute::PositionOf(int character) const {
  if (valuePosition.line == 0) return {};
  XmlPosition at = valuePosition;
  std::size_t byte = 0;
  for (int passed = 0; passed < character && byte < written.size(); ++passed) {
    if (written[byte] == '&') {
      const std::size_t end = written.find(';', byte);
      while (byte < written.size() && byte <= end) Step(written, byte, at);
      continue;
    }
    Step(written, byte, at);
    while (byte < written.size() && (static_cast<unsigned char>(written[byte]) & 0xC0) == 0x80) ++byte;
  }
  return at;
}

bool LoadXmlTree(XmlTree& tree, std::string_view document, XmlError* error) {
  std::unique_ptr<ParsedElement> root = ParseDocument(document, error);
  if (!root) return false;
  // The tree is cleared only after a successful parse, so a failed load leaves the previous tree
  // as it was.
  tree.Clear();
  CopyElement(*root, tree, "/" + root->name, tree);
  return true;
}

bool LoadXmlTree(XmlTree& tree, platform::Platform& platform, std::string_view path) {
  auto bytes = platform.ReadFile(path);
  if (!bytes) return false;
  return LoadXmlTree(tree, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace kestrava::gui
