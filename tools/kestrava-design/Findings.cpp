/*
 * Formats and orders the checker's findings: OneLine flattens message text, SortFindings orders
 * and deduplicates them, and PrintFinding writes them as compiler-style lines.
 */
#include "Findings.h"

#include <algorithm>
#include <tuple>

namespace kestrava::design_tool {

std::string OneLine(const std::string& text) {
  std::string line;
  bool afterBreak = false;  // blanks that follow a line break are dropped
  for (char c : text) {
    // Blanks before a break are trimmed from what was already written, so "a  \n  b" becomes "a
    // b".
    if (c == '\n' || c == '\r') {
      while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
      afterBreak = true;
    } else if (afterBreak && (c == ' ' || c == '\t')) {
      continue;
    } else {
      // No blank is added at the very start, so a leading break leaves no leading blank.
      if (afterBreak && !line.empty()) line += ' ';
      afterBreak = false;
      line += c;
    }
  }
  return line;
}

void SortFindings(std::vector<Finding>& findings) {
  const auto key = [](const Finding& f) {
    return std::tie(f.position.line, f.position.column, f.severity, f.path, f.text);
  };
  std::stable_sort(findings.begin(), findings.end(),
                   [&](const Finding& a, const Finding& b) { return key(a) < key(b); });
  findings.erase(std::unique(findings.begin(), findings.end(),
                             [&](const Finding& a, const Finding& b) { return key(a) == key(b); }),
                 findings.end());
}

void PrintFinding(std::ostream& out, const std::string& file, const Finding& finding) {
  out << file << ':';
  if (finding.position.line > 0) out << finding.position.line << ':' << finding.position.column << ':';
  out << ' ' << (finding.severity == Severity::Error ? "error: " : "warning: ");
  if (!finding.path.empty()) out << finding.path << ": ";
  out << OneLine(finding.text) << '\n';
  if (finding.hint.empty()) return;
  out << file << ':';
  if (finding.position.line > 0) out << finding.position.line << ':' << finding.position.column << ':';
  out << " note: " << OneLine(finding.hint) << '\n';
}

}  // namespace kestrava::design_tool
