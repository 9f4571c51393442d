// Control types: their scope of variables, the defaults of their elements, which primitive
// attributes are read, and how names of designs and effects resolve.
#include "GuiFixture.h"

#include "gui/ControlTypes.h"

namespace kestrava::gui {
namespace {

using testing::GuiTest;

class ControlTypeTest : public GuiTest {
 protected:
  // Looks a type up by name and reports the name when it is missing.
  const ControlType& Type(const std::string& name) {
    const ControlType* type = FindControlType(gui, name);
    EXPECT_NE(type, nullptr) << name;
    return *type;
  }
  // Evaluates with no control attached, so only constant expressions give meaningful values.
  int Evaluate(ScriptProgram* program) { return script::EvaluateInteger(engine, program, nullptr); }
};

TEST_F(ControlTypeTest, ParametersComeFirstThenTheBuiltInsThenTheVariables) {
  Load(R"(<ControlType Name="List" Parameters="X.i, Y.i" Variables="State.s">
            <Content Type="Items" Parameters="Caption.s" Variables="Lit.i"/>
          </ControlType>)");
  const ControlType& list = Type("List");
  const script::SymbolTable& symbols = *list.program->symbols;
  EXPECT_EQ(symbols.Find("X")->index, 0);
  EXPECT_EQ(symbols.Find("Y")->index, 1);
  // Disable and Time follow the parameters at 2 and 3, before the declared variables.
  EXPECT_EQ(symbols.Find("Disable")->index, 2);
  EXPECT_EQ(symbols.Find("Disable")->type, script::TypeInteger);
  EXPECT_EQ(symbols.Find("Time")->type, script::TypeFloat);
  EXPECT_EQ(list.timeIndex, 3);
  EXPECT_EQ(symbols.Find("State")->index, 4);
  EXPECT_EQ(list.contentKind, kItemContent);

  // The item's own variables come after the parent type's five.
  ASSERT_NE(list.itemType, nullptr);
  const ControlType& item = *list.itemType;
  EXPECT_TRUE(item.isItemType);
  // The parent uses slots 0 to 4 (X, Y, Disable, Time, State), so the item's numbering starts at
  // 5: Caption, then its own time and item slots, then Lit.
  EXPECT_EQ(item.firstParam, 5);
  EXPECT_EQ(item.program->symbols->Find("Caption")->index, 5);
  EXPECT_EQ(item.timeIndex, 6);
  EXPECT_EQ(item.itemIndex, 7);
  EXPECT_EQ(item.program->symbols->Find("Lit")->index, 8);
}

TEST_F(ControlTypeTest, AnEventAreaWithoutAttributesCoversThePlane) {
  Load(R"(<ControlType Name="A" Parameters="X.i"><EventArea/><EventArea X="3" Width="4"/></ControlType>)");
  const ControlType& type = Type("A");
  ASSERT_EQ(type.eventAreas.size(), 2u);
  const EventArea& plane = type.eventAreas[0];
  // With no attributes the area spans 65535 starting at −32768, covering the whole 16-bit plane.
  EXPECT_EQ(Evaluate(plane.x), -32768);
  EXPECT_EQ(Evaluate(plane.y), -32768);
  EXPECT_EQ(Evaluate(plane.width), 65535);
  EXPECT_EQ(Evaluate(plane.height), 65535);
  EXPECT_EQ(Evaluate(type.eventAreas[1].x), 3);
  EXPECT_EQ(Evaluate(type.eventAreas[1].width), 4);
}

TEST_F(ControlTypeTest, NamesResolveOnlyAgainstWhatWasDeclaredBefore) {
  Load(R"(<ControlType Name="A" Parameters="X.i">
            <Design Name="Early"/>
            <Visible Design="Late" Effect="Glow"/>
            <EventArea>
              <On Type="MouseEnter" Design="Early"/>
              <On Type="MouseLeave" Design="Late"/>
            </EventArea>
            <Design Name="Late"/>
            <Effect Name="Glow"/>
            <Enable Design="Late" Effect="Glow"/>
          </ControlType>)");
  const ControlType& type = Type("A");
  const std::vector<EventHandler>& handlers = type.eventAreas[0].handlers;
  EXPECT_EQ(handlers[0].look.design, &type.designs.at("Early"));
  // "Late" is declared only after this handler, so it stays unresolved and a notice is recorded.
  EXPECT_EQ(handlers[1].look.design, nullptr);
  EXPECT_EQ(type.visible.design, nullptr);
  EXPECT_EQ(type.visible.effect, nullptr);
  // Enable comes after both declarations and resolves to them.
  EXPECT_EQ(type.enable.design, &type.designs.at("Late"));
  EXPECT_EQ(type.enable.effect, &type.effects.at("Glow"));
  EXPECT_TRUE(Noticed("no design named 'Late' is declared before this element"));
  EXPECT_TRUE(Noticed("no effect named 'Glow' is declared before this element"));
}

TEST_F(ControlTypeTest, ASecondDesignOfANameReplacesTheFirst) {
  Load(R"(<ControlType Name="A" Parameters="X.i">
            <Design Name="N"><I Graphic="Skin"/><I Graphic="Skin"/></Design>
            <Visible Design="N"/>
            <Design Name="N"><T Typeface="Caption"/></Design>
          </ControlType>)");
  const ControlType& type = Type("A");
  ASSERT_EQ(type.designs.at("N").size(), 1u);
  EXPECT_EQ(type.designs.at("N")[0].kind, kTextPrimitive);
  // The second design replaces the first in place, so the pointer taken by Visible now sees one
  // text primitive.
  EXPECT_EQ(type.visible.design, &type.designs.at("N"));
}

TEST_F(ControlTypeTest, AnyClipAttributeMakesTheOthersDefaultToTheResourceAndSkipsTheAlignment) {
  // AlignH does not compile, but a clipped primitive never reads it.
  Load(R"(<ControlType Name="A" Parameters="X.i">
            <Design Name="N">
              <Clipped Graphic="Skin" ClipX="7" AlignH="(" Size="("/>
              <Plain Graphic="Skin" AlignH="0.5"/>
            </Design>
          </ControlType>)");
  const DesignPrimitive& clipped = Type("A").designs.at("N")[0];
  EXPECT_EQ(clipped.flags & kClippedPrimitive, kClippedPrimitive);
  EXPECT_EQ(Evaluate(clipped.clipX), 7);
  // With ClipX given, the other clip values come from the Skin resource: 4, 20 and 10.
  EXPECT_EQ(Evaluate(clipped.clipY), 4);
  EXPECT_EQ(Evaluate(clipped.clipWidth), 20);
  EXPECT_EQ(Evaluate(clipped.clipHeight), 10);
  // Alignment and size are never compiled for a clipped primitive, so their broken text raises no
  // failure.
  EXPECT_EQ(clipped.alignH, nullptr);
  EXPECT_EQ(clipped.size, nullptr);
  const DesignPrimitive& plain = Type("A").designs.at("N")[1];
  EXPECT_EQ(plain.flags, 0);
  EXPECT_EQ(plain.clipX, nullptr);
  EXPECT_FLOAT_EQ(script::EvaluateFloat(engine, plain.alignH, nullptr), 0.5f);
  // An unclipped primitive without Size takes −65535.
  EXPECT_FLOAT_EQ(script::EvaluateFloat(engine, plain.size, nullptr), -65535.0f);
}

TEST_F(ControlTypeTest, PrimitivesTakeTheirKindFromTheFirstResourceAttribute) {
  Load(R"(<ControlType Name="A" Parameters="X.i">
            <Design Name="N">
              <P Graphic="Skin" Typeface="Caption"/>
              <P Typeface="Caption" Sprite3D="4"/>
              <P Sprite3D="4"/>
              <P Graphic="" X="1"/>
              <P Graphic="Missing"/>
            </Design>
          </ControlType>)");
  const Design& design = Type("A").designs.at("N");
  // The attribute that comes first decides the kind, so Graphic before Typeface makes a graphic
  // primitive.
  EXPECT_EQ(design[0].kind, kGraphicPrimitive);
  EXPECT_EQ(design[0].graphic, &gui.graphicResources.at("Skin"));
  EXPECT_EQ(design[1].kind, kTextPrimitive);
  EXPECT_EQ(design[2].kind, kQuadPrimitive);
  EXPECT_EQ(Evaluate(design[2].quad), 4);
  EXPECT_EQ(design[3].kind, kGraphicPrimitive);
  EXPECT_EQ(design[3].graphic, nullptr);
  // A name with no graphic resource leaves the pointer null and records a notice.
  EXPECT_EQ(design[4].graphic, nullptr);
  EXPECT_TRUE(Noticed("the primitive names no Graphic, Typeface or Sprite3D and draws nothing"));
  EXPECT_TRUE(Noticed("no graphic resource is named 'Missing'"));
}

// A script that is not given is never run (it costs no evaluation) and takes its default: a
// primitive without Condition is drawn once, a handler without Condition fires. Given ones run
// in their roles: Begin once, Condition before every drawing and once more at the end, Iteration
// after each drawing. Counted against a plain primitive, whose attributes cost the same.
TEST_F(ControlTypeTest, OptionalScriptsAreCompiledOnlyWhenGiven) {
  Load(R"(<ControlType Name="Plain" Parameters="X.i">
            <Design Name="N"><P Graphic="Skin"/></Design>
            <Visible Design="N"/>
            <EventArea X="20" Y="20" Width="10" Height="10"><On Type="MouseEnter" Name="enter"/></EventArea>
          </ControlType>
          <ControlType Name="Begun" Parameters="X.i">
            <Design Name="N"><P Graphic="Skin" Begin="X = 0"/></Design>
            <Visible Design="N"/>
          </ControlType>
          <ControlType Name="Looped" Parameters="X.i">
            <Design Name="N"><P Graphic="Skin" Condition="X &lt; 3" Begin="X = 0" Iteration="X = X + 1"/></Design>
            <Visible Design="N"/>
          </ControlType>
          <ControlType Name="Endless" Parameters="X.i">
            <Design Name="N"><P Graphic="Skin" Iteration="X = X + 1"/></Design>
            <Visible Design="N"/>
          </ControlType>)");
  EXPECT_TRUE(Noticed("an Iteration without a Condition cannot end its loop"));
  auto drawOnce = [&](const char* type) {
    // Each call creates control 1 with X = 9 anew, and the quad counts show only that control
    // drawing.
    EXPECT_NE(CreateControl(gui, 1, type, "9"), nullptr);
    platform.ClearRecords();
    const std::uint64_t before = gui.scriptEvaluations;
    DrawControls(gui, -1, 0, 0);
    return std::make_pair(platform.DrawnQuads().size(), gui.scriptEvaluations - before);
  };
  const auto [plainQuads, plain] = drawOnce("Plain");
  EXPECT_EQ(plainQuads, 1u);
  const struct {
    const char* type;
    std::size_t quads;
    std::uint64_t evaluations;
  } cases[] = {{"Begun", 1, plain + 1}, {"Looped", 3, 3 * plain + 1 + 4 + 3}, {"Endless", 1, plain + 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const auto [quads, evaluations] = drawOnce(c.type);
    EXPECT_EQ(quads, c.quads);
    EXPECT_EQ(evaluations, c.evaluations);
  }
  ASSERT_NE(CreateControl(gui, 1, "Plain", "0"), nullptr);
  MoveTo(0, 0);
  // The pointer moves into the area spanning 20 to 30, so MouseEnter fires once.
  MoveTo(25, 25);
  EXPECT_EQ(Fired(), std::vector<int>{1});
}

TEST_F(ControlTypeTest, EventAndContentNamesComeFromTheirTables) {
  Load(R"(<ControlType Name="A" Parameters="X.i">
            <Content Type="Widgets"/>
            <EventArea>
              <On Type="MouseWheel"/><On Type="MouseEnter"/><On Type="MouseLeave"/><On Type="MouseMove"/>
              <On Type="MouseDown"/><On Type="MouseUp"/><On Type="MouseClick"/><On Type="MouseDoubleClick"/>
              <On Type="MousePush"/><On Type="mouseup"/><On/>
            </EventArea>
          </ControlType>
          <ControlType Name="B" Parameters="X.i"><Content Type="Controls" X="5" Y="6"/></ControlType>)");
  std::vector<int> flags;
  for (const EventHandler& handler : Type("A").eventAreas[0].handlers) flags.push_back(handler.type);
  // MouseUp and MouseClick share 32. Case matters, so "mouseup" and a missing Type give 0, and
  // MouseDoubleClick still gets 64 though a notice says it never occurs.
  EXPECT_EQ(flags, (std::vector<int>{1, 2, 4, 8, 16, 32, 32, 64, 128, 0, 0}));
  // An unknown content type falls back to no content.
  EXPECT_EQ(Type("A").contentKind, kNoContent);
  EXPECT_TRUE(Noticed("content type 'Widgets' is neither 'Controls' nor 'Items'"));
  EXPECT_TRUE(Noticed("event type 'mouseup' never occurs"));
  EXPECT_TRUE(Noticed("event type 'MouseDoubleClick' never occurs"));
  EXPECT_EQ(Type("B").contentKind, kControlContent);
  EXPECT_EQ(Evaluate(Type("B").contentX), 5);
  EXPECT_EQ(Evaluate(Type("B").contentY), 6);
}

TEST_F(ControlTypeTest, ATypeWhoseParametersDoNotCompileCannotBeUsed) {
  Load(R"(<ControlType Name="Broken" Parameters="X.">
            <Design Name="N"><P X="Unknown"/></Design>
          </ControlType>
          <ControlType Name="Bare"/>
          <ControlType Name="Odd" Parameters="X.i" Variables="Y.q"/>)");
  EXPECT_EQ(Type("Broken").program, nullptr);
  EXPECT_TRUE(Type("Broken").designs.empty());
  // A type whose parameters fail has no program, keeps no designs and creates no controls.
  EXPECT_EQ(CreateControl(gui, 1, "Broken", "1"), nullptr);
  EXPECT_EQ(CreateControl(gui, 2, "Bare", ""), nullptr);
  EXPECT_TRUE(Noticed("the type cannot be used: its Parameters do not compile"));
  EXPECT_TRUE(Noticed("no usable control type is named 'Bare'"));
  // Variables that do not compile declare nothing; the type itself works.
  EXPECT_NE(CreateControl(gui, 3, "Odd", "1"), nullptr);
  // The misspelt type .q makes the Variables declare nothing, but the parameters still compile.
  EXPECT_EQ(Type("Odd").program->symbols->Find("Y"), nullptr);
  EXPECT_TRUE(Noticed("the Variables declare nothing"));
}

TEST_F(ControlTypeTest, ASecondTypeOfANameReplacesTheFirst) {
  Load(R"(<ControlType Name="A" Parameters="X.i"/><ControlType Name="A" Parameters="Y.s"/>)");
  Control* control = CreateControl(gui, 1, "A", "'text'");
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(Variable(1, "Y"), "text");
  // The second type has no X, so reading it gives an empty text.
  EXPECT_EQ(Variable(1, "X"), "");
}

TEST_F(ControlTypeTest, EffectsListTheirPartsInOrder) {
  Load(R"(<ControlType Name="A" Parameters="X.i">
            <Effect Name="E">
              <Function Length="250" Term="X = 1"/>
              <Change Term="X = 2"/>
              <Sound Sound="Click"/>
              <Sound Sound="Click" Volume="X * 10"/>
              <Function Term="X = 3"/>
              <Sound Sound="Nothing"/>
            </Effect>
          </ControlType>)");
  const Effect& effect = Type("A").effects.at("E");
  ASSERT_EQ(effect.functions.size(), 2u);
  EXPECT_EQ(effect.functions[0].length, 250);
  // A function without Length gets 0.
  EXPECT_EQ(effect.functions[1].length, 0);
  EXPECT_EQ(effect.changes.size(), 1u);
  ASSERT_EQ(effect.sounds.size(), 3u);
  EXPECT_EQ(effect.sounds[0].sound, gui.soundResources.at("Click").sound);
  // Without a Volume the sound takes the resource's own volume.
  EXPECT_EQ(Evaluate(effect.sounds[0].volume), 60);  // the resource's own volume
  // An unknown sound is still listed, with sound 0.
  EXPECT_EQ(effect.sounds[2].sound, 0);
  EXPECT_TRUE(Noticed("no sound resource is named 'Nothing'"));
}

}  // namespace
}  // namespace kestrava::gui
