// kestrava-design preview: the command line and the game's window around the preview.
#include <iostream>

#include "Preview.h"
#include "platform/SdlPlatform.h"

namespace kestrava::design_tool {

namespace {

// The same size the help text promises; PreviewScreen.cpp keeps its own copy of these two numbers,
// so both must change together.
constexpr int kScreenWidth = 1024, kScreenHeight = 768;

// Printed whole to standard output on --help, and after every usage message on standard error.
constexpr const char* kPreviewHelp =
    "Usage: kestrava-design preview FILE [--page NAME]\n"
    "\n"
    "Shows the design in a window of the game's size (1024 x 768) as the game shows it: the menu\n"
    "controls of one page, live - hover, press, drag the sliders, type into edits, effects run.\n"
    "Run it in the game's folder (build/game) or wherever the files the design names are found.\n"
    "\n"
    "Whenever FILE or a file it names (pictures, typefaces, sounds) is saved, the preview loads it\n"
    "again once the files have stopped changing (a tenth of a second) and stays on the page; what\n"
    "the player chose (a slider, a typed text, the chosen entry) is kept where the new design still\n"
    "has those variables. Hovers and effects start afresh, as the game shows a page.\n"
    "A save the game would refuse does not end the preview: the last good design stays on screen\n"
    "with the check's findings over it (FILE:LINE:COL: as `kestrava-design check` prints them),\n"
    "also printed to standard error once per save. The findings go when a save loads again.\n"
    "A design that loads with warnings (a likely mistake, such as an unknown design name) runs\n"
    "with the warnings in the same band, in another colour.\n"
    "A script loop that never ends is stopped each frame and reported the same way.\n"
    "When nothing moves the window is left as it is and the preview waits, at next to no cost.\n"
    "A save loads while the window waits: our design takes a few milliseconds. A design file of\n"
    "more than 1 MiB (some seventy times ours) is refused with a finding, so that the window stays\n"
    "responsive; `kestrava-design check` loads any size.\n"
    "\n"
    "Pages: --page NAME chooses the first; in the window Tab or Down goes to the next page, Up\n"
    "to the one before:\n"
    "  loading    the loading screen             missions   the mission list\n"
    "  main       the main menu (the default)    briefing   the first mission's briefing\n"
    "  options    the options page               ingame     the in-game menu\n"
    "  sound      the sound page\n"
    "Clicks show the design's reactions, but do not change the page.\n"
    "Escape (unless a text is being edited) or closing the window ends the preview.\n"
    "Exit status: 0 closed, 1 no window could be opened, 2 usage.\n";

// Every command-line mistake ends here: the message, a blank line and the full help on standard
// error, then exit status 2, as the help's last line lists.
int Usage(const std::string& message) {
  std::cerr << "kestrava-design: " << message << "\n\n" << kPreviewHelp;
  return 2;
}

// The game's window; nothing when it cannot be opened, with the reason on standard error.
bool OpenWindow(platform::SdlPlatform& platform) {
  // The && chain stops at the first step that fails, so the later ones are never tried; any
  // failure gets the same message about a display.
  const bool ready =
      platform.InitSprites() && platform.InitQuads() && platform.InitKeyboard() && platform.InitMouse() &&
      platform.OpenWindow(kScreenWidth, kScreenHeight, "kestrava-design preview") && platform.OpenScreen();
  if (!ready) {
    std::cerr << "kestrava-design: cannot open a window of " << kScreenWidth << " x " << kScreenHeight
              << " (is there a display?)\n";
    return false;
  }
  // The designs' sounds need the sound device; without one they count as files that cannot be
  // loaded, as in the game.
  if (!platform.InitSound()) {
    // Only a warning: the function still returns true and the preview runs without sound.
    std::cerr << "kestrava-design: no sound device; set SDL_AUDIODRIVER=dummy to preview without sound\n";
  }
  // The cap a presented frame waits for in Preview::Pace.
  platform.SetFrameCap(kPreviewFramesPerSecond);
  // The game smooths every picture once it has loaded.
  platform.SetFilter(platform::Filter::Linear);
  return true;
}

}  // namespace

// Words are read in order, so options may stand before or after FILE and a later --page overrides
// an earlier one. Example: `--page sound my.design` gives page Sound and FILE my.design; `a b
// --help` fails on b with status 2 before --help is reached.
int PreviewCommand(const std::vector<std::string>& words) {
  PreviewOptions options;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--help" || word == "-h") {
      std::cout << kPreviewHelp;
      return 0;
    }
    if (word == "--page") {
      // --page as the last word has no NAME to take.
      if (i + 1 >= words.size()) return Usage("--page needs a NAME");
      // The ++i consumes NAME, so the loop does not read it again as FILE.
      const auto page = PageNamed(words[++i]);
      if (!page) return Usage("there is no page '" + words[i] + "'");
      options.page = *page;
    } else if (word.starts_with("--")) {
      return Usage("unknown option " + word);
    } else if (options.design.empty()) {
      options.design = word;
    } else {
      return Usage("preview takes one FILE, not also '" + word + "'");
    }
  }
  if (options.design.empty()) return Usage("preview needs a FILE");

  platform::SdlPlatform platform;
  // Exit status 1; OpenWindow has already printed why.
  if (!OpenWindow(platform)) return 1;
  {
    // The inner block destroys the Preview, and with it its state, before ReleaseAll runs on the
    // platform it was built on.
    Preview preview(platform, options, std::cerr);
    while (preview.Frame()) preview.Pace();
  }
  platform.ReleaseAll();
  // Escape and closing the window both end here with 0.
  return 0;
}

}  // namespace kestrava::design_tool
