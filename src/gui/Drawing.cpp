// Drawing the controls: each visible control's current design, primitive by primitive, then its
// child controls and items. Every expression is evaluated again on every drawing.
#include <algorithm>
#include <cmath>

#include "gfx/Graphic.h"
#include "gfx/TextLayout.h"
#include "gui/Controls.h"
#include "gui/Evaluation.h"
#include "gui/Resources.h"

namespace kestrava::gui {

namespace {

// Drawings of one primitive in one pass: a loop whose Condition never turns 0 ends here.
constexpr int kMaxRepetitions = 4096;

// Clamps a transparency to the drawable range: 300 becomes 255 and −5 becomes 0.
int Opacity(int alpha) { return std::clamp(alpha, 0, 255); }

// Every position, size, colour and clip program is evaluated before the resource check, so their
// script side effects on the control's values happen even when nothing is drawn.
void DrawGraphicPrimitive(Gui& gui, Control& control, const DesignPrimitive& primitive, int x, int y) {
  ValueTable* values = control.values;
  const int px = x + IntegerOf(gui, primitive.x, values);
  const int py = y + IntegerOf(gui, primitive.y, values);
  const int width = IntegerOf(gui, primitive.width, values);
  const int height = IntegerOf(gui, primitive.height, values);
  const int color = IntegerOf(gui, primitive.color, values);
  const int alpha = IntegerOf(gui, primitive.transparency, values);
  const GraphicResource* resource = primitive.graphic;
  const bool clipped = (primitive.flags & kClippedPrimitive) != 0;
  // Without its own clip, the primitive uses the resource's source rectangle, or zeros when there
  // is no resource. The −1 size fallback below reads it.
  gfx::Rect clip{resource != nullptr ? resource->X : 0, resource != nullptr ? resource->Y : 0,
                 resource != nullptr ? resource->Width : 0, resource != nullptr ? resource->Height : 0};
  if (clipped) {
    clip = {IntegerOf(gui, primitive.clipX, values), IntegerOf(gui, primitive.clipY, values),
            IntegerOf(gui, primitive.clipWidth, values), IntegerOf(gui, primitive.clipHeight, values)};
  }
  if (resource == nullptr || resource->graphic == kNoHandle) return;

  const int graphic = resource->graphic;
  // −65535 (no colour given) keeps the resource's own tint; −1 (no size given) the source size.
  gfx::SetGraphicColor(gui.graphics, graphic, color == gfx::kKeepInt ? resource->Color : color, 0);
  // With width −1, an unclipped resource of Width 64 is drawn 64 wide, and a clip width of 20
  // gives 20. Colour and size are set on every draw because they stay on the graphic handle.
  gfx::ResizeGraphic(gui.graphics, graphic, static_cast<float>(width == -1 ? clip.width : width),
                     static_cast<float>(height == -1 ? clip.height : height));
  if (!clipped) {
    gfx::DrawGraphic(gui.graphics, graphic, static_cast<float>(px), static_cast<float>(py), Opacity(alpha));
    return;
  }
  // The graphic handle is the resource's own copy, so the clip is restored to its source rectangle
  // after drawing. Otherwise the next primitive using this resource would draw the narrowed part.
  gfx::ClipGraphic(gui.graphics, graphic, static_cast<float>(clip.x), static_cast<float>(clip.y),
                   static_cast<float>(clip.width), static_cast<float>(clip.height), 0);
  gfx::DrawGraphic(gui.graphics, graphic, static_cast<float>(px), static_cast<float>(py), Opacity(alpha));
  gfx::ClipGraphic(gui.graphics, graphic, static_cast<float>(resource->X), static_cast<float>(resource->Y),
                   static_cast<float>(resource->Width), static_cast<float>(resource->Height), 0);
}

// Unlike a graphic primitive, this returns before evaluating any program when there is no usable
// typeface.
void DrawTextPrimitive(Gui& gui, Control& control, const DesignPrimitive& primitive, int x, int y) {
  if (primitive.typeface == nullptr || primitive.typeface->typeface == kNoHandle) return;
  ValueTable* values = control.values;
  const int face = primitive.typeface->typeface;
  // Letter spacing is set on the typeface itself and reset to 0 after drawing, so later text in
  // the same face is not spaced.
  gfx::SetTypefaceSpacing(gui.typefaces, face, FloatOf(gui, primitive.letterSpace, values));
  // The text goes into the Gui's one reused buffer, so only one text primitive may be in progress
  // at a time.
  script::ScriptText& text = gui.drawnText;
  TextOf(gui, primitive.text, values, text);
  // A missing size or italic program passes kKeep, which keeps the typeface's own setting.
  const float size = primitive.size != nullptr ? FloatOf(gui, primitive.size, values) : gfx::kKeep;
  const float italic = primitive.italic != nullptr ? FloatOf(gui, primitive.italic, values) : gfx::kKeep;
  float px = static_cast<float>(x + IntegerOf(gui, primitive.x, values));
  const float alignH = FloatOf(gui, primitive.alignH, values);
  // Alignment is a fraction of the measured text: alignH 0.5 on text 80 pixels wide moves it 40
  // pixels left, centring it on x.
  if (alignH != 0.0f) px -= alignH * gfx::TypefaceTextWidth(gui.typefaces, face, text, size);
  float py = static_cast<float>(y + IntegerOf(gui, primitive.y, values));
  const float alignV = FloatOf(gui, primitive.alignV, values);
  if (alignV != 0.0f) py -= alignV * gfx::TypefaceTextHeight(gui.typefaces, face, text, size);
  const int color = IntegerOf(gui, primitive.color, values);
  int alpha = IntegerOf(gui, primitive.transparency, values);
  // kKeepInt passes unclamped so the typeface keeps its own transparency; any other value is
  // clamped.
  if (alpha != gfx::kKeepInt) alpha = Opacity(alpha);
  // Truncation is toward zero: 10.7 draws at 10 and −3.5 at −3.
  gfx::DrawTypefaceText(gui.typefaces, face, std::trunc(px), std::trunc(py), text, alpha, color, size, italic);
  gfx::SetTypefaceSpacing(gui.typefaces, face, 0.0f);
}

// The number is looked up among the quads the program made drawable; any other draws nothing.
void DrawQuadPrimitive(Gui& gui, Control& control, const DesignPrimitive& primitive, int x, int y) {
  // The position and transparency are evaluated even when the number names no registered quad.
  ValueTable* values = control.values;
  const int px = x + IntegerOf(gui, primitive.x, values);
  const int py = y + IntegerOf(gui, primitive.y, values);
  const int number = IntegerOf(gui, primitive.quad, values);
  const int alpha = IntegerOf(gui, primitive.transparency, values);
  const auto found = gui.quadsByNumber.find(number);
  if (found == gui.quadsByNumber.end()) return;
  gui.platform.DrawQuad(found->second, static_cast<float>(px), static_cast<float>(py), Opacity(alpha));
}

// Any kind other than text or quad, unknown values included, is drawn as a graphic.
void DrawPrimitive(Gui& gui, Control& control, const DesignPrimitive& primitive, int x, int y) {
  switch (primitive.kind) {
    case kTextPrimitive:
      DrawTextPrimitive(gui, control, primitive, x, y);
      break;
    case kQuadPrimitive:
      DrawQuadPrimitive(gui, control, primitive, x, y);
      break;
    default:
      DrawGraphicPrimitive(gui, control, primitive, x, y);
      break;
  }
}

// Each primitive runs its begin statements once, then repeats: test the condition, draw, run the
// iteration. The loop stops after 4096 draws at most.
void DrawDesign(Gui& gui, Control& control, const Design& design, int x, int y) {
  for (const DesignPrimitive& primitive : design) {
    RunStatements(gui, primitive.begin, control.values);
    for (int repetition = 0; repetition < kMaxRepetitions; ++repetition) {
      // The condition is tested before every draw, so one that is 0 from the start draws nothing.
      if (primitive.condition != nullptr && IntegerOf(gui, primitive.condition, control.values) == 0) break;
      DrawPrimitive(gui, control, primitive, x, y);
      // Without iteration statements the primitive is drawn at most once.
      if (primitive.iteration == nullptr) break;
      RunStatements(gui, primitive.iteration, control.values);
      // An iteration with no condition runs once after the single draw.
      if (primitive.condition == nullptr) break;  // nothing could end the loop: drawn once
    }
  }
}

void DrawList(Gui& gui, ControlList& list, int x, int y) {
  for (std::size_t index = 0; index < list.controls.size(); ++index) {
    Control& control = *list.controls[index];
    const ControlType& type = *control.type;
    // The Item variable is set to the list position before the hidden check, so hidden items are
    // counted: the third entry gets 2.
    if (type.isItemType) {
      if (script::ValueCell* item = CellOf(control, type.itemIndex)) item->integer = static_cast<int>(index);
    }
    // Set before the hidden check, so the GUI script functions called from this control's programs
    // act on it.
    gui.currentControl = &control;
    if (control.hidden != 0) continue;
    // The evaluate statements run before the condition on every drawing, so the condition can read
    // what they compute.
    RunStatements(gui, type.evaluate, control.values);
    if (type.condition != nullptr && IntegerOf(gui, type.condition, control.values) == 0) continue;
    if (control.design != nullptr) DrawDesign(gui, control, *control.design, x, y);
    if (control.children != nullptr) {
      // Child controls are offset by the type's content position, while items are drawn at the
      // list's own origin.
      const int childX = x + IntegerOf(gui, type.contentX, control.values);
      const int childY = y + IntegerOf(gui, type.contentY, control.values);
      DrawList(gui, *control.children, childX, childY);
    }
    if (control.items != nullptr) DrawList(gui, *control.items, x, y);
  }
}

}  // namespace

void DrawControls(Gui& gui, int list, int x, int y) {
  // The guard caps the budget of scripts run outside evaluations, while each evaluation receives
  // its own full budget.
  const LoopBudgetGuard budget(gui.engine);
  if (list == -1) {
    DrawList(gui, gui.rootList, x, y);
    return;
  }
  // An unknown number, or a control without child controls, draws nothing.
  Control* owner = FindControl(gui, list);
  if (owner != nullptr && owner->children != nullptr) DrawList(gui, *owner->children, x, y);
}

}  // namespace kestrava::gui
