// Where a bot's input goes: the pointer, the left button and the keys, as a person gives them.
// HeadlessInput feeds the headless platform; a watchable run feeds the real platform's injected
// input. BotHands sits in front of either and sends only changes.
#pragma once

#include <array>

#include "platform/HeadlessPlatform.h"
#include "platform/Platform.h"

namespace kestrava::testing {

class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void MovePointer(int x, int y) = 0;  // window pixels
  virtual void SetLeftButton(bool down) = 0;
  virtual void SetKey(platform::Key key, bool down) = 0;
};

// The headless platform's devices and its window-event queue, as the real platform fills them: a
// move, a press or a release is also queued as the event SDL would report (a released key
// reports an event the program does not read). Moves queued behind a move merge into it, as the
// real platform merges them, so that a pointer moved every frame never backs the queue up.
class HeadlessInput final : public InputSink {
 public:
  explicit HeadlessInput(platform::HeadlessPlatform& platform) : platform_(platform) {}

  void MovePointer(int x, int y) override {
    platform_.SetMousePosition(x, y);
    const auto& pending = platform_.PendingWindowEvents();
    if (pending.empty() || pending.back().type != platform::WindowEventType::MouseMove) {
      platform_.PushWindowEvent({platform::WindowEventType::MouseMove});
    }
  }
  void SetLeftButton(bool down) override {
    platform_.SetMouseButtonDown(1, down);
    platform_.PushWindowEvent(
        {down ? platform::WindowEventType::LeftButtonDown : platform::WindowEventType::LeftButtonUp});
  }
  void SetKey(platform::Key key, bool down) override {
    platform_.SetKeyDown(key, down);
    platform::WindowEvent event{down ? platform::WindowEventType::KeyDown : platform::WindowEventType::Other};
    if (down) event.key = key;
    platform_.PushWindowEvent(event);
  }

 private:
  platform::HeadlessPlatform& platform_;
};

// The input a bot holds, sent on only when it changes.
class BotHands {
 public:
  explicit BotHands(InputSink& sink) : sink_(sink) {}

  void Point(int x, int y) {
    if (pointerKnown_ && x == x_ && y == y_) return;
    pointerKnown_ = true;
    x_ = x;
    y_ = y;
    sink_.MovePointer(x, y);
  }
  void Button(bool down) {
    if (down == button_) return;
    button_ = down;
    sink_.SetLeftButton(down);
  }
  void Key(platform::Key key, bool down) {
    bool& held = keys_[static_cast<std::size_t>(key)];
    if (down == held) return;
    held = down;
    sink_.SetKey(key, down);
  }
  bool Held(platform::Key key) const { return keys_[static_cast<std::size_t>(key)]; }
  bool ButtonDown() const { return button_; }
  // Lets go of every key and the button.
  void LetGoOfAll() {
    for (std::size_t key = 0; key < keys_.size(); ++key) Key(static_cast<platform::Key>(key), false);
    Button(false);
  }
  // The program may move the pointer itself (it centres it at start-up): the next Point sends.
  void ForgetPointer() { pointerKnown_ = false; }

 private:
  InputSink& sink_;
  bool pointerKnown_ = false;
  int x_ = 0, y_ = 0;
  bool button_ = false;
  std::array<bool, static_cast<std::size_t>(platform::Key::Count)> keys_{};
};

}  // namespace kestrava::testing
