// Loading designs: the order of the sections, the attribute readers, every message of a broken
// design with its position, and the resources with their files, directories and numbers.
#include "GuiFixture.h"

#include <optional>

#include "gfx/Graphic.h"
#include "gfx/TextLayout.h"
#include "gui/Design.h"
#include "gui/Resources.h"
#include "gui/XmlTree.h"

namespace kestrava::gui {
namespace {

using testing::GuiTest;

// kButton draws one Image from the graphic resource Skin at X, Y, 20 by 10, in its only design.
constexpr const char* kButton = R"(
  <ControlType Name="Button" Parameters="X.i, Y.i, Caption.s">
    <Design Name="Normal">
      <Image Graphic="Skin" X="X" Y="Y" Width="20" Height="10"/>
    </Design>
    <Visible Design="Normal"/>
  </ControlType>)";

TEST_F(GuiTest, AMissingDesignFileEndsTheProgramInABoxTitledKestrava) {
  // With no fatal handler set, a fatal error shows a message box and then throws ProcessExit. The
  // message names only the file, without its Gfx directory.
  gui.fatalHandler = nullptr;
  EXPECT_THROW(LoadDesign(gui, "Gfx\\Controls.xml"), platform::ProcessExit);
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].title, "Kestrava");
  EXPECT_EQ(platform.Messages()[0].text, "Designdatei 'Controls.xml' konnte nicht geladen werden!");
}

TEST_F(GuiTest, TheProgramEndsWithExitCodeZero) {
  gui.fatalHandler = nullptr;
  std::optional<int> code;
  // If nothing is thrown, code stays empty and the check below fails.
  try {
    FatalError(gui, "x");
  } catch (const platform::ProcessExit& exit) {
    code = exit.code;
  }
  EXPECT_EQ(code, 0) << "the program must end, with exit code 0";
  ASSERT_EQ(platform.Messages().size(), 1u);  // after its message
  EXPECT_EQ(platform.Messages()[0].text, "x");
}

TEST_F(GuiTest, AnXmlSyntaxErrorGivesItsLineColumnAndText) {
  std::string eleven = "<GUI>\n";
  for (int line = 2; line < 12; ++line) eleven += "  <!-- line " + std::to_string(line) + " -->\n";
  struct Case {
    std::string document;
    int line, column;
    const char* text;
  };
  const Case cases[] = {
      {eleven + "  <ControlType Name='A' Parameters='X.i'", 12, 3, "unclosed token"},  // cut off in line 12
      {eleven + "  <ControlType Name='A' Parameters='X.i'\n</GUI>", 13, 1, "not well-formed (invalid token)"},
      {"<GUI>\n<Resources>\n</GUI>", 3, 3, "mismatched tag"},
      {"", 1, 1, "no element found"},
  };
  for (const Case& c : cases) {
    const FatalReport report = LoadFails(c.document);
    EXPECT_EQ(report.message, "Designdatei 'Controls.xml' enthält einen XML-Syntax-Fehler:\n  Position " +
                                  std::to_string(c.line) + ", " + std::to_string(c.column) + " : " + c.text + "\n");
    // The location gives the design path with forward slashes, while the message names only the
    // file.
    EXPECT_EQ(report.location.file, "Gfx/Controls.xml");
    EXPECT_EQ(report.location.position.line, c.line);
    EXPECT_EQ(report.location.position.column, c.column);
  }
}

TEST_F(GuiTest, AScriptErrorNamesTheElementPathTheAttributeAndTheCompilersMessage) {
  // The error path indexes only repeated siblings, so the second ControlType is [2], and the
  // attribute is appended after a dot.
  const FatalReport report = LoadFails(R"(<GUI>
  <ControlType Name="A" Parameters="X.i"/>
  <ControlType Name="B" Parameters="X.i">
    <Design Name="Normal">
      <Text Typeface="Caption"
            X="X +"/>
    </Design>
  </ControlType>
</GUI>)");
  EXPECT_EQ(report.message,
            "!Scriptfehler!\nPfad: /GUI/ControlType[2]/Design/Text.X\n"
            "Fehler: Syntaktischer Fehler: Fehlender Parameter zum Operator: \"+\"");
  EXPECT_EQ(report.location.path, "/GUI/ControlType[2]/Design/Text.X");
  EXPECT_EQ(report.location.position.line, 6);
  // The offending line is twelve spaces and X="X +", which puts the + at column 18.
  EXPECT_EQ(report.location.position.column, 18);  // the "+" that has no right side
}

// The position of a script error is the token at fault, counted in the file as written (a
// reference is one character of the source, a line end starts a new line).
TEST_F(GuiTest, AScriptErrorPointsAtTheTokenAtFault) {
  struct Case {
    const char* source;  // as written in the attribute
    int line;            // of the design file
    int column;
  };
  // The line is six spaces, <Text, a space, X=", so the value starts at column 16.
  constexpr int kValue = 16;  // the column of the value's first character
  const Case cases[] = {
      {"1 +", 4, kValue + 2},       {"Nope + 1", 4, kValue},  {"1 + Nope", 4, kValue + 4},    {"Sin('a')", 4, kValue},
      {"Nope(1)", 4, kValue},       {"(1 + 2", 4, kValue},    {"1 + 2)", 4, kValue + 5},      {"1 2", 4, kValue + 2},
      {"1 + 'open", 4, kValue + 4}, {"1 + #", 4, kValue + 4}, {"2 &gt; Nope", 4, kValue + 7}, {"1 +\n  Nope", 5, 3},
      {"// nothing", 4, kValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const FatalReport report = LoadFails(std::string("<GUI>\n"
                                                     "  <ControlType Name=\"B\" Parameters=\"X.i\">\n"
                                                     "    <Design Name=\"Normal\">\n"
                                                     "      <Text X=\"") +
                                         c.source + "\"/>\n    </Design>\n  </ControlType>\n</GUI>\n");
    EXPECT_NE(report.message.find("!Scriptfehler!"), std::string::npos) << report.message;
    EXPECT_EQ(report.location.position.line, c.line);
    EXPECT_EQ(report.location.position.column, c.column);
  }
}

TEST_F(GuiTest, AResourceVariablesErrorIsAScriptError) {
  // A variable type letter other than i, f or s fails as a script error under the path
  // /GUI/Resources.Variables.
  const FatalReport report = LoadFails("<GUI><Resources Variables='a.q'/></GUI>");
  EXPECT_EQ(report.message,
            "!Scriptfehler!\nPfad: /GUI/Resources.Variables\n"
            "Fehler: Semantischer Fehler: Nur die Typen Integer(i), Float(f) und String(s) sind möglich.");
}

TEST_F(GuiTest, ResourceFilesThatCannotBeLoadedNameTheElementAndTheFile) {
  struct Case {
    const char* element;
    const char* message;
  };
  // Each message gives the element path, with [2] for the second Graphic, and then the kind and
  // file name without its directory: Menu/none.png becomes none.png and sub\none.bin becomes
  // none.bin. The last case is an existing file that is not an image.
  const Case cases[] = {
      {"<Graphic Name='a' File='skin.png'/><Graphic Name='b' File='Menu/none.png'/>",
       "Pfad: /GUI/Resources/Graphic[2].File\nGrafik 'none.png' konnte nicht geladen werden!"},
      {"<Typeface Name='a' File='sub\\none.bin'/>",
       "Pfad: /GUI/Resources/Typeface.File\nSchrift 'none.bin' konnte nicht geladen werden!"},
      {"<Sound Name='a' File='none.ogg'/>",
       "Pfad: /GUI/Resources/Sound.File\nSound 'none.ogg' konnte nicht geladen werden!"},
      {"<Graphic Name='a' File='font.bin'/>",  // not an image
       "Pfad: /GUI/Resources/Graphic.File\nGrafik 'font.bin' konnte nicht geladen werden!"},
  };
  for (const Case& c : cases) {
    const FatalReport report = LoadFails("<GUI>\n<Resources>\n  " + std::string(c.element) + "\n</Resources></GUI>");
    EXPECT_EQ(report.message, c.message) << c.element;
    // The element stands on the third line of the document.
    EXPECT_EQ(report.location.position.line, 3) << c.element;
  }
}

TEST_F(GuiTest, ResourcesAreReadBeforeTheTypesThatNameThem) {
  // The Resources section comes after the type that uses Skin, yet Skin is found: one quad is
  // drawn and nothing is noticed.
  LoadDesignFromMemory(
      gui, "Gfx/Controls.xml",
      std::string("<GUI>") + kButton + "<Resources><Graphic Name='Skin' File='skin.png'/></Resources></GUI>");
  ASSERT_NE(CreateControl(gui, 1, "Button", "5, 6, 'x'"), nullptr);
  DrawControls(gui, -1, 0, 0);
  EXPECT_EQ(platform.DrawnQuads().size(), 1u);
  EXPECT_FALSE(Noticed("no graphic resource"));
}

TEST_F(GuiTest, EveryScriptReadsTheGlobalPi) {
  Load(R"(<ControlType Name="P" Parameters="X.f" Variables="Y.f = Pi"/>)");
  ASSERT_NE(CreateControl(gui, 1, "P", "Pi * 2"), nullptr);
  // Pi is a global float. Variable prints floats with nine decimals, so 2 * Pi reads as
  // 6.283185482.
  EXPECT_EQ(script::GetVariableFloat(engine, nullptr, "Pi", nullptr), 3.14159274f);
  EXPECT_EQ(Variable(1, "Y"), "3.141592741");
  EXPECT_EQ(Variable(1, "X"), "6.283185482");
}

TEST_F(GuiTest, AnEmptyAttributeTakesTheDefaultSource) {
  // Width="" and Color="" as if absent: the natural width of the source and the resource's tint.
  Load(R"(<ControlType Name="B" Parameters="X.i">
            <Design Name="N"><I Graphic="Skin" X="" Width="" Height="10" Color=""/></Design>
            <Visible Design="N"/></ControlType>)");
  ASSERT_NE(CreateControl(gui, 1, "B", "0"), nullptr);
  DrawControls(gui, -1, 7, 0);
  ASSERT_EQ(platform.DrawnQuads().size(), 1u);
  const auto& corners = platform.DrawnQuads()[0].corners;
  // DrawControls offsets by 7 and the empty X counts as 0, so the quad starts at 7. The empty
  // Width takes Skin's own width of 20, ending the quad at 27.
  EXPECT_EQ(corners[0].x, 7.0f);
  EXPECT_EQ(corners[1].x, 27.0f);
  EXPECT_EQ(corners[0].color, 0xFFFFFFu);
}

TEST(DesignAttributes, ReadersTakeWhatTheyCanReadAndDefaultsForAbsentOrEmpty) {
  XmlTree tree;
  // The attribute values test each reader on a hex prefix, trailing junk, an empty value and text
  // that is not a number.
  ASSERT_TRUE(LoadXmlTree(tree, "<e a=' $1Fzz' b='12.5x' c='' d='x'/>"));
  // Leading space is skipped, $ reads hex, 1F gives 31 and the reader stops at z. A present but
  // unreadable value gives 0, not the default. Only an empty or absent value gives the default.
  EXPECT_EQ(ReadIntAttribute(tree, "a", 9), 31);
  EXPECT_EQ(ReadIntAttribute(tree, "b", 9), 12);
  EXPECT_EQ(ReadIntAttribute(tree, "c", 9), 9);
  EXPECT_EQ(ReadIntAttribute(tree, "d", 9), 0);
  EXPECT_EQ(ReadIntAttribute(tree, "z", 9), 9);
  EXPECT_FLOAT_EQ(ReadFloatAttribute(tree, "b", 1.5f), 12.5f);
  EXPECT_FLOAT_EQ(ReadFloatAttribute(tree, "d", 1.5f), 0.0f);
  EXPECT_FLOAT_EQ(ReadFloatAttribute(tree, "c", 1.5f), 1.5f);
  EXPECT_EQ(ReadTextAttribute(tree, "c", "default"), "default");
  // The text reader returns the value untouched, leading space included.
  EXPECT_EQ(ReadTextAttribute(tree, "a", "default"), " $1Fzz");
}

// ---------------------------------------------------------------- resources

TEST_F(GuiTest, OneFileServesEveryResourceThatNamesIt) {
  LoadDesignFromMemory(gui, "Gfx/Controls.xml", R"(<GUI>
    <Resources>
      <Graphic Name="A" File="skin.png" X="1" Y="2" Width="3" Height="4"/>
      <Graphic Name="B" File="skin.png" X="5"/>
    </Resources>
    <Resources Directory="Other">
      <Graphic Name="C" File="skin.png"/>
    </Resources></GUI>)");
  // A and B name the same file, so one image is loaded, yet each gets its own graphic with its own
  // clip.
  EXPECT_EQ(gui.loadedGraphicFiles.size(), 1u);
  EXPECT_EQ(platform.LiveImageCount(), 1);
  const GraphicResource& a = gui.graphicResources.at("A");
  const GraphicResource& b = gui.graphicResources.at("B");
  EXPECT_NE(a.graphic, b.graphic);
  EXPECT_EQ(gfx::FindGraphic(graphics, a.graphic)->layers[0].clipX, 1);
  EXPECT_EQ(gfx::FindGraphic(graphics, a.graphic)->layers[0].clipWidth, 3);
  // Without Width and Height: the whole image from X, Y.
  EXPECT_EQ(b.X, 5);
  EXPECT_EQ(b.Width, 32);
  EXPECT_EQ(b.Height, 16);
  EXPECT_EQ(gfx::FindGraphic(graphics, b.graphic)->layers[0].clipX, 5);
  // C is in directory Other but is served by the same file, since files are shared by File text.
  EXPECT_EQ(gui.graphicResources.at("C").Width, 32);
}

TEST_F(GuiTest, ResourceDirectoriesTakeEitherSeparator) {
  AddFile("Gfx/Menu/a.png", gfx::testing::PngBytes(4, 4));
  AddFile("Gfx/Menu/Sub/b.png", gfx::testing::PngBytes(4, 4));
  AddFile("c.png", gfx::testing::PngBytes(4, 4));
  LoadDesignFromMemory(gui, "Gfx\\Controls.xml", R"(<GUI>
    <Resources Directory="\Menu"><Graphic Name="A" File="a.png"/></Resources>
    <Resources Directory="Menu\"><Graphic Name="B" File="Sub\b.png"/></Resources>
    <Resources Directory="/Menu/Sub/"><Graphic Name="C" File="b.png"/></Resources></GUI>)");
  EXPECT_EQ(gui.graphicResources.size(), 3u);
  // A design path without a directory looks for resources at the top level.
  LoadDesignFromMemory(gui, "Controls.xml", R"(<GUI><Resources><Graphic Name="D" File="c.png"/></Resources></GUI>)");
  EXPECT_EQ(gui.graphicResources.at("D").Width, 4);
}

// The pictures decoded ahead of loading are those loading opens: once per File text and kind,
// from the directory of the first mention; sounds have none.
TEST(DesignPictures, AreTheFilesLoadingOpens) {
  XmlTree tree;
  ASSERT_TRUE(LoadXmlTree(tree, R"(<GUI>
    <Resources Directory="\Menu">
      <Graphic Name="A" File="a.png"/><Typeface Name="F" File="f.bin"/><Sound Name="S" File="s.ogg"/>
    </Resources>
    <ControlType Name="T"/>
    <Resources Directory="Other">
      <Graphic Name="B" File="a.png"/><Graphic Name="C" File="Sub\c.png"/><Typeface Name="G" File="a.png"/>
    </Resources></GUI>)"));
  // Trace: a.png from Menu as a graphic; f.bin as a typeface; s.ogg is skipped; B repeats a.png as
  // a graphic and is dropped; Sub\c.png resolves under Other; G opens a.png again because a
  // typeface is a different kind. That gives four files.
  const std::vector<PictureFile> files = ResourcePictureFiles(tree, "Gfx\\Controls.xml");
  ASSERT_EQ(files.size(), 4u);
  const std::pair<const char*, bool> expected[] = {
      {"Gfx/Menu/a.png", false}, {"Gfx/Menu/f.bin", true}, {"Gfx/Other/Sub/c.png", false}, {"Gfx/Other/a.png", true}};
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i].path, expected[i].first) << i;
    EXPECT_EQ(files[i].typeface, expected[i].second) << i;
  }
}

TEST_F(GuiTest, TypefacesAreReachableByTheirNumber) {
  Load(R"D(<ControlType Name="T" Parameters="W.f" Variables="None.f = TextWidth(7, 'abc')"/>)D");
  // TextWidth finds a typeface by number. Number 3 gives a width of 40 for 'abcd', and number 7
  // reaches none and gives 0.
  ASSERT_NE(CreateControl(gui, 1, "T", "TextWidth(3, 'abcd')"), nullptr);
  EXPECT_EQ(Variable(1, "W"), "40");
  EXPECT_EQ(Variable(1, "None"), "0");
}

TEST_F(GuiTest, TypefaceNumbersOutsideTheTableAreIgnored) {
  LoadDesignFromMemory(gui, "Gfx/Controls.xml", R"(<GUI><Resources>
      <Typeface Name="A" File="font.bin" ID="-1"/>
      <Typeface Name="B" File="font.bin" ID="$7FFFFFFF"/>
      <Typeface Name="C" File="font.bin" ID="65535" Size="2"/>
    </Resources></GUI>)");
  // IDs outside 0..65535 are noticed and left out of the table, which keeps 65536 entries. 65535
  // itself is stored.
  EXPECT_EQ(gui.typefaceIds.size(), 65536u);
  EXPECT_TRUE(Noticed("typeface ID -1 lies outside 0..65535"));
  EXPECT_TRUE(Noticed("typeface ID 2147483647 lies outside 0..65535"));
  EXPECT_EQ(gui.typefaceIds[65535], &gui.typefaceResources.at("C"));
  // All three typefaces share one file. Size defaults to 1 when absent.
  EXPECT_EQ(gui.loadedTypefaceFiles.size(), 1u);
  EXPECT_EQ(gfx::FindTypeface(typefaces, gui.typefaceResources.at("C").typeface)->size, 2.0f);
  EXPECT_EQ(gfx::FindTypeface(typefaces, gui.typefaceResources.at("A").typeface)->size, 1.0f);
}

TEST_F(GuiTest, ASecondResourceOfANameReplacesTheFirstForEveryReference) {
  LoadDesignFromMemory(gui, "Gfx/Controls.xml", R"(<GUI><Resources>
      <Typeface Name="A" File="font.bin" ID="1"/>
      <Typeface Name="A" File="font.bin" Size="3"/>
      <Sound Name="S" File="click.ogg"/>
      <Sound Name="S" File="click.ogg" Volume="7"/>
    </Resources></GUI>)");
  const int face = TypefaceById(gui, 1);
  // The second A replaces the first, yet ID 1, given only by the first, now reaches size 3. A
  // repeated sound file is still loaded once.
  EXPECT_EQ(gfx::FindTypeface(typefaces, face)->size, 3.0f);
  EXPECT_EQ(gui.soundResources.at("S").Volume, 7);
  EXPECT_EQ(gui.loadedSoundFiles.size(), 1u);
}

TEST_F(GuiTest, ResourceSectionsSkipCommentsAndIgnoreOtherElements) {
  LoadDesignFromMemory(gui, "Gfx/Controls.xml", R"(<GUI><Resources Variables="Count.i = 4">
      <!-- a comment -->
      <Picture Name="A" File="none.png"/>
      <Graphic Name="A" File="skin.png" Color="$0000FF" Left="3" Right="3" Top="2" Bottom="2"/>
    </Resources><Other/></GUI>)");
  // The Variables attribute on Resources declares a global, read here with no program.
  EXPECT_EQ(script::GetVariableInteger(engine, nullptr, "Count", nullptr), 4);
  EXPECT_TRUE(Noticed("element 'Picture' is ignored"));
  EXPECT_TRUE(Noticed("element 'Other' is ignored"));
  const gfx::GraphicLayer& layer = gfx::FindGraphic(graphics, gui.graphicResources.at("A").graphic)->layers[0];
  // Setting Left, Right, Top and Bottom makes the layer nine-sliced. The low 24 bits of its color
  // come from Color.
  EXPECT_TRUE(layer.nineSlice);
  EXPECT_EQ(layer.left, 3);
  EXPECT_EQ(layer.top, 2);
  EXPECT_EQ(layer.color & 0xFFFFFF, 0x0000FF);
}

}  // namespace
}  // namespace kestrava::gui
