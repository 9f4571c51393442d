/*
 * Turns each frame's platform mouse reading into per-button event bits. UpdateMouse reads the
 * time, the position and each button's states, then calls Press, Hold and Release. Those helpers
 * set bits in the button's ButtonRecord and stamp the times that later frames compare against.
 * Only the down bit carries over between updates, so every other bit lasts one frame.
 */
#include "gui/Mouse.h"

#include <cstdint>

namespace kestrava::gui {

namespace {

// Milliseconds from then to now on the wrapping 32-bit clock.
int Since(std::uint32_t now, int then) { return static_cast<int>(now - static_cast<std::uint32_t>(then)); }

void Press(ButtonRecord& record, std::uint32_t now) {
  record.flags |= kButtonPressed | kButtonDown;
  record.pressTime = static_cast<int>(now);
}

// Example with a 500 ms double-click time: the button counts as held once more than 500 ms have
// passed since pressTime, and it repeats each time more than 100 ms have passed since repeatTime.
void Hold(ButtonRecord& record, std::uint32_t now, int doubleClickTime) {
  if (Since(now, record.pressTime) > doubleClickTime) {
    record.flags |= kButtonHeld;
    if (Since(now, record.repeatTime) > doubleClickTime / 5) {
      record.repeatTime = static_cast<int>(now);
      record.flags |= kButtonRepeat;
    }
  }
  record.flags |= kButtonDown;
}

// Quick means within the double-click time of the previous release. armed stays 1 through a run,
// so the second quick release in a row and every one after it also get the third-quick bit.
void Release(ButtonRecord& record, std::uint32_t now, int doubleClickTime) {
  record.flags |= kButtonReleased;
  if (Since(now, record.releaseTime) < doubleClickTime) {
    record.flags |= kButtonQuickRelease;
    if (record.armed == 1) record.flags |= kButtonThirdQuickRelease;
    record.armed = 1;
  } else {
    record.armed = 0;
  }
  record.releaseTime = static_cast<int>(now);
  record.flags &= ~kButtonDown;
}

}  // namespace

void UpdateMouse(Mouse& mouse, platform::Platform& platform) {
  const std::uint32_t now = platform.ElapsedMilliseconds();
  platform.ReadMouse();
  mouse.mouseX = static_cast<float>(platform.MouseScreenX());
  mouse.mouseY = static_cast<float>(platform.MouseScreenY());
  const int doubleClickTime = platform.DoubleClickTime();
  for (int button = 1; button <= 3; ++button) {
    ButtonRecord& record = mouse.buttons[static_cast<std::size_t>(button)];
    const bool wasDown = (record.flags & kButtonDown) != 0;
    record.flags &= kButtonDown;
    const bool down = platform.MouseButtonDown(button);
    const bool wentDown = platform.MouseButtonPressed(button);
    const bool wentUp = platform.MouseButtonReleased(button);
    if (wasDown) {
      if (down && !wentUp) {
        Hold(record, now, doubleClickTime);
      } else {
        Release(record, now, doubleClickTime);
        if (down) Press(record, now);  // let go and pressed again between the readings
      }
    } else if (down || wentDown) {
      Press(record, now);
      if (wentDown && (wentUp || !down)) {  // a tap between the readings
        Release(record, now, doubleClickTime);
        if (down) Press(record, now);
      }
    }
  }
}

int MouseButtonState(const Mouse& mouse, int button) {
  if (button < 1 || button > 3) return 0;
  return mouse.buttons[static_cast<std::size_t>(button)].flags;
}

}  // namespace kestrava::gui
