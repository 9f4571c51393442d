// Built-ins for arithmetic, comparison and mathematics.
#include "script/Builtins.h"

#include "script/BuiltinSupport.h"

#include <cmath>
#include <limits>

namespace kestrava::script {

namespace {

// Starting values for Max and Min, returned unchanged when those calls have no arguments.
constexpr int32_t IntegerMinimum = std::numeric_limits<int32_t>::min();
constexpr int32_t IntegerMaximum = std::numeric_limits<int32_t>::max();

// Integer arithmetic is done on uint32_t, where overflow wraps by definition, and then cast back.
// Example: 2147483647 + 1 gives -2147483648.
uint32_t Bits(int32_t value) { return static_cast<uint32_t>(value); }
int32_t Wrap(uint32_t value) { return static_cast<int32_t>(value); }

// Integer forms wrap modulo 2^32.
struct PlusOp {
  // Tells Arithmetic whether to evaluate the second operand before the first.
  static constexpr bool SecondFirst = false;
  static int32_t Apply(int32_t a, int32_t b) { return Wrap(Bits(a) + Bits(b)); }
  static float Apply(float a, float b) { return a + b; }
};
struct MinusOp {
  static constexpr bool SecondFirst = false;
  static int32_t Apply(int32_t a, int32_t b) { return Wrap(Bits(a) - Bits(b)); }
  static float Apply(float a, float b) { return a - b; }
};
struct TimesOp {
  static constexpr bool SecondFirst = false;
  static int32_t Apply(int32_t a, int32_t b) { return Wrap(Bits(a) * Bits(b)); }
  static float Apply(float a, float b) { return a * b; }
};
// Integer division truncates; by 0 it gives 0, and the most negative Integer by -1 stays itself.
struct DivideOp {
  static constexpr bool SecondFirst = false;
  static int32_t Apply(int32_t a, int32_t b) {
    if (b == 0) return 0;
    // Dividing the most negative Integer by -1 would overflow in signed arithmetic. Negating
    // through unsigned maps -2147483648 to itself and any other a to -a.
    if (b == -1) return Wrap(0u - Bits(a));
    // C++ division truncates toward zero: -7 / 2 is -3.
    return a / b;
  }
  static float Apply(float a, float b) { return a / b; }
};
// Remainder with the sign of the dividend; the Float forms take the divisor first.
struct ModOp {
  static constexpr bool SecondFirst = true;
  // Read only when SecondFirst is true: the iii form of Mod evaluates left to right, while its
  // fif, ffi and fff forms evaluate the divisor first.
  static constexpr bool IntegerFirst = true;  // the Integer form keeps left-to-right order
  static int32_t Apply(int32_t a, int32_t b) {
    // Any a % -1 is 0, and -2147483648 % -1 would overflow in signed arithmetic, so both that and
    // a zero divisor return 0. Example: -7 % 3 is -1.
    if (b == 0 || b == -1) return 0;
    return a % b;
  }
  // std::fmod keeps the sign of the dividend, matching the Integer form.
  static float Apply(float a, float b) { return std::fmod(a, b); }
};
// Single-precision operands through the double power function, so that a result within 32 bits
// is exact (3 ^ 19 is 1162261467); the Integer form rounds the result.
struct PowerOp {
  static constexpr bool SecondFirst = true;
  // IntegerFirst is false, so every Power form evaluates the exponent first.
  static constexpr bool IntegerFirst = false;
  static double Raise(float a, float b) { return std::pow(static_cast<double>(a), static_cast<double>(b)); }
  static int32_t Apply(int32_t a, int32_t b) {
    // Each Integer goes through float, and the double result is rounded by RoundToInteger.
    // Example: 2 ^ 10 gives 1024.0, then 1024.
    return RoundToInteger(Raise(static_cast<float>(a), static_cast<float>(b)));
  }
  static float Apply(float a, float b) { return static_cast<float>(Raise(a, b)); }
};

// Example: ModOp with iii gives false, ModOp with ffi gives true, and PowerOp with iii gives true.
template <class Op, int A, int B>
constexpr bool EvaluatesSecondFirst() {
  if constexpr (!Op::SecondFirst) {
    return false;
  } else {
    return !(A == TypeInteger && B == TypeInteger && Op::IntegerFirst);
  }
}

// Integer only when both operands are Integer. Example: Integer and Float give Float, so Plus(1,
// 2.5) is a Float.
constexpr int ArithmeticResult(int a, int b) { return a == TypeInteger && b == TypeInteger ? TypeInteger : TypeFloat; }

// Both operands are cast with static_cast to the result type before Apply. In a mixed form, the
// Integer operand therefore becomes a float by plain conversion rather than by IntegerToFloat.
template <class Op, int A, int B, Shape SA, Shape SB>
typename ValueOf<ArithmeticResult(A, B)>::Type Arithmetic(const CodeNode& node, ScriptEngine& engine) {
  using First = typename OperandOf<A, SA>::Operand;
  using Second = typename OperandOf<B, SB>::Operand;
  using Result = typename ValueOf<ArithmeticResult(A, B)>::Type;
  Result a;
  Result b;
  if constexpr (EvaluatesSecondFirst<Op, A, B>()) {
    b = static_cast<Result>(Second::Get(node, 1, engine));
    a = static_cast<Result>(First::Get(node, 0, engine));
  } else {
    a = static_cast<Result>(First::Get(node, 0, engine));
    b = static_cast<Result>(Second::Get(node, 1, engine));
  }
  return Op::Apply(a, b);
}

// Instantiates the routine for the operand shapes found in the node.
template <template <Shape, Shape> class Family>
Routine PickShapes(CodeNode& node) {
  node.slots[0] = SlotOf(node.Argument(0));
  node.slots[1] = SlotOf(node.Argument(1));
  return MakeForShapes<Family>(ShapeOf(node.Argument(0)), ShapeOf(node.Argument(1)));
}

// Binds the operator and operand types so that Of takes just the two shapes, the form
// MakeForShapes expects.
template <class Op, int A, int B>
struct ArithmeticFamily {
  template <Shape SA, Shape SB>
  struct Of {
    static Routine Make() {
      using Result = typename ValueOf<ArithmeticResult(A, B)>::Type;
      return RoutineOf<Result>::Make(&Arithmetic<Op, A, B, SA, SB>);
    }
  };
};

// The Any/Any instance is both the overload's routine and the key for its specialiser. The
// signature is the result letter, then the operand letters: Plus with Integer and Float gives
// "fif".
template <class Op, int A, int B>
void RegisterArithmetic(ScriptEngine& engine, const char* name) {
  using Family = ArithmeticFamily<Op, A, B>;
  Routine generic = Family::template Of<Shape::Any, Shape::Any>::Make();
  std::string signature{TypeLetter(ArithmeticResult(A, B)), TypeLetter(A), TypeLetter(B)};
  engine.builtins[name].push_back(Overload{generic, signature});
  RegisterSpecialiser(engine, generic, &PickShapes<Family::template Of>);
}

// iii, fif, ffi, fff
template <class Op>
void RegisterArithmeticForms(ScriptEngine& engine, const char* name) {
  RegisterArithmetic<Op, TypeInteger, TypeInteger>(engine, name);
  RegisterArithmetic<Op, TypeInteger, TypeFloat>(engine, name);
  RegisterArithmetic<Op, TypeFloat, TypeInteger>(engine, name);
  RegisterArithmetic<Op, TypeFloat, TypeFloat>(engine, name);
}

// Wraps like the binary forms, so negating -2147483648 gives -2147483648.
int32_t NegateInteger(const CodeNode& node, ScriptEngine& engine) {
  return Wrap(0u - Bits(EvaluateNodeInteger(node.Argument(0), engine)));
}

float NegateFloat(const CodeNode& node, ScriptEngine& engine) { return -EvaluateNodeFloat(node.Argument(0), engine); }

// --- comparisons ---

struct EqualOp {
  // Apply is a template so the same operator serves int32_t, float and, for the two equality
  // tests, ScriptText.
  template <class T>
  static bool Apply(T a, T b) {
    return a == b;
  }
};
struct UnequalOp {
  template <class T>
  static bool Apply(T a, T b) {
    return a != b;
  }
};
struct LessOp {
  template <class T>
  static bool Apply(T a, T b) {
    return a < b;
  }
};
struct GreaterOp {
  template <class T>
  static bool Apply(T a, T b) {
    return a > b;
  }
};
struct LessEqualOp {
  template <class T>
  static bool Apply(T a, T b) {
    return a <= b;
  }
};
struct GreaterEqualOp {
  template <class T>
  static bool Apply(T a, T b) {
    return a >= b;
  }
};

// An Integer meets a Float rounded to Integer; a Float meets an Integer converted to Float.
template <class Op, int A, int B, Shape SA, Shape SB>
int32_t Compare(const CodeNode& node, ScriptEngine& engine) {
  auto a = OperandOf<A, SA>::Operand::Get(node, 0, engine);
  auto b = OperandOf<B, SB>::Operand::Get(node, 1, engine);
  if constexpr (A == TypeInteger && B == TypeFloat) {
    return Op::Apply(a, RoundToInteger(b)) ? 1 : 0;
  } else if constexpr (A == TypeFloat && B == TypeInteger) {
    return Op::Apply(a, IntegerToFloat(b)) ? 1 : 0;
  } else {
    return Op::Apply(a, b) ? 1 : 0;
  }
}

template <class Op, int A, int B>
struct CompareFamily {
  template <Shape SA, Shape SB>
  struct Of {
    static Routine Make() { return RoutineOf<int32_t>::Make(&Compare<Op, A, B, SA, SB>); }
  };
};

template <class Op, int A, int B>
void RegisterComparison(ScriptEngine& engine, const char* name) {
  using Family = CompareFamily<Op, A, B>;
  Routine generic = Family::template Of<Shape::Any, Shape::Any>::Make();
  engine.builtins[name].push_back(Overload{generic, std::string{'i', TypeLetter(A), TypeLetter(B)}});
  RegisterSpecialiser(engine, generic, &PickShapes<Family::template Of>);
}

// Both texts are evaluated into copies of their own, left operand first.
template <class Op>
int32_t CompareTexts(const CodeNode& node, ScriptEngine& engine) {
  ScriptText a = EvaluateNodeString(node.Argument(0), engine);
  ScriptText b = EvaluateNodeString(node.Argument(1), engine);
  return Op::Apply(a, b) ? 1 : 0;
}

// iii, iif, ifi, iff (and iss for the two equality tests)
template <class Op>
void RegisterComparisonForms(ScriptEngine& engine, const char* name, bool texts) {
  RegisterComparison<Op, TypeInteger, TypeInteger>(engine, name);
  RegisterComparison<Op, TypeInteger, TypeFloat>(engine, name);
  RegisterComparison<Op, TypeFloat, TypeInteger>(engine, name);
  RegisterComparison<Op, TypeFloat, TypeFloat>(engine, name);
  // Only Equal and Unequal pass true; the ordering comparisons have no text form.
  if (texts) {
    RegisterBuiltin(engine, name, &CompareTexts<Op>, "iss");
  }
}

// --- mathematics ---

template <int A>
float Sine(const CodeNode& node, ScriptEngine& engine) {
  // An Integer argument is converted to float first, so the float overload of std::sin is used;
  // the same holds for Cos and Tan.
  return std::sin(static_cast<float>(Evaluate<A>(node.Argument(0), engine)));
}
template <int A>
float Cosine(const CodeNode& node, ScriptEngine& engine) {
  return std::cos(static_cast<float>(Evaluate<A>(node.Argument(0), engine)));
}
template <int A>
float Tangent(const CodeNode& node, ScriptEngine& engine) {
  return std::tan(static_cast<float>(Evaluate<A>(node.Argument(0), engine)));
}

// Exact for every Integer; the most negative one stays itself.
int32_t AbsInteger(const CodeNode& node, ScriptEngine& engine) {
  int32_t value = EvaluateNodeInteger(node.Argument(0), engine);
  // Example: -5 gives 5, and -2147483648 wraps back to itself.
  return value < 0 ? Wrap(0u - Bits(value)) : value;
}

float AbsFloat(const CodeNode& node, ScriptEngine& engine) {
  return std::fabs(EvaluateNodeFloat(node.Argument(0), engine));
}

int32_t SignInteger(const CodeNode& node, ScriptEngine& engine) {
  int32_t value = EvaluateNodeInteger(node.Argument(0), engine);
  return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Zero (of either sign) is returned itself; NaN counts as below zero.
float SignFloat(const CodeNode& node, ScriptEngine& engine) {
  float value = EvaluateNodeFloat(node.Argument(0), engine);
  if (value > 0.0f) return 1.0f;
  // Returning the value keeps -0.0 as -0.0.
  if (value == 0.0f) return value;
  return -1.0f;
}

// node.operand serves as the argument count. Arguments are evaluated left to right, and ties keep
// the earlier value.
int32_t Max(const CodeNode& node, ScriptEngine& engine) {
  int32_t best = IntegerMinimum;
  for (int k = 0; k < node.operand; ++k) {
    int32_t value = EvaluateNodeInteger(node.Argument(k), engine);
    if (value > best) best = value;
  }
  return best;
}

// With no arguments the result is IntegerMaximum.
int32_t Min(const CodeNode& node, ScriptEngine& engine) {
  int32_t best = IntegerMaximum;
  for (int k = 0; k < node.operand; ++k) {
    int32_t value = EvaluateNodeInteger(node.Argument(k), engine);
    if (value < best) best = value;
  }
  return best;
}

// Crossed bounds always give the low bound.
template <int Type, Shape SV, Shape SL, Shape SH>
typename ValueOf<Type>::Type Limit(const CodeNode& node, ScriptEngine& engine) {
  auto value = OperandOf<Type, SV>::Operand::Get(node, 0, engine);
  auto low = OperandOf<Type, SL>::Operand::Get(node, 1, engine);
  auto high = OperandOf<Type, SH>::Operand::Get(node, 2, engine);
  // Value, low and high are read in that order. Example: Limit(15, 0, 10) gives 10, and with
  // crossed bounds Limit(5, 10, 0) gives 10.
  if (value < low) return low;
  if (value > high) return high < low ? low : high;
  return value;
}

// The value's shape is fixed here, so MakeForShapes only has to choose among the shapes of the two
// bounds.
template <int Type, Shape SV>
struct LimitFamily {
  template <Shape SL, Shape SH>
  struct Of {
    static Routine Make() { return RoutineOf<typename ValueOf<Type>::Type>::Make(&Limit<Type, SV, SL, SH>); }
  };
};

// The bounds are mostly constants; the value is mostly an expression, sometimes a variable.
template <int Type>
Routine PickLimitShapes(CodeNode& node) {
  // All three slots are filled, though a slot is read only by a Constant or Local shape.
  for (int k = 0; k < 3; ++k) {
    node.slots[k] = SlotOf(node.Argument(k));
  }
  const Shape low = ShapeOf(node.Argument(1));
  const Shape high = ShapeOf(node.Argument(2));
  // A constant value is treated as Any; only a local variable gets a specialised value read.
  if (ShapeOf(node.Argument(0)) == Shape::Local) {
    return MakeForShapes<LimitFamily<Type, Shape::Local>::template Of>(low, high);
  }
  return MakeForShapes<LimitFamily<Type, Shape::Any>::template Of>(low, high);
}

// The signature is passed as given, result first, and the Any instances are the specialiser key as
// in RegisterArithmetic.
template <int Type>
void RegisterLimit(ScriptEngine& engine, const char* signature) {
  Routine generic = LimitFamily<Type, Shape::Any>::template Of<Shape::Any, Shape::Any>::Make();
  engine.builtins["Limit"].push_back(Overload{generic, signature});
  RegisterSpecialiser(engine, generic, &PickLimitShapes<Type>);
}

// The mask drops any sign bits that an arithmetic shift of a negative colour copies in, so the
// result is always 0..255.
int32_t Channel(int32_t colour, int shift) { return (colour >> shift) & 0xFF; }

// The fraction is evaluated before either colour. It is scaled to 0..255 and masked to a byte,
// then ORed with the second colour's top byte to give the weight t.
int32_t Blend(const CodeNode& node, ScriptEngine& engine) {
  float fraction = EvaluateNodeFloat(node.Argument(2), engine);
  int32_t first = EvaluateNodeInteger(node.Argument(0), engine);
  int32_t second = EvaluateNodeInteger(node.Argument(1), engine);
  int32_t t = (RoundToInteger(static_cast<double>(fraction) * 255.0) & 0xFF) | Channel(second, 24);
  // A zero weight returns the first colour with its top byte cleared.
  if (t == 0) {
    return first & 0xFFFFFF;
  }
  int32_t result = 0;
  // Mixes the three low bytes at shifts 0, 8 and 16; the result's top byte stays 0. Example: first
  // 0x000000, second 0x0000FF and t = 255 give 0x0000FF.
  for (int shift = 0; shift <= 16; shift += 8) {
    int32_t mixed = (Channel(first, shift) * (255 - t) + Channel(second, shift) * t) / 255;
    result |= (mixed & 0xFF) << shift;
  }
  return result;
}

// --- fused patterns: one routine instead of three or four ---

bool Is(const CodeNode& node, Routine routine) {
  // Routines are compared by address, and only call nodes can match.
  return node.kind == CodeCall && node.routine.address == routine.address;
}

// "v = a op b" into a local variable, a and b local variables or constants of v's type.
template <class Op, int Type, Shape SA, Shape SB>
typename ValueOf<Type>::Type AssignLocalArithmetic(const CodeNode& node, ScriptEngine& engine) {
  auto a = OperandOf<Type, SA>::Operand::Get(node, 1, engine);
  auto b = OperandOf<Type, SB>::Operand::Get(node, 2, engine);
  // The cell is looked up after both operands are read.
  ValueCell& cell = LocalCell(engine, node.slots[0].integer);
  if constexpr (Type == TypeInteger) {
    cell.integer = Op::Apply(a, b);
    return cell.integer;
  } else {
    cell.real = Op::Apply(a, b);
    return cell.real;
  }
}

// Keyed on SetLocal iii and fff. The value can match only once its routine is one of the shaped
// Arithmetic instances that PickShapes installs. Only Plus, Minus, Times and Divide are tried, and
// only the shapes Local/Local, Local/Constant and Constant/Local; other values keep the generic
// routine.
template <int Type>
Routine FuseLocalAssignment(CodeNode& node) {
  const CodeNode& value = node.Argument(1);
  using Result = typename ValueOf<Type>::Type;
  // Left unchanged when nothing matches; distinct instances have distinct addresses, so at most
  // one try matches.
  Routine fused = node.routine;
  auto tryShapes = [&]<class Op, Shape SA, Shape SB>() {
    if (Is(value, RoutineOf<Result>::Make(&Arithmetic<Op, Type, Type, SA, SB>))) {
      fused = RoutineOf<Result>::Make(&AssignLocalArithmetic<Op, Type, SA, SB>);
      // Slot 0 receives the target index, and slots 1 and 2 receive the operand slots the value
      // call got from PickShapes.
      node.slots[0].integer = node.Argument(0).operand;
      node.slots[1] = value.slots[0];
      node.slots[2] = value.slots[1];
    }
  };
  auto tryOp = [&]<class Op>() {
    tryShapes.template operator()<Op, Shape::Local, Shape::Local>();
    tryShapes.template operator()<Op, Shape::Local, Shape::Constant>();
    tryShapes.template operator()<Op, Shape::Constant, Shape::Local>();
  };
  tryOp.template operator()<PlusOp>();
  tryOp.template operator()<MinusOp>();
  tryOp.template operator()<TimesOp>();
  tryOp.template operator()<DivideOp>();
  return fused;
}

// "While(a cmp b, body)" with Integer local variables or constants a and b; a Compound body
// has its parts run directly.
template <class Cmp, Shape SA, Shape SB, int Body, bool CompoundBody>
int32_t WhileCompare(const CodeNode& node, ScriptEngine& engine) {
  const CodeNode& body = node.Argument(1);
  using A = typename OperandOf<TypeInteger, SA>::Operand;
  using B = typename OperandOf<TypeInteger, SB>::Operand;
  // The budget is decremented only when the condition holds, thanks to the short-circuit. Example:
  // with a budget of 3, three bodies run, and the fourth true test takes it to -1 and ends the
  // loop. The call always yields 0.
  while (Cmp::Apply(A::Get(node, 0, engine), B::Get(node, 1, engine)) && --engine.loopBudget >= 0) {
    if constexpr (CompoundBody) {
      // For a Compound body, its operand is the part count; each part is evaluated and its value
      // dropped.
      for (int k = 0; k < body.operand; ++k) {
        EvaluateDiscarding(body.Argument(k), engine);
      }
    } else {
      EvaluateDiscarding(body, engine);
    }
  }
  return 0;
}

// Body only separates the instantiations registered per body type. Conditions match only Integer
// comparisons with shapes Local/Local or Local/Constant, and only once the condition's routine is
// already a shaped instance.
template <int Body>
Routine FuseWhile(CodeNode& node) {
  const CodeNode& condition = node.Argument(0);
  // A Compound body is recognised by the address of CompoundRoutine.
  bool compoundBody = Is(node.Argument(1), RoutineOf<int32_t>::Make(CompoundRoutine()));
  Routine fused = node.routine;
  auto tryShapes = [&]<class Cmp, Shape SA, Shape SB>() {
    if (Is(condition, RoutineOf<int32_t>::Make(&Compare<Cmp, TypeInteger, TypeInteger, SA, SB>))) {
      fused = RoutineOf<int32_t>::Make(compoundBody ? &WhileCompare<Cmp, SA, SB, Body, true>
                                                    : &WhileCompare<Cmp, SA, SB, Body, false>);
      // The condition's operand slots are copied into this node's slots 0 and 1, so WhileCompare
      // reads them there while argument 1 remains the body.
      node.slots[0] = condition.slots[0];
      node.slots[1] = condition.slots[1];
    }
  };
  auto tryCmp = [&]<class Cmp>() {
    tryShapes.template operator()<Cmp, Shape::Local, Shape::Local>();
    tryShapes.template operator()<Cmp, Shape::Local, Shape::Constant>();
  };
  tryCmp.template operator()<LessOp>();
  tryCmp.template operator()<LessEqualOp>();
  tryCmp.template operator()<GreaterOp>();
  tryCmp.template operator()<GreaterEqualOp>();
  tryCmp.template operator()<EqualOp>();
  tryCmp.template operator()<UnequalOp>();
  return fused;
}

}  // namespace

void RegisterArithmeticBuiltins(ScriptEngine& engine) {
  RegisterArithmeticForms<PlusOp>(engine, "Plus");
  // The text form of Plus is appended after the four numeric forms.
  RegisterBuiltin(engine, "Plus", ConcatenateRoutine(), "sss");
  RegisterArithmeticForms<MinusOp>(engine, "Minus");
  RegisterBuiltin(engine, "Minus", &NegateInteger, "ii");
  RegisterBuiltin(engine, "Minus", &NegateFloat, "ff");
  RegisterArithmeticForms<TimesOp>(engine, "Times");
  RegisterArithmeticForms<DivideOp>(engine, "Divide");
  RegisterArithmeticForms<PowerOp>(engine, "Power");
  RegisterArithmeticForms<ModOp>(engine, "Mod");
  RegisterComparisonForms<EqualOp>(engine, "Equal", true);
  RegisterComparisonForms<UnequalOp>(engine, "Unequal", true);
  RegisterComparisonForms<LessOp>(engine, "Less", false);
  RegisterComparisonForms<GreaterOp>(engine, "Greater", false);
  RegisterComparisonForms<LessEqualOp>(engine, "LessEqual", false);
  RegisterComparisonForms<GreaterEqualOp>(engine, "GreaterEqual", false);
  RegisterBuiltin(engine, "Sin", &Sine<TypeInteger>, "fi");
  RegisterBuiltin(engine, "Sin", &Sine<TypeFloat>, "ff");
  RegisterBuiltin(engine, "Cos", &Cosine<TypeInteger>, "fi");
  RegisterBuiltin(engine, "Cos", &Cosine<TypeFloat>, "ff");
  RegisterBuiltin(engine, "Tan", &Tangent<TypeInteger>, "fi");
  RegisterBuiltin(engine, "Tan", &Tangent<TypeFloat>, "ff");
  RegisterBuiltin(engine, "Abs", &AbsInteger, "ii");
  RegisterBuiltin(engine, "Abs", &AbsFloat, "ff");
  RegisterBuiltin(engine, "Sign", &SignInteger, "ii");
  RegisterBuiltin(engine, "Sign", &SignFloat, "ff");
  // Max and Min are Integer only.
  RegisterBuiltin(engine, "Max", &Max, "iii_");
  RegisterBuiltin(engine, "Min", &Min, "iii_");
  RegisterLimit<TypeFloat>(engine, "ffff");
  RegisterLimit<TypeInteger>(engine, "iiii");
  RegisterBuiltin(engine, "Blend", &Blend, "iiif");
  // Fusing specialisers for SetLocal and for While with an Integer condition and each body type;
  // they work on calls whose arguments already carry shaped routines.
  RegisterSpecialiser(engine, LocalAssignmentRoutine(TypeInteger), &FuseLocalAssignment<TypeInteger>);
  RegisterSpecialiser(engine, LocalAssignmentRoutine(TypeFloat), &FuseLocalAssignment<TypeFloat>);
  RegisterSpecialiser(engine, WhileRoutine(TypeInteger, TypeInteger), &FuseWhile<TypeInteger>);
  RegisterSpecialiser(engine, WhileRoutine(TypeInteger, TypeFloat), &FuseWhile<TypeFloat>);
  RegisterSpecialiser(engine, WhileRoutine(TypeInteger, TypeString), &FuseWhile<TypeString>);
}

}  // namespace kestrava::script
