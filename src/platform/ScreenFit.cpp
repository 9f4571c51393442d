#include "platform/ScreenFit.h"

#include <cstdint>

namespace kestrava::platform {

namespace {

// Rounds toward minus infinity, so that the window pixel just left of the screen maps to −1.
int FloorDivide(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return static_cast<int>((a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q);
}

}  // namespace

ScreenFit FitScreen(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
  ScreenFit fit{screenWidth, screenHeight, 0, 0, screenWidth, screenHeight};
  if (windowWidth <= 0 || windowHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return fit;
  const std::int64_t wideness = std::int64_t{windowWidth} * screenHeight - std::int64_t{windowHeight} * screenWidth;
  if (wideness >= 0) {  // the window is at least as wide as the screen: bars left and right
    fit.height = windowHeight;
    fit.width = static_cast<int>(std::int64_t{windowHeight} * screenWidth / screenHeight);
  } else {  // bars above and below
    fit.width = windowWidth;
    fit.height = static_cast<int>(std::int64_t{windowWidth} * screenHeight / screenWidth);
  }
  fit.x = (windowWidth - fit.width) / 2;
  fit.y = (windowHeight - fit.height) / 2;
  return fit;
}

Point WindowToScreen(const ScreenFit& fit, int windowX, int windowY) {
  if (fit.width <= 0 || fit.height <= 0) return {windowX, windowY};
  // By the centre of the window pixel: the outermost window pixels of the scaled screen then map
  // to the outermost screen pixels also when the screen is scaled down.
  return {FloorDivide((std::int64_t{windowX - fit.x} * 2 + 1) * fit.screenWidth, std::int64_t{fit.width} * 2),
          FloorDivide((std::int64_t{windowY - fit.y} * 2 + 1) * fit.screenHeight, std::int64_t{fit.height} * 2)};
}

Point ScreenToWindow(const ScreenFit& fit, int screenX, int screenY) {
  if (fit.screenWidth <= 0 || fit.screenHeight <= 0) return {screenX, screenY};
  return {fit.x + FloorDivide(std::int64_t{screenX} * fit.width * 2 + fit.width, std::int64_t{fit.screenWidth} * 2),
          fit.y + FloorDivide(std::int64_t{screenY} * fit.height * 2 + fit.height, std::int64_t{fit.screenHeight} * 2)};
}

}  // namespace kestrava::platform
