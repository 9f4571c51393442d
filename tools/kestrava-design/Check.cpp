#include "Check.h"

#include <string_view>
#include <vector>

#include "Contract.h"
#include "Findings.h"
#include "Lint.h"
#include "Session.h"
#include "gui/Design.h"

namespace kestrava::design_tool {

namespace {

// A location the GUI gave without a position: the element its path names, when there is one.
gui::XmlPosition PositionOf(const gui::XmlTree& tree, const gui::DesignLocation& location) {
  if (location.position.line > 0 || location.path.empty()) return location.position;
  const std::string element = location.path.substr(0, location.path.find('.'));
  return tree.Path(element).position;
}

Finding FindingOf(Severity severity, const gui::XmlTree& tree, const gui::DesignLocation& location,
                  const std::string& text) {
  Finding finding;
  finding.severity = severity;
  finding.position = PositionOf(tree, location);
  finding.text = text;
  // The game's own messages name the element path themselves.
  if (severity == Severity::Warning) finding.path = location.path;
  return finding;
}

}  // namespace

int RunCheck(const std::string& file, std::ostream& out) {
  Session session;
  const auto bytes = session.platform.ReadFile(gui::PlatformPath(file));
  std::vector<Finding> findings;
  gui::XmlTree tree;
  const bool parsed =
      bytes && gui::LoadXmlTree(tree, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  session.gui.noticeHandler = [&](const gui::DesignNotice& notice) {
    findings.push_back(FindingOf(Severity::Warning, tree, notice.location, notice.text));
  };
  bool loaded = true;
  try {
    gui::LoadDesign(session.gui, file);
  } catch (const gui::FatalErrorRaised& raised) {
    findings.push_back(FindingOf(Severity::Error, tree, raised.report.location, raised.report.message));
    loaded = false;
  }
  if (parsed) LintDesign(tree, findings);
  if (loaded) CheckContract(session.gui, tree, findings);
  SortFindings(findings);
  for (const Finding& finding : findings) PrintFinding(out, file, finding);
  if (!bytes) return kCheckUnreadable;
  return findings.empty() ? kCheckClean : kCheckFindings;
}

}  // namespace kestrava::design_tool
