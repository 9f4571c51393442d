// Control internals shared by dispatch and drawing: looks, variables by index, and the number a
// firing reports.
#pragma once

#include "gui/Gui.h"

namespace kestrava::gui {

// Switches the control to the look's design and starts its effect (after jumping a running
// effect to its end). areaState −1 keeps the area states, else every slot takes it.
void ApplyLook(Gui& gui, Control& control, const StateLook& look, int areaState);
// Stores the animation time in the control's "Time" variable.
void SetEffectTime(Control& control, float time);
// The number reported for the control: an item reports the control that owns its list.
int ReportedId(const Control& control);
// Cell index of the control's values, or nullptr when the table does not reach it.
script::ValueCell* CellOf(Control& control, int index);

}  // namespace kestrava::gui
