/*
 * Checks the parsed design tree for mistakes the loader accepts silently. These are attributes it
 * does not read in a place, numbers it would read differently from their text, volumes out of
 * range, names declared twice, and elements repeated where only one counts. A Linter makes one
 * pass over the Resources elements, then one over the ControlType elements, going down through
 * their contents, designs, primitives and effects. Each finding it adds keeps the default Warning
 * severity and carries the element or attribute position and path.
 */
#include "Lint.h"

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace kestrava::design_tool {

namespace {

using gui::XmlAttribute;
using gui::XmlNode;

using Names = std::span<const std::string_view>;

// The attributes the loader reads, by the role of the element.
constexpr std::string_view kResourcesAttributes[] = {"Directory", "Variables"};
// Each list holds the attribute names an element in that role may carry; KnownAttributes reports
// any other.
constexpr std::string_view kGraphicAttributes[] = {"File", "Name",  "X",   "Y",      "Width", "Height",
                                                   "Left", "Right", "Top", "Bottom", "Color", "Transparency"};
constexpr std::string_view kTypefaceAttributes[] = {"File",     "Name",       "ID",           "Color", "Size",
                                                    "Rotation", "BendRadius", "Transparency", "Italic"};
constexpr std::string_view kSoundResourceAttributes[] = {"File", "Name", "Volume"};
constexpr std::string_view kControlTypeAttributes[] = {"Name", "Parameters", "Variables"};
constexpr std::string_view kTermAttributes[] = {"Term"};
constexpr std::string_view kItemsContentAttributes[] = {"Type", "Parameters", "Variables"};
constexpr std::string_view kControlsContentAttributes[] = {"Type", "X", "Y"};
constexpr std::string_view kOtherContentAttributes[] = {"Type"};
constexpr std::string_view kNameAttributes[] = {"Name"};
constexpr std::string_view kLookAttributes[] = {"Design", "Effect"};
constexpr std::string_view kAreaAttributes[] = {"X", "Y", "Width", "Height"};
constexpr std::string_view kHandlerAttributes[] = {"Type", "Name", "Condition", "Design", "Effect"};
constexpr std::string_view kFunctionAttributes[] = {"Term", "Length"};
constexpr std::string_view kEffectSoundAttributes[] = {"Sound", "Volume"};
constexpr std::string_view kClipAttributes[] = {"ClipX", "ClipY", "ClipWidth", "ClipHeight"};
constexpr std::string_view kAlignAttributes[] = {"AlignH", "AlignV", "Size", "Italic"};
// Every attribute any primitive may carry; Primitive narrows this by the kind it draws.
constexpr std::string_view kPrimitiveAttributes[] = {
    "Graphic", "Typeface", "Sprite3D",     "Condition", "Begin",     "Iteration",  "X",      "Y",
    "Width",   "Height",   "ClipX",        "ClipY",     "ClipWidth", "ClipHeight", "AlignH", "AlignV",
    "Size",    "Italic",   "Transparency", "Color",     "Text",      "LetterSpace"};

// What each kind of primitive draws with; the rest of kPrimitiveAttributes has no effect on it.
constexpr std::string_view kCommonPrimitiveAttributes[] = {"Graphic",   "Typeface", "Sprite3D", "Condition",   "Begin",
                                                           "Iteration", "X",        "Y",        "Transparency"};
constexpr std::string_view kGraphicPrimitiveAttributes[] = {"Width", "Height",    "Color",     "ClipX",
                                                            "ClipY", "ClipWidth", "ClipHeight"};
constexpr std::string_view kTextPrimitiveAttributes[] = {"Text",   "Size",   "Italic",     "Color",
                                                         "AlignH", "AlignV", "LetterSpace"};

// The attributes read once as plain numbers; everything else in a control type is a script.
constexpr std::string_view kGraphicIntegers[] = {"X",     "Y",   "Width",  "Height", "Left",
                                                 "Right", "Top", "Bottom", "Color",  "Transparency"};
constexpr std::string_view kTypefaceIntegers[] = {"ID", "Color", "Transparency"};
constexpr std::string_view kTypefaceFloats[] = {"Size", "Rotation", "BendRadius", "Italic"};
constexpr std::string_view kVolumeAttribute[] = {"Volume"};
constexpr std::string_view kLengthAttribute[] = {"Length"};
// Sound volumes must lie from 0 to this value, both ends included.
constexpr int kMaxVolume = 100;

bool IsBlankCharacter(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs are stripped, at both ends.
std::string_view WithoutBlanks(std::string_view text) {
  while (!text.empty() && IsBlankCharacter(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankCharacter(text.back())) text.remove_suffix(1);
  return text;
}

bool AllDigitsOf(std::string_view digits, int base) {
  // An empty digit string fails, so "$", "%" or a lone sign is no Integer.
  if (digits.empty()) return false;
  return std::all_of(digits.begin(), digits.end(), [base](char c) {
    // A character that is no hexadecimal digit maps to 99, above every base, so it fails; at base
    // 2, "102" fails at the 2.
    const int value = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : 99;
    return value < base;
  });
}

// What the loader reads to its end as an Integer: a sign, then decimal digits, "$" and
// hexadecimal or "%" and binary digits (blanks around them).
bool IsPlainInteger(std::string_view text) {
  text = WithoutBlanks(text);
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  // The sign comes before the prefix: "-$FF" passes, "$-FF" does not.
  if (!text.empty() && text.front() == '$') return AllDigitsOf(text.substr(1), 16);
  if (!text.empty() && text.front() == '%') return AllDigitsOf(text.substr(1), 2);
  return AllDigitsOf(text, 10);
}

// What the loader reads to its end as a Float: a sign, digits with "." as the point (on either
// side of it or both), an exponent (blanks around them).
bool IsPlainFloat(std::string_view text) {
  text = WithoutBlanks(text);
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  std::size_t i = 0, digits = 0;
  const auto skipDigits = [&] {
    std::size_t count = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++count;
    return count;
  };
  digits += skipDigits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    digits += skipDigits();
  }
  // At least one digit is needed on one side of the point: "." and "-" fail, "5." and ".5" pass.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // An exponent needs digits, so "1e" and "1e+" fail.
    if (skipDigits() == 0) return false;
  }
  // Anything left after the number, as in "1.5x", makes it fail; the blanks around it were
  // stripped above.
  return i == text.size();
}

std::string FloatText(float value) {
  // std::to_string writes six decimals: 0.5 gives "0.500000", trimmed to "0.5", and 2 gives
  // "2.000000", trimmed to "2".
  std::string text = std::to_string(value);
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

bool Contains(Names names, std::string_view name) { return std::find(names.begin(), names.end(), name) != names.end(); }

bool Has(const XmlNode& element, std::string_view name) {
  const auto found = element.attributeMap.find(std::string(name));
  // An empty value counts as absent, as in Present.
  return found != element.attributeMap.end() && !found->second.value.empty();
}

// Walks one design tree and appends findings; it uses the tree alone, not the GUI.
class Linter {
 public:
  explicit Linter(std::vector<Finding>& findings) : findings_(findings) {}

  void Design(const gui::XmlTree& tree) {
    std::map<std::string, gui::XmlPosition> typeNames;
    for (const XmlNode* child : tree.children) {
      if (child->name == "Resources") Resources(*child);
    }
    // Control types are checked in a second pass over the same children, after every Resources
    // element.
    for (const XmlNode* child : tree.children) {
      if (child->name != "ControlType") continue;
      Replaces(typeNames, *child, "Name", "control type");
      ControlType(*child);
    }
  }

 private:
  void Report(const XmlNode& element, const XmlAttribute* attribute, std::string text) {
    Finding finding;
    // A finding without an attribute points at the element and names only its path.
    finding.position = attribute != nullptr ? attribute->position : element.position;
    finding.path = element.path + (attribute != nullptr ? "." + attribute->name : "");
    finding.text = std::move(text);
    findings_.push_back(std::move(finding));
  }

  // A number the loader reads only up to its first other character, or from the wrong kind,
  // changes silently: "12O" is 12, "twenty" 0.
  void IntegerAttributes(const XmlNode& element, Names names) {
    for (std::string_view name : names) {
      const XmlAttribute* attribute = Present(element, name);
      if (attribute == nullptr) continue;
      // The value shown is attribute->intValue, the number read from the text, so "12O" is
      // reported as read as 12.
      if (!IsPlainInteger(attribute->value)) {
        Report(element, attribute,
               "'" + attribute->value + "' is not an Integer (12, -3, $FF, %101): the game reads it as " +
                   std::to_string(attribute->intValue));
      } else if (!gui::ReadIntValueInRange(attribute->value)) {
        Report(element, attribute,
               "'" + attribute->value + "' lies outside the Integer range: the game reads it as " +
                   std::to_string(attribute->intValue));
      }
    }
  }

  void FloatAttributes(const XmlNode& element, Names names) {
    for (std::string_view name : names) {
      const XmlAttribute* attribute = Present(element, name);
      // Absent and well-formed Float texts are passed over; FloatText shows the value read without
      // trailing zeros.
      if (attribute == nullptr || IsPlainFloat(attribute->value)) continue;
      Report(element, attribute,
             "'" + attribute->value + "' is not a number (0.625, 2, -1.5): the game reads it as " +
                 FloatText(attribute->floatValue));
    }
  }

  void InRange(const XmlNode& element, std::string_view name, int low, int high) {
    const XmlAttribute* attribute = Present(element, name);
    // A text that is no plain Integer is left to IntegerAttributes, so a bad Volume gives one
    // finding, not two.
    if (attribute == nullptr || !IsPlainInteger(attribute->value)) return;
    const int value = attribute->intValue;
    // For Volume, 0 and 100 pass and 101 is reported.
    if (value >= low && value <= high) return;
    Report(element, attribute,
           "'" + attribute->value + "' lies outside " + std::to_string(low) + " to " + std::to_string(high));
  }

  // The attribute when it is given (an empty one counts as absent).
  static const XmlAttribute* Present(const XmlNode& element, std::string_view name) {
    const auto found = element.attributeMap.find(std::string(name));
    return found == element.attributeMap.end() || found->second.value.empty() ? nullptr : &found->second;
  }

  void KnownAttributes(const XmlNode& element, Names known) {
    for (const XmlAttribute* attribute : element.attributes) {
      if (!Contains(known, attribute->name)) {
        // Every attribute not in the list is reported, empty ones included.
        Report(element, attribute, "attribute '" + attribute->name + "' is not read here");
      }
    }
  }

  // A name met twice replaces the earlier declaration in the loader's registry.
  void Replaces(std::map<std::string, gui::XmlPosition>& seen, const XmlNode& element, const std::string& attribute,
                const std::string& what) {
    const auto found = element.attributeMap.find(attribute);
    // An element without the attribute registers under the empty name, so two unnamed elements are
    // reported as replacing each other.
    const std::string name = found == element.attributeMap.end() ? "" : found->second.value;
    const auto [earlier, inserted] = seen.emplace(name, element.position);
    if (!inserted) {
      Report(element, nullptr,
             "replaces the " + what + " '" + name + "' of line " + std::to_string(earlier->second.line));
      // The stored position moves to the newer element, so a third declaration names the line of
      // the second.
      earlier->second = element.position;
    }
  }

  void Resources(const XmlNode& element) {
    KnownAttributes(element, kResourcesAttributes);
    for (const XmlNode* child : element.children) {
      if (child->name == "Graphic") {
        KnownAttributes(*child, kGraphicAttributes);
        IntegerAttributes(*child, kGraphicIntegers);
        Replaces(graphicNames_, *child, "Name", "graphic resource");
      } else if (child->name == "Typeface") {
        KnownAttributes(*child, kTypefaceAttributes);
        IntegerAttributes(*child, kTypefaceIntegers);
        FloatAttributes(*child, kTypefaceFloats);
        Replaces(typefaceNames_, *child, "Name", "typeface resource");
        // ID is registered only when given, so typefaces without one never clash.
        if (Has(*child, "ID")) Replaces(typefaceIds_, *child, "ID", "typeface number");
      } else if (child->name == "Sound") {
        KnownAttributes(*child, kSoundResourceAttributes);
        IntegerAttributes(*child, kVolumeAttribute);
        InRange(*child, "Volume", 0, kMaxVolume);
        Replaces(soundNames_, *child, "Name", "sound resource");
      }
    }
  }

  void ControlType(const XmlNode& element) {
    KnownAttributes(element, kControlTypeAttributes);
    TypeChildren(element);
  }

  // The children of a control type, or of the Content element that declares an item type.
  void TypeChildren(const XmlNode& element) {
    // These registries are fresh for each element, so design and effect names may repeat in other
    // control types, and an Items Content keeps its own.
    std::map<std::string, gui::XmlPosition> designs, effects, single;
    for (const XmlNode* child : element.children) {
      const std::string& name = child->name;
      if (name == "Content" || name == "Evaluate" || name == "Condition" || name == "Visible" || name == "Disable" ||
          name == "Enable") {
        // A second Content, Evaluate, Condition, Visible, Disable or Enable in the same element is
        // reported as overriding the earlier one.
        OnlyOnce(single, *child);
      }
      if (name == "Content") {
        Content(*child);
      } else if (name == "Evaluate" || name == "Condition") {
        KnownAttributes(*child, kTermAttributes);
      } else if (name == "Design") {
        KnownAttributes(*child, kNameAttributes);
        Replaces(designs, *child, "Name", "design");
        // Every child of a Design is checked as a primitive, whatever its element name.
        for (const XmlNode* primitive : child->children) Primitive(*primitive);
      } else if (name == "Effect") {
        KnownAttributes(*child, kNameAttributes);
        Replaces(effects, *child, "Name", "effect");
        Effect(*child);
      } else if (name == "EventArea") {
        KnownAttributes(*child, kAreaAttributes);
        // Handlers are checked for known attributes only.
        for (const XmlNode* handler : child->children) KnownAttributes(*handler, kHandlerAttributes);
      } else if (name == "Visible" || name == "Disable" || name == "Enable") {
        KnownAttributes(*child, kLookAttributes);
      }
    }
  }

  void OnlyOnce(std::map<std::string, gui::XmlPosition>& seen, const XmlNode& element) {
    // Keyed by element name, so each of these names is counted separately.
    const auto [earlier, inserted] = seen.emplace(element.name, element.position);
    if (!inserted) {
      Report(element, nullptr,
             "overrides the " + element.name + " element of line " + std::to_string(earlier->second.line));
      earlier->second = element.position;
    }
  }

  void Content(const XmlNode& element) {
    // An Items Content declares an item type and is checked like a control type, recursively.
    const std::string& kind = element.Attribute("Type").value;
    if (kind == "Items") {
      KnownAttributes(element, kItemsContentAttributes);
      TypeChildren(element);
      return;
    }
    // A Controls Content may also carry X and Y; any other Type allows Type alone.
    KnownAttributes(element, kind == "Controls" ? Names(kControlsContentAttributes) : Names(kOtherContentAttributes));
    for (const XmlNode* child : element.children) {
      // Each child of a Content that is not of Type Items is reported, whatever it is.
      Report(*child, nullptr, "only a Content of Type 'Items' declares anything inside it");
    }
  }

  void Effect(const XmlNode& element) {
    for (const XmlNode* child : element.children) {
      if (child->name == "Function") {
        KnownAttributes(*child, kFunctionAttributes);
        IntegerAttributes(*child, kLengthAttribute);
      } else if (child->name == "Change") {
        KnownAttributes(*child, kTermAttributes);
      } else if (child->name == "Sound") {
        // Children of an Effect with any other name pass unchecked.
        KnownAttributes(*child, kEffectSoundAttributes);
      }
    }
  }

  void Primitive(const XmlNode& element) {
    KnownAttributes(element, kPrimitiveAttributes);
    // An empty Clip attribute does not make the primitive clipped.
    const bool clipped = std::any_of(std::begin(kClipAttributes), std::end(kClipAttributes),
                                     [&](std::string_view name) { return Has(element, name); });
    // The kind is chosen by the first of these present; a primitive without any draws nothing
    // (the loader says so itself).
    const bool graphic = Has(element, "Graphic");
    const bool text = !graphic && Has(element, "Typeface");
    const bool quad = !graphic && !text && Has(element, "Sprite3D");
    // A primitive with no kind attribute gets no kind-specific checks here.
    if (!graphic && !text && !quad) return;
    const std::string chosen = graphic ? "Graphic" : text ? "Typeface" : "Sprite3D";
    // A Sprite3D primitive reads only the common attributes, so its kind list is empty.
    const Names kindAttributes = graphic ? Names(kGraphicPrimitiveAttributes)
                                 : text  ? Names(kTextPrimitiveAttributes)
                                         : Names();
    for (const XmlAttribute* attribute : element.attributes) {
      const std::string& name = attribute->name;
      // Unknown names were reported by KnownAttributes above and empty values are skipped, and the
      // else-if chain below gives each attribute at most one finding here.
      if (!Contains(kPrimitiveAttributes, name) || attribute->value.empty()) continue;
      // With both Graphic and Typeface given, the primitive draws its Graphic and Typeface is
      // reported as not read.
      if ((name == "Graphic" || name == "Typeface" || name == "Sprite3D") && name != chosen) {
        Report(element, attribute, "'" + name + "' is not read: the primitive draws its " + chosen);
      } else if (clipped && Contains(kAlignAttributes, name)) {
        // AlignH, AlignV, Size and Italic are reported as unread once any Clip attribute is
        // present, before the kind is considered.
        Report(element, attribute, "'" + name + "' is not read where a Clip attribute is given");
      } else if (!Contains(kCommonPrimitiveAttributes, name) && !Contains(kindAttributes, name)) {
        const char* kind = graphic ? "graphic" : text ? "text" : "Sprite3D";
        Report(element, attribute, "'" + name + "' has no effect on a " + kind + " primitive");
      }
    }
  }

  std::vector<Finding>& findings_;
  // These registries span every Resources element of the design, so a name repeated in a second
  // Resources element is reported too.
  std::map<std::string, gui::XmlPosition> graphicNames_, typefaceNames_, typefaceIds_, soundNames_;
};

}  // namespace

// A fresh Linter for each call, so its registries start empty for each design.
void LintDesign(const gui::XmlTree& tree, std::vector<Finding>& findings) { Linter(findings).Design(tree); }

}  // namespace kestrava::design_tool
