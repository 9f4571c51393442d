/*
 * Checks the loaded design against what the game's menus expect, through a ContractChecker that
 * holds the GUI, the parsed tree and the findings list. Run first creates each menu control the
 * game creates, reporting a missing type once as an error and surplus arguments as warnings. It
 * then inspects the Button, Text, List and Slider types for the variables and named handlers the
 * game uses. GUI notices raised during these steps are caught by swapping the notice handler for a
 * while, and are reported at positions taken from the tree, since the notices carry none.
 */
#include "Contract.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "game/MenuFlow.h"
#include "game/Settings.h"
#include "gui/ControlTypes.h"
#include "script/Script.h"

namespace kestrava::design_tool {

namespace {

using gui::ControlType;
using gui::XmlNode;

// The types whose "Text" the menus set, and those whose clicks the game hears.
constexpr std::string_view kTypesWithText[] = {"Button", "Text"};
constexpr std::string_view kTypesThatReport[] = {"Button", "List"};
constexpr std::string_view kListType = "List";
constexpr std::string_view kSliderType = "Slider";
constexpr std::string_view kSampleEntry = "'Mission 1'";  // as the missions are added

// The element that defines the type the loader keeps under the name (the last one).
const XmlNode* TypeElement(const gui::XmlTree& tree, std::string_view name) {
  // The loop keeps overwriting found, so of several ControlType elements with the same name the
  // last one wins; nullptr when none matches.
  const XmlNode* found = nullptr;
  for (const XmlNode* child : tree.children) {
    if (child->name == "ControlType" && child->Attribute("Name").value == name) found = child;
  }
  return found;
}

bool HasNamedHandler(const ControlType* type) {
  if (type == nullptr) return false;
  // Only a handler with a non-empty name counts, in any event area.
  for (const gui::EventArea& area : type->eventAreas) {
    for (const gui::EventHandler& handler : area.handlers) {
      if (!handler.name.empty()) return true;
    }
  }
  return false;
}

// How many values an argument text gives in list mode: the arguments of a call at its root
// (the comma list), else one.
int ArgumentCount(gui::Gui& gui, const ControlType& type, std::string_view arguments) {
  script::ScriptProgram* program = script::CompileScript(
      gui.engine, script::NewHandle, arguments, script::ShareParentSymbols | script::ShareParentValues, type.program);
  // A text that does not compile counts as zero values, so no surplus-argument warning follows.
  if (program == nullptr) return 0;
  const script::CodeNode* root = program->code.Root();
  // For "1, 'a', 3" the root is a call whose operand is 3, the number of comma-separated values; a
  // single expression such as "5" gives 1.
  const int count = root->kind == script::CodeCall ? root->operand : 1;
  script::FreeScript(gui.engine, program);
  return count;
}

class ContractChecker {
 public:
  ContractChecker(gui::Gui& gui, const gui::XmlTree& tree, std::vector<Finding>& findings)
      : gui_(gui), tree_(tree), findings_(findings) {}

  void Run() {
    for (const game::MenuControl& row : game::MenuControls()) CreateMenuControl(row);
    for (std::string_view name : kTypesWithText) CheckTextVariable(name);
    for (std::string_view name : kTypesThatReport) CheckNamedHandler(name);
    CheckList();
    CheckSlider();
  }

 private:
  void Report(Severity severity, const XmlNode* element, std::string_view attribute, std::string text) {
    Finding finding;
    finding.severity = severity;
    // Without an element the finding points at the tree root's position.
    const XmlNode& at = element != nullptr ? *element : tree_;
    finding.position = at.position;
    // The game's own messages stand alone; a warning says where it applies.
    if (severity == Severity::Warning || element != nullptr) finding.path = at.path;
    if (!attribute.empty()) {
      finding.path += "." + std::string(attribute);
      const gui::XmlAttribute& found = at.Attribute(std::string(attribute));
      // An attribute with a known line gives a more exact position than its element.
      if (found.position.line > 0) finding.position = found.position;
    }
    finding.text = std::move(text);
    findings_.push_back(std::move(finding));
  }

  // The GUI's notices while the step runs (they carry no position of their own).
  std::vector<gui::DesignNotice> NoticesOf(const std::function<void()>& step) {
    std::vector<gui::DesignNotice> notices;
    // The previous handler is moved out and restored afterwards, so the collector CheckDesign
    // installed keeps working after each step.
    auto saved = std::move(gui_.noticeHandler);
    gui_.noticeHandler = [&](const gui::DesignNotice& notice) { notices.push_back(notice); };
    step();
    gui_.noticeHandler = std::move(saved);
    return notices;
  }

  void WarnAtParameters(const XmlNode* element, const std::vector<gui::DesignNotice>& notices) {
    // Each notice becomes a warning at the element's Parameters attribute; a null element falls
    // back to the tree root.
    for (const gui::DesignNotice& notice : notices) Report(Severity::Warning, element, "Parameters", notice.text);
  }

  void CreateMenuControl(const game::MenuControl& row) {
    const XmlNode* element = TypeElement(tree_, row.type);
    gui::Control* control = nullptr;
    const auto notices = NoticesOf([&] { control = gui::CreateControl(gui_, row.number, row.type, row.arguments); });
    // Notices from a failed creation are not reported; for that row only the missing-type error
    // below is.
    if (control != nullptr) WarnAtParameters(element, notices);
    if (control == nullptr) {
      // The game ends with this message at the first such control.
      if (missing_.insert(row.type).second) {
        Report(Severity::Error, element, {}, game::MissingControlTypeMessage(row.type));
      }
      return;
    }
    // The built-in Disable is declared right after the parameters: its index counts them.
    const int parameters = script::GetVariableIndex(gui_.engine, control->type->program, "Disable");
    // For example, three values against a Disable index of 2, which means two parameters, give a
    // warning that one value goes into other variables.
    const int given = ArgumentCount(gui_, *control->type, row.arguments);
    if (given > parameters) {
      Report(Severity::Warning, element, "Parameters",
             "the menus create control " + std::to_string(row.number) + " with '" + std::string(row.arguments) +
                 "': " + std::to_string(given) + " values for " + std::to_string(parameters) +
                 " parameters, the rest go into the type's other variables");
    }
  }

  const ControlType* UsableType(std::string_view name) {
    const ControlType* type = gui::FindControlType(gui_, name);
    // A type without a compiled program is treated as absent, so the checks that use this skip it
    // without a finding.
    return type != nullptr && type->program != nullptr ? type : nullptr;
  }

  void CheckTextVariable(std::string_view name) {
    const ControlType* type = UsableType(name);
    if (type == nullptr) return;
    int32_t declared = 0;
    const bool found = script::FindVariable(gui_.engine, type->program, "Text", 0, nullptr, &declared) != nullptr;
    // A missing Text and a Text declared with another type give the same warning.
    if (!found || declared != script::TypeString) {
      Report(Severity::Warning, TypeElement(tree_, name), "Parameters",
             "the menus show their captions in the String variable 'Text' of control type '" + std::string(name) +
                 "': declare Text.s");
    }
  }

  // The declared type of a variable of the type, or TypeNone when it has none of that name.
  std::int32_t DeclaredType(const ControlType& type, std::string_view variable) {
    std::int32_t declared = script::TypeNone;
    if (script::FindVariable(gui_.engine, type.program, std::string(variable), 0, nullptr, &declared) == nullptr) {
      return script::TypeNone;
    }
    return declared;
  }

  // The game follows the sliders through two numbers of their type; without them it leaves the
  // volumes as they are.
  void CheckSlider() {
    const ControlType* type = UsableType(kSliderType);
    if (type == nullptr) return;
    const XmlNode* element = TypeElement(tree_, kSliderType);
    const std::string value(game::kSliderValue), dragging(game::kSliderDragging);
    if (DeclaredType(*type, value) != script::TypeFloat) {
      Report(Severity::Warning, element, "Variables",
             "the game reads and sets the volume of each slider in its Float variable '" + value +
                 "' (0.0 to 1.0): declare " + value + ".f, or the sliders change no volume");
    }
    const std::int32_t held = DeclaredType(*type, dragging);
    // Either an Integer or a Float is accepted for the dragging flag.
    if (held != script::TypeInteger && held != script::TypeFloat) {
      Report(Severity::Warning, element, "Variables",
             "the game keeps a volume in the settings once the slider's Integer variable '" + dragging +
                 "' is 0 again (the knob let go): declare " + dragging + ".i and set it while the knob is held");
    }
  }

  void CheckNamedHandler(std::string_view name) {
    const ControlType* type = UsableType(name);
    // The item type's handlers count too, so a type whose entries carry a named handler passes.
    if (type == nullptr || HasNamedHandler(type) || HasNamedHandler(type->itemType)) return;
    Report(Severity::Warning, TypeElement(tree_, name), {},
           "no event handler of control type '" + std::string(name) +
               "' has a Name, so the game never hears of its clicks");
  }

  void CheckList() {
    const ControlType* type = UsableType(kListType);
    if (type == nullptr) return;
    const XmlNode* element = TypeElement(tree_, kListType);
    // Only the presence of State is checked here, not its declared type.
    if (script::FindVariable(gui_.engine, type->program, "State", 0, nullptr) == nullptr) {
      Report(Severity::Warning, element, "Variables",
             "the menus read the chosen entry from the variable 'State' of the List: declare State.i");
    }
    if (type->itemType == nullptr) {
      Report(Severity::Warning, element, {},
             "the List declares no entries (a Content of Type 'Items'): the missions cannot be listed");
      // Without an item type no sample entry can be added, so the entry test is skipped.
      return;
    }
    const XmlNode* content = nullptr;
    if (element != nullptr) {
      for (const XmlNode* child : element->children) {
        // The last Content child is kept, the same way TypeElement keeps the last type.
        if (child->name == "Content") content = child;
      }
    }
    // Adding a sample entry to the control numbered kMissionListControl runs the item type's
    // parameters, and the notices this raises are reported at the Content element.
    WarnAtParameters(content, NoticesOf([&] { gui::AddItem(gui_, game::kMissionListControl, -1, kSampleEntry); }));
  }

  gui::Gui& gui_;
  const gui::XmlTree& tree_;
  std::vector<Finding>& findings_;
  // The types already reported as missing.
  std::set<std::string_view> missing_;
};

}  // namespace

void CheckContract(gui::Gui& gui, const gui::XmlTree& tree, std::vector<Finding>& findings) {
  ContractChecker(gui, tree, findings).Run();
}

}  // namespace kestrava::design_tool
