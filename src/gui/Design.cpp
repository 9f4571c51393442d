// Loading the design file: the global preparation, the XML document with its messages, the
// order of its sections; the attribute readers and the fatal-error path of the GUI.
#include "gui/Design.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/ControlTypes.h"
#include "gui/Evaluation.h"
#include "gui/Resources.h"
#include "script/Script.h"

namespace kestrava::gui {

namespace {

constexpr std::string_view kFatalTitle = "Kestrava";
// Given to scripts as the global float variable Pi by PrepareLoading.
constexpr float kPi = 3.14159274f;

// The reported location of a whole file: its name, no element.
DesignLocation FileLocation(const Gui& gui, XmlPosition position = {}) { return {gui.designFile, {}, position}; }

// Resources first, wherever they stand, so that a control type may name resources declared
// after it; then the control types in document order.
void ReadSections(Gui& gui, const XmlTree& tree, const std::string& directory) {
  for (const XmlNode* child : tree.children) {
    // Each Resources section is read with the folder of the design file, which is empty when the
    // path has no separator.
    if (child->name == "Resources") ReadResources(gui, *child, directory);
  }
  for (const XmlNode* child : tree.children) {
    if (child->name == "ControlType") {
      DefineControlType(gui, *child, nullptr);
    } else if (child->name != "Resources") {
      // Any other element is a notice only and loading goes on. Resources sections were read in
      // the first pass and are skipped here.
      Notice(gui, LocationOf(gui, *child), "element '" + child->name + "' is ignored");
    }
  }
}

void PrepareLoading(Gui& gui, std::string_view path) {
  // Every LocationOf during loading puts this name into its locations.
  gui.designFile = std::string(path);
  // Controls created while loading go into the root list.
  gui.currentContainer = &gui.rootList;
  // The global Pi is set before any attribute is compiled or run.
  script::SetVariableFloat(gui.engine, nullptr, "Pi", kPi, nullptr);
}

void ReadDesignTree(Gui& gui, const XmlTree& tree, std::string_view path) {
  const LoopBudgetGuard budget(gui.engine);
  ReadSections(gui, tree, DirectoryPart(path));
  // Cleared after reading, so locations made later carry no file name.
  gui.designFile.clear();
}

}  // namespace

// ---------------------------------------------------------------- loading

bool LoadDesignFromMemory(Gui& gui, std::string_view path, std::string_view document) {
  PrepareLoading(gui, path);
  XmlTree tree;
  XmlError error;
  // An XML syntax error is fatal and reports its line and column, the parser's text and its hint.
  if (!LoadXmlTree(tree, document, &error)) {
    const XmlPosition at = error.position;
    FatalError(
        gui, FatalReport{"Designdatei '" + FileNamePart(path) + "' enthält einen XML-Syntax-Fehler:\n" + "  Position " +
                             std::to_string(at.line) + ", " + std::to_string(at.column) + " : " + error.text + "\n",
                         FileLocation(gui, at), error.hint});
  }
  // Control only reaches this point when the tree loaded, so the result is always true.
  ReadDesignTree(gui, tree, path);
  return true;
}

bool LoadDesignFromTree(Gui& gui, std::string_view path, const XmlTree& tree) {
  PrepareLoading(gui, path);
  ReadDesignTree(gui, tree, path);
  return true;
}

bool LoadDesign(Gui& gui, std::string_view path) {
  // Set before the file is read, so that the fatal message for an unreadable file names the design
  // file.
  gui.designFile = std::string(path);
  // The path is read with every backslash turned into "/".
  const std::optional<std::vector<std::uint8_t>> bytes = gui.platform.ReadFile(PlatformPath(path));
  if (!bytes) {
    FatalError(gui,
               FatalReport{"Designdatei '" + FileNamePart(path) + "' konnte nicht geladen werden!", FileLocation(gui)});
  }
  // The bytes are handed on as characters unchanged.
  return LoadDesignFromMemory(gui, path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// ---------------------------------------------------------------- failures and notices

void FatalError(Gui& gui, const FatalReport& report) {
  // The handler is called first. If it throws, the echo, box and exit below are skipped.
  if (gui.fatalHandler) gui.fatalHandler(report);
  EchoFatalMessage(kFatalTitle, report.message);
  gui.platform.MessageBox(kFatalTitle, report.message);
  // Platform resources are released before the process ends with code 0.
  gui.platform.ReleaseAll();
  gui.platform.ExitProcess(0);
  std::abort();  // a platform whose ExitProcess returns breaks its contract
}

void EchoFatalMessage(std::string_view title, std::string_view text) {
  // "%.*s" is used because a string_view need not end with a null character.
  if (!title.empty()) std::fprintf(stderr, "%.*s: ", static_cast<int>(title.size()), title.data());
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  // Flushed so the text is written before the process exits.
  std::fflush(stderr);
}

void FatalError(Gui& gui, const std::string& message) { FatalError(gui, FatalReport{message, FileLocation(gui)}); }

void RaiseFatalError(const FatalReport& report) { throw FatalErrorRaised{report}; }

DesignLocation LocationOf(const Gui& gui, const XmlNode& element, std::string_view attribute) {
  DesignLocation location{gui.designFile, element.path, element.position};
  if (!attribute.empty()) {
    // The attribute is appended to the element's path, so path P with attribute x gives "P.x".
    location.path += ".";
    location.path += attribute;
    const XmlAttribute& found = element.Attribute(std::string(attribute));
    // The attribute's own position is used only when it has one, meaning a line above 0. Otherwise
    // the element's position stays.
    if (found.position.line > 0) location.position = found.position;
  }
  return location;
}

void Notice(Gui& gui, DesignLocation location, std::string text) {
  // Without a notice handler, notices are dropped.
  if (gui.noticeHandler) gui.noticeHandler(DesignNotice{std::move(text), std::move(location)});
}

void FatalAt(Gui& gui, const XmlNode& element, std::string_view attribute, std::string message) {
  FatalError(gui, FatalReport{std::move(message), LocationOf(gui, element, attribute)});
}

// ---------------------------------------------------------------- attribute readers

const XmlAttribute* FindAttribute(const XmlNode& element, const std::string& name) {
  const auto found = element.attributeMap.find(name);
  if (found == element.attributeMap.end() || found->second.value.empty()) return nullptr;
  return &found->second;
}

int ReadIntAttribute(const XmlNode& element, const std::string& name, int defaultValue) {
  const XmlAttribute* attribute = FindAttribute(element, name);
  // The value comes from the attribute's intValue field. An absent or empty attribute gives the
  // default.
  return attribute == nullptr ? defaultValue : attribute->intValue;
}

float ReadFloatAttribute(const XmlNode& element, const std::string& name, float defaultValue) {
  const XmlAttribute* attribute = FindAttribute(element, name);
  return attribute == nullptr ? defaultValue : attribute->floatValue;
}

std::string ReadTextAttribute(const XmlNode& element, const std::string& name, const std::string& defaultValue) {
  const XmlAttribute* attribute = FindAttribute(element, name);
  return attribute == nullptr ? defaultValue : attribute->value;
}

ScriptProgram* CompileAttribute(Gui& gui, const XmlNode& element, const std::string& name,
                                std::string_view defaultSource, int flags, ScriptProgram* parent) {
  const XmlAttribute* attribute = FindAttribute(element, name);
  const std::string_view source = attribute == nullptr ? defaultSource : std::string_view(attribute->value);
  ScriptProgram* program = script::CompileScript(gui.engine, script::NewHandle, source, flags, parent);
  if (program == nullptr) {
    FatalReport report{
        "!Scriptfehler!\nPfad: " + element.path + "." + name + "\nFehler: " + script::GetScriptError(gui.engine),
        LocationOf(gui, element, name)};
    // At the token at fault when the attribute's source was compiled.
    const XmlPosition token =
        attribute != nullptr ? attribute->PositionOf(script::GetScriptErrorOffset(gui.engine)) : XmlPosition{};
    if (token.line > 0) report.location.position = token;
    report.hint = script::GetScriptErrorHint(gui.engine);
    FatalError(gui, report);
  }
  // The engine returns the address of its freedProgram member when nothing remains of the program,
  // and callers get nullptr instead.
  if (program == &gui.engine.freedProgram) return nullptr;
  // Locations are kept only when notices are wanted and the source came from an attribute. They
  // are keyed by the program pointer.
  if (gui.noticeHandler && attribute != nullptr) gui.programLocations[program] = LocationOf(gui, element, name);
  return program;
}

// ---------------------------------------------------------------- paths

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string FileNamePart(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  // For example, "a\b/c.xml" gives "c.xml", and a path without a separator is returned whole.
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string DirectoryPart(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  // For example, "a/b.xml" gives "a/", and "b.xml" gives an empty text.
  return separator == std::string_view::npos ? std::string() : std::string(path.substr(0, separator + 1));
}

std::string PlatformPath(std::string_view path) {
  std::string converted(path);
  for (char& c : converted) {
    if (c == '\\') c = '/';
  }
  return converted;
}

}  // namespace kestrava::gui
