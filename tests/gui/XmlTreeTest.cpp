/*
 * Exercises the XML tree loader on documents given as strings or as platform files. It covers path
 * lookup with indexed siblings, the child map and the ordered child and attribute lists, the
 * lenient integer and float readers, character data and offsets, and the line and column of
 * elements, attributes, characters inside values and parse errors. Absent paths and attributes are
 * expected to give empty records rather than fail. A failed load is expected to leave the tree it
 * was given as it was.
 */
#include "gui/XmlTree.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/HeadlessPlatform.h"

namespace kestrava::gui {
namespace {

// The height "$1F" is hexadecimal, and the element spelled "Layer" sits between two "layer"
// siblings, so sibling numbering that ignores case can be checked.
constexpr const char* kMap = R"(<?xml version="1.0"?>
<map width="80" height="$1F" tilewidth="32">
 <tileset firstgid="1"/>
 <layer name="ground"><data encoding="csv">1,2</data></layer>
 <Layer name="objects"><data encoding="base64">3,4</data></Layer>
 <layer name="third"/>
</map>)";

// The first sibling of a name has no index in its key and later ones get their position among
// siblings of any case, so "Layer" becomes "[2]" and the third becomes "[3]".
TEST(XmlTreeTest, PathsIndexSiblingsWithoutRegardToCase) {
  XmlTree tree;
  ASSERT_TRUE(LoadXmlTree(tree, kMap));
  EXPECT_EQ(tree.name, "map");
  EXPECT_EQ(tree.Path("/map").name, "map");
  EXPECT_EQ(tree.Path("/map/layer/data").text, "1,2");
  EXPECT_EQ(tree.Path("/map/Layer[2]/data").text, "3,4");
  EXPECT_EQ(tree.Path("/map/layer[3]").Attribute("name").value, "third");
  // Keys are exact: the index belongs to the element's own spelling.
  EXPECT_TRUE(tree.Path("/map/layer[2]/data").IsEmpty());
  // Seven keys: /map, /map/tileset, /map/layer, /map/layer/data, /map/Layer[2], /map/Layer[2]/data
  // and /map/layer[3].
  EXPECT_EQ(tree.pathMap.size(), 7u);
}

// Child("layer") is expected to give the second layer because a later sibling of the same name
// replaces the earlier one in the child map, while children keeps both in document order.
TEST(XmlTreeTest, ChildMapFindsTheLastOfSharedNamesAndChildrenKeepAll) {
  XmlTree tree;
  ASSERT_TRUE(LoadXmlTree(tree, "<map><layer n='1'/><layer n='2'/><x/></map>"));
  EXPECT_EQ(tree.Child("layer").Attribute("n").value, "2");
  ASSERT_EQ(tree.children.size(), 3u);
  EXPECT_EQ(tree.children[0]->Attribute("n").value, "1");
  EXPECT_EQ(tree.children[1]->Attribute("n").value, "2");
  EXPECT_EQ(tree.children[2]->name, "x");
  EXPECT_EQ(tree.children[0]->type, kXmlElementNode);
}

TEST(XmlTreeTest, AttributesKeepDocumentOrderAndBothReadings) {
  XmlTree tree;
  ASSERT_TRUE(LoadXmlTree(tree, kMap));
  const XmlNode& map = tree.Path("/map");
  ASSERT_EQ(map.attributes.size(), 3u);
  EXPECT_EQ(map.attributes[0]->name, "width");
  EXPECT_EQ(map.attributes[2]->name, "tilewidth");
  // "$1F" reads as 31 as an integer, but the float reader does not accept "$", so the same
  // attribute's floatValue is 0.
  EXPECT_EQ(map.Attribute("height").intValue, 31);
  EXPECT_EQ(map.Attribute("height").floatValue, 0.0f);
  EXPECT_EQ(map.Attribute("height").value, "$1F");
}

TEST(XmlTreeTest, AbsentKeysGiveEmptyRecords) {
  XmlTree tree;
  ASSERT_TRUE(LoadXmlTree(tree, kMap));
  const XmlAttribute& absent = tree.Path("/map").Attribute("depth");
  EXPECT_EQ(absent.intValue, 0);
  EXPECT_EQ(absent.floatValue, 0.0f);
  EXPECT_TRUE(absent.value.empty());
  const XmlNode& nowhere = tree.Path("/map/nothing/here");
  EXPECT_TRUE(nowhere.IsEmpty());
  EXPECT_TRUE(nowhere.text.empty());
  EXPECT_TRUE(nowhere.children.empty());
  EXPECT_TRUE(tree.Child("nothing").Child("deeper").IsEmpty());
}

// Reading stops at the first character that does not fit: "%101" is binary 5, "%102" stops at the
// "2" after "10" and gives 2, and "12.5" stops at the dot. "4294967297" is 2^32 + 1, so its low 32
// bits are 1.
TEST(XmlTreeTest, LenientIntegerReading) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {
      {"$1F", 31},       {"12.5", 12},
      {" -7x", -7},      {"\t+42", 42},
      {"%101", 5},       {"%102", 2},
      {"-$10", -16},     {"abc", 0},
      {"", 0},           {"  ", 0},
      {"$", 0},          {"0037", 37},
      {"4294967297", 1},                                           // the low 32 bits
      {"$FFFFFFFF", -1}, {"99999999999999999999999", -159383553},  // wraps in 64 bits, then the low 32
  };
  for (const Case& c : cases) EXPECT_EQ(ReadIntValue(c.text), c.value) << '"' << c.text << '"';
}

// The in-range reader gives nullopt wherever the lenient reader would wrap. "$FFFFFFFF" is
// 4294967295, which is above INT_MAX, so it is refused here even though the lenient reader turns
// it into -1.
TEST(XmlTreeTest, IntegerReadingInRangeRefusesWhatWouldWrap) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$7FFFFFFF", 2147483647},
      {" 12x", 12},
      {"", 0},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"$FFFFFFFF", std::nullopt},
      {"4294967297", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadIntValueInRange(c.text), c.value) << '"' << c.text << '"';
}

TEST(XmlTreeTest, LenientFloatReading) {
  struct Case {
    const char* text;
    float value;
  };
  // A trailing "e" with no digits ("2e") and trailing letters ("7.5abc") end the number without
  // failing it, and a leading "$" or letter gives 0.
  const Case cases[] = {{"12.5", 12.5f}, {" -0.25", -0.25f}, {"3", 3.0f},      {"$1F", 0.0f}, {"x1", 0.0f},
                        {".5", 0.5f},    {"7.5abc", 7.5f},   {"1e3", 1000.0f}, {"2e", 2.0f},  {"", 0.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(ReadFloatValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(XmlTreeTest, TextIsOnlyTheCharacterDataDirectlyInside) {
  XmlTree tree;
  ASSERT_TRUE(LoadXmlTree(tree, "<a>one<b>inner</b>two<c/>three</a>"));
  EXPECT_EQ(tree.text, "onetwothree");
  EXPECT_EQ(tree.Child("b").text, "inner");
  // An offset counts the characters of text since the previous child: 3 for "one" before <b>, and
  // 3 again for "two" between </b> and <c/>.
  EXPECT_EQ(tree.Child("b").offset, 3);  // "one"
  EXPECT_EQ(tree.Child("c").offset, 3);  // "two", counted since the previous child
}

TEST(XmlTreeTest, MalformedDocumentsFailAndLeaveTheTreeAlone) {
  const char* bad[] = {"",         "<map>",   "<map></mop>",        "<map a='1' a='2'/>",
                       "<a/><b/>", "not xml", "<map><layer></map>", "<?xml version='1.0'?>"};
  for (const char* document : bad) {
    XmlTree tree;
    // A good tree is loaded first so each bad document must fail without touching it. The list
    // includes a second root element, a duplicate attribute, an unclosed element and a prolog with
    // no root.
    ASSERT_TRUE(LoadXmlTree(tree, "<kept v='1'/>"));
    EXPECT_FALSE(LoadXmlTree(tree, document)) << document;
    EXPECT_EQ(tree.Path("/kept").Attribute("v").intValue, 1) << document;
  }
}

TEST(XmlTreeTest, NestingBeyondTheLimitIsRejected) {
  struct Case {
    int depth;
    bool accepted;
  };
  // A depth of exactly kMaxXmlDepth is accepted and one more is refused.
  for (Case c : {Case{kMaxXmlDepth, true}, Case{kMaxXmlDepth + 1, false}}) {
    std::string deep;
    for (int i = 0; i < c.depth; ++i) deep += "<a>";
    for (int i = 0; i < c.depth; ++i) deep += "</a>";
    XmlTree tree;
    EXPECT_EQ(LoadXmlTree(tree, deep), c.accepted) << c.depth;
  }
}

TEST(XmlTreeTest, ElementsAndAttributesKnowWhereTheyStand) {
  // Columns count characters, as the parser does: "ä" is two bytes and one column.
  const char* document =
      "<GUI>\n"
      "  <Resources Directory='x'>\n"
      "\t<Graphic  Name = \"ä\" File='a.png'\r\n"
      "      X='1'/>\n"
      "  </Resources>\n"
      "</GUI>";
  XmlTree tree;
  ASSERT_TRUE(LoadXmlTree(tree, document));
  const XmlNode& graphic = tree.Path("/GUI/Resources/Graphic");
  EXPECT_EQ(graphic.path, "/GUI/Resources/Graphic");
  EXPECT_EQ(graphic.position.line, 3);
  // Column 2 because the tab counts as a single column before "<".
  EXPECT_EQ(graphic.position.column, 2);
  EXPECT_EQ(graphic.Attribute("Name").position.line, 3);
  // "Name" starts after the tab, "<Graphic" and two blanks, at column 12. "File" at 23 counts the
  // two-byte "ä" as one column.
  EXPECT_EQ(graphic.Attribute("Name").position.column, 12);
  EXPECT_EQ(graphic.Attribute("File").position.column, 23);
  EXPECT_EQ(graphic.Attribute("X").position.line, 4);
  EXPECT_EQ(graphic.Attribute("X").position.column, 7);
  EXPECT_EQ(tree.position.line, 1);
  EXPECT_EQ(tree.position.column, 1);
  EXPECT_EQ(tree.Path("/GUI/Resources").Attribute("Directory").position.column, 14);
  EXPECT_EQ(tree.Path("/GUI/nothing").position.line, 0);
}

// The parser notices an element left open at its parent's end tag: the hint names both, and
// where the open one starts. Other errors need none.
TEST(XmlTreeTest, AMismatchedTagNamesTheElementLeftOpen) {
  XmlTree tree;
  XmlError error;
  EXPECT_FALSE(LoadXmlTree(tree, "<a>\n  <b x='1'>\n    <c/>\n</a>", &error));
  EXPECT_EQ(error.position.line, 4);
  EXPECT_EQ(error.hint,
            "</a> does not close <b> (opened in line 2, column 3), which is still open; a closing tag </b> or a "
            "\"/>\" is missing");
  // The unquoted value is a token error, not a mismatch, so no hint is given.
  EXPECT_FALSE(LoadXmlTree(tree, "<a>\n<b c=1/></a>", &error));
  EXPECT_EQ(error.hint, "");
}

// A position inside an attribute's value, as written in the file.
TEST(XmlTreeTest, PositionsInsideAValueFollowTheFileAsWritten) {
  XmlTree tree;
  ASSERT_TRUE(LoadXmlTree(tree, "<a>\n  <b v='1 &lt; 2 +\n  x'/>\n</a>"));
  const XmlAttribute& value = tree.Path("/a/b").Attribute("v");
  ASSERT_EQ(value.value, "1 < 2 +   x");  // the line end read as a blank
  struct Case {
    int character;
    int line, column;
  };
  const Case cases[] = {{-1, 2, 9}, {0, 2, 9}, {2, 2, 11}, {4, 2, 16}, {6, 2, 18}, {8, 3, 1}, {10, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    const XmlPosition at = value.PositionOf(c.character);
    EXPECT_EQ(at.line, c.line);
    EXPECT_EQ(at.column, c.column);
  }
}

TEST(XmlTreeTest, ErrorsGiveTheParsersPositionAndText) {
  struct Case {
    const char* document;
    int line, column;
    const char* text;
  };
  const Case cases[] = {
      {"<a>\n<b>\n</a>", 3, 3, "mismatched tag"},   {"<a>\n  <b x='1' x='2'/>\n</a>", 2, 12, "duplicate attribute"},
      {"<a>\n <b>\n", 3, 1, "no element found"},    {"", 1, 1, "no element found"},
      {"<a>&bogus;</a>", 1, 4, "undefined entity"}, {"<a>\n<b c=1/></a>", 2, 6, "not well-formed (invalid token)"},
  };
  for (const Case& c : cases) {
    XmlTree tree;
    XmlError error;
    EXPECT_FALSE(LoadXmlTree(tree, c.document, &error)) << c.document;
    EXPECT_EQ(error.position.line, c.line) << c.document;
    EXPECT_EQ(error.position.column, c.column) << c.document;
    EXPECT_EQ(error.text, c.text) << c.document;
  }
  std::string deep;
  // Each "<a>" follows a newline, so element i stands on line i + 2. The first element past the
  // limit, index kMaxXmlDepth, stands on line kMaxXmlDepth + 2.
  for (int i = 0; i <= kMaxXmlDepth; ++i) deep += "\n<a>";
  XmlTree tree;
  XmlError error;
  EXPECT_FALSE(LoadXmlTree(tree, deep, &error));
  EXPECT_EQ(error.position.line, kMaxXmlDepth + 2);
  EXPECT_EQ(error.text, "elements nested deeper than 256");
}

TEST(XmlTreeTest, ReadsFilesThroughThePlatform) {
  platform::HeadlessPlatform platform;
  std::string text = "<map width='3'/>";
  platform.AddFile("map/small.tmx", std::vector<std::uint8_t>(text.begin(), text.end()));
  XmlTree tree;
  ASSERT_TRUE(LoadXmlTree(tree, platform, "map/small.tmx"));
  EXPECT_EQ(tree.Path("/map").Attribute("width").intValue, 3);
  // Loading a missing file fails and leaves the width 3 from the earlier load.
  EXPECT_FALSE(LoadXmlTree(tree, platform, "map/absent.tmx"));
  EXPECT_EQ(tree.Path("/map").Attribute("width").intValue, 3);
}

}  // namespace
}  // namespace kestrava::gui
