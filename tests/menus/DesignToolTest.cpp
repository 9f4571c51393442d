// kestrava-design: the check of our design and of broken ones (the game's message with line and
// column, and the findings the game accepts silently), and the renderer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Check.h"
#include "Render.h"
#include "platform/Files.h"
#include "platform/ImageDecode.h"

namespace kestrava::design_tool {
namespace {

// Writes the design to a scratch file of this process and returns its path.
std::string WriteDesign(const std::string& name, const std::string& text) {
  // The process id keeps runs of the test in parallel processes apart, and the name keeps files of
  // one run apart; a file of an earlier run with the same name is overwritten.
  const std::string path = ::testing::TempDir() + "/kestrava-design-" + std::to_string(getpid()) + "-" + name;
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the path is returned. Binary mode writes the text byte for byte, keeping the line breaks that
  // the expected line and column numbers count.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// What one run of the check gave back: its status and all that it printed.
struct CheckResult {
  int status;
  std::string output;
};

// Runs the check with its output caught in a string stream, so a test can compare the printed text
// and the status together.
CheckResult Check(const std::string& path) {
  std::ostringstream out;
  const int status = RunCheck(path, out);
  return {status, out.str()};
}

// The design is named by a path relative to the working directory. Clean means two things at once:
// nothing at all is printed, and the status is kCheckClean.
TEST(DesignCheck, OurDesignIsClean) {
  const CheckResult result = Check("Gfx/Controls.xml");
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.status, kCheckClean);
}

// The path comes first as a prefix. After it comes the game's own message, which names only the
// file name and not the folder.
TEST(DesignCheck, AnUnreadableFileGetsTheGamesMessage) {
  const CheckResult result = Check("Gfx/Missing.xml");
  EXPECT_EQ(result.output, "Gfx/Missing.xml: error: Designdatei 'Missing.xml' konnte nicht geladen werden!\n");
  EXPECT_EQ(result.status, kCheckUnreadable);
}

// A broken design and one line the check must print for it (FILE stands for the file's path).
struct BrokenDesign {
  // Shown in the trace of a failing case.
  const char* name;
  // The whole content of the design file.
  const char* text;
  // Must start with FILE. It may also hold NAME, which stands for the file name without its
  // folder.
  const char* expected;
};

TEST(DesignCheck, BrokenDesignsAreReportedWithLineAndColumn) {
  // The first two cases share one text because that one unclosed element yields both an error and
  // a note at 5:5, and each line is checked on its own. Every case writes its own file, so one
  // case cannot affect another.
  const BrokenDesign cases[] = {
      {"unclosed element",
       "<?xml version=\"1.0\"?>\n"
       "<GUI>\n"
       "  <ControlType Name=\"Text\" Parameters=\"X.i\">\n"
       "    <Design Name=\"Normal\">\n"
       "  </ControlType>\n"
       "</GUI>\n",
       "FILE:5:5: error: Designdatei 'NAME' enthält einen XML-Syntax-Fehler: Position 5, 5 : mismatched tag"},
      {"unclosed element: the one left open is named",
       "<?xml version=\"1.0\"?>\n"
       "<GUI>\n"
       "  <ControlType Name=\"Text\" Parameters=\"X.i\">\n"
       "    <Design Name=\"Normal\">\n"
       "  </ControlType>\n"
       "</GUI>\n",
       "FILE:5:5: note: </ControlType> does not close <Design> (opened in line 4, column 5), which is still open; a "
       "closing tag </Design> or a \"/>\" is missing"},
      {"an Integer where a function takes a Float",
       "<GUI>\n"
       "  <ControlType Name=\"Text\" Parameters=\"X.i\">\n"
       "    <Design Name=\"Normal\">\n"
       "      <Label Typeface=\"Label\" Color=\"Blend(1, 2, 1)\"/>\n"
       "    </Design>\n"
       "  </ControlType>\n"
       "</GUI>\n",
       "FILE:4:38: note: Blend() was given (Integer, Integer, Integer) but takes (Integer, Integer, Float); "
       "arguments are not converted from Integer to Float: write 1.0 rather than 1, or Float(x)"},
      {"bad script in a nested element",
       "<GUI>\n"
       "  <ControlType Name=\"List\" Parameters=\"X.i\" Variables=\"State.i\">\n"
       "    <Content Type=\"Items\" Parameters=\"Caption.s\">\n"
       "      <Effect Name=\"Choose\">\n"
       "        <Change Term=\"State = = Item\"/>\n"
       "      </Effect>\n"
       "    </Content>\n"
       "  </ControlType>\n"
       "</GUI>\n",
       "FILE:5:31: error: !Scriptfehler! Pfad: /GUI/ControlType/Content/Effect/Change.Term Fehler: Syntaktischer "
       "Fehler: Es wird ein Parameter zum Operator '=' erwartet."},
      {"unknown resource",
       "<GUI>\n"
       "  <ControlType Name=\"Text\" Parameters=\"X.i, Y.i, Text.s\">\n"
       "    <Design Name=\"Normal\">\n"
       "      <Skin Graphic=\"Nope\" X=\"X\" Y=\"Y\" Width=\"10\" Height=\"10\"/>\n"
       "    </Design>\n"
       "  </ControlType>\n"
       "</GUI>\n",
       "FILE:4:13: warning: /GUI/ControlType/Design/Skin.Graphic: no graphic resource is named 'Nope'"},
      {"a type missing from the contract",
       "<?xml version=\"1.0\"?>\n"
       "<GUI>\n"
       "  <ControlType Name=\"Text\" Parameters=\"X.i, Y.i, Text.s, Size.f\"/>\n"
       "</GUI>\n",
       "FILE:2:1: error: Designdatei 'Controls.xml' definiert den Steuerelementtyp 'Container' nicht!"},
      {"a misspelt attribute",
       "<GUI>\n"
       "  <ControlType Name=\"Text\" Parameters=\"X.i, Y.i, Text.s\">\n"
       "    <Design Name=\"Normal\">\n"
       "      <Label Typeface=\"Label\" Text=\"Text\" Colour=\"$FFFFFF\"/>\n"
       "    </Design>\n"
       "  </ControlType>\n"
       "</GUI>\n",
       "FILE:4:43: warning: /GUI/ControlType/Design/Label.Colour: attribute 'Colour' is not read here"},
      {"an attribute a clipped primitive does not read",
       "<GUI>\n"
       "  <ControlType Name=\"Text\" Parameters=\"X.i, Y.i, Text.s\">\n"
       "    <Design Name=\"Normal\">\n"
       "      <Label Typeface=\"Label\" ClipX=\"0\" AlignH=\"0.5\"/>\n"
       "    </Design>\n"
       "  </ControlType>\n"
       "</GUI>\n",
       "FILE:4:41: warning: /GUI/ControlType/Design/Label.AlignH: 'AlignH' is not read where a Clip attribute is "
       "given"},
      {"an attribute without effect on its kind of primitive",
       "<GUI>\n"
       "  <ControlType Name=\"Text\" Parameters=\"X.i, Y.i, Text.s\">\n"
       "    <Design Name=\"Normal\">\n"
       "      <Skin Graphic=\"Frame\" Text=\"Text\"/>\n"
       "    </Design>\n"
       "  </ControlType>\n"
       "</GUI>\n",
       "FILE:4:29: warning: /GUI/ControlType/Design/Skin.Text: 'Text' has no effect on a graphic primitive"},
      {"a slider without the variable the game reads its volume from",
       "<GUI>\n"
       "  <ControlType Name=\"Slider\" Parameters=\"X.i, Y.i, Width.i, Height.i\" Variables=\"Level.f, Dragging.i\"/>\n"
       "</GUI>\n",
       "FILE:2:71: warning: /GUI/ControlType.Variables: the game reads and sets the volume of each slider in its Float "
       "variable 'Value' (0.0 to 1.0): declare Value.f, or the sliders change no volume"},
      {"a slider that never says it is held",
       "<GUI>\n"
       "  <ControlType Name=\"Slider\" Parameters=\"X.i, Y.i, Width.i, Height.i\" Variables=\"Value.f\"/>\n"
       "</GUI>\n",
       "FILE:2:71: warning: /GUI/ControlType.Variables: the game keeps a volume in the settings once the slider's "
       "Integer variable 'Dragging' is 0 again (the knob let go): declare Dragging.i and set it while the knob is "
       "held"},
      {"arguments beyond the parameters",
       "<GUI>\n"
       "  <ControlType Name=\"Container\" Parameters=\"X.i, Y.i, Width.i, Height.i\"/>\n"
       "</GUI>\n",
       "FILE:2:33: warning: /GUI/ControlType.Parameters: the menus create control 21 with '340,370,200,260,1': 5 "
       "values for 4 parameters, the rest go into the type's other variables"},
  };
  // The running index gives each case a file of its own, broken-0.xml, broken-1.xml and so on.
  int index = 0;
  for (const BrokenDesign& design : cases) {
    // Failures inside the loop are tagged with the case's name.
    SCOPED_TRACE(design.name);
    const std::string name = "broken-" + std::to_string(index++) + ".xml";
    const std::string path = WriteDesign(name, design.text);
    std::string expected = design.expected;
    // Every expected line starts with FILE, so find returns position 0 here. Four characters are
    // replaced with the full path.
    expected.replace(expected.find("FILE"), 4, path);
    // Only the first case holds NAME. It becomes the text after the last slash, for example
    // broken-0.xml, just as the game's message names the file.
    if (const auto at = expected.find("NAME"); at != std::string::npos)
      expected.replace(at, 4, path.substr(path.rfind('/') + 1));
    const CheckResult result = Check(path);
    // Every broken design must end with the findings status, whatever else is printed.
    EXPECT_EQ(result.status, kCheckFindings);
    // The expected line may sit anywhere among other findings, but the newline appended here means
    // it must end exactly where the expected text ends.
    EXPECT_NE(result.output.find(expected + "\n"), std::string::npos) << result.output;
  }
}

// A binary typeface with no glyph image (the magic alone, a first chunk whose length lies) is
// refused like an unreadable file, and the check says so at its resource.
TEST(DesignCheck, ATypefaceWithoutGlyphImageIsReported) {
  const std::string magic = "\x54\x83\x7C\x31\x2E\x34\x30\x7C";
  // The second face is the magic followed by 12 further bytes. The length constructor is needed
  // because those bytes include NULs, which would end a plain C string early.
  const std::string files[] = {magic, magic + std::string("\xF0\xFF\xFF\xFF\0\0\0\0\0\0\0\0", 12)};
  int index = 0;
  for (const std::string& face : files) {
    const std::string name = "face-" + std::to_string(index++) + ".bin";
    const std::string facePath = WriteDesign(name, face);
    // The design names the typeface by its file name alone, the part after the last slash of the
    // scratch path.
    const std::string path = WriteDesign("with-" + name + ".xml",
                                         "<GUI>\n"
                                         "  <Resources>\n"
                                         "    <Typeface File=\"" +
                                             facePath.substr(facePath.rfind('/') + 1) +
                                             "\" Name=\"Caption\"/>\n"
                                             "  </Resources>\n"
                                             "</GUI>\n");
    const CheckResult result = Check(path);
    EXPECT_EQ(result.status, kCheckFindings);
    const std::string expected = path + ":3:15: error: Pfad: /GUI/Resources/Typeface.File Schrift '" +
                                 facePath.substr(facePath.rfind('/') + 1) + "' konnte nicht geladen werden!";
    EXPECT_NE(result.output.find(expected), std::string::npos) << result.output;
  }
}

// Two findings on different lines. The second Design named A is at 4:5, after four spaces. The On
// element's Type attribute is at 5:20: "    <EventArea>" takes 15 characters and "<On " takes 4
// more.
TEST(DesignCheck, FindingsArePrintedOnePerLineInOrderOfPosition) {
  const std::string path = WriteDesign("order.xml",
                                       "<GUI>\n"
                                       "  <ControlType Name=\"Text\" Parameters=\"X.i\">\n"
                                       "    <Design Name=\"A\"/>\n"
                                       "    <Design Name=\"A\"/>\n"
                                       "    <EventArea><On Type=\"MouseHover\"/></EventArea>\n"
                                       "  </ControlType>\n"
                                       "</GUI>\n");
  const CheckResult result = Check(path);
  // Only the start of each finding is matched, so the test does not depend on how the rest of each
  // message is worded.
  const auto replaced = result.output.find(path + ":4:5: warning: /GUI/ControlType/Design[2]: replaces the design");
  const auto event = result.output.find(path + ":5:20: warning: /GUI/ControlType/EventArea/On.Type:");
  EXPECT_NE(replaced, std::string::npos) << result.output;
  EXPECT_NE(event, std::string::npos) << result.output;
  // The finding that comes earlier in the file must also be printed earlier.
  EXPECT_LT(replaced, event);
}

// The same options are reused below to check the error messages, so the order of these steps
// matters.
TEST(DesignRender, DrawsTheChosenControlsOntoAScreenSizedPicture) {
  RenderOptions options;
  options.design = "Gfx/Controls.xml";
  // The picture goes to the temporary folder, named by process id like the scratch designs.
  options.output = ::testing::TempDir() + "/kestrava-render-" + std::to_string(getpid()) + ".png";
  options.controls = {21, 7, 8, 9};
  // The mouse position below is used only because mouseGiven is set.
  options.mouseGiven = true;
  options.mouseX = 440;
  options.mouseY = 410;
  // No value means the render succeeded. On failure, the function returns the message as a string,
  // as the last two checks show.
  ASSERT_EQ(RenderControls(options), std::nullopt);
  // The written file is read back and decoded, to show it is a readable image of the screen's 1024
  // by 768 size.
  const auto bytes = platform::ReadWholeFile(options.output);
  ASSERT_TRUE(bytes);
  const auto picture = platform::DecodeImage(bytes->data(), bytes->size());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 1024);
  EXPECT_EQ(picture->height, 768);

  // An unknown control number is refused with a message naming that number.
  options.controls = {99};
  EXPECT_EQ(RenderControls(options), "there is no menu control 99");
  // The controls are still {99} here, yet the message is the one for the missing design. It is the
  // game's text without the path prefix that the check prints.
  options.design = "Gfx/Missing.xml";
  EXPECT_EQ(RenderControls(options), "Designdatei 'Missing.xml' konnte nicht geladen werden!");
}

}  // namespace
}  // namespace kestrava::design_tool
