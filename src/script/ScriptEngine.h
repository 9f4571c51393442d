// The script runtime: compiled code nodes, programs, and the engine that owns the process-wide
// tables (globals, built-ins, programs, evaluation context, last error).
#pragma once

#include "script/ScriptValues.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrava::script {

struct CodeNode;
class ScriptEngine;

// A routine evaluates its node and returns a value of the node's result type. Call routines
// evaluate their argument nodes themselves, in their own order.
using IntegerRoutine = int32_t (*)(const CodeNode& node, ScriptEngine& engine);
using FloatRoutine = float (*)(const CodeNode& node, ScriptEngine& engine);
using StringRoutine = ScriptText (*)(const CodeNode& node, ScriptEngine& engine);

union Routine {
  IntegerRoutine integer;
  FloatRoutine real;
  StringRoutine text;
  const void* address;  // identity of the routine, whatever its result type
};

// Runs a String node whose value is not wanted (a part of a sequence, a loop body) without
// making that value: an assignment then costs no copy of the text it stores.
using StatementRoutine = void (*)(const CodeNode& node, ScriptEngine& engine);

enum CodeKind : uint8_t {
  CodeIntegerConstant = 1,
  CodeFloatConstant = 2,
  CodeStringConstant = 3,
  CodeVariable = 6,
  CodeCall = 8,
};

enum VariableScope : uint8_t {
  ScopeLocal = 0,
  ScopeGlobal = 1,
  ScopeLink = 2,
};

struct CodeNode {
  uint8_t kind = 0;       // CodeKind
  uint8_t type = 0;       // ScriptType of the result
  uint8_t scope = 0;      // variables: VariableScope
  uint8_t statement = 0;  // String calls: index of their StatementRoutine, 0 for none
  int32_t operand = 0;    // Integer constant, variable index or argument count
  Routine routine{};
  union {
    float real;                        // Float constant
    const ScriptText* text;            // String constant: the node's own copy
    const CodeNode* const* arguments;  // call: the argument nodes in order
  };
  // Specialised call routines: copies of their operands' constants or variable indices, read
  // without going through the argument nodes.
  union Slot {
    int32_t integer;
    float real;
  };
  Slot slots[3]{};

  CodeNode() : arguments(nullptr) {}
  const CodeNode& Argument(int k) const { return *arguments[k]; }
};

inline int32_t EvaluateNodeInteger(const CodeNode& node, ScriptEngine& engine) {
  return node.routine.integer(node, engine);
}
inline float EvaluateNodeFloat(const CodeNode& node, ScriptEngine& engine) { return node.routine.real(node, engine); }
inline ScriptText EvaluateNodeString(const CodeNode& node, ScriptEngine& engine) {
  return node.routine.text(node, engine);
}

// One allocation holding a program's nodes in pre-order, with their argument lists and the
// copies of String constants.
class CodeBlock {
 public:
  CodeBlock() = default;
  CodeBlock(std::unique_ptr<std::byte[]> bytes, size_t size) : bytes_(std::move(bytes)), size_(size) {}
  CodeBlock(CodeBlock&& other) noexcept;
  CodeBlock& operator=(CodeBlock&& other) noexcept;
  ~CodeBlock();

  const CodeNode* Root() const { return reinterpret_cast<const CodeNode*>(bytes_.get()); }
  bool Empty() const { return !bytes_; }
  size_t Size() const { return size_; }

 private:
  void Release();

  std::unique_ptr<std::byte[]> bytes_;
  size_t size_ = 0;  // bytes
};

// Compile flags.
enum CompileFlag : int32_t {
  UseGlobalSymbols = 0x1,
  CopyGlobalSymbols = 0x2,
  UseGlobalValues = 0x10,
  CopyGlobalValues = 0x20,
  ShareParentSymbols = 0x100,
  CopyParentSymbols = 0x200,
  LinkParentSymbols = 0x400,
  ShareParentValues = 0x1000,
  CopyParentValues = 0x2000,
  ResultInteger = 0x10000,
  ResultFloat = 0x20000,
  ResultString = 0x40000,
  RunOnce = 0x100000,
  FreeAfterRun = 0x400000,
};

// Handle request of CompileScript for a program that is its own handle.
constexpr int32_t NewHandle = -1;
constexpr int32_t MaxNumberedHandle = 65535;

struct ScriptProgram {
  int32_t handle = NewHandle;  // the number chosen by the host, or NewHandle
  int32_t flags = 0;
  CodeBlock code;
  SymbolTable* linkSymbols = nullptr;
  SymbolTable* symbols = nullptr;
  ValueTable* values = nullptr;
  int32_t forcedResultType = TypeNone;

  std::unique_ptr<SymbolTable> ownedSymbols;
  std::unique_ptr<ValueTable> ownedValues;
};

struct Overload {
  Routine routine{};      // absent for the empty signature
  std::string signature;  // result letter, then the parameter letters
};

// Gives a call node a faster routine for the shape of its arguments (constants, variables),
// filling the node's slots as that routine needs; returns the node's own routine when it has
// nothing better.
using Specialiser = Routine (*)(CodeNode& node);

class ScriptEngine {
 public:
  // Registers the language's built-ins; the host adds its own with RegisterBuiltin after.
  ScriptEngine();
  ~ScriptEngine();
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  SymbolTable globalSymbols;
  ValueTable globalValues;
  std::unordered_map<std::string, std::vector<Overload>> builtins;
  std::unordered_map<const void*, Specialiser> specialisers;

  ValueTable* currentValues = nullptr;  // the table that local and link variables refer to
  std::string lastError;                // UTF-8
  int32_t lastErrorOffset = -1;         // characters of the source before the compile error; -1 all of it
  std::string lastErrorHint;            // English, one line; empty when the error needs none

  // Texts that the host makes available to `Get` under an Integer reference.
  std::unordered_map<int32_t, ScriptText> referencedTexts;

  // Free for the host: context that its registered routines need (the GUI's state).
  void* hostData = nullptr;

  // Iterations of While loops that may still run; a loop ends early, with its usual result 0,
  // once the budget is spent. The language sets no limit; a host that must not hang on code it
  // was given (the GUI during a frame) sets a budget before running it.
  int64_t loopBudget = INT64_MAX;

  // Registries of live programs and host-made value tables.
  std::unordered_map<const ScriptProgram*, std::unique_ptr<ScriptProgram>> programs;
  std::vector<ScriptProgram*> numberedPrograms;
  std::unordered_map<const ValueTable*, std::unique_ptr<ValueTable>> instanceTables;

  // What CompileScript hands back after FreeAfterRun: a program without code, harmless to use.
  ScriptProgram freedProgram;

  // Run-time sinks for variable accesses outside the table code runs against (a table copied
  // before more variables were defined, a link cell the host never set): reads see an empty
  // cell, writes land here and are lost.
  ValueCell scratchCell;
};

// --- variable cells as compiled code reaches them ---

// A cleared scratch cell, for accesses outside the table (kept out of line: it never runs in
// correct code).
ValueCell& ScratchCell(ScriptEngine& engine);

// Cell index of a table, or the scratch cell. Compares byte offsets, which spares the division
// that the element count of a vector of 48-byte cells costs.
[[gnu::always_inline]] inline ValueCell& CellOfTable(ScriptEngine& engine, std::vector<ValueCell>& cells,
                                                     int32_t index) {
  ValueCell* first = cells.data();
  auto bytes =
      static_cast<size_t>(reinterpret_cast<const char*>(first + cells.size()) - reinterpret_cast<const char*>(first));
  if (static_cast<size_t>(static_cast<uint32_t>(index)) * sizeof(ValueCell) < bytes) [[likely]] {
    return first[static_cast<uint32_t>(index)];
  }
  return ScratchCell(engine);
}

[[gnu::always_inline]] inline ValueCell& LocalCell(ScriptEngine& engine, int32_t index) {
  return CellOfTable(engine, engine.currentValues->cells, index);
}

[[gnu::always_inline]] inline ValueCell& GlobalCell(ScriptEngine& engine, int32_t index) {
  return CellOfTable(engine, engine.globalValues.cells, index);
}

[[gnu::always_inline]] inline ValueCell& LinkCell(ScriptEngine& engine, int32_t index) {
  ValueCell* target = LocalCell(engine, index).link;
  if (target != nullptr) [[likely]] {
    return *target;
  }
  return ScratchCell(engine);
}

}  // namespace kestrava::script
