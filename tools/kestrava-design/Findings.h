// What the design checker reports: one finding per line, "FILE:LINE:COL: error: text" for what
// the game refuses (its own message) and "FILE:LINE:COL: warning: PATH: text" for what it
// accepts silently, so that an editor can jump to each. A finding about the file as a whole
// has no line and column ("FILE: error: text").
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "gui/XmlTree.h"

namespace kestrava::design_tool {

enum class Severity { Error, Warning };

struct Finding {
  Severity severity = Severity::Warning;
  gui::XmlPosition position;  // line 0: the file as a whole
  std::string path;           // element path (and ".Attribute"), empty when there is none
  std::string text;
  std::string hint;  // one line in English after the game's message, or empty
};

// The message on one line: line breaks and the blanks around them become one blank.
std::string OneLine(const std::string& text);

// Findings in order of position (the file-wide ones first), each position and text once.
void SortFindings(std::vector<Finding>& findings);
void PrintFinding(std::ostream& out, const std::string& file, const Finding& finding);

}  // namespace kestrava::design_tool
