// Findings in the text of a design that the loader passes over without a word: attributes it
// never reads (misspelt, or meaningless where they stand), and declarations that replace an
// earlier one of the same name.
#pragma once

#include <vector>

#include "Findings.h"
#include "gui/XmlTree.h"

namespace kestrava::design_tool {

void LintDesign(const gui::XmlTree& tree, std::vector<Finding>& findings);

}  // namespace kestrava::design_tool
