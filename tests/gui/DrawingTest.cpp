// Drawing controls: the primitives on the recorded quads (corners, texture rectangles, colour,
// alpha), loops of primitives and their limits, items, and what draws nothing.
#include "GuiFixture.h"

#include "gfx/Graphic.h"

namespace kestrava::gui {
namespace {

// Fixture for the drawing tests. Drawn reads the quads the headless platform recorded, and Draw
// builds a one-design type and draws it.
class DrawingTest : public testing::GuiTest {
 protected:
  const std::vector<platform::HeadlessPlatform::DrawnQuad>& Drawn() { return platform.DrawnQuads(); }
  // Loads a type "A" with the given design as its visible look, creates it as control 1 with the
  // arguments and draws every control at the offset.
  void Draw(const std::string& parameters, const std::string& primitives, const std::string& arguments, int x = 0,
            int y = 0) {
    Load("<ControlType Name='A' Parameters='" + parameters + "'><Design Name='N'>" + primitives +
         "</Design><Visible Design='N'/></ControlType>");
    ASSERT_NE(CreateControl(gui, 1, "A", arguments), nullptr);
    // Records from loading and creating are cleared, so Drawn holds only what this DrawControls
    // call produced.
    platform.ClearRecords();
    DrawControls(gui, -1, x, y);
  }
};

TEST_F(DrawingTest, AGraphicIsDrawnAtTheControlsPositionWithItsSizeTintAndAlpha) {
  Draw("X.i", "<I Graphic='Skin' X='X + 5' Y='7' Width='40' Height='30' Color='$FF0000' Transparency='128'/>", "10",
       100, 200);
  ASSERT_EQ(Drawn().size(), 1u);
  const auto& quad = Drawn()[0];
  // The draw offset (100, 200) is added to X + 5 = 15 and Y = 7, giving (115, 207).
  EXPECT_EQ(quad.corners[0].x, 115.0f);
  EXPECT_EQ(quad.corners[0].y, 207.0f);
  // The far corner adds Width 40 and Height 30: 115 + 40 = 155 and 207 + 30 = 237.
  EXPECT_EQ(quad.corners[2].x, 155.0f);
  EXPECT_EQ(quad.corners[2].y, 237.0f);
  EXPECT_EQ(quad.corners[0].color, 0x0000FFu);  // 0xBBGGRR blue in the device's order
  EXPECT_EQ(quad.alpha, 128);
  EXPECT_FLOAT_EQ(quad.corners[0].u, 2.0f / 32.0f);  // the resource's source rectangle
  // v spans the resource's source rows 4 to 4 + 10 = 14, out of a texture 16 high.
  EXPECT_FLOAT_EQ(quad.corners[2].v, 14.0f / 16.0f);
}

TEST_F(DrawingTest, WithoutColourAndSizeAGraphicKeepsTheResourcesTintAndSourceSize) {
  Draw("X.i", "<I Graphic='Skin' Transparency='300'/><I Graphic='Skin' Width='4' Transparency='-5'/>", "0");
  ASSERT_EQ(Drawn().size(), 2u);
  // With no Color, the quad takes the resource's white tint. With no Width or Height, it takes the
  // 20 × 10 source size.
  EXPECT_EQ(Drawn()[0].corners[0].color, 0xFFFFFFu);
  EXPECT_EQ(Drawn()[0].corners[2].x, 20.0f);
  EXPECT_EQ(Drawn()[0].corners[2].y, 10.0f);
  EXPECT_EQ(Drawn()[0].alpha, 255);
  EXPECT_EQ(Drawn()[1].corners[2].x, 4.0f);
  EXPECT_EQ(Drawn()[1].corners[2].y, 10.0f);
  // Transparency 300 is held to 255 and -5 to 0. Width 4 alone keeps the source height of 10.
  EXPECT_EQ(Drawn()[1].alpha, 0);
}

TEST_F(DrawingTest, AClippedGraphicDrawsItsOwnRectangleAndRestoresTheResources) {
  Draw("X.i", "<I Graphic='Skin' ClipX='8' ClipWidth='X'/><I Graphic='Skin'/>", "4");
  ASSERT_EQ(Drawn().size(), 2u);
  // Clip (8, resource Y 4, 4, resource height 10); the natural size is the clip's.
  EXPECT_FLOAT_EQ(Drawn()[0].corners[0].u, 8.0f / 32.0f);
  EXPECT_FLOAT_EQ(Drawn()[0].corners[1].u, 12.0f / 32.0f);
  EXPECT_FLOAT_EQ(Drawn()[0].corners[0].v, 4.0f / 16.0f);
  // With no Width given, the drawn size follows the clip: ClipWidth X = 4.
  EXPECT_EQ(Drawn()[0].corners[2].x, 4.0f);
  EXPECT_FLOAT_EQ(Drawn()[1].corners[0].u, 2.0f / 32.0f);
  EXPECT_FLOAT_EQ(Drawn()[1].corners[1].u, 22.0f / 32.0f);
  const gfx::GraphicLayer& layer = gfx::FindGraphic(graphics, gui.graphicResources.at("Skin").graphic)->layers[0];
  // After the clipped primitive, the shared layer is back at clipX 2 and clipWidth 20, so the
  // second primitive draws the full source.
  EXPECT_EQ(layer.clipX, 2);
  EXPECT_EQ(layer.clipWidth, 20);
}

TEST_F(DrawingTest, TextIsAlignedOnItsMeasuredSize) {
  Draw("S.s",
       "<T Typeface='Caption' X='100' Y='50' Text='S' AlignH='0.5' AlignV='1.0'/>"
       "<T Typeface='Caption' X='0' Y='0' Text='S' Color='$00FF00' Transparency='90' Size='2.0' LetterSpace='1'/>",
       "'abcd'");
  ASSERT_EQ(Drawn().size(), 8u);
  EXPECT_EQ(Drawn()[0].corners[0].x, 80.0f);  // 4 characters of 10, centred on 100
  EXPECT_EQ(Drawn()[0].corners[0].y, 30.0f);  // one line of 20 above 50
  EXPECT_EQ(Drawn()[1].corners[0].x, 90.0f);
  EXPECT_EQ(Drawn()[0].corners[0].color, 0xFFFFFFu);  // the typeface's own colour and alpha
  EXPECT_EQ(Drawn()[0].alpha, 255);
  // Size 2 and a letter space of 1: advance (10 + 1) * 2.
  EXPECT_EQ(Drawn()[5].corners[0].x, 22.0f);
  // The second glyph starts at 22, and its right edge is at 38.
  EXPECT_EQ(Drawn()[5].corners[2].x, 38.0f);
  EXPECT_EQ(Drawn()[4].corners[0].color, 0x00FF00u);
  EXPECT_EQ(Drawn()[4].alpha, 90);
  // LetterSpace applies only to this primitive: the typeface's own spacing stays 0.
  EXPECT_EQ(gfx::FindTypeface(typefaces, gui.typefaceResources.at("Caption").typeface)->spacing, 0.0f);
}

TEST_F(DrawingTest, TextPositionsAreCutTowardZero) {
  Draw("S.s", "<T Typeface='Caption' X='10' Text='S' AlignH='0.25'/>", "'abc'");  // 10 - 7.5
  ASSERT_EQ(Drawn().size(), 3u);
  // "abc" measures 30, and 0.25 of it is 7.5. The position 10 - 7.5 = 2.5 is cut to 2.
  EXPECT_EQ(Drawn()[0].corners[0].x, 2.0f);
}

TEST_F(DrawingTest, APrimitiveRepeatsWhileItsConditionHolds) {
  Draw("I.i", "<I Graphic='Skin' Begin='I = 0' Condition='I &lt; 3' Iteration='I = I + 1' X='I * 30'/>", "9");
  ASSERT_EQ(Drawn().size(), 3u);
  EXPECT_EQ(Drawn()[2].corners[0].x, 60.0f);
  EXPECT_EQ(Variable(1, "I"), "3");
}

TEST_F(DrawingTest, LoopsThatCannotEndAreCut) {
  // No Condition: drawn once. A Condition that stays true: cut after 4096 drawings. A script loop
  // that never ends: cut by the loop budget.
  Draw("I.i",
       "<I Graphic='Skin' Iteration='I = I + 1'/>"
       "<I Graphic='Skin' Condition='1' Iteration='0'/>"
       "<I Graphic='Skin' Begin='While(1, I = I + 1)'/>",
       "0");
  // 1 + 4096 + 1 quads shows that each primitive was drawn, and each cut, on its own. Afterwards
  // the budget is back at INT64_MAX.
  EXPECT_EQ(Drawn().size(), 1u + 4096u + 1u);
  EXPECT_EQ(engine.loopBudget, INT64_MAX);
}

TEST_F(DrawingTest, NumberedQuadsAreLookedUpNeverTrusted) {
  const std::vector<std::uint8_t> png = gfx::testing::PngBytes(2, 2);
  const platform::QuadHandle quad = platform.CreateQuad(platform.LoadImage(png.data(), png.size()));
  RegisterGuiQuad(gui, 12, quad);
  Draw("N.i", "<Q Sprite3D='N' X='3' Y='4' Transparency='77'/>", "12");
  ASSERT_EQ(Drawn().size(), 1u);
  // Number 12 was registered for this quad, so the primitive draws that quad with its offset and
  // alpha.
  EXPECT_EQ(Drawn()[0].quad, quad);
  EXPECT_EQ(Drawn()[0].offsetX, 3.0f);
  EXPECT_EQ(Drawn()[0].offsetY, 4.0f);
  EXPECT_EQ(Drawn()[0].alpha, 77);
  // Numbers never registered draw nothing, from a neighbour (13) to negative, zero and the largest
  // int.
  for (const char* number : {"13", "-1", "0", "2147483647"}) {
    SetControlVariable(gui, 1, "N", number);
    platform.ClearRecords();
    DrawControls(gui, -1, 0, 0);
    EXPECT_TRUE(Drawn().empty()) << number;
  }
}

TEST_F(DrawingTest, PrimitivesWithoutAResourceDrawNothing) {
  Draw("X.i", "<P Graphic='Missing'/><P Typeface='Missing' Text=\"'x'\"/><P/><P Graphic='Skin'/>", "0");
  // Only the last primitive names an existing resource. The missing graphic, the missing typeface
  // and the empty primitive draw nothing.
  EXPECT_EQ(Drawn().size(), 1u);
}

TEST_F(DrawingTest, EvaluateRunsBeforeAndConditionDecidesTheWholeControl) {
  Load(R"(<ControlType Name="A" Parameters="Frames.i, On.i">
            <Evaluate Term="Frames = Frames + 1"/>
            <Condition Term="On"/>
            <Design Name="N"><I Graphic="Skin"/></Design>
            <Visible Design="N"/>
          </ControlType>
          <ControlType Name="B" Parameters="X.i"/>)");
  CreateControl(gui, 1, "A", "0, 0");
  CreateControl(gui, 2, "B", "0");  // no design at all
  DrawControls(gui, -1, 0, 0);
  // On stays 0, so A draws nothing, and B has no design to draw.
  EXPECT_TRUE(Drawn().empty());
  SetControlVariable(gui, 1, "On", "1");
  DrawControls(gui, -1, 0, 0);
  EXPECT_EQ(Drawn().size(), 1u);
  // Evaluate ran on both draws, including the one the Condition blanked.
  EXPECT_EQ(Variable(1, "Frames"), "2");
  SetControlHidden(gui, 1, 1);
  DrawControls(gui, -1, 0, 0);
  // A hidden control skips Evaluate as well, so Frames stays 2.
  EXPECT_EQ(Variable(1, "Frames"), "2");
}

TEST_F(DrawingTest, ItemsAreDrawnAtTheirControlsOffsetEachWithItsPosition) {
  Load(R"(<ControlType Name="List" Parameters="X.i">
            <Design Name="Frame"><I Graphic="Skin" X="X"/></Design>
            <Visible Design="Frame"/>
            <Content Type="Items" Parameters="Caption.s">
              <Design Name="Row"><T Typeface="Caption" X="X" Y="Item * 20" Text="Caption"/></Design>
              <Visible Design="Row"/>
            </Content>
          </ControlType>)");
  CreateControl(gui, 1, "List", "50");
  AddItem(gui, 1, -1, "'a'");
  AddItem(gui, 1, -1, "'b'");
  // Inserting at 0 puts "c" first, so the list order is c, a, b.
  AddItem(gui, 1, 0, "'c'");
  FindControl(gui, 1)->items->controls[1]->hidden = 1;
  DrawControls(gui, -1, 5, 6);
  ASSERT_EQ(Drawn().size(), 3u);
  EXPECT_EQ(Drawn()[0].corners[0].x, 55.0f);  // the frame
  // Items read their list's X, 50, plus the offset 5, and Y = Item * 20 + 6. "c" is at row 0, so y
  // 6.
  EXPECT_EQ(Drawn()[1].corners[0].y, 6.0f);   // "c" in row 0
  EXPECT_EQ(Drawn()[2].corners[0].x, 55.0f);  // "b" in row 2; "a" is hidden
  // Hidden "a" still holds index 1, which puts "b" at row 2: 2 * 20 + 6 = 46.
  EXPECT_EQ(Drawn()[2].corners[0].y, 46.0f);
}

TEST_F(DrawingTest, ChildControlsAreDrawnAtTheContentOffset) {
  Load(R"(<ControlType Name="Panel" Parameters="X.i">
            <Content Type="Controls" X="X" Y="10"/>
            <Design Name="N"><I Graphic="Skin" X="X"/></Design>
            <Visible Design="N"/>
          </ControlType>)");
  CreateControl(gui, 1, "Panel", "100");
  SetCurrentContainer(gui, 1);
  CreateControl(gui, 2, "Panel", "1");
  DrawControls(gui, -1, 0, 0);
  ASSERT_EQ(Drawn().size(), 2u);
  // The child's X of 1 is added to the content offset (100, 10).
  EXPECT_EQ(Drawn()[1].corners[0].x, 101.0f);
  EXPECT_EQ(Drawn()[1].corners[0].y, 10.0f);
  platform.ClearRecords();
  DrawControls(gui, 1, 0, 0);  // only the children of control 1
  ASSERT_EQ(Drawn().size(), 1u);
  // Drawn on their own, control 1's children get no content offset: the child's X of 1 draws at 1.
  EXPECT_EQ(Drawn()[0].corners[0].x, 1.0f);
  platform.ClearRecords();
  DrawControls(gui, 2 + 40, 0, 0);
  // Number 42 names no control, so nothing is drawn.
  EXPECT_TRUE(Drawn().empty());
}

}  // namespace
}  // namespace kestrava::gui
