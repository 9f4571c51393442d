// The pictures of the menu design (Gfx/Controls/*.png): button skins, hover glow, frames, the
// list and the slider. The menus are drawn with additive blending, so every picture is light on
// a transparent ground: dark fills only tint what lies behind them.
//
// Sheet layouts (pixels); Gfx/Controls.xml clips its resources out of these rectangles. Pieces of a
// sheet keep a 4-pixel transparent gutter so that smooth filtering never bleeds one into another.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace kestrava::assetgen {

struct ControlPicture {
  std::string file;  // relative to Gfx/Controls/
  Canvas canvas;
};

// Button.png, 96 x 152: three skins of 96 x 48 at y 0 (normal), 52 (hover) and 104 (pressed);
// nine-slice borders 16.
inline constexpr int kButtonWidth = 96, kButtonHeight = 48, kSheetGutter = 4;
// Glow.png, 64 x 64: a soft cyan halo around a button-sized hole; borders 24.
// Frame.png, 96 x 96: the panel behind a group of buttons; borders 24.
// FrameAccent.png, 96 x 96: cyan corner brackets over a frame; borders 24.
// Frame2.png, 128 x 128: the in-game menu's panel with its header band; borders 32.
// List.png, 124 x 140: the list's frame (0, 0, 64, 64, borders 16), the hover row
// (0, 68, 96, 32), the selected row (0, 104, 96, 32), both with left and right borders 10, and the
// padlock of a locked entry (100, 0, 24, 28).
// Slider.png, 116 x 32: the track (0, 0, 64, 12) and its lit part (0, 16, 64, 12), both with left
// and right borders 6; the knob (68, 0, 20, 28) and the lit knob (92, 0, 20, 28).
std::vector<ControlPicture> PaintControlPictures();

}  // namespace kestrava::assetgen
