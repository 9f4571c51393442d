/*
 * Runs the fatal-error path: FatalError echoes the message through the GUI layer, shows it in a
 * modal box, then EndProgram releases the platform and exits; RequireLoaded turns a missing handle
 * into that path.
 */
#include "game/Fatal.h"

#include <cstdlib>

#include "gui/Design.h"

namespace kestrava::game {

void EndProgram(platform::Platform& platform) {
  platform.ReleaseAll();
  platform.ExitProcess(0);
  std::abort();  // a platform whose ExitProcess returns breaks its contract
}

void FatalError(platform::Platform& platform, std::string_view title, std::string_view text) {
  gui::EchoFatalMessage(title, text);
  platform.MessageBox(title, text);
  EndProgram(platform);
}

void RequireLoaded(platform::Platform& platform, int handle, std::string_view message) {
  if (handle == 0) FatalError(platform, kLoadFailureTitle, message);
}

// An empty optional is fatal here, while a held value of 0 passes, unlike the int overload.
void RequireLoaded(platform::Platform& platform, const std::optional<int>& handle, std::string_view message) {
  if (!handle) FatalError(platform, kLoadFailureTitle, message);
}

}  // namespace kestrava::game
