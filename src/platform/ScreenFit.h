// The game screen in a window of another size (a fullscreen window, or one the player resized): scaled to fit with its
// aspect kept and centred, with bars on the two sides that are left over. Pointer positions are
// mapped between window pixels and screen pixels.
#pragma once

namespace kestrava::platform {

struct ScreenFit {
  int screenWidth = 0, screenHeight = 0;  // the game screen, screen pixels
  int x = 0, y = 0;                       // where the scaled screen starts in the window, window pixels
  int width = 0, height = 0;              // its size in the window, window pixels
};

struct Point {
  int x = 0, y = 0;
};

// The largest centred rectangle of the screen's aspect inside the window (sizes rounded down).
// A window of the screen's size holds it unscaled.
ScreenFit FitScreen(int windowWidth, int windowHeight, int screenWidth, int screenHeight);
// The screen pixel under a window pixel; outside 0..size − 1 when the window pixel lies on a bar
// (or outside the window).
Point WindowToScreen(const ScreenFit& fit, int windowX, int windowY);
// The window pixel at the centre of a screen pixel.
Point ScreenToWindow(const ScreenFit& fit, int screenX, int screenY);

}  // namespace kestrava::platform
