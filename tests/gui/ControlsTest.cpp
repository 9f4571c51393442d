// The control tree: numbers and handles, argument texts, variables by name, items, showing and
// hiding.
#include "GuiFixture.h"

namespace kestrava::gui {
namespace {

// kTypes declares two control types. Box takes X, Y and Caption and declares Ratio and Shown. Its
// Visible element picks the Normal design and runs Count, which adds one to Shown. Its single
// event area switches to Hover on MouseEnter. List takes only X. Its Items content gives each item
// Caption and Rank plus a State variable of the same name as the list's own.
constexpr const char* kTypes = R"(
  <ControlType Name="Box" Parameters="X.i, Y.i, Caption.s" Variables="Ratio.f, Shown.i">
    <Design Name="Normal"/>
    <Design Name="Hover"/>
    <Effect Name="Count"><Change Term="Shown = Shown + 1"/></Effect>
    <Visible Design="Normal" Effect="Count"/>
    <EventArea><On Type="MouseEnter" Design="Hover"/></EventArea>
  </ControlType>
  <ControlType Name="List" Parameters="X.i" Variables="State.s">
    <Content Type="Items" Parameters="Caption.s, Rank.i" Variables="State.s"/>
  </ControlType>)";

// Before every test the fixture loads kTypes, so Box and List exist in each test unless a test
// loads more types.
class ControlsTest : public testing::GuiTest {
 protected:
  void SetUp() override { Load(kTypes); }
  // Takes the id of a control that has items. For each item it reads the Caption cell by looking
  // up the symbol's index in that item's own program, so the result follows the order of the item
  // list.
  std::vector<std::string> Captions(int id) {
    std::vector<std::string> captions;
    for (const auto& item : FindControl(gui, id)->items->controls) {
      const int index = item->type->program->symbols->Find("Caption")->index;
      captions.push_back(script::TextToUtf8(item->values->cells[static_cast<std::size_t>(index)].text));
    }
    return captions;
  }
};

TEST_F(ControlsTest, ArgumentsFillTheParametersInOrder) {
  // The argument text is split at commas and assigned to the parameters in declared order: 350 to
  // X, 380 to Y and 'Start' to Caption.
  Control* control = CreateControl(gui, 7, "Box", "350, 380, 'Start'");
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->id, 7);
  EXPECT_EQ(FindControl(gui, 7), control);
  EXPECT_EQ(Variable(7, "X"), "350");
  EXPECT_EQ(Variable(7, "Y"), "380");
  EXPECT_EQ(Variable(7, "Caption"), "Start");
  EXPECT_EQ(Variable(7, "Shown"), "1");  // the Visible look ran once
  // A fresh control starts in the design that its Visible element names.
  EXPECT_EQ(control->design, &control->type->designs.at("Normal"));
  // There is one area state per event area, and Box has one.
  EXPECT_EQ(control->areaStates.size(), 1u);
}

TEST_F(ControlsTest, NumbersHandlesAndNamesThatCreateNothing) {
  // With id -1, CreateControl picks a number above 65535 itself.
  Control* unnumbered = CreateControl(gui, -1, "Box", "1, 2, 'a'");
  ASSERT_NE(unnumbered, nullptr);
  EXPECT_GT(unnumbered->id, 65535);
  EXPECT_EQ(FindControl(gui, unnumbered->id), unnumbered);
  // Explicit numbers above 65535, negative numbers other than -1 and unknown type names all create
  // nothing, while 65535 itself is accepted.
  EXPECT_EQ(CreateControl(gui, 65536, "Box", "1, 2, 'a'"), nullptr);
  EXPECT_EQ(CreateControl(gui, -2, "Box", "1, 2, 'a'"), nullptr);
  EXPECT_EQ(CreateControl(gui, 3, "Nothing", "1"), nullptr);
  EXPECT_NE(CreateControl(gui, 65535, "Box", "1, 2, 'a'"), nullptr);
  // Only the unnumbered control and control 65535 were added.
  EXPECT_EQ(gui.rootList.controls.size(), 2u);
  EXPECT_EQ(FindControl(gui, 65536 + 1000), nullptr);
  EXPECT_EQ(FindControl(gui, 12), nullptr);
}

TEST_F(ControlsTest, ReusingANumberFreesTheControlThatHadIt) {
  CreateControl(gui, 1, "Box", "1, 1, 'old'");
  CreateControl(gui, 2, "Box", "2, 2, 'other'");
  // The number of instance tables is recorded so the test can show that the replaced Box gave its
  // table back when the List took its number.
  const std::size_t tables = engine.instanceTables.size();
  Control* renewed = CreateControl(gui, 1, "List", "5");
  ASSERT_EQ(gui.rootList.controls.size(), 2u);
  EXPECT_EQ(gui.rootList.controls[0]->id, 2);
  // The new control is appended at the end, so control 2 moves to the front.
  EXPECT_EQ(gui.rootList.controls[1].get(), renewed);
  EXPECT_EQ(engine.instanceTables.size(), tables);
  EXPECT_EQ(Variable(1, "X"), "5");
  // Caption reads as empty because List declares no Caption.
  EXPECT_EQ(Variable(1, "Caption"), "");
}

TEST_F(ControlsTest, AControlWhoseArgumentsFailStillHasValuesOfItsOwn) {
  ASSERT_NE(CreateControl(gui, 1, "Box", "1, 2, 'unclosed"), nullptr);
  ASSERT_NE(CreateControl(gui, 2, "Box", "'9'"), nullptr);
  SetControlVariable(gui, 1, "X", "44");
  EXPECT_EQ(Variable(1, "X"), "44");
  // The text '9' does not fit the integer X, so control 2 keeps the default 0 in its own cells.
  EXPECT_EQ(Variable(2, "X"), "0");
  ASSERT_NE(CreateControl(gui, 3, "Box", "9, ''"), nullptr);
  EXPECT_EQ(Variable(3, "X"), "9");  // assigned up to the parameter of the wrong type
  EXPECT_TRUE(
      Noticed("the arguments ''9'' of control type 'Box' do not fit: "
              "Der 1. Parameter wurde mit einem anderen Typen (Integer) definiert!"));
  EXPECT_TRUE(
      Noticed("the arguments '1, 2, 'unclosed' of control type 'Box' do not fit: "
              "Lexikalischer Fehler: Nicht abgeschlossene Zeichenkette"));
  // The type's own table keeps its defaults.
  EXPECT_EQ(script::GetVariableText(engine, FindControl(gui, 1)->type->program, "X", nullptr), u"0");
}

TEST_F(ControlsTest, VariablesAreSetAndReadOnlyWhenTheTypeDeclaresThem) {
  CreateControl(gui, 1, "Box", "1, 2, 'a'");
  const std::size_t cells = FindControl(gui, 1)->values->cells.size();
  // Text is converted to the declared type. "1.5e2" becomes the float 150, and " -12abc" keeps the
  // leading integer -12. An undeclared name, or an id with no control, changes nothing and adds no
  // cell.
  SetControlVariable(gui, 1, "Ratio", "1.5e2");
  SetControlVariable(gui, 1, "X", " -12abc");
  SetControlVariable(gui, 1, "Caption", "Grüße");
  SetControlVariable(gui, 1, "Invented", "5");
  SetControlVariable(gui, 99, "X", "5");
  EXPECT_EQ(Variable(1, "Ratio"), "150");
  EXPECT_EQ(Variable(1, "X"), "-12");
  EXPECT_EQ(Variable(1, "Caption"), "Grüße");
  EXPECT_EQ(Variable(1, "Invented"), "");
  EXPECT_EQ(Variable(99, "X"), "");
  EXPECT_EQ(FindControl(gui, 1)->values->cells.size(), cells);
}

TEST_F(ControlsTest, ItemsGoWhereTheyAreAskedAndPastTheEndAppends) {
  CreateControl(gui, 4, "List", "0");
  // AddItem returns the index where the item went. Step by step: -1 appends b at 0; 0 puts a
  // before it; 9 lies past the end of two items and appends d at 2; 2 inserts c before d, giving
  // a, b, c, d.
  EXPECT_EQ(AddItem(gui, 4, -1, "'b', 2"), 0);
  EXPECT_EQ(AddItem(gui, 4, 0, "'a', 1"), 0);
  EXPECT_EQ(AddItem(gui, 4, 9, "'d', 4"), 2);
  EXPECT_EQ(AddItem(gui, 4, 2, "'c', 3"), 2);
  EXPECT_EQ(Captions(4), (std::vector<std::string>{"a", "b", "c", "d"}));
  CreateControl(gui, 5, "Box", "0, 0, ''");
  // A Box has no items content and control 6 does not exist, so both calls report -1.
  EXPECT_EQ(AddItem(gui, 5, -1, "'x', 1"), -1);
  EXPECT_EQ(AddItem(gui, 6, -1, "'x', 1"), -1);
}

TEST_F(ControlsTest, AnItemsValuesReachItsControlsThroughLinks) {
  Control* list = CreateControl(gui, 4, "List", "70");
  AddItem(gui, 4, -1, "'a', 1");
  const Control& item = *list->items->controls[0];
  // Cells below firstParam are the ones the item shares with its list.
  const int firstParam = item.type->firstParam;
  EXPECT_EQ(firstParam, 4);  // X, Disable, Time, State
  for (int k = 0; k < firstParam; ++k) {
    // Each shared cell is a link to the list control's cell of the same index.
    EXPECT_EQ(item.values->cells[static_cast<std::size_t>(k)].link, &list->values->cells[static_cast<std::size_t>(k)]);
  }
  // The item's own parameters begin at firstParam: Caption, then Rank.
  EXPECT_EQ(item.values->cells[static_cast<std::size_t>(firstParam)].text, u"a");
  EXPECT_EQ(item.values->cells[static_cast<std::size_t>(firstParam) + 1].integer, 1);
}

TEST_F(ControlsTest, SettingAVariableReachesTheItemsThatDeclareItToo) {
  CreateControl(gui, 4, "List", "0");
  AddItem(gui, 4, -1, "'a', 1");
  AddItem(gui, 4, -1, "'b', 2");
  // Setting State on the list also writes it into every item whose type declares State.
  SetControlVariable(gui, 4, "State", "2");
  EXPECT_EQ(Variable(4, "State"), "2");
  for (const auto& item : FindControl(gui, 4)->items->controls) {
    const int index = item->type->program->symbols->Find("State")->index;
    EXPECT_EQ(item->values->cells[static_cast<std::size_t>(index)].text, u"2");
  }
}

TEST_F(ControlsTest, HidingEveryControlAndShowingOneWithAFreshLook) {
  CreateControl(gui, 7, "Box", "0, 0, 'a'");
  CreateControl(gui, 8, "Box", "0, 0, 'b'");
  // The pointer enters control 7's event area, so MouseEnter sets Hover and its area state becomes
  // 1.
  MoveTo(1, 1);
  Control& seven = *FindControl(gui, 7);
  EXPECT_EQ(seven.design, &seven.type->designs.at("Hover"));
  EXPECT_EQ(seven.areaStates[0], 1);
  // An id of -1 hides every control.
  SetControlHidden(gui, -1, 1);
  EXPECT_EQ(seven.hidden, 1);
  EXPECT_EQ(FindControl(gui, 8)->hidden, 1);
  // Showing control 7 again resets its design and area state and runs its Visible effect once
  // more, so Shown goes from 1 to 2. Control 8 stays hidden.
  SetControlHidden(gui, 7, 0);
  EXPECT_EQ(seven.hidden, 0);
  EXPECT_EQ(FindControl(gui, 8)->hidden, 1);
  EXPECT_EQ(seven.design, &seven.type->designs.at("Normal"));
  EXPECT_EQ(seven.areaStates[0], 0);
  EXPECT_EQ(Variable(7, "Shown"), "2");
}

TEST_F(ControlsTest, FreeingAControlForgetsEveryReferenceToIt) {
  // Field's MouseDown starts editing Text, so a press makes the control both the edit control and
  // the pressed area.
  Load(R"D(<ControlType Name="Field" Parameters="Text.s">
            <Effect Name="Edit"><Change Term="StartEdit('Text')"/></Effect>
            <EventArea><On Type="MouseDown" Effect="Edit"/></EventArea>
          </ControlType>)D");
  CreateControl(gui, 1, "Field", "'abc'");
  Press();
  ASSERT_EQ(gui.editControl, FindControl(gui, 1));
  ASSERT_NE(gui.pressedArea, nullptr);
  // Reusing number 1 frees the Field. The GUI must drop both references, so the key press and
  // release that follow reach no freed control.
  CreateControl(gui, 1, "Box", "0, 0, ''");
  EXPECT_EQ(gui.editControl, nullptr);
  EXPECT_EQ(gui.pressedArea, nullptr);
  Type('x');
  Release();
}

}  // namespace
}  // namespace kestrava::gui
