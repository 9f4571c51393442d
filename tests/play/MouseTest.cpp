/*
 * Tests the per-button state bits that UpdateMouse derives from a headless platform running on a
 * virtual clock. Each Frame call first advances the clock, then takes a reading, then returns
 * button 1's bits, so timings in the tests add up frame by frame. The cases cover the press, hold
 * and repeat timing, the counting of quick releases, a press and a release that both fall between
 * two readings, and buttons read apart from the pointer position.
 */
#include "gui/Mouse.h"

#include <gtest/gtest.h>

#include "platform/HeadlessPlatform.h"

namespace kestrava::gui {
namespace {

class MouseTest : public ::testing::Test {
 protected:
  // The window must exist before the first reading; the 1024 x 768 size matches the screen used
  // elsewhere in the tests.
  MouseTest() { platform.OpenWindow(1024, 768, "test"); }

  // One frame: the time moves on, then the reader takes its reading.
  int Frame(int milliseconds = 16) {
    platform.AdvanceTime(static_cast<std::uint32_t>(milliseconds));
    UpdateMouse(mouse, platform);
    // Only button 1 is returned; the test that uses other buttons reads them directly after a
    // Frame.
    return MouseButtonState(mouse, 1);
  }

  platform::HeadlessPlatform platform;
  Mouse mouse;
};

TEST_F(MouseTest, PressHoldAndRelease) {
  Frame();
  platform.SetMouseButtonDown(1, true);
  // Pressed is set only on the first reading after the button goes down; the next reading keeps
  // just Down.
  EXPECT_EQ(Frame(), kButtonPressed | kButtonDown);
  EXPECT_EQ(Frame(), kButtonDown);
  // 532 ms after the press the button counts as held and gives its first repeat.
  EXPECT_EQ(Frame(500), kButtonDown | kButtonHeld | kButtonRepeat);
  EXPECT_EQ(Frame(50), kButtonDown | kButtonHeld) << "the repeat interval is 100 ms";
  // 50 + 60 = 110 ms since the last repeat is past the interval, so another repeat is due.
  EXPECT_EQ(Frame(60), kButtonDown | kButtonHeld | kButtonRepeat);
  platform.SetMouseButtonDown(1, false);
  // A release after a long hold reports only Released; Down and Held clear on the same reading.
  EXPECT_EQ(Frame(600), kButtonReleased);
  EXPECT_EQ(Frame(), 0);
}

TEST_F(MouseTest, QuickReleasesWithinTheDoubleClickTime) {
  // The idle second makes the first release fall far from the start of the clock.
  Frame(1000);
  // Each loop release comes 32 ms after the one before; the second of them also carries the
  // third-release bit.
  const int expected[] = {kButtonReleased | kButtonQuickRelease,
                          kButtonReleased | kButtonQuickRelease | kButtonThirdQuickRelease};
  platform.SetMouseButtonDown(1, true);
  Frame(1000);
  platform.SetMouseButtonDown(1, false);
  EXPECT_EQ(Frame(), kButtonReleased) << "the first release is long after the start";
  for (int expect : expected) {
    platform.SetMouseButtonDown(1, true);
    Frame();
    platform.SetMouseButtonDown(1, false);
    EXPECT_EQ(Frame(), expect);
  }
  platform.SetMouseButtonDown(1, true);
  // 16 + 600 ms since the last release is beyond the double-click time, so the run of quick
  // releases ends.
  Frame(600);
  platform.SetMouseButtonDown(1, false);
  EXPECT_EQ(Frame(), kButtonReleased) << "616 ms after the previous release";
}

// A tap shorter than a frame (a touchpad tap, a quick click) must not be lost.
TEST_F(MouseTest, ATapBetweenTwoReadingsIsAPressAndARelease) {
  Frame(1000);
  platform.SetMouseButtonDown(1, true);
  platform.SetMouseButtonDown(1, false);
  // Both edges fall between readings; both are reported, and Down is clear because the button is
  // up when read.
  EXPECT_EQ(Frame(), kButtonPressed | kButtonReleased);
  EXPECT_EQ(Frame(), 0);
}

TEST_F(MouseTest, LetGoAndPressedAgainBetweenTwoReadings) {
  Frame(1000);
  platform.SetMouseButtonDown(1, true);
  Frame();
  platform.SetMouseButtonDown(1, false);
  platform.SetMouseButtonDown(1, true);
  // An up-and-down between readings shows both edges, and Down is set because the button is down
  // when read.
  EXPECT_EQ(Frame(), kButtonReleased | kButtonPressed | kButtonDown);
  EXPECT_EQ(Frame(), kButtonDown);
}

TEST_F(MouseTest, ButtonsAreIndependentAndTheScreenPositionIsRead) {
  platform.SetMousePosition(300, 200);
  platform.SetMouseButtonDown(2, true);
  Frame();
  // Untouched buttons 1 and 4 report 0 while button 2 reports its press.
  EXPECT_EQ(MouseButtonState(mouse, 1), 0);
  EXPECT_EQ(MouseButtonState(mouse, 2), kButtonPressed | kButtonDown);
  EXPECT_EQ(MouseButtonState(mouse, 4), 0);
  EXPECT_EQ(mouse.mouseX, 300);
  EXPECT_EQ(mouse.mouseY, 200);
}

}  // namespace
}  // namespace kestrava::gui
