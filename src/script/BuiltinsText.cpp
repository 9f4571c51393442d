// Built-ins for texts and list texts. Lengths and positions count UTF-16 code units from 1.
#include "script/Builtins.h"

#include "script/BuiltinSupport.h"

#include <algorithm>

namespace kestrava::script {

namespace {

// Control codes that frame a list text: each list begins with ListOpen, separates its entries with
// ListSeparator and ends with ListClose.
constexpr char16_t ListOpen = 2;
constexpr char16_t ListClose = 3;
constexpr char16_t ListSeparator = 30;

// A Part's range within a text of `size` code units: from `start` (1-based, below 1 counts as 1),
// at most `count` units.
struct Range {
  // `from` is a 0-based offset. A default Range is empty.
  size_t from = 0;
  size_t length = 0;
};

// Works in int64_t so that start - 1 and a count of INT64_MAX cannot overflow. For example, size
// 5, start 2, count 10 gives from 1 and length min(10, 4) = 4. A start past the end or a count of
// 0 or less gives an empty range.
Range PartRange(size_t size, int32_t start, int64_t count) {
  int64_t from = start < 1 ? 0 : static_cast<int64_t>(start) - 1;
  if (from >= static_cast<int64_t>(size) || count <= 0) {
    return {};
  }
  int64_t length = std::min(count, static_cast<int64_t>(size) - from);
  return {static_cast<size_t>(from), static_cast<size_t>(length)};
}

// A text evaluated for this call is cut in place; one read in place is copied in part.
ScriptText Cut(ScriptText&& text, int32_t start, int64_t count) {
  // The tail is erased before the head so that `range.from` still indexes the same unit. For an
  // empty range, erase(0) clears the whole text.
  Range range = PartRange(text.size(), start, count);
  text.erase(range.from + range.length);
  text.erase(0, range.from);
  return std::move(text);
}

// Copies only the chosen units.
ScriptText Cut(const ScriptText& text, int32_t start, int64_t count) {
  Range range = PartRange(text.size(), start, count);
  return text.substr(range.from, range.length);
}

template <Shape S>
int32_t Length(const CodeNode& node, ScriptEngine& engine) {
  return static_cast<int32_t>(TextOperand<S>::Get(node.Argument(0), engine).size());
}

// Arguments are evaluated from the last to the first, so the text may be read in place.
template <Shape S>
ScriptText PartToEnd(const CodeNode& node, ScriptEngine& engine) {
  // The count of INT64_MAX leaves PartRange to cap the length at the text's end. Overload
  // resolution picks the Cut that matches what TextOperand<S>::Get returns.
  int32_t start = EvaluateNodeInteger(node.Argument(1), engine);
  return Cut(TextOperand<S>::Get(node.Argument(0), engine), start, INT64_MAX);
}

template <Shape S>
ScriptText PartOfLength(const CodeNode& node, ScriptEngine& engine) {
  // A count of 0 or less yields an empty text.
  int32_t count = EvaluateNodeInteger(node.Argument(2), engine);
  int32_t start = EvaluateNodeInteger(node.Argument(1), engine);
  return Cut(TextOperand<S>::Get(node.Argument(0), engine), start, count);
}

// The left text is read in place only when the right one can't change it.
template <Shape SA, Shape SB>
ScriptText Concatenate(const CodeNode& node, ScriptEngine& engine) {
  // With shape Any the left text is held as its own value and the right one is appended to it.
  // Otherwise a fresh text is reserved once at the combined size and both are appended.
  if constexpr (SA == Shape::Any) {
    ScriptText text = TextOperand<SA>::Get(node.Argument(0), engine);
    text += TextOperand<SB>::Get(node.Argument(1), engine);
    return text;
  } else {
    const ScriptText& first = TextOperand<SA>::Get(node.Argument(0), engine);
    decltype(auto) second = TextOperand<SB>::Get(node.Argument(1), engine);
    ScriptText text;
    text.reserve(first.size() + second.size());
    text.append(first).append(second);
    return text;
  }
}

// Two entries "a" and "b" give ListOpen, a, ListSeparator, b, ListClose. With no arguments the
// result is ListOpen directly followed by ListClose. An entry that is itself a list nests its
// codes inside.
ScriptText List(const CodeNode& node, ScriptEngine& engine) {
  ScriptText list(1, ListOpen);
  for (int k = 0; k < node.operand; ++k) {
    if (k > 0) {
      list.push_back(ListSeparator);
    }
    list += EvaluateNodeString(node.Argument(k), engine);
  }
  list.push_back(ListClose);
  return list;
}

// Counts top-level entries. A ListOpen at depth 0 starts the first entry unless ListClose follows
// it at once, so an empty list counts 0. Each separator at depth 1 adds one; separators in nested
// lists are skipped. For example, Open a Sep Open x Sep y Close Close counts 2. A text without
// list codes counts 0.
int32_t CountEntries(std::u16string_view text) {
  int32_t count = 0;
  int64_t depth = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    char16_t c = text[at];
    if (c == ListOpen) {
      if (depth == 0 && !(at + 1 < text.size() && text[at + 1] == ListClose)) {
        ++count;
      }
      ++depth;
    } else if (c == ListSeparator && depth == 1) {
      ++count;
    } else if (c == ListClose) {
      --depth;
    }
  }
  return count;
}

template <Shape S>
int32_t Count(const CodeNode& node, ScriptEngine& engine) {
  return CountEntries(TextOperand<S>::Get(node.Argument(0), engine));
}

// Entries are counted as Count counts them; entry n runs to the next separator or closing code
// of depth 1, or to the end of an unclosed text.
ScriptText TakeEntry(std::u16string_view text, int32_t n) {
  // `n` is 1-based, so an n of 0 or less never matches and yields an empty text. For Open a Sep b
  // Close with n = 2, the separator at 2 opens entry 2 with start 3. The close at 4, found at
  // depth 1 while inside, returns substr(3, 1) = "b". Separators and closes end a taken entry
  // before they could open one.
  int32_t entry = 0;
  int64_t depth = 0;
  size_t start = 0;
  bool inside = false;
  for (size_t at = 0; at < text.size(); ++at) {
    char16_t c = text[at];
    bool opensEntry = false;
    if (c == ListOpen) {
      opensEntry = depth == 0 && !(at + 1 < text.size() && text[at + 1] == ListClose);
      ++depth;
    } else if (c == ListSeparator && depth == 1) {
      if (inside) {
        return ScriptText(text.substr(start, at - start));
      }
      opensEntry = true;
    } else if (c == ListClose) {
      if (depth == 1 && inside) {
        return ScriptText(text.substr(start, at - start));
      }
      --depth;
    }
    if (opensEntry && ++entry == n) {
      inside = true;
      start = at + 1;
    }
  }
  // An entry that is never closed runs to the end. A missing entry gives an empty text.
  return inside ? ScriptText(text.substr(start)) : ScriptText();
}

// The text is evaluated before the entry number, so it is read in place only when the number is a
// constant or a local variable.
template <Shape S>
ScriptText Take(const CodeNode& node, ScriptEngine& engine) {
  // decltype(auto) keeps the reference form that Get returns, so a text read in place is not
  // copied before TakeEntry reads it.
  decltype(auto) text = TextOperand<S>::Get(node.Argument(0), engine);
  int32_t n = EvaluateNodeInteger(node.Argument(1), engine);
  return TakeEntry(text, n);
}

// Looks the integer up in `engine.referencedTexts`. An unknown key yields an empty text, and a
// known one yields the stored text returned by value.
ScriptText Get(const CodeNode& node, ScriptEngine& engine) {
  int32_t reference = EvaluateNodeInteger(node.Argument(0), engine);
  auto found = engine.referencedTexts.find(reference);
  return found == engine.referencedTexts.end() ? ScriptText() : found->second;
}

// Specialisers: the instantiation for the shape of the text argument.
template <template <Shape> class Family>
Routine PickTextShape(CodeNode& node) {
  // Every shape other than Constant and Local falls back to the general Any instantiation.
  switch (TextShapeOf(node.Argument(0))) {
    case Shape::Constant:
      return Family<Shape::Constant>::Make();
    case Shape::Local:
      return Family<Shape::Local>::Make();
    default:
      return Family<Shape::Any>::Make();
  }
}

// Each family maps a shape to its instantiation, so one picker template serves Length, Count, both
// Parts and Take.
template <Shape S>
struct LengthFamily {
  static Routine Make() { return RoutineOf<int32_t>::Make(&Length<S>); }
};
template <Shape S>
struct CountFamily {
  static Routine Make() { return RoutineOf<int32_t>::Make(&Count<S>); }
};
template <Shape S>
struct PartToEndFamily {
  static Routine Make() { return RoutineOf<ScriptText>::Make(&PartToEnd<S>); }
};
template <Shape S>
struct PartOfLengthFamily {
  static Routine Make() { return RoutineOf<ScriptText>::Make(&PartOfLength<S>); }
};
template <Shape S>
struct TakeFamily {
  static Routine Make() { return RoutineOf<ScriptText>::Make(&Take<S>); }
};

// When the entry number has shape Any, the node keeps the routine it already has, since the text
// may then not be read in place. Otherwise the text's shape decides.
Routine PickTakeShape(CodeNode& node) {
  if (ShapeOf(node.Argument(1)) == Shape::Any) {
    return node.routine;
  }
  return PickTextShape<TakeFamily>(node);
}

template <Shape SA, Shape SB>
struct ConcatenateFamily {
  static Routine Make() { return RoutineOf<ScriptText>::Make(&Concatenate<SA, SB>); }
};

Routine PickConcatenationShapes(CodeNode& node) {
  // A local left operand with an Any right operand is demoted to Any, because evaluating the right
  // side might change the local. A constant left operand stays in place.
  Shape first = TextShapeOf(node.Argument(0));
  Shape second = TextShapeOf(node.Argument(1));
  if (first == Shape::Local && second == Shape::Any) {
    first = Shape::Any;
  }
  return MakeForShapes<ConcatenateFamily>(first, second);
}

template <template <Shape> class Family>
bool IsOfFamily(const CodeNode& node) {
  // Only call nodes qualify. The node's routine address is compared against all three shapes of
  // the family.
  return node.kind == CodeCall && (node.routine.address == Family<Shape::Any>::Make().address ||
                                   node.routine.address == Family<Shape::Constant>::Make().address ||
                                   node.routine.address == Family<Shape::Local>::Make().address);
}

}  // namespace

StringRoutine ConcatenateRoutine() { return &Concatenate<Shape::Any, Shape::Any>; }

// Compares against all nine shape pairs from MakeForShapes, the general Any/Any routine among
// them.
bool IsConcatenation(const CodeNode& node) {
  if (node.kind != CodeCall) {
    return false;
  }
  // Every routine the concatenation's specialiser can pick.
  constexpr Shape kShapes[] = {Shape::Any, Shape::Constant, Shape::Local};
  for (Shape first : kShapes) {
    for (Shape second : kShapes) {
      if (node.routine.address == MakeForShapes<ConcatenateFamily>(first, second).address) {
        return true;
      }
    }
  }
  return false;
}

// ToEnd marks the three-argument Part and OfLength the four-argument one. Any other node gives
// None.
PartForm PartFormOf(const CodeNode& node) {
  if (IsOfFamily<PartToEndFamily>(node)) {
    return PartForm::ToEnd;
  }
  return IsOfFamily<PartOfLengthFamily>(node) ? PartForm::OfLength : PartForm::None;
}

// Uses the same range rules as Cut but copies nothing. The view is valid only while `text` lives.
std::u16string_view PartView(std::u16string_view text, int32_t start, int64_t count) {
  Range range = PartRange(text.size(), start, count);
  return text.substr(range.from, range.length);
}

// Part is registered twice, told apart by its argument count. Each specialiser is keyed by the
// general Any routine it may replace, and concatenation's by ConcatenateRoutine.
void RegisterTextBuiltins(ScriptEngine& engine) {
  RegisterBuiltin(engine, "Get", &Get, "si");
  RegisterBuiltin(engine, "Length", &Length<Shape::Any>, "is");
  RegisterBuiltin(engine, "Part", &PartToEnd<Shape::Any>, "ssi");
  RegisterBuiltin(engine, "Part", &PartOfLength<Shape::Any>, "ssii");
  RegisterBuiltin(engine, "List", &List, "sS_");
  RegisterBuiltin(engine, "Count", &Count<Shape::Any>, "is");
  RegisterBuiltin(engine, "Take", &Take<Shape::Any>, "ssi");
  RegisterSpecialiser(engine, LengthFamily<Shape::Any>::Make(), &PickTextShape<LengthFamily>);
  RegisterSpecialiser(engine, CountFamily<Shape::Any>::Make(), &PickTextShape<CountFamily>);
  RegisterSpecialiser(engine, PartToEndFamily<Shape::Any>::Make(), &PickTextShape<PartToEndFamily>);
  RegisterSpecialiser(engine, PartOfLengthFamily<Shape::Any>::Make(), &PickTextShape<PartOfLengthFamily>);
  RegisterSpecialiser(engine, TakeFamily<Shape::Any>::Make(), &PickTakeShape);
  RegisterSpecialiser(engine, RoutineOf<ScriptText>::Make(ConcatenateRoutine()), &PickConcatenationShapes);
}

}  // namespace kestrava::script
