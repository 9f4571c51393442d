// Findings in the text of a design that the loader passes over without a word: attributes it
// never reads (misspelt, or meaningless where they stand), declarations that replace an earlier
// one of the same name, and plain numbers (of resources and of a Function's Length) that the
// loader reads only in part ("12O" as 12, "twenty" as 0) or that lie outside their range.
#pragma once

#include <vector>

#include "Findings.h"
#include "gui/XmlTree.h"

namespace kestrava::design_tool {

void LintDesign(const gui::XmlTree& tree, std::vector<Finding>& findings);

}  // namespace kestrava::design_tool
