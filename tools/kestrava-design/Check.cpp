/*
 * Runs the design check. It points the GUI at the data folder, reads the design file once into an
 * XML tree, and loads it through the GUI while a temporary notice handler turns the GUI's notices
 * into warnings. A raised fatal error becomes an error finding instead. Lint findings then come
 * from the tree, and contract findings from the loaded GUI. The findings are sorted and
 * deduplicated before RunCheck prints them and maps them to an exit code.
 */
#include "Check.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "Contract.h"
#include "DataFiles.h"
#include "Findings.h"
#include "Lint.h"
#include "Session.h"
#include "gui/Design.h"

namespace kestrava::design_tool {

namespace {

// A location the GUI gave without a position: the element its path names, when there is one.
gui::XmlPosition PositionOf(const gui::XmlTree& tree, const gui::DesignLocation& location) {
  // Only the part of the path before the first dot is looked up in the tree, and a known line or
  // an empty path keeps the given position.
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

DesignCheck CheckDesign(gui::Gui& gui, const std::string& file) {
  FindResourcesInDataFolder(gui);
  DesignCheck check;
  const auto bytes = gui.platform.ReadFile(gui::PlatformPath(file));
  check.readable = bytes.has_value();
  gui::XmlTree tree;
  const bool parsed =
      bytes && gui::LoadXmlTree(tree, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  std::vector<Finding>& findings = check.findings;
  // The handler captures tree and findings by reference, which is why it is set back to nullptr
  // before they go out of scope.
  gui.noticeHandler = [&](const gui::DesignNotice& notice) {
    findings.push_back(FindingOf(Severity::Warning, tree, notice.location, notice.text));
  };
  bool loaded = true;
  try {
    // The tree read above serves the loader too: a big design is parsed once.
    if (parsed) {
      gui::LoadDesignFromTree(gui, file, tree);
    } else {
      gui::LoadDesign(gui, file);
    }
  } catch (const gui::FatalErrorRaised& raised) {
    findings.push_back(FindingOf(Severity::Error, tree, raised.report.location, raised.report.message));
    findings.back().hint = raised.report.hint;
    loaded = false;
  }
  // Lint needs only the parsed tree, so it runs even when loading failed; the contract needs a
  // loaded GUI.
  if (parsed) LintDesign(tree, findings);
  if (loaded) CheckContract(gui, tree, findings);
  gui.noticeHandler = nullptr;
  SortFindings(findings);
  check.accepted = loaded && std::none_of(findings.begin(), findings.end(),
                                          [](const Finding& f) { return f.severity == Severity::Error; });
  return check;
}

int RunCheck(const std::string& file, std::ostream& out, const std::string& dataFolder) {
  Session session;
  FindResourcesInDataFolder(session.gui, dataFolder);
  const DesignCheck check = CheckDesign(session.gui, file);
  for (const Finding& finding : check.findings) PrintFinding(out, file, finding);
  if (!check.readable) return kCheckUnreadable;
  // Warnings alone also give kCheckFindings; only an empty list gives kCheckClean.
  return check.findings.empty() ? kCheckClean : kCheckFindings;
}

}  // namespace kestrava::design_tool
