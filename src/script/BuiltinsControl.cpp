// Built-ins for sequence, choice, loops and logic.
#include "script/Builtins.h"

#include "script/BuiltinSupport.h"

namespace kestrava::script {

namespace {

// Evaluates each of the node's `operand` arguments in order, drops their values and yields 0. With
// an operand count of 0 nothing is evaluated.
int32_t Compound(const CodeNode& node, ScriptEngine& engine) {
  for (int k = 0; k < node.operand; ++k) {
    EvaluateDiscarding(node.Argument(k), engine);
  }
  return 0;
}

// Only the branch taken is evaluated.
template <int Condition, int Result>
typename ValueOf<Result>::Type If(const CodeNode& node, ScriptEngine& engine) {
  if (Truth<Condition>(node.Argument(0), engine)) {
    return Evaluate<Result>(node.Argument(1), engine);
  }
  return Evaluate<Result>(node.Argument(2), engine);
}

// The condition is checked before each pass, and the shared `engine.loopBudget` is decremented
// only when it holds, so a false condition costs no budget. For example, with a budget of 2 the
// body runs twice. On the third true condition the budget falls to -1 and the loop ends, so one
// budget spans every loop run on the engine.
template <int Condition, int Body>
int32_t While(const CodeNode& node, ScriptEngine& engine) {
  const CodeNode& condition = node.Argument(0);
  const CodeNode& body = node.Argument(1);
  while (Truth<Condition>(condition, engine) && --engine.loopBudget >= 0) {
    EvaluateDiscarding(body, engine);
  }
  return 0;
}

// Short-circuits: when the left operand is false, the right one is never evaluated. The result is
// always 0 or 1.
template <int A, int B>
int32_t And(const CodeNode& node, ScriptEngine& engine) {
  if (!Truth<A>(node.Argument(0), engine)) {
    return 0;
  }
  return Truth<B>(node.Argument(1), engine) ? 1 : 0;
}

// Short-circuits: when the left operand is true, the right one is never evaluated. The result is
// always 0 or 1.
template <int A, int B>
int32_t Or(const CodeNode& node, ScriptEngine& engine) {
  if (Truth<A>(node.Argument(0), engine)) {
    return 1;
  }
  return Truth<B>(node.Argument(1), engine) ? 1 : 0;
}

// Both operands are always evaluated, left first, because the result depends on both. Yields 1
// when exactly one of them is true.
template <int A, int B>
int32_t XOr(const CodeNode& node, ScriptEngine& engine) {
  bool first = Truth<A>(node.Argument(0), engine);
  bool second = Truth<B>(node.Argument(1), engine);
  return first != second ? 1 : 0;
}

// Yields 1 for a false operand and 0 for a true one.
template <int A>
int32_t Not(const CodeNode& node, ScriptEngine& engine) {
  return Truth<A>(node.Argument(0), engine) ? 0 : 1;
}

// Registers Function<A, B> for the nine type pairs: the logic functions take the four numeric
// pairs first (ii, if, fi, ff, is, fs, si, sf, ss); While goes row by row (ii, if, is, fi, ...).
enum class PairOrder { NumbersFirst, RowByRow };

// The generic lambda is instantiated once per type pair. Each registration's signature is 'i'
// followed by the letters of A and B, so And over a float and a text gets 'i',
// TypeLetter(TypeFloat), TypeLetter(TypeString).
template <template <int, int> class Function>
void RegisterPairs(ScriptEngine& engine, const char* name, PairOrder order) {
  auto one = [&]<int A, int B>() {
    RegisterBuiltin(engine, name, Function<A, B>::Run, std::string{'i', TypeLetter(A), TypeLetter(B)});
  };
  if (order == PairOrder::NumbersFirst) {
    one.template operator()<TypeInteger, TypeInteger>();
    one.template operator()<TypeInteger, TypeFloat>();
    one.template operator()<TypeFloat, TypeInteger>();
    one.template operator()<TypeFloat, TypeFloat>();
    one.template operator()<TypeInteger, TypeString>();
    one.template operator()<TypeFloat, TypeString>();
    one.template operator()<TypeString, TypeInteger>();
    one.template operator()<TypeString, TypeFloat>();
    one.template operator()<TypeString, TypeString>();
    return;
  }
  one.template operator()<TypeInteger, TypeInteger>();
  one.template operator()<TypeInteger, TypeFloat>();
  one.template operator()<TypeInteger, TypeString>();
  one.template operator()<TypeFloat, TypeInteger>();
  one.template operator()<TypeFloat, TypeFloat>();
  one.template operator()<TypeFloat, TypeString>();
  one.template operator()<TypeString, TypeInteger>();
  one.template operator()<TypeString, TypeFloat>();
  one.template operator()<TypeString, TypeString>();
}

// These wrappers give the function templates a class-template form. Only class templates can be
// passed as RegisterPairs' template template parameter.
template <int A, int B>
struct AndFunction {
  static constexpr IntegerRoutine Run = &And<A, B>;
};
template <int A, int B>
struct OrFunction {
  static constexpr IntegerRoutine Run = &Or<A, B>;
};
template <int A, int B>
struct XOrFunction {
  static constexpr IntegerRoutine Run = &XOr<A, B>;
};
template <int A, int B>
struct WhileFunction {
  static constexpr IntegerRoutine Run = &While<A, B>;
};

// The signature is the result letter, then the condition letter, then the result letter twice,
// once for each branch. So If<TypeFloat, TypeInteger> gets the integer letter, the float letter
// and two integer letters. Both branches must have the result type.
template <int Condition, int Result>
void RegisterIf(ScriptEngine& engine) {
  char r = TypeLetter(Result);
  RegisterBuiltin(engine, "If", &If<Condition, Result>, std::string{r, TypeLetter(Condition), r, r});
}

}  // namespace

// Rows are chosen by the condition type and columns by the body type, both minus 1. This assumes
// the type codes are 1 to 3 in the table's order: integer, float, text.
Routine WhileRoutine(int32_t conditionType, int32_t bodyType) {
  static constexpr IntegerRoutine Routines[3][3]{
      {&While<TypeInteger, TypeInteger>, &While<TypeInteger, TypeFloat>, &While<TypeInteger, TypeString>},
      {&While<TypeFloat, TypeInteger>, &While<TypeFloat, TypeFloat>, &While<TypeFloat, TypeString>},
      {&While<TypeString, TypeInteger>, &While<TypeString, TypeFloat>, &While<TypeString, TypeString>},
  };
  return RoutineOf<int32_t>::Make(Routines[conditionType - 1][bodyType - 1]);
}

// Hands out the Compound routine without registering it.
IntegerRoutine CompoundRoutine() { return &Compound; }

// Not is registered three times under one name, once per operand type. The nine If registrations
// follow the order listed in the comment below.
void RegisterControlBuiltins(ScriptEngine& engine) {
  RegisterBuiltin(engine, "Compound", &Compound, "i**_");
  RegisterPairs<AndFunction>(engine, "And", PairOrder::NumbersFirst);
  RegisterPairs<OrFunction>(engine, "Or", PairOrder::NumbersFirst);
  RegisterPairs<XOrFunction>(engine, "XOr", PairOrder::NumbersFirst);
  RegisterBuiltin(engine, "Not", &Not<TypeInteger>, "ii");
  RegisterBuiltin(engine, "Not", &Not<TypeFloat>, "if");
  RegisterBuiltin(engine, "Not", &Not<TypeString>, "is");
  // iiii, fiff, siss, ifii, ffff, sfss, isii, fsff, ssss
  RegisterIf<TypeInteger, TypeInteger>(engine);
  RegisterIf<TypeInteger, TypeFloat>(engine);
  RegisterIf<TypeInteger, TypeString>(engine);
  RegisterIf<TypeFloat, TypeInteger>(engine);
  RegisterIf<TypeFloat, TypeFloat>(engine);
  RegisterIf<TypeFloat, TypeString>(engine);
  RegisterIf<TypeString, TypeInteger>(engine);
  RegisterIf<TypeString, TypeFloat>(engine);
  RegisterIf<TypeString, TypeString>(engine);
  RegisterPairs<WhileFunction>(engine, "While", PairOrder::RowByRow);
}

}  // namespace kestrava::script
