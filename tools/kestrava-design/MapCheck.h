// kestrava-design check-map: reads a Tiled map as the game does and reports, as FILE:LINE:COL,
// what makes the game refuse it ("Can't open MAP: …") and what it accepts but plays wrongly:
// rows of the wrong length, cells that are not numbers, unknown object codes, no player start or
// more than one, a size other than the one the rules scan.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Findings.h"

namespace kestrava::design_tool {

inline constexpr int kMapClean = 0, kMapFindings = 1, kMapUnreadable = 2;

// The findings of a map's text, sorted.
std::vector<Finding> CheckMapText(std::string_view document);

// Reads the file and prints its findings to out; returns one of the exit codes above.
int RunMapCheck(const std::string& file, std::ostream& out);

}  // namespace kestrava::design_tool
