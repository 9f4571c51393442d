// The game's fatal-error path: a modal message box (its text also on standard error), then every
// platform object is released and the process ends with exit code 0. Nothing is retried.
#pragma once

#include <optional>
#include <string_view>

#include "platform/Platform.h"

namespace kestrava::game {

inline constexpr std::string_view kWindowTitle = "KestravaAlpha 0.01";
inline constexpr std::string_view kLoadFailureTitle = "Fehler";

// Releases every platform object and ends the process with exit code 0.
[[noreturn]] void EndProgram(platform::Platform& platform);
// A message box with the title and text (also written to standard error), then EndProgram.
[[noreturn]] void FatalError(platform::Platform& platform, std::string_view title, std::string_view text);
// A handle of 0 (none) is fatal with the message under the title "Fehler".
void RequireLoaded(platform::Platform& platform, int handle, std::string_view message);
void RequireLoaded(platform::Platform& platform, const std::optional<int>& handle, std::string_view message);

}  // namespace kestrava::game
