// A bot's input given to the real platform's injected input, in place of the devices (a watchable
// run, the in-play benchmark).
#pragma once

#include "platform/SdlPlatform.h"
#include "support/BotInput.h"

namespace kestrava::testing {

class InjectedInput final : public InputSink {
 public:
  explicit InjectedInput(platform::SdlPlatform& platform) : platform_(platform) {}
  void MovePointer(int x, int y) override { platform_.InjectPointer(x, y); }
  void SetLeftButton(bool down) override { platform_.InjectButton(1, down); }
  void SetKey(platform::Key key, bool down) override { platform_.InjectKey(key, down); }

 private:
  platform::SdlPlatform& platform_;
};

}  // namespace kestrava::testing
