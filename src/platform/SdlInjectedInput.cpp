// The real platform's injected input: a program that plays itself gives the pointer, the buttons
// and the keys here, and the platform reports them as it reports the devices (see SdlPlatform.h).
#include <algorithm>

#include "platform/SdlPlatform.h"

namespace kestrava::platform {

namespace {

WindowEventType ButtonEvent(int button, bool down) {
  if (button == 1) return down ? WindowEventType::LeftButtonDown : WindowEventType::LeftButtonUp;
  if (button == 2) return down ? WindowEventType::RightButtonDown : WindowEventType::RightButtonUp;
  return WindowEventType::Other;
}

}  // namespace

bool SdlPlatform::IsDeviceInput(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTEDITING:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return true;
    default:
      return false;
  }
}

// From now on the devices are ignored: what they latched is dropped, and a pointer the game had
// captured is given back to the person watching.
void SdlPlatform::UseInjectedInput() {
  if (injected_.active) return;
  injected_.active = true;
  std::fill(std::begin(input_.keysLetGoPending), std::end(input_.keysLetGoPending), false);
  input_.buttonsPressedPending = input_.buttonsReleasedPending = 0;
  input_.wheelPending = 0;
  HoldPointer(false);
}

void SdlPlatform::InjectPointer(int x, int y) {
  UseInjectedInput();
  int width = 0, height = 0;
  if (window_.window) SDL_GetWindowSize(window_.window, &width, &height);
  if (input_.captured && width > 0 && height > 0) {
    // Held inside the window, as a grabbed pointer is.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
  }
  injected_.x = x;
  injected_.y = y;
  injected_.events.push_back({WindowEventType::MouseMove});
}

void SdlPlatform::InjectButton(int button, bool down) {
  UseInjectedInput();
  const Uint32 mask = ButtonMaskOf(button);
  if (mask == 0 || down == ((injected_.buttons & mask) != 0)) return;
  if (down) {
    injected_.buttons |= mask;
    input_.buttonsPressedPending |= mask;
  } else {
    injected_.buttons &= ~mask;
    input_.buttonsReleasedPending |= mask;
  }
  injected_.events.push_back({ButtonEvent(button, down)});
}

void SdlPlatform::InjectKey(Key key, bool down) {
  UseInjectedInput();
  const int index = static_cast<int>(key);
  if (index < 0 || index >= static_cast<int>(Key::Count)) return;
  bool& held = injected_.keys[index];
  if (held && !down) input_.keysLetGoPending[index] = true;
  held = down;
  // A released key is an event the program does not read, as SDL's key-up is.
  injected_.events.push_back(down ? WindowEvent{WindowEventType::KeyDown, 0, 0, key}
                                  : WindowEvent{WindowEventType::Other});
}

WindowEvent SdlPlatform::NextInjectedEvent() {
  if (injected_.events.empty()) return {};
  const WindowEvent event = injected_.events.front();
  injected_.events.pop_front();
  if (event.type == WindowEventType::MouseMove) {
    while (!injected_.events.empty() && injected_.events.front().type == WindowEventType::MouseMove) {
      injected_.events.pop_front();
    }
  }
  return event;
}

}  // namespace kestrava::platform
