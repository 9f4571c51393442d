/*
 * Paints the UI control skins with cairo and returns each as a Canvas paired with its PNG file
 * name. Each painter works on its own canvas: most build vector paths with small helpers, then
 * fill them with gradients or stroke them, while the glow is computed per pixel straight into
 * canvas memory. PaintControlPictures calls the painters in a fixed order and is the only function
 * here visible outside.
 */
#include "ControlArt.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kestrava::assetgen {

namespace {

// One look of a button skin.
struct SkinStyle {
  Rgba fillTop, fillBottom;
  Rgba edge;         // outer outline
  Rgba innerLine;    // hairline inside the outline
  Rgba accent;       // the tick at the left edge
  double edgeWidth;  // pixels
};

// Each state is more opaque and lighter than the one before; pressed also thickens the outline to
// 2.5 px.
constexpr SkinStyle kNormal{Hex(0x1a3652, 0.60), Hex(0x0b1826, 0.60), Hex(0x4f7fae),
                            Hex(0x38f2ff, 0.22), Hex(0x38f2ff, 0.65), 2.0};
constexpr SkinStyle kHover{Hex(0x21547e, 0.75), Hex(0x0f2a42, 0.75), Hex(0x38f2ff),
                           Hex(0x9ffbff, 0.45), Hex(0xc8ffff),       2.0};
constexpr SkinStyle kPressed{Hex(0x1f88b8, 0.95), Hex(0x135877, 0.95), Hex(0xb8ffff),
                             Hex(0xffffff, 0.55), Hex(0xffffff),       2.5};

// A plate with two corners cut: top left and bottom right, the house's sci-fi outline.
void CutPlatePath(cairo_t* cr, double x, double y, double w, double h, double cut) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + cut, y);
  cairo_line_to(cr, x + w, y);
  cairo_line_to(cr, x + w, y + h - cut);
  cairo_line_to(cr, x + w - cut, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_line_to(cr, x, y + cut);
  cairo_close_path(cr);
}

void PaintSkin(cairo_t* cr, double x, double y, const SkinStyle& style) {
  // The 1.5-px inset keeps even the 2.5-px outline, spreading 1.25 px either side of the path,
  // inside the skin's cell.
  const double w = kButtonWidth, h = kButtonHeight, cut = 11;
  CutPlatePath(cr, x + 1.5, y + 1.5, w - 3, h - 3, cut);
  FillPathVertical(cr, y, y + h, style.fillTop, style.fillBottom);
  // A light band along the top edge reads as a glass surface.
  CutPlatePath(cr, x + 3, y + 3, w - 6, 9, cut - 2);
  // The band starts at 90% of the hairline's alpha and fades to transparent 9 px down.
  FillPathVertical(cr, y + 3, y + 12, WithAlpha(style.innerLine, style.innerLine.a * 0.9), Hex(0xffffff, 0.0));
  CutPlatePath(cr, x + 1.5, y + 1.5, w - 3, h - 3, cut);
  SetColour(cr, style.edge);
  cairo_set_line_width(cr, style.edgeWidth);
  cairo_stroke(cr);
  CutPlatePath(cr, x + 5, y + 5, w - 10, h - 10, cut - 3);
  SetColour(cr, style.innerLine);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  FillRect(cr, x + 6, y + h / 2 - 7, 3, 14, style.accent);
  FillRect(cr, x + w - 14, y + h - 8, 8, 2, style.accent);
}

Canvas PaintButtons() {
  // Rows from the top: normal, hover, pressed, separated by kSheetGutter.
  Canvas canvas(kButtonWidth, 3 * kButtonHeight + 2 * kSheetGutter);
  const SkinStyle* styles[] = {&kNormal, &kHover, &kPressed};
  for (int i = 0; i < 3; ++i) PaintSkin(canvas.cr(), 0, i * (kButtonHeight + kSheetGutter), *styles[i]);
  return canvas;
}

// A soft halo that rises from the edge of a 16-pixel-inset rectangle outwards to nothing; its
// centre stays empty so that the button it surrounds is not washed out.
Canvas PaintGlow() {
  Canvas canvas(64, 64);
  // Flush before the direct pixel writes and MarkDirty after them bracket the raw memory access.
  canvas.Flush();
  const double inset = 14, reach = 13;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // outside is the distance beyond the square inset 14 px from each side; inside is the
      // distance to its nearest edge from within.
      const double dx = std::max({inset - px, px - (64 - inset), 0.0});
      const double dy = std::max({inset - py, py - (64 - inset), 0.0});
      const double outside = std::hypot(dx, dy);
      const double inside = std::min({px - inset, (64 - inset) - px, py - inset, (64 - inset) - py});
      double level = 0;
      // Out from the edge, level is 1 at 0 px, e^-1 ≈ 0.37 at 6.5 px and e^-4 ≈ 0.02 at 13 px;
      // inside, 9 px in gives e^-9, so the centre stays clear.
      if (outside > 0) {
        level = std::exp(-std::pow(outside / (reach * 0.5), 2));
      } else {
        level = std::exp(-std::pow(inside / 3.0, 2));
      }
      const double alpha = std::clamp(level * 0.75, 0.0, 1.0);
      std::uint8_t* p = canvas.Pixel(x, y);
      // Bytes run blue, green, red, alpha, each colour premultiplied, giving 0x38f2ff at up to
      // 0.75 alpha.
      p[0] = static_cast<std::uint8_t>(255 * alpha + 0.5);  // blue, premultiplied
      p[1] = static_cast<std::uint8_t>(242 * alpha + 0.5);  // green
      p[2] = static_cast<std::uint8_t>(56 * alpha + 0.5);   // red
      p[3] = static_cast<std::uint8_t>(255 * alpha + 0.5);
    }
  }
  canvas.MarkDirty();
  return canvas;
}

Canvas PaintFrame() {
  Canvas canvas(96, 96);
  cairo_t* cr = canvas.cr();
  ChamferRectPath(cr, 2, 2, 92, 92, 14);
  FillPathVertical(cr, 0, 96, Hex(0x10263a, 0.6), Hex(0x08121c, 0.6));
  ChamferRectPath(cr, 2, 2, 92, 92, 14);
  SetColour(cr, palette::kUiSteel);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  ChamferRectPath(cr, 7, 7, 82, 82, 11);
  SetColour(cr, WithAlpha(palette::kColdBlue, 0.35));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Seams in the middle of each border, so that the stretched edges read as panels.
  FillRect(cr, 40, 1, 16, 2, WithAlpha(palette::kColdBlue, 0.6));
  FillRect(cr, 40, 93, 16, 2, WithAlpha(palette::kColdBlue, 0.6));
  return canvas;
}

Canvas PaintFrameAccent() {
  Canvas canvas(96, 96);
  cairo_t* cr = canvas.cr();
  for (int q = 0; q < 4; ++q) {
    // q picks a corner: 0 top left, 1 top right, 2 bottom left, 3 bottom right; sx and sy point
    // inwards. The corner sits 1.5 px in, half the 3-px stroke, so the bracket touches the edge.
    const double sx = q % 2 ? -1 : 1, sy = q < 2 ? 1 : -1;
    const double cx = q % 2 ? 96 - 1.5 : 1.5, cy = q < 2 ? 1.5 : 96 - 1.5;
    Glow(cr, cx + sx * 6, cy + sy * 6, 16, WithAlpha(palette::kCyan, 0.35));
    // From 20 px along one edge to 8 px, across the corner at 45 degrees, then 20 px out along the
    // other edge.
    cairo_move_to(cr, cx, cy + sy * 20);
    cairo_line_to(cr, cx, cy + sy * 8);
    cairo_line_to(cr, cx + sx * 8, cy);
    cairo_line_to(cr, cx + sx * 20, cy);
    SetColour(cr, palette::kCyan);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  return canvas;
}

Canvas PaintFrame2() {
  Canvas canvas(128, 128);
  cairo_t* cr = canvas.cr();
  ChamferRectPath(cr, 2, 2, 124, 124, 18);
  FillPathVertical(cr, 0, 128, Hex(0x0e2236, 0.65), Hex(0x060d15, 0.65));
  // The header band fills the top border; it stretches sideways with the frame.
  cairo_rectangle(cr, 10, 8, 108, 18);
  FillPathVertical(cr, 8, 26, Hex(0x2a5d8a, 0.75), Hex(0x12304c, 0.55));
  FillRect(cr, 10, 26, 108, 1.5, WithAlpha(palette::kCyan, 0.7));
  for (double x : {12.0, 100.0}) {
    HazardStripes(cr, x, 11, 16, 12, 3, Hex(0x000000, 0), WithAlpha(palette::kHazardYellow, 0.85));
  }
  // Chamfers shrink with the inset: 16.8 for the outer steel line at 2, 14.4 for the thin inner
  // one at 6.
  for (double inset : {2.0, 6.0}) {
    ChamferRectPath(cr, inset, inset, 128 - 2 * inset, 128 - 2 * inset, 18 - inset * 0.6);
    SetColour(cr, inset < 3 ? palette::kUiSteel : WithAlpha(palette::kColdBlue, 0.45));
    cairo_set_line_width(cr, inset < 3 ? 3 : 1.2);
    cairo_stroke(cr);
  }
  return canvas;
}

// Fills a 92x28 bar in a 32-px row, fading to a quarter alpha at the right, with a 4-px edge strip
// and half-alpha hairlines top and bottom.
void RowBar(cairo_t* cr, double y, Rgba fill, Rgba edge) {
  cairo_rectangle(cr, 2, y + 2, 92, 28);
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, 96, 0);
  cairo_pattern_add_color_stop_rgba(pattern, 0, fill.r, fill.g, fill.b, fill.a);
  cairo_pattern_add_color_stop_rgba(pattern, 1, fill.r, fill.g, fill.b, fill.a * 0.25);
  cairo_set_source(cr, pattern);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
  FillRect(cr, 2, y + 2, 4, 28, edge);
  FillRect(cr, 2, y + 2, 92, 1, WithAlpha(edge, edge.a * 0.5));
  FillRect(cr, 2, y + 29, 92, 1, WithAlpha(edge, edge.a * 0.5));
}

void Padlock(cairo_t* cr, double x, double y) {
  const Rgba grey = Hex(0x8a9099);
  // With y pointing down, the arc from pi to 2 pi runs over the top; the right leg continues from
  // its end, the left starts afresh.
  cairo_arc(cr, x + 12, y + 11, 6.5, M_PI, 2 * M_PI);
  cairo_line_to(cr, x + 18.5, y + 14);
  cairo_move_to(cr, x + 5.5, y + 14);
  cairo_line_to(cr, x + 5.5, y + 11);
  SetColour(cr, grey);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  RoundedRectPath(cr, x + 2, y + 13, 20, 13, 2.5);
  SetColour(cr, grey);
  cairo_fill(cr);
  FillRect(cr, x + 11, y + 17, 2, 5, Hex(0x2a2d31));
}

Canvas PaintList() {
  // A 64-px panel at top left, two row bars below it at y 68 and 104 (the second brighter) and a
  // padlock beside it.
  Canvas canvas(124, 140);
  cairo_t* cr = canvas.cr();
  cairo_rectangle(cr, 1.5, 1.5, 61, 61);
  FillPathVertical(cr, 0, 64, Hex(0x0c1c2c, 0.8), Hex(0x07111b, 0.8));
  cairo_rectangle(cr, 1.5, 1.5, 61, 61);
  SetColour(cr, palette::kUiSteel);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  FillRect(cr, 1, 1, 12, 3, palette::kCyan);
  FillRect(cr, 51, 60, 12, 3, palette::kCyan);
  RowBar(cr, 68, Hex(0x2a6d9e, 0.7), Hex(0x38f2ff, 0.8));
  RowBar(cr, 104, Hex(0x1f9fcf, 0.9), Hex(0xc8ffff));
  Padlock(cr, 100, 0);
  return canvas;
}

Canvas PaintSlider() {
  // The left 64 px hold the empty track above the filled bar; to the right sit two thumbs 24 px
  // apart, unlit then lit.
  Canvas canvas(116, 32);
  cairo_t* cr = canvas.cr();
  RoundedRectPath(cr, 0.5, 0.5, 63, 11, 5);
  SetColour(cr, Hex(0x0b1826, 0.85));
  cairo_fill_preserve(cr);
  SetColour(cr, palette::kUiSteel);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  RoundedRectPath(cr, 1, 17, 62, 10, 5);
  FillPathVertical(cr, 17, 27, Hex(0x7ff8ff), Hex(0x1f9fcf));
  for (int lit = 0; lit < 2; ++lit) {
    const double x = 68 + lit * 24;
    RoundedRectPath(cr, x + 2, 2, 16, 24, 3);
    FillPathVertical(cr, 2, 26, lit ? Hex(0xe0ffff) : Hex(0x9fc4e4), lit ? Hex(0x38c8ff) : Hex(0x3d5a78));
    RoundedRectPath(cr, x + 2, 2, 16, 24, 3);
    SetColour(cr, lit ? palette::kCyan : palette::kColdBlue);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int groove = 0; groove < 3; ++groove) FillRect(cr, x + 6, 9 + groove * 4, 8, 1.5, Hex(0x0b1826, 0.8));
  }
  return canvas;
}

}  // namespace

std::vector<ControlPicture> PaintControlPictures() {
  std::vector<ControlPicture> pictures;
  pictures.push_back({"Button.png", PaintButtons()});
  pictures.push_back({"Glow.png", PaintGlow()});
  pictures.push_back({"Frame.png", PaintFrame()});
  pictures.push_back({"FrameAccent.png", PaintFrameAccent()});
  pictures.push_back({"Frame2.png", PaintFrame2()});
  pictures.push_back({"List.png", PaintList()});
  pictures.push_back({"Slider.png", PaintSlider()});
  return pictures;
}

}  // namespace kestrava::assetgen
