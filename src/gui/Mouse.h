// The game's per-frame mouse reader: the screen position and, for each of the three buttons, the
// events of the frame (press, hold, repeat, release and quick releases).
#pragma once

#include <array>

#include "platform/Platform.h"

namespace kestrava::gui {

// Event bits of MouseButtonState.
inline constexpr int kButtonDown = 1;
inline constexpr int kButtonHeld = 2;     // down longer than the double-click time
inline constexpr int kButtonRepeat = 4;   // held, and a repeat interval (double-click time / 5) passed
inline constexpr int kButtonPressed = 8;  // went down
inline constexpr int kButtonReleased = 16;
inline constexpr int kButtonQuickRelease = 32;       // within the double-click time of the previous release
inline constexpr int kButtonThirdQuickRelease = 64;  // and that release was a quick one too

struct ButtonRecord {
  int flags = 0;        // event bits of the current frame
  int pressTime = 0;    // ms
  int repeatTime = 0;   // ms
  int releaseTime = 0;  // ms
  int armed = 0;        // 1 when the last release was a quick one
};

struct Mouse {
  float mouseX = 0, mouseY = 0;           // screen position
  std::array<ButtonRecord, 4> buttons{};  // 1 left, 2 right, 3 middle; 0 unused
};

// Once per frame: reads the mouse and works out each button's events. A press and release that
// both fall between two readings count as a press and a release in the same frame.
void UpdateMouse(Mouse& mouse, platform::Platform& platform);

// The event bits of the last UpdateMouse for button 1..3; 0 for any other number.
int MouseButtonState(const Mouse& mouse, int button);

}  // namespace kestrava::gui
