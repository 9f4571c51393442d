// kestrava-design preview: a design live in the game's window on one of the menu pages, loaded
// again whenever it or a file it names is saved. A save the game would refuse leaves the last
// good design running, with the check's findings drawn over it and printed to standard error.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Findings.h"
#include "PreviewPages.h"
#include "gui/Gui.h"
#include "platform/Platform.h"

namespace kestrava::design_tool {

inline constexpr std::uint32_t kWatchInterval = 40;  // ms between two looks at the watched files
// ms to the next look after one that saw a change: the save is judged when that look finds the
// files as they were (an editor writing a file in place takes a few milliseconds).
inline constexpr std::uint32_t kSettleInterval = 20;
// A window where nothing changes is drawn again this often (ms), and otherwise left alone.
inline constexpr std::uint32_t kRestingFrameInterval = 1000;
inline constexpr int kPreviewFramesPerSecond = 60;

// A save loads while the window waits, at about a third of a millisecond per control type of our
// design's kind: a bigger file is refused with a finding, so that the window stays responsive.
// 1 MiB holds some seventy times our design. `kestrava-design check` loads any size.
inline constexpr std::uintmax_t kMaxPreviewBytes = 1 << 20;

struct PreviewOptions {
  std::string design;
  PreviewPage page = PreviewPage::MainMenu;
};

class Preview {
 public:
  // The platform's window is open (1024 x 768). Loads the design at once; findings go to errors.
  Preview(platform::Platform& platform, const PreviewOptions& options, std::ostream& errors);
  ~Preview();
  Preview(const Preview&) = delete;
  Preview& operator=(const Preview&) = delete;

  // One frame: a look at the files when one is due (and the reload after a save), the drawing,
  // presented when something may look different, then one window event. False when the window
  // is to close.
  bool Frame();
  // Whether the last frame was drawn and presented (a frame that is not waits for nothing: the
  // caller paces the loop then).
  bool Drew() const { return drew_; }
  // The frames drawn and presented since it opened.
  int FramesDrawn() const;
  // Between two frames of a window: a frame that was presented waited for the frame cap; after
  // one that was not, this waits a frame's time, so that a window at rest costs next to nothing.
  void Pace() const;
  void ShowPage(PreviewPage page);

  PreviewPage Page() const;
  // The GUI of the design on screen; nullptr while no save has loaded yet.
  gui::Gui* LiveGui();
  // What the overlay shows; empty when the design on screen is the last one saved and ran clean.
  const std::vector<Finding>& Overlay() const;
  // Counts the designs that went live (the first one is 1).
  int Generation() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
  bool drew_ = false;
};

// The command line of `kestrava-design preview`; returns the exit status.
int PreviewCommand(const std::vector<std::string>& words);

}  // namespace kestrava::design_tool
