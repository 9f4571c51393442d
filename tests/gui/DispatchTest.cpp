// Events through the event areas: the order of enter, leave, down, up, click and push, the
// pressed area, conditions, what disabled and hidden controls do, items, child lists, the
// firings reported to the application, and effects over time.
#include "GuiFixture.h"

#include <functional>

namespace kestrava::gui {
namespace {

// Each handler appends its letter to Log; enter and up are reported.
constexpr const char* kProbe = R"(
  <ControlType Name="Probe" Parameters="X.i, Y.i, W.i, H.i" Variables="Log.s">
    <Effect Name="E"><Change Term="Log = Log + 'E'"/></Effect>
    <Effect Name="L"><Change Term="Log = Log + 'L'"/></Effect>
    <Effect Name="D"><Change Term="Log = Log + 'D'"/></Effect>
    <Effect Name="U"><Change Term="Log = Log + 'U'"/></Effect>
    <EventArea X="X" Y="Y" Width="W" Height="H">
      <On Type="MouseEnter" Effect="E" Name="enter"/>
      <On Type="MouseLeave" Effect="L"/>
      <On Type="MouseDown" Effect="D"/>
      <On Type="MouseUp" Effect="U" Name="up"/>
    </EventArea>
  </ControlType>
  <ControlType Name="NoEnter" Parameters="X.i, Y.i, W.i, H.i" Variables="Log.s">
    <Effect Name="D"><Change Term="Log = Log + 'D'"/></Effect>
    <Effect Name="U"><Change Term="Log = Log + 'U'"/></Effect>
    <EventArea X="X" Y="Y" Width="W" Height="H">
      <On Type="MouseDown" Effect="D"/>
      <On Type="MouseClick" Effect="U"/>
    </EventArea>
  </ControlType>)";

// Fixture for the dispatch tests. It adds two helpers on top of the shared GUI test base: one
// loads the two probe types, the other reads a control's Log string.
class DispatchTest : public testing::GuiTest {
 protected:
  // Appends extra markup after kProbe, so a test can declare more types next to Probe and NoEnter
  // in the same load.
  void LoadProbe(const std::string& more = "") { Load(std::string(kProbe) + more); }
  // Returns the Log variable of control id as text. Its default of 1 is the number most tests give
  // their first control.
  std::string Log(int id = 1) { return Variable(id, "Log"); }
};

TEST_F(DispatchTest, EnterDownLeaveWhilePressedUpThenLeaveAfterARelease) {
  LoadProbe();
  ASSERT_NE(CreateControl(gui, 1, "Probe", "10, 10, 50, 20"), nullptr);
  // (0, 0) lies above and to the left of the area at (10, 10), so nothing enters and Log stays
  // empty.
  MoveTo(0, 0);
  EXPECT_EQ(Log(), "");
  // MoveTo returns how many reported handlers fired. Only the enter handler is named, so the count
  // is 1, and Fired lists the number of the control that owns it.
  EXPECT_EQ(MoveTo(20, 15), 1);
  EXPECT_EQ(Fired(), std::vector<int>{1});
  // The press comes after the enter, so the log grows in order: "E" then "D".
  Press();
  EXPECT_EQ(Log(), "ED");
  // Out and back in with the button held: MouseLeave and MouseEnter wait while the area is pressed.
  MoveTo(100, 100);
  MoveTo(20, 15);
  EXPECT_EQ(Log(), "ED");
  // The release inside runs the named up handler, so it counts 1 and appends "U".
  EXPECT_EQ(Release(), 1);
  EXPECT_EQ(Log(), "EDU");
  // Pressed inside, released outside: the release fires nothing there, the next event the leave.
  Press();
  MoveTo(100, 100);
  // The press was inside, but this release happens at (100, 100), outside the area. No up runs and
  // nothing is counted, which leaves the log at "EDUD".
  Release();
  EXPECT_EQ(Log(), "EDUD");
  // Idle delivers an event without moving the pointer. That event carries the leave the pressed
  // area held back, so "L" appears now rather than on the release.
  Idle();
  EXPECT_EQ(Log(), "EDUDL");
  MoveTo(20, 15);
  EXPECT_EQ(Log(), "EDUDLE");
}

TEST_F(DispatchTest, AnAreaWithoutEnterTakesTheNextEventInsideAsAPress) {
  LoadProbe();
  // NoEnter has down and click handlers but no MouseEnter. Loading it raises this notice, and
  // Noticed checks that it did.
  EXPECT_TRUE(Noticed("the area reacts to presses but has no MouseEnter handler"));
  ASSERT_NE(CreateControl(gui, 1, "NoEnter", "0, 0, 50, 50"), nullptr);
  MoveTo(10, 10);
  Press();
  EXPECT_EQ(Log(), "D");
  // Its state is still 0, so even the release is dispatched as a press, and its state becomes 1.
  Release();
  EXPECT_EQ(Log(), "DD");
  // areaStates[0] belongs to the control's first and only event area. It has only now reached 1,
  // after two dispatches that both ran as presses.
  EXPECT_EQ(FindControl(gui, 1)->areaStates[0], 1);
  // With the state at 1, the press appends "D" and the release reaches MouseClick, whose effect
  // appends "U". The log becomes "DDDU".
  Press();
  Release();
  EXPECT_EQ(Log(), "DDDU");
}

TEST_F(DispatchTest, AReleaseInsideFiresUpWhereverThePressHappened) {
  LoadProbe();
  CreateControl(gui, 1, "Probe", "0, 0, 50, 50");
  CreateControl(gui, 2, "Probe", "100, 0, 50, 50");
  MoveTo(10, 10);
  Press();
  // Control 1's area stays pressed, so moving over control 2 delivers no enter to it.
  MoveTo(110, 10);
  EXPECT_EQ(Log(2), "");  // the pressed area blocks every enter
  // Control 2 never saw an enter, yet the release inside it runs its named up handler. It is
  // reported under number 2, not under control 1 where the press began.
  EXPECT_EQ(Release(), 1);
  EXPECT_EQ(Fired(), std::vector<int>{2});
  // Control 1 logs no "L": the pointer left while the area was pressed, and the leave was still
  // held back.
  EXPECT_EQ(Log(1), "ED");
  EXPECT_EQ(Log(2), "U");
}

TEST_F(DispatchTest, EnterWithoutLeaveFiresOnceUntilTheControlIsShownAgain) {
  Load(R"(<ControlType Name="A" Parameters="N.i">
            <Effect Name="E"><Change Term="N = N + 1"/></Effect>
            <EventArea X="0" Y="0" Width="10" Height="10"><On Type="MouseEnter" Effect="E"/></EventArea>
          </ControlType>)");
  CreateControl(gui, 1, "A", "0");
  MoveTo(5, 5);
  // With no MouseLeave handler, going out and coming back in does not run the enter again. N stays
  // 1.
  MoveTo(50, 50);
  MoveTo(5, 5);
  EXPECT_EQ(Variable(1, "N"), "1");
  // Calling SetControlHidden with 0 is enough, even though the control was never hidden. On the
  // next Idle the pointer, still at (5, 5), enters again and N reaches 2.
  SetControlHidden(gui, 1, 0);
  Idle();
  EXPECT_EQ(Variable(1, "N"), "2");
}

TEST_F(DispatchTest, MouseClickAndMouseUpAreTheSameRelease) {
  Load(R"(<ControlType Name="A" Parameters="N.i">
            <Effect Name="Click"><Change Term="N = N + 1"/></Effect>
            <Effect Name="Up"><Change Term="N = N + 10"/></Effect>
            <EventArea><On Type="MouseClick" Effect="Click" Name="c"/></EventArea>
            <EventArea><On Type="MouseUp" Effect="Up" Name="u"/></EventArea>
            <EventArea><On Type="MouseUp" Effect="Up"/><On Type="MouseClick" Effect="Click"/></EventArea>
          </ControlType>)");
  // None of the three areas gives a rectangle, yet all of them react at (1, 1) below.
  CreateControl(gui, 4, "A", "0");
  MoveTo(1, 1);
  Press();
  // The named click and up in the first two areas are reported, giving 2. The third area runs only
  // its first matching handler, the unnamed MouseUp, so N = 1 + 10 + 10 = 21.
  EXPECT_EQ(Release(), 2);
  EXPECT_EQ(Fired(), (std::vector<int>{4, 4}));
  EXPECT_EQ(Variable(4, "N"), "21");  // one handler per area: the third area's click stays silent
}

TEST_F(DispatchTest, NoInputIsADoubleClick) {
  Load(R"(<ControlType Name="A" Parameters="N.i">
            <Effect Name="Twice"><Change Term="N = N + 1"/></Effect>
            <EventArea><On Type="MouseDoubleClick" Effect="Twice" Name="twice"/></EventArea>
          </ControlType>)");
  CreateControl(gui, 1, "A", "0");
  MoveTo(1, 1);
  int fired = 0;
  // Three press-release pairs in quick succession. The release of each follows its press by 50,
  // and no double-click handler is ever reached.
  for (int i = 0; i < 3; ++i) {
    fired += Press();
    platform.AdvanceTime(50);
    fired += Release();
  }
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(Variable(1, "N"), "0");
}

TEST_F(DispatchTest, AHeldButtonPushesOnThePressThenAfterAboutHalfASecondThenEveryTenth) {
  Load(R"(<ControlType Name="A" Parameters="Pushes.s">
            <Effect Name="P"><Change Term="Pushes = Pushes + String(Time()) + ' '"/></Effect>
            <EventArea><On Type="MouseEnter"/><On Type="MousePush" Effect="P"/></EventArea>
          </ControlType>)");
  // The empty MouseEnter gives the area a normal enter. Without it, as
  // AnAreaWithoutEnterTakesTheNextEventInsideAsAPress shows, the first event inside would be taken
  // as a press.
  CreateControl(gui, 1, "A", "''");
  MoveTo(1, 1);
  platform.SetTime(1000);
  Press();
  // 100 idle steps of 10 cover times 1010 to 2000. After the push at the press (1000), the first
  // repeat lands at 1510, not 1500. Repeats then come every 100 (1610 … 1910), and 2010 falls past
  // the loop.
  for (int step = 0; step < 100; ++step) {
    platform.AdvanceTime(10);
    Idle();
  }
  EXPECT_EQ(Variable(1, "Pushes"), "1000 1510 1610 1710 1810 1910 ");
  // Once the button is released, a further 500 of idle time adds no push.
  Release();
  platform.AdvanceTime(500);
  Idle();
  EXPECT_EQ(Variable(1, "Pushes"), "1000 1510 1610 1710 1810 1910 ");
}

TEST_F(DispatchTest, AHandlerWhoseConditionIsZeroLetsTheNextOneFire) {
  Load(R"(<ControlType Name="A" Parameters="Armed.i, Log.s">
            <Effect Name="First"><Change Term="Log = Log + '1'"/></Effect>
            <Effect Name="Second"><Change Term="Log = Log + '2'"/></Effect>
            <EventArea>
              <On Type="MouseDown" Condition="Armed" Effect="First"/>
              <On Type="MouseDown" Effect="Second"/>
            </EventArea>
          </ControlType>)");
  CreateControl(gui, 1, "A", "0, ''");
  // Armed is 0, so the conditioned First is skipped and the next MouseDown, Second, appends "2".
  // No MoveTo is needed, because an area without a rectangle reacts at the starting pointer.
  Press();
  SetControlVariable(gui, 1, "Armed", "1");
  // Now Armed is 1 and First fires. Second stays silent because the area runs one handler, which
  // gives "21".
  Press();
  EXPECT_EQ(Variable(1, "Log"), "21");
}

TEST_F(DispatchTest, OverlappingControlsAllReceiveTheEventInCreationOrder) {
  LoadProbe();
  CreateControl(gui, 2, "Probe", "0, 0, 100, 100");
  CreateControl(gui, 1, "Probe", "0, 0, 50, 50");
  // A number of -1 asks for one to be assigned. The assertions below expect that number to be
  // above 65535.
  CreateControl(gui, -1, "Probe", "0, 0, 50, 50");
  // All three probes cover (10, 10), and each reports its named enter, giving 3. Fired lists them
  // in creation order, not by number.
  EXPECT_EQ(MoveTo(10, 10), 3);
  const std::vector<int> fired = Fired();
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_EQ(fired[0], 2);
  EXPECT_EQ(fired[1], 1);
  EXPECT_GT(fired[2], 65535);
  // The assigned number finds the third control of the root list, the one created with -1.
  EXPECT_EQ(FindControl(gui, fired[2]), gui.rootList.controls[2].get());
  // Fired has already taken every firing, so none is left to read.
  EXPECT_FALSE(NextFiredEvent(gui));
}

TEST_F(DispatchTest, HiddenAndDisabledControlsDoNotReact) {
  LoadProbe();
  CreateControl(gui, 1, "Probe", "0, 0, 50, 50");
  CreateControl(gui, 2, "Probe", "0, 0, 50, 50");
  // Control 1 is hidden and control 2 disabled, by different calls. The press and release reach
  // neither.
  SetControlHidden(gui, 1, 1);
  FindControl(gui, 2)->disabled = 1;
  MoveTo(10, 10);
  Press();
  Release();
  EXPECT_EQ(Log(1), "");
  EXPECT_EQ(Log(2), "");
  // No area accepted the press, so no pressed area is left behind.
  EXPECT_EQ(gui.pressedArea, nullptr);
}

TEST_F(DispatchTest, ATypeConditionHidesTheDrawingButNotTheAreas) {
  Load(R"(<ControlType Name="A" Parameters="N.i">
            <Condition Term="0"/>
            <Design Name="D"><I Graphic="Skin" Width="5" Height="5"/></Design>
            <Visible Design="D"/>
            <Effect Name="E"><Change Term="N = N + 1"/></Effect>
            <EventArea><On Type="MouseDown" Effect="E"/></EventArea>
          </ControlType>)");
  CreateControl(gui, 1, "A", "0");
  // The type Condition of 0 does not stop the area: the press still runs E.
  Press();
  DrawControls(gui, -1, 0, 0);
  EXPECT_EQ(Variable(1, "N"), "1");
  // The same Condition keeps the Visible design from producing any quad.
  EXPECT_TRUE(platform.DrawnQuads().empty());
}

TEST_F(DispatchTest, TheWheelGivesItsSignedNotchesAndKeepsThem) {
  Load(R"(<ControlType Name="A" Parameters="Seen.s">
            <Effect Name="W"><Change Term="Seen = Seen + String(MouseWheel()) + ' '"/></Effect>
            <EventArea><On Type="MouseWheel" Effect="W"/><On Type="MouseMove" Effect="W"/></EventArea>
          </ControlType>)");
  CreateControl(gui, 1, "A", "''");
  platform::WindowEvent wheel;
  wheel.type = platform::WindowEventType::Wheel;
  // A delta of 120 gives one notch.
  wheel.wheelDelta = 120;
  ProcessGuiEvent(gui, wheel);
  wheel.wheelDelta = -359;  // toward zero: -2
  ProcessGuiEvent(gui, wheel);
  // MouseMove runs the same effect. MouseWheel still gives the last notches, -2, so the seen list
  // ends "1 -2 -2 ".
  MoveTo(3, 3);
  EXPECT_EQ(Variable(1, "Seen"), "1 -2 -2 ");
}

// One type, two controls: each reads its own number while it is drawn, an entry its list's.
TEST_F(DispatchTest, AControlReadsItsOwnNumber) {
  Load(R"xml(<ControlType Name="A" Parameters="Seen.i" Variables="Entries.i">
            <Evaluate Term="Seen = ControlNumber()"/>
            <Content Type="Items" Parameters="Caption.s">
              <Evaluate Term="Entries = Entries + ControlNumber()"/>
            </Content>
          </ControlType>)xml");
  CreateControl(gui, 3, "A", "0");
  CreateControl(gui, 12, "A", "0");
  AddItem(gui, 12, -1, "'first'");
  AddItem(gui, 12, -1, "'second'");
  // Both types' Evaluate terms run while drawing, so this draw is what fills Seen and Entries.
  DrawControls(gui, -1, 0, 0);
  EXPECT_EQ(Variable(3, "Seen"), "3");
  EXPECT_EQ(Variable(12, "Seen"), "12");
  // Each of the two items adds its list's number, 12, to a value that started at 0: 12 + 12 = 24.
  EXPECT_EQ(Variable(12, "Entries"), "24");
}

// ---------------------------------------------------------------- items and child controls

constexpr const char* kList = R"(
  <ControlType Name="List" Parameters="X.i, Y.i" Variables="State.s, Log.s">
    <Content Type="Items" Parameters="Caption.s">
      <Design Name="Normal"/>
      <Design Name="Grey"/>
      <Effect Name="Pick"><Change Term="State = String(Item); Log = Log + Caption"/></Effect>
      <EventArea X="X" Y="Y + Item * 20" Width="100" Height="20">
        <On Type="MouseDown" Effect="Pick" Name="pick"/>
      </EventArea>
      <Visible Design="Normal"/>
      <Disable Design="Grey"/>
      <Enable Design="Normal"/>
    </Content>
  </ControlType>)";

TEST_F(DispatchTest, AnItemsFiringReportsTheNumberOfItsControl) {
  Load(kList);
  CreateControl(gui, 9, "List", "10, 100");
  for (const char* caption : {"'One'", "'Two'", "'Three'"}) AddItem(gui, 9, -1, caption);
  DrawControls(gui, -1, 0, 0);  // sets each item's Item
  // Drawing gave the items Item 0, 1 and 2, so their areas start at y 100, 120 and 140. A y of 125
  // falls in the row of item 1, "Two".
  MoveTo(20, 125);
  EXPECT_EQ(Press(), 1);
  EXPECT_EQ(Fired(), std::vector<int>{9});
  // The item's own Item, 1, is written into the list control's State. The firing, though, is
  // reported under list number 9.
  EXPECT_EQ(Variable(9, "State"), "1");
  EXPECT_EQ(Variable(9, "Log"), "Two");
}

TEST_F(DispatchTest, ADisabledItemTakesItsLookAndStopsReacting) {
  Load(kList);
  Control* list = CreateControl(gui, 9, "List", "10, 100");
  for (const char* caption : {"'One'", "'Two'", "'Three'"}) AddItem(gui, 9, -1, caption);
  DrawControls(gui, -1, 0, 0);
  // Item numbers count from 0, so 2 is the third item, "Three".
  SetItemDisabled(gui, 9, 2, 1);
  SetItemDisabled(gui, 9, 3, 1);  // no such item: nothing
  const Control& third = *list->items->controls[2];
  // Disabling switched the item to the Grey design named by Disable.
  EXPECT_EQ(third.design, &list->type->itemType->designs.at("Grey"));
  MoveTo(20, 145);
  EXPECT_EQ(Press(), 0);
  SetItemDisabled(gui, 9, 2, 0);
  EXPECT_EQ(third.design, &list->type->itemType->designs.at("Normal"));
  // The pointer is still over the third row, so a second press works without moving once the item
  // is enabled again.
  EXPECT_EQ(Press(), 1);
  EXPECT_EQ(Variable(9, "Log"), "Three");
}

TEST_F(DispatchTest, ChildListsSeeTheirOffsetAndTheirSiblingsSeeTheirsAgain) {
  Load(R"(<ControlType Name="Panel" Parameters="X.i, Seen.s">
            <Content Type="Controls" X="X" Y="0"/>
            <Effect Name="M"><Change Term="Seen = Seen + String(MouseX()) + ' '"/></Effect>
            <EventArea><On Type="MouseMove" Effect="M"/></EventArea>
          </ControlType>)");
  CreateControl(gui, 1, "Panel", "100, ''");
  // Controls created after this call go into control 1's child list. SetCurrentContainer(gui, -1)
  // below switches creation back to the root list.
  ASSERT_TRUE(SetCurrentContainer(gui, 1));
  CreateControl(gui, 2, "Panel", "0, ''");
  ASSERT_TRUE(SetCurrentContainer(gui, -1));
  CreateControl(gui, 3, "Panel", "0, ''");
  // No control has number 103, so the call fails.
  EXPECT_FALSE(SetCurrentContainer(gui, 3 + 100));
  MoveTo(130, 5);
  EXPECT_EQ(Variable(1, "Seen"), "130 ");
  // The child list's content offset X is 100, so control 2 sees 130 - 100 = 30.
  EXPECT_EQ(Variable(2, "Seen"), "30 ");
  // Control 3 comes after the child list in the root list and sees 130 again. The offset applies
  // only inside control 1's list.
  EXPECT_EQ(Variable(3, "Seen"), "130 ");
}

TEST_F(DispatchTest, ADisabledControlSwitchesOffTheAreasOfItsChildren) {
  Load(R"(<ControlType Name="Panel" Parameters="N.i">
            <Content Type="Controls"/>
            <Effect Name="E"><Change Term="N = N + 1"/></Effect>
            <EventArea><On Type="MouseDown" Effect="E"/></EventArea>
          </ControlType>)");
  CreateControl(gui, 1, "Panel", "0");
  SetCurrentContainer(gui, 1);
  CreateControl(gui, 2, "Panel", "0");
  // Both panels cover the press, so each runs E once.
  Press();
  // Disabling the parent also stops its child's area: on the second press neither N changes.
  FindControl(gui, 1)->disabled = 1;
  Press();
  EXPECT_EQ(Variable(1, "N"), "1");
  EXPECT_EQ(Variable(2, "N"), "1");
}

// ---------------------------------------------------------------- effects

constexpr const char* kFader = R"(
  <ControlType Name="Fader" Parameters="Fade.f, Slow.f, Hits.i">
    <Effect Name="In">
      <Function Length="200" Term="Fade = Time"/>
      <Function Length="400" Term="Slow = Time"/>
      <Change Term="Hits = Hits + 1"/>
      <Sound Sound="Click"/>
    </Effect>
    <Effect Name="Out"><Sound Sound="Click" Volume="Hits * 200"/></Effect>
    <EventArea X="0" Y="0" Width="10" Height="10">
      <On Type="MouseEnter" Effect="In"/>
      <On Type="MouseLeave" Effect="Out"/>
    </EventArea>
  </ControlType>)";

// Runaway loops in every place a design runs scripts, and a counter that loops to 3 in the same
// places; control 1 of the first type always runs before control 2 of the second.
constexpr const char* kRunawayAndCounter = R"xml(
  <ControlType Name="Runaway" Parameters="I.i">
    <Effect Name="Spin">
      <Function Length="100" Term="While(1, I = I + 1)"/>
      <Change Term="While(1, I = I + 1)"/>
    </Effect>
    <Design Name="N"><Loop Graphic="Skin" Begin="While(1, I = I + 1)"/></Design>
    <Visible Design="N" Effect="Spin"/>
    <EventArea X="0" Y="0" Width="10" Height="10"><On Type="MouseEnter" Effect="Spin"/></EventArea>
  </ControlType>
  <ControlType Name="Counter" Parameters="J.i">
    <Effect Name="Count">
      <Function Length="100" Term="J = 0, While(J &lt; 3, J = J + 1)"/>
      <Change Term="J = 0, While(J &lt; 3, J = J + 1)"/>
    </Effect>
    <Design Name="N"><Loop Graphic="Skin" Begin="J = 0, While(J &lt; 3, J = J + 1)"/></Design>
    <Visible Design="N" Effect="Count"/>
    <EventArea X="0" Y="0" Width="10" Height="10"><On Type="MouseEnter" Effect="Count"/></EventArea>
  </ControlType>)xml";

// Each evaluation has a loop budget of its own: after a runaway loop is cut, a later loop of the
// same event, show or drawing still runs to its end.
TEST_F(DispatchTest, ARunawayLoopLeavesLaterLoopsTheirWholeBudget) {
  Load(kRunawayAndCounter);
  ASSERT_NE(CreateControl(gui, 1, "Runaway", "0"), nullptr);
  ASSERT_NE(CreateControl(gui, 2, "Counter", "0"), nullptr);
  // Each step runs one place where a design evaluates scripts. Control 1's runaway runs first and
  // is cut. Control 2's counter, run afterwards in the same place, must still reach 3.
  const struct {
    const char* where;
    std::function<void()> run;
  } steps[] = {
      {"effect change on an event", [&] { MoveTo(5, 5); }},
      {"effect function over time",
       [&] {
         // This step relies on the enter of the first step. That enter started both effects, whose
         // functions last 100, so 50 later they are still running and Idle evaluates them again.
         platform.AdvanceTime(50);
         Idle();
       }},
      {"look when shown",
       [&] {
         SetControlHidden(gui, -1, 1);
         // J is cleared after hiding, so a J of 3 at the end can only come from the Visible effect
         // run on showing.
         SetControlVariable(gui, 2, "J", "0");
         SetControlHidden(gui, -1, 0);
       }},
      {"drawing", [&] { DrawControls(gui, -1, 0, 0); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.where);
    // Both variables are reset before every step, so each check sees only that step's evaluations.
    SetControlVariable(gui, 1, "I", "0");
    SetControlVariable(gui, 2, "J", "0");
    step.run();
    EXPECT_NE(Variable(1, "I"), "0");  // the runaway ran, and was cut
    EXPECT_EQ(Variable(2, "J"), "3");
  }
  // Once all evaluations are done, the budget stands at INT64_MAX again.
  EXPECT_EQ(engine.loopBudget, INT64_MAX);
}

TEST_F(DispatchTest, EffectFunctionsRunFromZeroToOneOverTheirLength) {
  Load(kFader);
  Control* control = CreateControl(gui, 1, "Fader", "0.0, 0.0, 0");
  platform.SetTime(5000);
  MoveTo(5, 5);
  EXPECT_EQ(Variable(1, "Hits"), "1");
  platform.AdvanceTime(1);
  Idle();
  // 1 of 200 gives 0.005, which the float variable prints as 0.0049999999.
  EXPECT_EQ(Variable(1, "Fade"), "0.0049999999");
  platform.AdvanceTime(49);
  Idle();
  // After 50: Fade is 50 / 200 = 0.25 and Slow is 50 / 400 = 0.125.
  EXPECT_EQ(Variable(1, "Fade"), "0.25");
  EXPECT_EQ(Variable(1, "Slow"), "0.125");
  platform.AdvanceTime(250);
  Idle();
  // After 300, Fade is held at 1 while Slow reads 300 / 400 = 0.75. The effect stays on the
  // control until its longest function is done.
  EXPECT_EQ(Variable(1, "Fade"), "1");
  EXPECT_EQ(Variable(1, "Slow"), "0.75");
  EXPECT_NE(control->effect, nullptr);
  platform.AdvanceTime(100);
  Idle();
  EXPECT_EQ(Variable(1, "Slow"), "1");
  // At 400, Slow reaches 1 and the effect is cleared from the control.
  EXPECT_EQ(control->effect, nullptr);
}

TEST_F(DispatchTest, ANewLookJumpsTheRunningEffectToItsEnd) {
  Load(kFader);
  CreateControl(gui, 1, "Fader", "0.0, 0.0, 0");
  MoveTo(5, 5);
  platform.AdvanceTime(50);
  Idle();
  // Leaving starts Out. The In effect, only 50 into its 200 and 400, jumps so that both functions
  // read 1.
  MoveTo(50, 50);
  EXPECT_EQ(Variable(1, "Fade"), "1");
  EXPECT_EQ(Variable(1, "Slow"), "1");
}

TEST_F(DispatchTest, AHiddenControlsEffectStandsStill) {
  Load(kFader);
  CreateControl(gui, 1, "Fader", "0.0, 0.0, 0");
  MoveTo(5, 5);
  // Hidden right after the enter, the effect makes no progress while time passes, and Fade stays
  // at 0.
  SetControlHidden(gui, 1, 1);
  platform.AdvanceTime(100);
  Idle();
  EXPECT_EQ(Variable(1, "Fade"), "0");
}

TEST_F(DispatchTest, EffectSoundsPlayOnANewChannelAtTheirVolume) {
  Load(kFader);
  CreateControl(gui, 1, "Fader", "0.0, 0.0, 0");
  MoveTo(5, 5);
  MoveTo(50, 50);
  std::vector<std::pair<int, int>> plays;  // flags, then the volume set
  // Each Play opens a pair, and the Volume call that follows fills in its second value.
  for (const auto& call : platform.SoundCalls()) {
    if (call.kind == platform::HeadlessPlatform::SoundCall::Play) plays.push_back({call.value, -1});
    if (call.kind == platform::HeadlessPlatform::SoundCall::Volume) plays.back().second = call.value;
  }
  EXPECT_EQ(plays, (std::vector<std::pair<int, int>>{{2, 60}, {2, 100}}));  // 200 is held to 100
}

}  // namespace
}  // namespace kestrava::gui
