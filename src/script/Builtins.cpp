// The registry of built-in functions, and the routines of constants, variables, assignment and
// conversion.
#include "script/Builtins.h"

#include "script/BuiltinSupport.h"

namespace kestrava::script {

namespace {

// Appends one overload to the list for the name, in registration order, with no check for a
// repeated signature. The first letter of the signature is the result type, and the routine is
// kept only when that letter is i, f or s. Any other signature, such as the empty one from
// RegisterBuiltinName, leaves the overload with a default routine.
void AddOverload(ScriptEngine& engine, const std::string& name, Routine routine, const std::string& signature) {
  Overload overload;
  overload.signature = signature;
  char result = signature.empty() ? '\0' : signature[0];
  if (result == 'i' || result == 'f' || result == 's') {
    overload.routine = routine;
  }
  engine.builtins[name].push_back(std::move(overload));
}

// --- constants and variables ---

int32_t IntegerConstant(const CodeNode& node, ScriptEngine&) { return node.operand; }
// Returns the node's own real field, so a Float constant never goes through operand.
float FloatConstant(const CodeNode& node, ScriptEngine&) { return node.real; }
// Returns by value, so each call yields a new copy of the text the node points to.
ScriptText StringConstant(const CodeNode& node, ScriptEngine&) { return *node.text; }

// The scope is fixed at compile time; any Scope other than local and global reads a link cell.
template <int Scope>
ValueCell& CellOf(ScriptEngine& engine, int32_t index) {
  if constexpr (Scope == ScopeLocal) {
    return LocalCell(engine, index);
  } else if constexpr (Scope == ScopeGlobal) {
    return GlobalCell(engine, index);
  } else {
    return LinkCell(engine, index);
  }
}

// Each reader takes the cell at node.operand and returns the field matching the reader's type; the
// node's type decides which reader VariableRoutine installs.
template <int Scope>
int32_t ReadInteger(const CodeNode& node, ScriptEngine& engine) {
  return CellOf<Scope>(engine, node.operand).integer;
}
template <int Scope>
float ReadFloat(const CodeNode& node, ScriptEngine& engine) {
  return CellOf<Scope>(engine, node.operand).real;
}
template <int Scope>
ScriptText ReadString(const CodeNode& node, ScriptEngine& engine) {
  return CellOf<Scope>(engine, node.operand).text;
}

// --- assignment: argument 0 is the variable node itself, only its index is used ---

template <int Scope, int Variable, int Value>
typename ValueOf<Variable>::Type Assign(const CodeNode& node, ScriptEngine& engine) {
  // The value is evaluated before the cell reference is taken, so no reference to a cell is held
  // across a nested evaluation.
  auto value = Evaluate<Value>(node.Argument(1), engine);
  ValueCell& cell = CellOf<Scope>(engine, node.Argument(0).operand);
  if constexpr (Variable == TypeInteger && Value == TypeInteger) {
    cell.integer = value;
    return cell.integer;
  } else if constexpr (Variable == TypeInteger) {
    // This is the "iif" form: a Float value stored into an Integer variable goes through
    // RoundToInteger.
    cell.integer = RoundToInteger(value);
    return cell.integer;
  } else if constexpr (Variable == TypeFloat && Value == TypeInteger) {
    // This is the "ffi" form: an Integer value is widened by IntegerToFloat.
    cell.real = IntegerToFloat(value);
    return cell.real;
  } else if constexpr (Variable == TypeFloat) {
    cell.real = value;
    return cell.real;
  } else {
    // The text is moved into the cell, and the return makes a copy of it; the statement forms
    // below avoid that copy.
    cell.text = std::move(value);
    return cell.text;
  }
}

// --- String assignment: statement forms, and the value fused into a local variable ---

// Text assignment without its value: no copy of the stored text is made.
template <int Scope>
void AssignTextStatement(const CodeNode& node, ScriptEngine& engine) {
  // EvaluateDiscarding runs this through StatementRoutines once a specialiser has set
  // node.statement. As in Assign, the value is evaluated before the cell is looked up.
  ScriptText value = EvaluateNodeString(node.Argument(1), engine);
  CellOf<Scope>(engine, node.Argument(0).operand).text = std::move(value);
}

// Appends the leaves of a concatenation of constants and local variables to out, left to right;
// with skipFirst the leftmost leaf is left out.
void AppendLeaves(const CodeNode& node, ScriptEngine& engine, ScriptText& out, bool skipFirst) {
  // Any call met here is taken as a two-argument concatenation. This holds only for trees
  // HasPlainLeaves has accepted. For ('a' + b) + 'c' the appended order is "a", b's text, "c".
  // skipFirst is passed only down the left branch, so it drops just the leftmost leaf.
  if (node.kind == CodeCall) {
    AppendLeaves(node.Argument(0), engine, out, skipFirst);
    AppendLeaves(node.Argument(1), engine, out, false);
  } else if (!skipFirst) {
    // A leaf that is not a String constant is read as a local cell by its operand, which
    // HasPlainLeaves guarantees.
    out.append(node.kind == CodeStringConstant ? *node.text : LocalCell(engine, node.operand).text);
  }
}

// "s = 'a' + b + 'c'": the variable's own text is refilled, keeping its capacity.
void AssignConcatenationStatement(const CodeNode& node, ScriptEngine& engine) {
  // The target can only be the leftmost leaf, and in that case the append form is chosen instead.
  // So clearing here never erases a leaf that is still to be read.
  ScriptText& out = LocalCell(engine, node.Argument(0).operand).text;
  out.clear();
  AppendLeaves(node.Argument(1), engine, out, false);
}

// "s = s + b + 'c'": appended in place.
void AppendConcatenationStatement(const CodeNode& node, ScriptEngine& engine) {
  // The leftmost leaf is the target, whose text is already in out. Example: s = "x", b = "y" gives
  // s + b + 'c' = "xyc" with only "y" and "c" appended.
  AppendLeaves(node.Argument(1), engine, LocalCell(engine, node.Argument(0).operand).text, true);
}

// "s = Part(t, start[, count])" for another local variable t: the part is copied straight into s.
// The numbers are evaluated first, from the last, as Part itself does.
template <bool WithCount>
void AssignPartStatement(const CodeNode& node, ScriptEngine& engine) {
  // Both numbers are evaluated before the cell references are taken. With no count, INT64_MAX lets
  // PartView run to the end of the text.
  const CodeNode& part = node.Argument(1);
  int64_t count = INT64_MAX;
  if constexpr (WithCount) {
    count = EvaluateNodeInteger(part.Argument(2), engine);
  }
  int32_t start = EvaluateNodeInteger(part.Argument(1), engine);
  ScriptText& out = LocalCell(engine, node.Argument(0).operand).text;
  // The source is a local variable other than the target (IsOtherLocalText), so the view never
  // points into the text that assign overwrites.
  const ScriptText& source = LocalCell(engine, part.Argument(0).operand).text;
  out.assign(PartView(source, start, count));
}

// Indexed by StatementIndex, so the order must match that enum. Entry 0 stays null because
// statement 0 means the node has no statement form.
constexpr StatementRoutine Statements[] = {
    nullptr,
    &AssignTextStatement<ScopeLocal>,
    &AssignTextStatement<ScopeGlobal>,
    &AssignTextStatement<ScopeLink>,
    &AssignConcatenationStatement,
    &AppendConcatenationStatement,
    &AssignPartStatement<false>,
    &AssignPartStatement<true>,
};
// Values start at 1 and run consecutively, each naming its entry in Statements.
enum StatementIndex : uint8_t {
  LocalText = 1,
  GlobalText,
  LinkText,
  LocalConcatenation,
  LocalAppend,
  LocalPartToEnd,
  LocalPartOfLength,
};

// The value of an assignment is the text stored.
template <StatementIndex Index>
ScriptText AssignAndRead(const CodeNode& node, ScriptEngine& engine) {
  // This is the value form of a fused assignment: it runs the statement form, then returns a copy
  // of the target's new text.
  Statements[Index](node, engine);
  return LocalCell(engine, node.Argument(0).operand).text;
}

// Matches a local String variable that is not the assignment's target; IsLocalText below differs
// only in requiring the target itself.
bool IsOtherLocalText(const CodeNode& node, int32_t target) {
  return node.kind == CodeVariable && node.scope == ScopeLocal && node.type == TypeString && node.operand != target;
}

bool IsLocalText(const CodeNode& node, int32_t target) {
  return node.kind == CodeVariable && node.scope == ScopeLocal && node.type == TypeString && node.operand == target;
}

// Whether every leaf is a constant or a local variable other than the target; the leftmost leaf
// may be the target itself when `leftmostMayBeTarget`.
bool HasPlainLeaves(const CodeNode& node, int32_t target, bool leftmostMayBeTarget, bool& leftmostIsTarget) {
  if (IsConcatenation(node)) {
    // Only the left branch may still contain the leftmost leaf, so the right branch always gets
    // false.
    return HasPlainLeaves(node.Argument(0), target, leftmostMayBeTarget, leftmostIsTarget) &&
           HasPlainLeaves(node.Argument(1), target, false, leftmostIsTarget);
  }
  if (node.kind == CodeStringConstant || IsOtherLocalText(node, target)) {
    return true;
  }
  if (leftmostMayBeTarget && IsLocalText(node, target)) {
    leftmostIsTarget = true;
    return true;
  }
  return false;
}

// Used only for global and link scope; any Scope other than global marks the link form. The
// routine is returned unchanged, so the value form stays the generic Assign, and only a discarded
// evaluation takes the statement path.
template <int Scope>
Routine MarkTextStatement(CodeNode& node) {
  node.statement = Scope == ScopeGlobal ? GlobalText : LinkText;
  return node.routine;
}

// Sets node.statement and returns the matching AssignAndRead instance for the same index, so value
// and statement evaluation both take the chosen path. A concatenation is tried before Part.
// Anything else gets the plain local statement form with the routine unchanged.
Routine FuseLocalTextAssignment(CodeNode& node) {
  const int32_t target = node.Argument(0).operand;
  const CodeNode& value = node.Argument(1);
  auto fuse = [&node]<StatementIndex Index>() {
    node.statement = Index;
    return RoutineOf<ScriptText>::Make(&AssignAndRead<Index>);
  };
  bool appends = false;
  if (IsConcatenation(value) && HasPlainLeaves(value, target, true, appends)) {
    return appends ? fuse.operator()<LocalAppend>() : fuse.operator()<LocalConcatenation>();
  }
  const PartForm part = PartFormOf(value);
  // A Part whose source is the target itself falls through to the plain form.
  if (part != PartForm::None && IsOtherLocalText(value.Argument(0), target)) {
    return part == PartForm::ToEnd ? fuse.operator()<LocalPartToEnd>() : fuse.operator()<LocalPartOfLength>();
  }
  node.statement = LocalText;
  return node.routine;
}

// "Set" is registered as a name only, with an empty signature and so with no routine. Each scope
// gets five overloads; a String never mixes with a number here. The three text specialisers are
// keyed by the address of each scope's generic sss routine.
void RegisterAssignments(ScriptEngine& engine) {
  RegisterBuiltinName(engine, "Set");
  auto registerScope = [&engine]<int Scope>(const char* name) {
    RegisterBuiltin(engine, name, &Assign<Scope, TypeInteger, TypeInteger>, "iii");
    RegisterBuiltin(engine, name, &Assign<Scope, TypeInteger, TypeFloat>, "iif");
    RegisterBuiltin(engine, name, &Assign<Scope, TypeFloat, TypeInteger>, "ffi");
    RegisterBuiltin(engine, name, &Assign<Scope, TypeFloat, TypeFloat>, "fff");
    RegisterBuiltin(engine, name, &Assign<Scope, TypeString, TypeString>, "sss");
  };
  registerScope.operator()<ScopeGlobal>("SetGlobal");
  registerScope.operator()<ScopeLocal>("SetLocal");
  registerScope.operator()<ScopeLink>("SetLink");
  auto text = [](StringRoutine routine) { return RoutineOf<ScriptText>::Make(routine); };
  RegisterSpecialiser(engine, text(&Assign<ScopeLocal, TypeString, TypeString>), &FuseLocalTextAssignment);
  RegisterSpecialiser(engine, text(&Assign<ScopeGlobal, TypeString, TypeString>), &MarkTextStatement<ScopeGlobal>);
  RegisterSpecialiser(engine, text(&Assign<ScopeLink, TypeString, TypeString>), &MarkTextStatement<ScopeLink>);
}

}  // namespace

// Returns the same-type SetLocal routines, the keys under which the arithmetic file registers its
// fusing specialisers. Any type other than Integer or Float gives the String form.
Routine LocalAssignmentRoutine(int32_t type) {
  switch (type) {
    case TypeInteger:
      return RoutineOf<int32_t>::Make(&Assign<ScopeLocal, TypeInteger, TypeInteger>);
    case TypeFloat:
      return RoutineOf<float>::Make(&Assign<ScopeLocal, TypeFloat, TypeFloat>);
    default:
      return RoutineOf<ScriptText>::Make(&Assign<ScopeLocal, TypeString, TypeString>);
  }
}

namespace {

// --- conversions ---

template <int To, int From>
typename ValueOf<To>::Type Convert(const CodeNode& node, ScriptEngine& engine) {
  // The argument's own static type picks the instantiation; when To equals From the value is
  // returned as evaluated.
  auto value = Evaluate<From>(node.Argument(0), engine);
  if constexpr (To == From) {
    return value;
  } else if constexpr (To == TypeInteger && From == TypeFloat) {
    return RoundToInteger(value);
  } else if constexpr (To == TypeInteger) {
    return TextToInteger(value);
  } else if constexpr (To == TypeFloat && From == TypeInteger) {
    return IntegerToFloat(value);
  } else if constexpr (To == TypeFloat) {
    return TextToFloat(value);
  } else if constexpr (From == TypeInteger) {
    return IntegerToText(value);
  } else {
    return FloatToText(value);
  }
}

// Registers all nine pairs of target and source type, the result letter first in each signature.
void RegisterConversions(ScriptEngine& engine) {
  RegisterBuiltin(engine, "Integer", &Convert<TypeInteger, TypeInteger>, "ii");
  RegisterBuiltin(engine, "Integer", &Convert<TypeInteger, TypeFloat>, "if");
  RegisterBuiltin(engine, "Integer", &Convert<TypeInteger, TypeString>, "is");
  RegisterBuiltin(engine, "Float", &Convert<TypeFloat, TypeInteger>, "fi");
  RegisterBuiltin(engine, "Float", &Convert<TypeFloat, TypeFloat>, "ff");
  RegisterBuiltin(engine, "Float", &Convert<TypeFloat, TypeString>, "fs");
  RegisterBuiltin(engine, "String", &Convert<TypeString, TypeInteger>, "si");
  RegisterBuiltin(engine, "String", &Convert<TypeString, TypeFloat>, "sf");
  RegisterBuiltin(engine, "String", &Convert<TypeString, TypeString>, "ss");
}

}  // namespace

// Sets only the member for the type; any type other than Integer or Float gets the String routine.
Routine ConstantRoutine(int32_t type) {
  Routine routine{};
  switch (type) {
    case TypeInteger:
      routine.integer = &IntegerConstant;
      break;
    case TypeFloat:
      routine.real = &FloatConstant;
      break;
    default:
      routine.text = &StringConstant;
      break;
  }
  return routine;
}

// The scope is switched once to a compile-time Scope; any scope other than local or global reads
// link cells.
Routine VariableRoutine(int32_t scope, int32_t type) {
  Routine routine{};
  auto pick = [&routine, type]<int Scope>() {
    switch (type) {
      case TypeInteger:
        routine.integer = &ReadInteger<Scope>;
        break;
      case TypeFloat:
        routine.real = &ReadFloat<Scope>;
        break;
      default:
        routine.text = &ReadString<Scope>;
        break;
    }
  };
  switch (scope) {
    case ScopeLocal:
      pick.operator()<ScopeLocal>();
      break;
    case ScopeGlobal:
      pick.operator()<ScopeGlobal>();
      break;
    default:
      pick.operator()<ScopeLink>();
      break;
  }
  return routine;
}

void RegisterBuiltin(ScriptEngine& engine, const std::string& name, IntegerRoutine routine,
                     const std::string& signature) {
  AddOverload(engine, name, RoutineOf<int32_t>::Make(routine), signature);
}

void RegisterBuiltin(ScriptEngine& engine, const std::string& name, FloatRoutine routine,
                     const std::string& signature) {
  AddOverload(engine, name, RoutineOf<float>::Make(routine), signature);
}

void RegisterBuiltin(ScriptEngine& engine, const std::string& name, StringRoutine routine,
                     const std::string& signature) {
  AddOverload(engine, name, RoutineOf<ScriptText>::Make(routine), signature);
}

// Makes the name known with an empty signature, so AddOverload stores no routine for it.
void RegisterBuiltinName(ScriptEngine& engine, const std::string& name) { AddOverload(engine, name, Routine{}, ""); }

// Keyed by the generic routine's address; registering the same routine again replaces the earlier
// specialiser.
void RegisterSpecialiser(ScriptEngine& engine, Routine generic, Specialiser specialiser) {
  engine.specialisers[generic.address] = specialiser;
}

const StatementRoutine* StatementRoutines() { return Statements; }

// Overloads of one name keep the order of these calls, since each part appends to the lists.
void RegisterLanguageBuiltins(ScriptEngine& engine) {
  RegisterAssignments(engine);
  RegisterControlBuiltins(engine);  // Compound first among them
  RegisterConversions(engine);
  RegisterArithmeticBuiltins(engine);
  RegisterTextBuiltins(engine);
}

}  // namespace kestrava::script
