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
    if (buttonKnown_ && down == button_) return;
    buttonKnown_ = true;
    button_ = down;
    sink_.SetLeftButton(down);
  }
  void Key(platform::Key key, bool down) {
    const auto index = static_cast<std::size_t>(key);
    if (keyKnown_[index] && down == keys_[index]) return;
    keyKnown_[index] = true;
    keys_[index] = down;
    sink_.SetKey(key, down);
  }
  bool Held(platform::Key key) const { return keys_[static_cast<std::size_t>(key)]; }
  bool ButtonDown() const { return button_; }
  // Lets go of the keys a bot uses and of the button.
  void LetGoOfAll() {
    for (platform::Key key :
         {platform::Key::W, platform::Key::S, platform::Key::Tab, platform::Key::Space, platform::Key::Escape}) {
      Key(key, false);
    }
    Button(false);
  }
  // Someone else has used the input: whatever is asked next is sent.
  void ForgetAll() {
    pointerKnown_ = buttonKnown_ = false;
    keyKnown_.fill(false);
  }

 private:
  static constexpr std::size_t kKeys = static_cast<std::size_t>(platform::Key::Count);
  static constexpr std::array<bool, kKeys> Filled(bool value) {
    std::array<bool, kKeys> values{};
    values.fill(value);
    return values;
  }

  InputSink& sink_;
  bool pointerKnown_ = false;
  int x_ = 0, y_ = 0;
  // At first every key and the button are known to be up.
  bool buttonKnown_ = true;
  bool button_ = false;
  std::array<bool, kKeys> keyKnown_ = Filled(true);
  std::array<bool, kKeys> keys_{};
};

}  // namespace kestrava::testing
