// Editing a control's text from the keyboard and the clipboard, and the script functions that
// start, stop and place the edit.
#include "GuiFixture.h"

namespace kestrava::gui {
namespace {

// A press on a field starts editing its Text; the cursor is placed where the press was.
constexpr const char* kField = R"D(
  <ControlType Name="Field" Parameters="Text.s, Count.i" Variables="Editing.i, Cursor.i">
    <Effect Name="Start"><Change Term="StartEdit('Text'); SetCursor(3, Text, MouseX()); Editing = IsEdit()"/></Effect>
    <Effect Name="Stop"><Change Term="StopEdit(); Editing = IsEdit(); Cursor = GetCursor()"/></Effect>
    <Effect Name="Probe"><Change Term="Editing = IsEdit(); Cursor = GetCursor()"/></Effect>
    <Effect Name="Wrong"><Change Term="StartEdit('Count')"/></Effect>
    <Effect Name="Nameless"><Change Term="StartEdit('Missing')"/></Effect>
    <EventArea X="0" Y="0" Width="200" Height="20">
      <On Type="MouseEnter"/>
      <On Type="MouseDown" Effect="Start"/>
      <On Type="MouseUp" Effect="Stop"/>
      <On Type="MouseMove" Effect="Probe"/>
    </EventArea>
    <EventArea X="0" Y="100" Width="200" Height="20">
      <On Type="MouseEnter"/>
      <On Type="MouseDown" Effect="Wrong"/>
      <On Type="MouseUp" Effect="Nameless"/>
      <On Type="MouseMove" Effect="Probe"/>
    </EventArea>
  </ControlType>)D";

class EditingTest : public testing::GuiTest {
 protected:
  void SetUp() override {
    Load(kField);
    CreateControl(gui, 1, "Field", "'abc', 0");
    CreateControl(gui, 2, "Field", "'other', 0");
    FindControl(gui, 2)->disabled = 1;  // control 2 takes no events: only 1 starts edits
  }
  // Starts editing control 1 with the cursor at the boundary nearest to x.
  void EditAt(int x) {
    MoveTo(x, 5);
    Press();
  }
  std::string Text() { return Variable(1, "Text"); }
};

TEST_F(EditingTest, TypedCharactersGoInAtTheCursor) {
  EditAt(14);  // between "a" and "b"
  EXPECT_EQ(gui.cursor, 1);
  EXPECT_EQ(Variable(1, "Editing"), "1");
  Type('x');
  Type(0xE9);  // é, the top of the range
  Type(0x100);
  Type(31);
  EXPECT_EQ(Text(), "axébc");
  EXPECT_EQ(gui.cursor, 3);
}

TEST_F(EditingTest, KeysAtTheEndsOfTheText) {
  EditAt(0);
  Key(platform::Key::Backspace);
  Key(platform::Key::Left);
  EXPECT_EQ(Text(), "abc");
  EXPECT_EQ(gui.cursor, 0);
  Key(platform::Key::Delete);
  EXPECT_EQ(Text(), "bc");
  Key(platform::Key::End);
  EXPECT_EQ(gui.cursor, 2);
  Key(platform::Key::Right);
  Key(platform::Key::Delete);
  EXPECT_EQ(gui.cursor, 2);
  EXPECT_EQ(Text(), "bc");
  Key(platform::Key::Backspace);
  EXPECT_EQ(Text(), "b");
  Key(platform::Key::Home);
  Key(platform::Key::Right);
  EXPECT_EQ(gui.cursor, 1);
  Key(platform::Key::V);  // without Ctrl: nothing
  EXPECT_EQ(Text(), "b");
}

TEST_F(EditingTest, TheCursorIsHeldInsideATextThatShrankUnderIt) {
  EditAt(199);
  EXPECT_EQ(gui.cursor, 3);
  SetControlVariable(gui, 1, "Text", "z");
  Key(platform::Key::Backspace);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(gui.cursor, 0);
  SetControlVariable(gui, 1, "Text", "");
  gui.cursor = 40;
  Type('q');
  EXPECT_EQ(Text(), "q");
  EXPECT_EQ(gui.cursor, 1);
}

TEST_F(EditingTest, PastedTextIsDecodedFreedOfControlCharactersAndCapped) {
  EditAt(14);
  platform.SetClipboardText("Grüße\r\n\tX\x7f€");
  platform.SetCtrlHeld(true);
  Key(platform::Key::V);
  EXPECT_EQ(Text(), "aGrüßeX€bc");
  EXPECT_EQ(gui.cursor, 8);

  SetControlVariable(gui, 1, "Text", "");
  gui.cursor = 0;
  platform.SetClipboardText(std::string(5000, 'w') + "\xff");
  Key(platform::Key::V);
  EXPECT_EQ(Text(), std::string(1000, 'w'));
  EXPECT_EQ(gui.cursor, 1000);
}

TEST_F(EditingTest, OnlyAStringVariableTheTypeDeclaresCanBeEdited) {
  MoveTo(5, 105);
  Press();
  EXPECT_EQ(gui.editControl, nullptr);
  Release();
  EXPECT_EQ(gui.editControl, nullptr);
  Type('x');
  EXPECT_EQ(Variable(1, "Count"), "0");
  EXPECT_EQ(Text(), "abc");
}

TEST_F(EditingTest, StopAndIsEditConcernOnlyTheEditedControl) {
  EditAt(30);
  MoveTo(30, 105);  // the second area of the same control probes
  EXPECT_EQ(Variable(1, "Editing"), "1");
  EXPECT_EQ(Variable(1, "Cursor"), "3");
  // Control 2 runs the same scripts: not edited, and its StopEdit changes nothing.
  FindControl(gui, 2)->disabled = 0;
  FindControl(gui, 1)->disabled = 1;
  MoveTo(30, 5);
  EXPECT_EQ(Variable(2, "Editing"), "0");
  Release();
  EXPECT_EQ(gui.editControl, FindControl(gui, 1));
  FindControl(gui, 1)->disabled = 0;
  FindControl(gui, 2)->disabled = 1;
  Release();
  EXPECT_EQ(gui.editControl, nullptr);
  EXPECT_EQ(Variable(1, "Editing"), "0");
}

TEST_F(EditingTest, TheCursorGoesToTheNearestBoundaryAndTheEarlierOfTwo) {
  struct Case {
    int x, cursor;
  };
  for (Case c : {Case{0, 0}, Case{4, 0}, Case{5, 0}, Case{6, 1}, Case{15, 1}, Case{16, 2}, Case{29, 3}, Case{190, 3}}) {
    EditAt(c.x);
    EXPECT_EQ(gui.cursor, c.cursor) << c.x;
    Release();
  }
}

TEST_F(EditingTest, UnknownTypefaceNumbersMeasureNothingAndLeaveTheCursor) {
  gui.cursor = 2;
  Load(R"D(<ControlType Name="Probe" Parameters="W.f" Variables="C.i = SetCursor(8, 'abc', 25)"/>)D");
  CreateControl(gui, 3, "Probe", "TextWidth(8, 'abc') + TextWidth(-1, 'abc')");
  EXPECT_EQ(Variable(3, "W"), "0");
  EXPECT_EQ(gui.cursor, 2);
}

}  // namespace
}  // namespace kestrava::gui
