// Compile-time helpers shared by the routines of the built-in library: evaluation by static
// type, truth tests, and operand shapes that let a routine read constants and local variables
// directly instead of calling their routines.
#pragma once

#include "script/Rounding.h"
#include "script/Script.h"

namespace kestrava::script {

template <int Type>
struct ValueOf;
template <>
struct ValueOf<TypeInteger> {
  using Type = int32_t;
};
template <>
struct ValueOf<TypeFloat> {
  using Type = float;
};
template <>
struct ValueOf<TypeString> {
  using Type = ScriptText;
};

template <int Type>
inline typename ValueOf<Type>::Type Evaluate(const CodeNode& node, ScriptEngine& engine) {
  if constexpr (Type == TypeInteger) {
    return node.routine.integer(node, engine);
  } else if constexpr (Type == TypeFloat) {
    return node.routine.real(node, engine);
  } else {
    return node.routine.text(node, engine);
  }
}

// Integer: not 0; Float: not 0.0; String: not empty.
template <int Type>
inline bool Truth(const CodeNode& node, ScriptEngine& engine) {
  if constexpr (Type == TypeString) {
    return !Evaluate<Type>(node, engine).empty();
  } else {
    return Evaluate<Type>(node, engine) != 0;
  }
}

// The statement forms of String routines, by CodeNode::statement (entry 0 is unused).
const StatementRoutine* StatementRoutines();

// Evaluates a node of any type and drops the value.
inline void EvaluateDiscarding(const CodeNode& node, ScriptEngine& engine) {
  switch (node.type) {
    case TypeInteger:
      node.routine.integer(node, engine);
      break;
    case TypeFloat:
      node.routine.real(node, engine);
      break;
    default:
      if (node.statement != 0) {
        StatementRoutines()[node.statement](node, engine);
      } else {
        node.routine.text(node, engine);
      }
      break;
  }
}

// Operand shapes: how a routine obtains operand k. A constant or a local variable is read from
// the call's slot k (filled by its specialiser), anything else by evaluating argument node k.
template <int Type>
struct AnyOperand {
  static typename ValueOf<Type>::Type Get(const CodeNode& call, int k, ScriptEngine& engine) {
    return Evaluate<Type>(call.Argument(k), engine);
  }
};
template <int Type>
struct ConstantOperand;
template <>
struct ConstantOperand<TypeInteger> {
  static int32_t Get(const CodeNode& call, int k, ScriptEngine&) { return call.slots[k].integer; }
};
template <>
struct ConstantOperand<TypeFloat> {
  static float Get(const CodeNode& call, int k, ScriptEngine&) { return call.slots[k].real; }
};
template <int Type>
struct LocalOperand;
template <>
struct LocalOperand<TypeInteger> {
  static int32_t Get(const CodeNode& call, int k, ScriptEngine& engine) {
    return LocalCell(engine, call.slots[k].integer).integer;
  }
};
template <>
struct LocalOperand<TypeFloat> {
  static float Get(const CodeNode& call, int k, ScriptEngine& engine) {
    return LocalCell(engine, call.slots[k].integer).real;
  }
};

enum class Shape { Any, Constant, Local };

inline Shape ShapeOf(const CodeNode& node) {
  if (node.kind == CodeIntegerConstant || node.kind == CodeFloatConstant) {
    return Shape::Constant;
  }
  if (node.kind == CodeVariable && node.scope == ScopeLocal && node.type != TypeString) {
    return Shape::Local;
  }
  return Shape::Any;
}

// What slot k of a call holds for an argument of that shape.
inline CodeNode::Slot SlotOf(const CodeNode& argument) {
  CodeNode::Slot slot{};
  if (argument.kind == CodeFloatConstant) {
    slot.real = argument.real;
  } else {
    slot.integer = argument.operand;  // Integer constant or variable index
  }
  return slot;
}

// Text operands: a String constant or a local String variable is read in place, by reference;
// anything else is evaluated into a text of its own. Reading in place is only right where no
// later evaluation of the same call can change the variable.
inline Shape TextShapeOf(const CodeNode& node) {
  if (node.kind == CodeStringConstant) {
    return Shape::Constant;
  }
  if (node.kind == CodeVariable && node.scope == ScopeLocal && node.type == TypeString) {
    return Shape::Local;
  }
  return Shape::Any;
}

template <Shape S>
struct TextOperand;
template <>
struct TextOperand<Shape::Any> {
  static ScriptText Get(const CodeNode& argument, ScriptEngine& engine) {
    return argument.routine.text(argument, engine);
  }
};
template <>
struct TextOperand<Shape::Constant> {
  static const ScriptText& Get(const CodeNode& argument, ScriptEngine&) { return *argument.text; }
};
template <>
struct TextOperand<Shape::Local> {
  static const ScriptText& Get(const CodeNode& argument, ScriptEngine& engine) {
    return LocalCell(engine, argument.operand).text;
  }
};

template <int Type, Shape S>
struct OperandOf;
template <int Type>
struct OperandOf<Type, Shape::Any> {
  using Operand = AnyOperand<Type>;
};
template <int Type>
struct OperandOf<Type, Shape::Constant> {
  using Operand = ConstantOperand<Type>;
};
template <int Type>
struct OperandOf<Type, Shape::Local> {
  using Operand = LocalOperand<Type>;
};

// Routine of a result type, as stored in a node.
template <typename Result>
struct RoutineOf;
template <>
struct RoutineOf<int32_t> {
  using Type = IntegerRoutine;
  static Routine Make(IntegerRoutine r) {
    Routine routine{};
    routine.integer = r;
    return routine;
  }
};
template <>
struct RoutineOf<float> {
  using Type = FloatRoutine;
  static Routine Make(FloatRoutine r) {
    Routine routine{};
    routine.real = r;
    return routine;
  }
};
template <>
struct RoutineOf<ScriptText> {
  using Type = StringRoutine;
  static Routine Make(StringRoutine r) {
    Routine routine{};
    routine.text = r;
    return routine;
  }
};

// The routine of a family instantiated for two operand shapes, chosen from the shapes found.
template <template <Shape, Shape> class Family>
Routine MakeForShapes(Shape first, Shape second) {
  auto pickSecond = [second]<Shape S1>() -> Routine {
    switch (second) {
      case Shape::Constant:
        return Family<S1, Shape::Constant>::Make();
      case Shape::Local:
        return Family<S1, Shape::Local>::Make();
      default:
        return Family<S1, Shape::Any>::Make();
    }
  };
  switch (first) {
    case Shape::Constant:
      return pickSecond.template operator()<Shape::Constant>();
    case Shape::Local:
      return pickSecond.template operator()<Shape::Local>();
    default:
      return pickSecond.template operator()<Shape::Any>();
  }
}

// Register a routine together with a specialiser that picks a shape-specific instantiation.
void RegisterSpecialiser(ScriptEngine& engine, Routine generic, Specialiser specialiser);

}  // namespace kestrava::script
