// Control types: the variable scope from "Parameters" and "Variables", then the type's elements
// in document order. Every script attribute is compiled in the type's scope; design and effect
// names resolve against what the type has declared up to that point.
#include "gui/ControlTypes.h"

#include <array>
#include <string>

#include "gui/Design.h"
#include "gui/Evaluation.h"
#include "gui/Resources.h"
#include "script/Script.h"

namespace kestrava::gui {

namespace {

using script::ResultFloat;
using script::ResultInteger;
using script::ResultString;
using script::ShareParentSymbols;
using script::ShareParentValues;

// Compile flags of the type's scripts, by kind.
constexpr int kStatements = ShareParentSymbols | ShareParentValues;
// Each kind of script adds its result flag to the same scope-sharing flags, so every expression of
// a type compiles against the type's own variables; kStatements alone is for scripts whose result
// is not used.
constexpr int kIntegerCode = kStatements | ResultInteger;
constexpr int kFloatCode = kStatements | ResultFloat;
constexpr int kTextCode = kStatements | ResultString;
// Declarations added into the type's scope, run once.
constexpr int kDeclarations = kStatements | script::RunOnce | script::FreeAfterRun;

// One row of a name-to-flag table; FlagOf searches these rows in order.
struct NamedFlag {
  std::string_view name;
  int flag;
};

// "MouseClick" maps to the same flag as "MouseUp", so a handler of either name reacts to the
// release; the nine rows hold only eight distinct flags.
constexpr std::array<NamedFlag, 9> kEventTypeNames = {{
    {"MouseWheel", kMouseWheel},
    {"MouseEnter", kMouseEnter},
    {"MouseLeave", kMouseLeave},
    {"MouseMove", kMouseMove},
    {"MouseDown", kMouseDown},
    {"MouseUp", kMouseUp},
    {"MouseClick", kMouseUp},
    {"MouseDoubleClick", kMouseDoubleClick},
    {"MousePush", kMousePush},
}};

// The flag values here are the ones that ContentKindOf returns and that ReadContent compares
// against.
constexpr std::array<NamedFlag, 2> kContentKinds = {{{"Controls", kControlContent}, {"Items", kItemContent}}};

// Linear search over a small table: the first row whose name matches exactly (case-sensitive)
// gives its flag, e.g. "MouseClick" gives kMouseUp.
template <std::size_t N>
int FlagOf(const std::array<NamedFlag, N>& table, std::string_view name) {
  for (const NamedFlag& entry : table) {
    if (entry.name == name) return entry.flag;
  }
  // Zero marks an unknown name; ReadEventArea and ReadContent both test for it.
  return 0;
}

// Reads the elements of one type, compiling its scripts in the type's scope.
class TypeReader {
 public:
  // Holds references only, so the reader must not outlive the Gui or the type record it fills.
  TypeReader(Gui& gui, ControlType& type) : gui_(gui), type_(type) {}

  void ReadElement(const XmlNode& element);

 private:
  // Every attribute script gets type_.program as its parent program, which is what makes the
  // type's Parameters and Variables visible to it.
  ScriptProgram* Compile(const XmlNode& element, const std::string& name, std::string_view defaultSource, int flags) {
    return CompileAttribute(gui_, element, name, defaultSource, flags, type_.program);
  }
  // Compiled only when the attribute is given; nullptr otherwise.
  ScriptProgram* CompileGiven(const XmlNode& element, const std::string& name, std::string_view defaultSource,
                              int flags) {
    // Lets a caller tell from the pointer whether the design gave the attribute at all;
    // ReadPrimitive relies on this to spot an Iteration without a Condition.
    return FindAttribute(element, name) == nullptr ? nullptr : Compile(element, name, defaultSource, flags);
  }

  void ReadContent(const XmlNode& element);
  void ReadDesign(const XmlNode& element);
  DesignPrimitive ReadPrimitive(const XmlNode& element);
  void ReadPrimitiveResource(const XmlNode& element, DesignPrimitive& primitive);
  void ReadEffect(const XmlNode& element);
  void ReadEventArea(const XmlNode& element);
  void NoticePressWithoutEnter(const XmlNode& element, const EventArea& area);
  StateLook ReadLook(const XmlNode& element);
  const Design* FindDesign(const XmlNode& element, const std::string& attribute);
  const Effect* FindEffect(const XmlNode& element, const std::string& attribute);

  Gui& gui_;
  ControlType& type_;
};

// Elements are handled one at a time in document order. A later Evaluate, Condition or look
// element overwrites the earlier one. Designs and effects become visible to FindDesign and
// FindEffect only from the element that declares them onward.
void TypeReader::ReadElement(const XmlNode& element) {
  const std::string& name = element.name;
  if (name == "Content") {
    ReadContent(element);
  } else if (name == "Evaluate") {
    type_.evaluate = Compile(element, "Term", "0", kStatements);
  } else if (name == "Condition") {
    type_.condition = Compile(element, "Term", "0", kIntegerCode);
  } else if (name == "Design") {
    ReadDesign(element);
  } else if (name == "Effect") {
    ReadEffect(element);
  } else if (name == "EventArea") {
    ReadEventArea(element);
  } else if (name == "Visible") {
    type_.visible = ReadLook(element);
  } else if (name == "Disable") {
    type_.disable = ReadLook(element);
  } else if (name == "Enable") {
    type_.enable = ReadLook(element);
  } else {
    Notice(gui_, LocationOf(gui_, element), "element '" + name + "' is ignored");
  }
}

// An unknown Type leaves contentKind at 0 and compiles nothing. "Items" defines a nested item type
// with this type as parent, so the item's scripts see this type's scope.
void TypeReader::ReadContent(const XmlNode& element) {
  const std::string kind = ReadTextAttribute(element, "Type", "");
  type_.contentKind = ContentKindOf(kind);
  if (type_.contentKind == kControlContent) {
    type_.contentX = Compile(element, "X", "0", kIntegerCode);
    type_.contentY = Compile(element, "Y", "0", kIntegerCode);
  } else if (type_.contentKind == kItemContent) {
    type_.itemType = DefineControlType(gui_, element, &type_);
  } else {
    Notice(gui_, LocationOf(gui_, element, "Type"), "content type '" + kind + "' is neither 'Controls' nor 'Items'");
  }
}

// Looking the name up creates an empty entry if it is new. The clear makes a second Design of the
// same name replace the earlier primitives instead of appending to them.
void TypeReader::ReadDesign(const XmlNode& element) {
  Design& design = type_.designs[ReadTextAttribute(element, "Name", "")];
  design.clear();
  for (const XmlNode* child : element.children) design.push_back(ReadPrimitive(*child));
}

// Only one kind is chosen: Graphic wins over Typeface, which wins over Sprite3D. A name that
// resolves to no resource still sets the kind but leaves the resource pointer nullptr after the
// notice.
void TypeReader::ReadPrimitiveResource(const XmlNode& element, DesignPrimitive& primitive) {
  if (const XmlAttribute* graphic = FindAttribute(element, "Graphic")) {
    primitive.kind = kGraphicPrimitive;
    primitive.graphic = FindGraphicResource(gui_, graphic->value);
    if (primitive.graphic == nullptr) {
      Notice(gui_, LocationOf(gui_, element, "Graphic"), "no graphic resource is named '" + graphic->value + "'");
    }
  } else if (const XmlAttribute* typeface = FindAttribute(element, "Typeface")) {
    primitive.kind = kTextPrimitive;
    primitive.typeface = FindTypefaceResource(gui_, typeface->value);
    if (primitive.typeface == nullptr) {
      Notice(gui_, LocationOf(gui_, element, "Typeface"), "no typeface resource is named '" + typeface->value + "'");
    }
  } else if (FindAttribute(element, "Sprite3D") != nullptr) {
    primitive.kind = kQuadPrimitive;
    primitive.quad = Compile(element, "Sprite3D", "0", kIntegerCode);
  } else {
    Notice(gui_, LocationOf(gui_, element), "the primitive names no Graphic, Typeface or Sprite3D and draws nothing");
  }
}

// Condition, Begin and Iteration stay nullptr when absent, while every other script always
// compiles, falling back to its default source.
DesignPrimitive TypeReader::ReadPrimitive(const XmlNode& element) {
  DesignPrimitive primitive;
  ReadPrimitiveResource(element, primitive);
  primitive.condition = CompileGiven(element, "Condition", "1", kIntegerCode);
  primitive.begin = CompileGiven(element, "Begin", "0", kStatements);
  primitive.iteration = CompileGiven(element, "Iteration", "0", kStatements);
  // Only noticed: the primitive is kept with its Iteration script.
  if (primitive.iteration != nullptr && primitive.condition == nullptr) {
    Notice(gui_, LocationOf(gui_, element, "Iteration"),
           "an Iteration without a Condition cannot end its loop: the primitive is drawn once");
  }
  primitive.x = Compile(element, "X", "0", kIntegerCode);
  primitive.y = Compile(element, "Y", "0", kIntegerCode);
  primitive.width = Compile(element, "Width", "-1", kIntegerCode);
  primitive.height = Compile(element, "Height", "-1", kIntegerCode);

  // Giving any one of the four clip attributes clips the primitive. The others then default to the
  // graphic's rectangle, or to a default-constructed GraphicResource when there is no graphic; for
  // a graphic at X 16, Y 0, Width 32, Height 32, a lone ClipX="4" leaves ClipY "0" and ClipWidth
  // "32".
  const bool clipped = FindAttribute(element, "ClipX") != nullptr || FindAttribute(element, "ClipY") != nullptr ||
                       FindAttribute(element, "ClipWidth") != nullptr ||
                       FindAttribute(element, "ClipHeight") != nullptr;
  if (clipped) {
    primitive.flags |= kClippedPrimitive;
    const GraphicResource resource = primitive.graphic != nullptr ? *primitive.graphic : GraphicResource{};
    primitive.clipX = Compile(element, "ClipX", std::to_string(resource.X), kIntegerCode);
    primitive.clipY = Compile(element, "ClipY", std::to_string(resource.Y), kIntegerCode);
    primitive.clipWidth = Compile(element, "ClipWidth", std::to_string(resource.Width), kIntegerCode);
    primitive.clipHeight = Compile(element, "ClipHeight", std::to_string(resource.Height), kIntegerCode);
  } else {
    primitive.alignH = Compile(element, "AlignH", "0.0", kFloatCode);
    primitive.alignV = Compile(element, "AlignV", "0.0", kFloatCode);
    primitive.size = Compile(element, "Size", "-65535.0", kFloatCode);
    primitive.italic = Compile(element, "Italic", "-65535.0", kFloatCode);
  }
  primitive.transparency = Compile(element, "Transparency", "255", kIntegerCode);
  primitive.color = Compile(element, "Color", "-65535", kIntegerCode);
  primitive.text = Compile(element, "Text", "''", kTextCode);
  primitive.letterSpace = Compile(element, "LetterSpace", "0.0", kFloatCode);
  return primitive;
}

// As with designs, a repeated Name resets the existing entry to an empty Effect before refilling
// it. Functions, changes and sounds keep their document order within each list.
void TypeReader::ReadEffect(const XmlNode& element) {
  Effect& effect = type_.effects[ReadTextAttribute(element, "Name", "")];
  effect = Effect{};
  for (const XmlNode* child : element.children) {
    if (child->name == "Function") {
      effect.functions.push_back({ReadIntAttribute(*child, "Length", 0), Compile(*child, "Term", "0", kStatements)});
    } else if (child->name == "Change") {
      effect.changes.push_back(Compile(*child, "Term", "0", kStatements));
    } else if (child->name == "Sound") {
      const std::string name = ReadTextAttribute(*child, "Sound", "");
      const SoundResource* found = FindSoundResource(gui_, name);
      // A missing sound is still added, using a default SoundResource, so the sounds list matches
      // the Sound elements one for one.
      if (found == nullptr) {
        Notice(gui_, LocationOf(gui_, *child, "Sound"), "no sound resource is named '" + name + "'");
      }
      const SoundResource resource = found != nullptr ? *found : SoundResource{};
      effect.sounds.push_back(
          {resource.sound, Compile(*child, "Volume", std::to_string(resource.Volume), kIntegerCode)});
    } else {
      Notice(gui_, LocationOf(gui_, *child), "element '" + child->name + "' is ignored");
    }
  }
}

// The index is the position this area will take once pushed, so each handler can record which area
// it belongs to before the area is stored.
void TypeReader::ReadEventArea(const XmlNode& element) {
  EventArea area;
  const int index = static_cast<int>(type_.eventAreas.size());
  area.x = Compile(element, "X", "-$8000", kIntegerCode);
  area.y = Compile(element, "Y", "-$8000", kIntegerCode);
  area.width = Compile(element, "Width", "$FFFF", kIntegerCode);
  area.height = Compile(element, "Height", "$FFFF", kIntegerCode);
  for (const XmlNode* child : element.children) {
    EventHandler handler;
    const std::string typeName = ReadTextAttribute(*child, "Type", "");
    handler.type = EventTypeFlag(typeName);
    // An unknown type (0) and MouseDoubleClick both get a notice, but the handler is still kept in
    // the area.
    if (handler.type == 0 || handler.type == kMouseDoubleClick) {
      Notice(gui_, LocationOf(gui_, *child, "Type"), "event type '" + typeName + "' never occurs");
    }
    handler.name = ReadTextAttribute(*child, "Name", "");
    handler.area = index;
    handler.condition = CompileGiven(*child, "Condition", "1", kIntegerCode);
    // Designs and effects are resolved now, so a handler can only name ones declared earlier in
    // the type.
    handler.look.design = FindDesign(*child, "Design");
    handler.look.effect = FindEffect(*child, "Effect");
    area.handlers.push_back(std::move(handler));
  }
  NoticePressWithoutEnter(element, area);
  type_.eventAreas.push_back(std::move(area));
}

// An area pressed while its state is still 0 takes the next event inside it as a second press
// (the release included); only a MouseEnter handler sets the state when the mouse comes in.
void TypeReader::NoticePressWithoutEnter(const XmlNode& element, const EventArea& area) {
  // Any MouseEnter handler ends the check at once, wherever it sits. Otherwise the notice is given
  // only when some handler is a MouseDown or a MousePush.
  bool pressed = false;
  for (const EventHandler& handler : area.handlers) {
    if (handler.type == kMouseEnter) return;
    pressed = pressed || handler.type == kMouseDown || handler.type == kMousePush;
  }
  if (pressed) {
    Notice(gui_, LocationOf(gui_, element),
           "the area reacts to presses but has no MouseEnter handler: the next event inside it after a press, "
           "even the release, counts as another press");
  }
}

StateLook TypeReader::ReadLook(const XmlNode& element) {
  return StateLook{FindDesign(element, "Design"), FindEffect(element, "Effect")};
}

// An empty or absent attribute gives nullptr silently. A name not declared yet gives nullptr with
// a notice, even if a later element declares it.
const Design* TypeReader::FindDesign(const XmlNode& element, const std::string& attribute) {
  const std::string name = ReadTextAttribute(element, attribute, "");
  if (name.empty()) return nullptr;
  const auto found = type_.designs.find(name);
  if (found != type_.designs.end()) return &found->second;
  Notice(gui_, LocationOf(gui_, element, attribute),
         "no design named '" + name + "' is declared before this element: it changes no design");
  return nullptr;
}

const Effect* TypeReader::FindEffect(const XmlNode& element, const std::string& attribute) {
  const std::string name = ReadTextAttribute(element, attribute, "");
  if (name.empty()) return nullptr;
  const auto found = type_.effects.find(name);
  if (found != type_.effects.end()) return &found->second;
  Notice(gui_, LocationOf(gui_, element, attribute),
         "no effect named '" + name + "' is declared before this element: it starts no effect");
  return nullptr;
}

// Adds declarations to the type's scope. The built-ins and "Variables" are not checked, as the
// design format wants; a failure is only noticed.
void Declare(Gui& gui, ControlType& type, const XmlNode& element, std::string_view builtins) {
  // Built-ins go in first, then the design's Variables, both run once into type.program. If the
  // built-ins fail, the notice is given and the Variables are still tried.
  if (script::CompileScript(gui.engine, script::NewHandle, builtins, kDeclarations, type.program) == nullptr) {
    Notice(gui, LocationOf(gui, element, "Parameters"),
           "the built-in variables " + std::string(builtins) +
               " cannot be declared: " + script::GetScriptError(gui.engine));
  }
  const XmlAttribute* variables = FindAttribute(element, "Variables");
  if (variables == nullptr) return;
  if (script::CompileScript(gui.engine, script::NewHandle, variables->value, kDeclarations, type.program) == nullptr) {
    Notice(gui, LocationOf(gui, element, "Variables"),
           "the Variables declare nothing: " + script::GetScriptError(gui.engine));
  }
}

// Each record lives on the heap behind a unique_ptr, so the returned reference and pointers to it
// stay valid when typeRecords grows.
ControlType& NewTypeRecord(Gui& gui) {
  gui.typeRecords.push_back(std::make_unique<ControlType>());
  return *gui.typeRecords.back();
}

}  // namespace

int EventTypeFlag(std::string_view name) { return FlagOf(kEventTypeNames, name); }

int ContentKindOf(std::string_view name) { return FlagOf(kContentKinds, name); }

ControlType* DefineControlType(Gui& gui, const XmlNode& element, ControlType* parent) {
  const LoopBudgetGuard budget(gui.engine);
  const std::string parameters = element.Attribute("Parameters").value;
  ControlType& type = NewTypeRecord(gui);
  if (parent == nullptr) {
    type.name = ReadTextAttribute(element, "Name", "");
    // The name is registered before anything compiles, so a type with broken Parameters can still
    // be found by name. A repeated name points the map at the newer record, while the older record
    // stays in typeRecords.
    gui.controlTypes[type.name] = &type;
    // A top-level type's scope has no parent program: Parameters are compiled on their own and
    // then extended by Declare.
    type.program = script::CompileScript(gui.engine, script::NewHandle, parameters, script::RunOnce, nullptr);
    if (type.program != nullptr) Declare(gui, type, element, "Disable.i, Time.f");
  } else {
    type.isItemType = true;
    if (parent->program != nullptr) {
      // Records how many symbols the parent scope holds before the item's Parameters are linked
      // onto it.
      type.firstParam = parent->program->symbols->Count();
      type.program = script::CompileScript(gui.engine, script::NewHandle, parameters,
                                           script::RunOnce | script::LinkParentSymbols, parent->program);
    }
    // When the parent has no program, no program is compiled here either, and the item type ends
    // up at the failure notice below. Item types are never entered in controlTypes and keep an
    // empty name.
    if (type.program != nullptr) {
      Declare(gui, type, element, "Time.f, Item.i");
      type.itemIndex = script::GetVariableIndex(gui.engine, type.program, "Item");
    }
  }
  // The record is still returned, not nullptr, but its children are never read, so it has no
  // designs, effects or event areas.
  if (type.program == nullptr) {
    Notice(gui, LocationOf(gui, element, "Parameters"),
           "the type cannot be used: its Parameters do not compile: " + script::GetScriptError(gui.engine));
    return &type;
  }
  type.timeIndex = script::GetVariableIndex(gui.engine, type.program, "Time");

  TypeReader reader(gui, type);
  for (const XmlNode* child : element.children) reader.ReadElement(*child);
  return &type;
}

// A found type may still have a null program when its Parameters failed to compile.
ControlType* FindControlType(Gui& gui, std::string_view name) {
  const auto found = gui.controlTypes.find(std::string(name));
  return found == gui.controlTypes.end() ? nullptr : found->second;
}

}  // namespace kestrava::gui
