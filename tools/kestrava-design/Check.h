// kestrava-design check: loads a design as the game does and reports what the game would refuse,
// then what it accepts silently but most likely is a mistake.
#pragma once

#include <ostream>
#include <string>

namespace kestrava::design_tool {

inline constexpr int kCheckClean = 0, kCheckFindings = 1, kCheckUnreadable = 2;

// Prints the findings to out; returns one of the exit codes above.
int RunCheck(const std::string& file, std::ostream& out);

}  // namespace kestrava::design_tool
