// An XML document copied into plain records that are looked up by element path and by name,
// so that a reader can ask for "/map/layer[2]/data" and its attribute "encoding" directly.
//
// Element path: "/" and the element names from the main element down, separated by "/". An
// element with k - 1 preceding siblings of the same name (compared without regard to case),
// k >= 2, is written name[k]. Lookups of absent keys yield shared empty records.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace kestrava::gui {

inline constexpr int kXmlElementNode = 1;

// Elements nested deeper than this make the document count as malformed.
inline constexpr int kMaxXmlDepth = 256;

// Leading blanks and tabs, optional sign, then "$" and hex digits, "%" and binary digits, or
// decimal digits; stops at the first other character; the low 32 bits of the 64-bit value;
// 0 when nothing is readable.
int ReadIntValue(std::string_view text);
// The same reading, but nullopt when the number written lies outside the int range (where
// ReadIntValue wraps: "4294967297" reads as 1 there).
std::optional<int> ReadIntValueInRange(std::string_view text);
// A decimal number with "." as separator (and an optional exponent); 0 when nothing is readable.
float ReadFloatValue(std::string_view text);

// Positions in the document: lines and columns counted from 1, columns in characters; 0 when
// unknown (an absent record; attributes of a UTF-16 document).
struct XmlPosition {
  int line = 0;
  int column = 0;
};

struct XmlAttribute {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string value;          // as read: references replaced, line ends and tabs made blanks
  XmlPosition position;       // of the attribute's name
  XmlPosition valuePosition;  // of the value's first character, after the quote
  std::string written;        // the value as written between the quotes

  // Where the value's character at that index (from 0) stands in the document: a reference
  // (&lt;) counts as one character of the value, as does a line end. The value's start when
  // the index is negative; 0 when the position is unknown.
  XmlPosition PositionOf(int character) const;
};

struct XmlNode {
  std::string name;
  std::string text;  // character data directly inside the element
  int type = 0;
  int offset = 0;        // characters of the parent's text before this element, since the previous child
  std::string path;      // element path, as the key of XmlTree::pathMap
  XmlPosition position;  // of the start tag's "<"
  std::vector<const XmlAttribute*> attributes;  // document order; records live in attributeMap
  std::map<std::string, XmlAttribute> attributeMap;
  std::vector<const XmlNode*> children;            // document order; records live in ownedChildren
  std::map<std::string, const XmlNode*> childMap;  // a shared name finds the child added last
  std::vector<std::unique_ptr<XmlNode>> ownedChildren;

  XmlNode() = default;
  XmlNode(const XmlNode&) = delete;
  XmlNode& operator=(const XmlNode&) = delete;
  virtual ~XmlNode() = default;

  const XmlAttribute& Attribute(const std::string& key) const;
  const XmlNode& Child(const std::string& key) const;
  bool IsEmpty() const { return name.empty(); }
  void Clear();
};

struct XmlTree : XmlNode {
  std::map<std::string, const XmlNode*> pathMap;  // every element, the main one included

  const XmlNode& Path(const std::string& path) const;
  void Clear();
};

// Why a document could not be read: the parser's position (from 1) and its error text, for
// example "not well-formed (invalid token)".
struct XmlError {
  XmlPosition position;
  std::string text;
  std::string hint;  // one line in English that helps to find the mistake; empty when there is none
};

// Reads the file through the platform. False when it can't be read or the document has an
// error; the tree is then left as it was.
bool LoadXmlTree(XmlTree& tree, platform::Platform& platform, std::string_view path);
// The same for a document held in memory; error (optional) receives the parser's complaint.
bool LoadXmlTree(XmlTree& tree, std::string_view document, XmlError* error = nullptr);

}  // namespace kestrava::gui
