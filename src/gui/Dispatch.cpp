// Feeding window events to the controls: the event flag of the event, effects over time, the
// event areas with their handlers, the firings reported to the application, and the keyboard
// editing of a control's text.
#include <algorithm>

#include "gui/Controls.h"
#include "gui/Evaluation.h"
#include "script/Script.h"

namespace kestrava::gui {

namespace {

// Until this delay has passed, holding the button gives no MousePush.
constexpr std::uint32_t kPushDelay = 400;       // ms after the press before the repeat clock starts
constexpr std::int32_t kPushInterval = 100;     // ms between MousePush repeats
constexpr std::size_t kMaxPastedLength = 1000;  // code units of clipboard text one paste inserts

// ---------------------------------------------------------------- text editing

// The edited String variable, or nullptr when nothing (or no String) is being edited.
script::ScriptText* EditedText(Gui& gui) {
  // editControl is cleared when that control is released, so a freed control is never edited.
  if (gui.editControl == nullptr) return nullptr;
  // editVariable is an index into the edited control's table. An index out of range, or a variable
  // that is no String, means nothing is edited.
  script::ValueCell* cell = CellOf(*gui.editControl, gui.editVariable);
  if (cell == nullptr || cell->type != script::TypeString) return nullptr;
  return &cell->text;
}

// Scripts and the application may have changed the text since the cursor was placed.
void ClampCursor(Gui& gui, const script::ScriptText& text) {
  // For example, cursor 9 on a 4-unit text becomes 4, and −1 becomes 0.
  gui.cursor = std::clamp(gui.cursor, 0, static_cast<int>(text.size()));
}

// C0 controls, DEL and the C1 range are all removed from pasted text.
bool IsControlCharacter(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The clipboard's UTF-8 text without control characters, cut to a length a text field can hold
// (never between the halves of a surrogate pair).
script::ScriptText PastableText(Gui& gui) {
  script::ScriptText text = script::Utf8ToText(gui.platform.ClipboardText());
  // Line breaks and tabs are removed too, so a paste always yields a single line.
  std::erase_if(text, IsControlCharacter);
  if (text.size() > kMaxPastedLength) {
    std::size_t length = kMaxPastedLength;
    // When the last kept unit, index 999, is a high surrogate, it is dropped as well and 999 units
    // remain.
    if (text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) --length;
    text.resize(length);
  }
  return text;
}

void TypeCharacter(Gui& gui, int code) {
  script::ScriptText* text = EditedText(gui);
  // Codes outside 32–255 are ignored, so each character inserts exactly one code unit.
  if (text == nullptr || code < 32 || code > 255) return;
  ClampCursor(gui, *text);
  text->insert(static_cast<std::size_t>(gui.cursor), 1, static_cast<char16_t>(code));
  // The cursor moves past the inserted character.
  ++gui.cursor;
}

void EditKey(Gui& gui, platform::Key key, bool ctrl) {
  script::ScriptText* text = EditedText(gui);
  if (text == nullptr) return;
  ClampCursor(gui, *text);
  // The length is taken once, before the edit. Each case changes the text or the cursor at most
  // once.
  const int length = static_cast<int>(text->size());
  const auto at = static_cast<std::size_t>(gui.cursor);
  switch (key) {
    case platform::Key::V:
      // V without Ctrl does nothing here; typing the letter comes as a Character event.
      if (ctrl) {
        const script::ScriptText pasted = PastableText(gui);
        text->insert(at, pasted);
        // The cursor ends after the pasted text.
        gui.cursor += static_cast<int>(pasted.size());
      }
      break;
    case platform::Key::Backspace:
      if (gui.cursor > 0) {
        text->erase(at - 1, 1);
        --gui.cursor;
      }
      break;
    case platform::Key::Delete:
      // Delete removes the unit at the cursor and leaves the cursor where it is.
      if (gui.cursor < length) text->erase(at, 1);
      break;
    case platform::Key::Left:
      if (gui.cursor > 0) --gui.cursor;
      break;
    case platform::Key::Right:
      if (gui.cursor < length) ++gui.cursor;
      break;
    case platform::Key::Home:
      gui.cursor = 0;
      break;
    case platform::Key::End:
      gui.cursor = length;
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- effects

void StepEffect(Gui& gui, Control& control, std::uint32_t now) {
  if (control.effect == nullptr) return;
  bool finished = true;
  for (const EffectFunction& function : control.effect->functions) {
    // The subtraction is unsigned and then cast, so the elapsed time stays right when the
    // millisecond counter wraps.
    const auto elapsed = static_cast<std::int32_t>(now - control.effectStart);
    float time = 1.0f;
    // Time is the elapsed share of the function's length, capped at 1. With length 500 and 250 ms
    // elapsed it is 0.5. A length of 0 or less gives 1 at once.
    if (function.length > elapsed) {
      time = static_cast<float>(elapsed) / static_cast<float>(function.length);
      finished = false;
    }
    // All functions share the one Time cell, so each term runs right after its own time is stored.
    SetEffectTime(control, time);
    RunStatements(gui, function.term, control.values);
  }
  // The effect ends only once every one of its functions has reached its length.
  if (finished) control.effect = nullptr;
}

// ---------------------------------------------------------------- event areas

bool PassesCondition(Gui& gui, const EventHandler& handler, Control& control) {
  // A handler without a condition always passes. Otherwise a non-zero integer result passes.
  return handler.condition == nullptr || IntegerOf(gui, handler.condition, control.values) != 0;
}

// Whether the handler answers the event inside its area (slot: the area's state).
bool MatchesInside(const Gui& gui, const EventHandler& handler, const int& slot) {
  switch (handler.type) {
    case kMouseMove:
      return gui.eventFlag == kMouseMove;
    case kMouseEnter:
      // Enter fires only from state 0 and only while no area is pressed.
      return slot == 0 && gui.pressedArea == nullptr;
    case kMouseDown:
      return gui.eventFlag == kMouseDown;
    case kMousePush:
      // A push handler also fires on the first press, and after that on repeats only in the area
      // that was pressed.
      return (gui.eventFlag == kMousePush && gui.pressedArea == &slot) || gui.eventFlag == kMouseDown;
    case kMouseUp:
      return gui.eventFlag == kMouseUp;
    case kMouseWheel:
      return gui.eventFlag == kMouseWheel;
    default:
      return false;
  }
}

// What a firing inside the area changes of the dispatch state.
void TakeInside(Gui& gui, const EventHandler& handler, int& slot) {
  if (handler.type == kMouseEnter) {
    // State 1 marks the mouse as inside, which is the state Leave waits for.
    slot = 1;
  } else if (handler.type == kMouseDown || (handler.type == kMousePush && gui.eventFlag == kMouseDown)) {
    // The press is remembered by the address of this area's state slot.
    gui.pressedArea = &slot;
  }
}

void Fire(Gui& gui, Control& control, const EventHandler& handler) {
  // −1 keeps the area states that TakeInside or the leave branch just set.
  ApplyLook(gui, control, handler.look, -1);
  // A handler without a name changes the look but is not reported to the application.
  if (!handler.name.empty()) gui.firedEvents.push_back({ReportedId(control), &handler});
}

bool Inside(std::int64_t position, std::int64_t start, std::int64_t extent) {
  // A half-open range: start 10 with extent 5 covers 10 to 14, and an extent of 0 or less covers
  // nothing.
  return start <= position && position < start + extent;
}

void DispatchAreas(Gui& gui, Control& control, int x, int y) {
  const std::vector<EventArea>& areas = control.type->eventAreas;
  // Both sizes are checked, so an area without a state slot is never dispatched.
  const std::size_t count = std::min(areas.size(), control.areaStates.size());
  for (std::size_t index = 0; index < count; ++index) {
    const EventArea& area = areas[index];
    int& slot = control.areaStates[index];
    // Positions are computed in 64 bits so that adding the offsets cannot overflow int.
    const std::int64_t ax = std::int64_t{x} + IntegerOf(gui, area.x, control.values);
    const std::int64_t ay = std::int64_t{y} + IntegerOf(gui, area.y, control.values);
    const std::int64_t width = IntegerOf(gui, area.width, control.values);
    const std::int64_t height = IntegerOf(gui, area.height, control.values);
    const EventHandler* fired = nullptr;
    if (Inside(gui.mouseX, ax, width) && Inside(gui.mouseY, ay, height)) {
      // Back in the area where the button went down, still held.
      if (gui.pressedArea == &slot && slot == 0) {
        // eventFlag is shared, so the areas and controls dispatched after this one in the same
        // event also see kMouseDown.
        gui.eventFlag = kMouseDown;
        slot = 1;
      }
      for (const EventHandler& handler : area.handlers) {
        // The first handler that matches and passes its condition wins, so each area fires at most
        // once per event.
        if (MatchesInside(gui, handler, slot) && PassesCondition(gui, handler, control)) {
          TakeInside(gui, handler, slot);
          fired = &handler;
          break;
        }
      }
    } else {
      for (const EventHandler& handler : area.handlers) {
        // Leave fires only from state 1 and not while any area is pressed.
        if (handler.type == kMouseLeave && slot == 1 && gui.pressedArea == nullptr &&
            PassesCondition(gui, handler, control)) {
          slot = 0;
          fired = &handler;
          break;
        }
      }
    }
    if (fired != nullptr) Fire(gui, control, *fired);
  }
}

void DispatchControls(Gui& gui, ControlList& list, int x, int y, int disabled, std::uint32_t now) {
  // Local mouse coordinates are measured from this list's origin.
  gui.localMouseX = gui.mouseX - x;
  gui.localMouseY = gui.mouseY - y;
  for (std::size_t index = 0; index < list.controls.size(); ++index) {
    Control& control = *list.controls[index];
    gui.currentControl = &control;
    // A hidden control skips its effect, its areas, and all of its children and items.
    if (control.hidden != 0) continue;
    StepEffect(gui, control, now);
    // The areas of a control take part only when neither it nor any ancestor is disabled.
    if (control.disabled == 0 && disabled == 0) DispatchAreas(gui, control, x, y);
    // Being disabled passes down to everything the control contains.
    const int inner = control.disabled != 0 || disabled != 0 ? 1 : 0;
    if (control.children != nullptr) {
      // Children are offset by the type's content position. Items use the owner's origin, so the
      // local mouse needs no reset after them.
      const int childX = x + IntegerOf(gui, control.type->contentX, control.values);
      const int childY = y + IntegerOf(gui, control.type->contentY, control.values);
      DispatchControls(gui, *control.children, childX, childY, inner, now);
      // The controls after this one see their own list's mouse position again.
      gui.localMouseX = gui.mouseX - x;
      gui.localMouseY = gui.mouseY - y;
    }
    if (control.items != nullptr) DispatchControls(gui, *control.items, x, y, inner, now);
  }
}

}  // namespace

// ---------------------------------------------------------------- events

int ProcessGuiEvent(Gui& gui, const platform::WindowEvent& event) {
  const LoopBudgetGuard budget(gui.engine);
  // One time value is used for this whole event, for both the push clock and effect steps.
  const std::uint32_t now = gui.platform.ElapsedMilliseconds();
  const bool ctrl = gui.platform.CtrlHeld();
  // Firings from the previous event are dropped, so only this event's firings are reported.
  gui.firedEvents.clear();
  gui.eventFlag = 0;
  gui.mouseX = gui.platform.WindowMouseX();
  gui.mouseY = gui.platform.WindowMouseY();

  switch (event.type) {
    case platform::WindowEventType::MouseMove:
      gui.eventFlag = kMouseMove;
      break;
    case platform::WindowEventType::LeftButtonDown:
      gui.eventFlag = kMouseDown;
      // The first MousePush can come kPushDelay plus more than kPushInterval ms after the press.
      gui.pushTime = now + kPushDelay;
      break;
    case platform::WindowEventType::LeftButtonUp:
      gui.eventFlag = kMouseUp;
      // 0 stops the repeat clock.
      gui.pushTime = 0;
      break;
    case platform::WindowEventType::Wheel:
      gui.eventFlag = kMouseWheel;
      // For example, 240 gives 2, −120 gives −1, and 60 gives 0 because integer division
      // truncates.
      gui.wheelNotches = event.wheelDelta / 120;
      break;
    case platform::WindowEventType::Character:
      TypeCharacter(gui, event.character);
      break;
    case platform::WindowEventType::KeyDown:
      EditKey(gui, event.key, ctrl);
      break;
    default:
      break;
  }
  // A due repeat replaces the flag of any event. With a press at 1000, pushTime is 1400, and an
  // event at 1550 (150 > 100) becomes MousePush and moves pushTime to 1500.
  if (gui.pushTime != 0 && static_cast<std::int32_t>(now - gui.pushTime) > kPushInterval) {
    gui.eventFlag = kMousePush;
    gui.pushTime += kPushInterval;
  }

  DispatchControls(gui, gui.rootList, 0, 0, 0, now);
  // Cleared after dispatch, so Enter and Leave stay blocked through the release event itself.
  if (gui.eventFlag == kMouseUp) gui.pressedArea = nullptr;
  // −1 means reading has not started, so the first NextFiredEvent call moves to index 0.
  gui.firedReadPosition = -1;
  return static_cast<int>(gui.firedEvents.size());
}

bool NextFiredEvent(Gui& gui) {
  // With 2 firings, the calls move to 0 and then to 1 and return true, and every later call
  // returns false without moving.
  if (gui.firedReadPosition + 1 >= static_cast<int>(gui.firedEvents.size())) return false;
  ++gui.firedReadPosition;
  return true;
}

int FiredControlId(Gui& gui) {
  // −1 comes back before the first NextFiredEvent call, and also when nothing fired.
  if (gui.firedReadPosition < 0 || gui.firedReadPosition >= static_cast<int>(gui.firedEvents.size())) return -1;
  return gui.firedEvents[static_cast<std::size_t>(gui.firedReadPosition)].controlId;
}

}  // namespace kestrava::gui
