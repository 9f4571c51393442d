// Fuzz target: compile any source with one of the flag combinations the GUI uses, then run it
// in normal and in list mode. The harness (not the language) bounds loops and the length of
// stored texts, so that endless While bodies and texts that double on every step finish.
#include "script/Script.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "ReusedEngine.h"

namespace {

using namespace kestrava;
using namespace kestrava::script;

// Each compile and each of the four runs in Run starts again from this budget, so one input can do
// at most a few times 2000 While iterations in all.
constexpr int LoopBudget = 2000;             // While iterations per run
constexpr size_t StoredTextLimit = 1 << 16;  // code units kept by a String assignment
// Shared by every While in the current run, nested ones included. Once it reaches zero, each While
// ends at its next test.
int loopsLeft = 0;

// Chooses the evaluator by the node's type. A text counts as true when it is not empty.
bool Truth(const CodeNode& node, ScriptEngine& engine) {
  switch (node.type) {
    case TypeInteger:
      return EvaluateNodeInteger(node, engine) != 0;
    case TypeFloat:
      return EvaluateNodeFloat(node, engine) != 0.0f;
    default:
      return !EvaluateNodeString(node, engine).empty();
  }
}

// The body is evaluated only for its side effects; its value is dropped.
void Discard(const CodeNode& node, ScriptEngine& engine) {
  switch (node.type) {
    case TypeInteger:
      EvaluateNodeInteger(node, engine);
      break;
    case TypeFloat:
      EvaluateNodeFloat(node, engine);
      break;
    default:
      EvaluateNodeString(node, engine);
      break;
  }
}

// The budget is checked before the condition, so once it is spent the condition is not evaluated
// again. An endless loop runs its body 2000 times and returns 0, the same as a loop that ends on
// its own.
int32_t BoundedWhile(const CodeNode& node, ScriptEngine& engine) {
  while (loopsLeft > 0 && Truth(node.Argument(0), engine)) {
    --loopsLeft;
    Discard(node.Argument(1), engine);
  }
  return 0;
}

// Cell resolves the operand to a local, global or linked cell. Cutting the text before it is
// stored stops a text that doubles on each step at 65536 code units.
template <ValueCell& (*Cell)(ScriptEngine&, int32_t)>
ScriptText BoundedTextAssignment(const CodeNode& node, ScriptEngine& engine) {
  ScriptText value = EvaluateNodeString(node.Argument(1), engine);
  if (value.size() > StoredTextLimit) {
    value.resize(StoredTextLimit);
  }
  ValueCell& cell = Cell(engine, node.Argument(0).operand);
  cell.text = std::move(value);
  return cell.text;
}

// This replaces all While overloads, but only the "sss" overloads of the three setters. Reset
// leaves the built-ins alone, so the bounds stay in place for every input.
void BoundTheHarness(ScriptEngine& engine) {
  for (Overload& overload : engine.builtins["While"]) {
    overload.routine.integer = &BoundedWhile;
  }
  auto bound = [&engine](const char* name, StringRoutine routine) {
    for (Overload& overload : engine.builtins[name]) {
      if (overload.signature == "sss") {
        overload.routine.text = routine;
      }
    }
  };
  bound("SetLocal", &BoundedTextAssignment<LocalCell>);
  bound("SetGlobal", &BoundedTextAssignment<GlobalCell>);
  bound("SetLink", &BoundedTextAssignment<LinkCell>);
}

// The first input byte modulo 10 picks one entry. For example, byte 13 gives 3, which shares the
// parent's symbols and values and sets RunOnce and FreeAfterRun.
constexpr std::array<int32_t, 10> FlagChoices{
    0,
    LinkParentSymbols | RunOnce,
    RunOnce,
    ShareParentSymbols | ShareParentValues | RunOnce | FreeAfterRun,
    ShareParentSymbols | ShareParentValues,
    ShareParentSymbols | ShareParentValues | ResultInteger,
    ShareParentSymbols | ShareParentValues | 0x200000,
    ResultString | CopyParentSymbols | CopyParentValues,
    UseGlobalSymbols | UseGlobalValues | ResultFloat,
    CopyGlobalSymbols | LinkParentSymbols,
};

// Each program gets a fresh instance, and so does the parent. The links pair cells by index, up to
// the length of the shorter table.
void Run(ScriptEngine& engine, ScriptProgram* program, ScriptProgram* parent) {
  ValueTable* instance = NewValueTable(engine, program);
  ValueTable* parentInstance = NewValueTable(engine, parent);
  if ((program->flags & LinkParentSymbols) != 0) {
    for (size_t i = 0; i < parentInstance->cells.size() && i < instance->cells.size(); ++i) {
      instance->cells[i].link = &parentInstance->cells[i];
    }
  }
  loopsLeft = LoopBudget;
  RunScript(engine, program, nullptr, false, 0);
  loopsLeft = LoopBudget;
  RunScript(engine, program, instance, false, 0);
  loopsLeft = LoopBudget;
  RunScript(engine, program, parentInstance, true, 1);
  loopsLeft = LoopBudget;
  EvaluateInteger(engine, program, instance);
}

// The harness's built-ins and the global Pi are part of the engine every input starts with.
fuzz::ReusedEngine& Harness() {
  // Both statics are set up once per process. Keep() saves the globals with Pi in them.
  static fuzz::ReusedEngine reused;
  static const bool prepared = [] {
    BoundTheHarness(reused.engine);
    SetVariableFloat(reused.engine, nullptr, "Pi", 3.14159274f, nullptr);
    reused.Keep();
    return true;
  }();
  (void)prepared;
  return reused;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // data[0] is needed to pick the flags, so an empty input cannot run.
  if (size == 0) {
    return 0;
  }
  fuzz::ReusedEngine& harness = Harness();
  ScriptEngine& engine = harness.engine;
  loopsLeft = LoopBudget;
  // The parent is compiled again for each input, because Reset clears every program.
  ScriptProgram* parent =
      CompileScript(engine, NewHandle, std::string_view("p.i = 2, q.f = 1.5, r.s = 'x'"), RunOnce, nullptr);
  int32_t flags = FlagChoices[data[0] % FlagChoices.size()];
  std::string_view source(reinterpret_cast<const char*>(data + 1), size - 1);
  loopsLeft = LoopBudget;
  ScriptProgram* program = CompileScript(engine, NewHandle, source, flags, parent);
  // A null result and the engine's freedProgram are neither run nor freed.
  if (program != nullptr && program != &engine.freedProgram) {
    Run(engine, program, parent);
    FreeScript(engine, program);
  }
  harness.Reset();
  return 0;
}
