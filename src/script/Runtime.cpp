// Host operations: running programs, variables by name, instance tables.
#include "script/Script.h"

#include "script/Builtins.h"

#include <cstdint>

namespace kestrava::script {

namespace {

// With no program or empty code, each entry point below returns its empty result: empty text, 0 or
// 0.0f.
bool HasCode(const ScriptProgram* program) { return program != nullptr && !program->code.Empty(); }

// Evaluation reads variables through engine.currentValues, so this must run before any evaluation.
// It uses the instance table if one is given, otherwise the program's own table.
void EnterValues(ScriptEngine& engine, ScriptProgram* program, ValueTable* values) {
  engine.currentValues = values != nullptr ? values : program->values;
}

// Chooses the evaluator from the root's static type, then converts the result to text.
ScriptText ValueAsText(ScriptEngine& engine, const CodeNode& node) {
  switch (node.type) {
    case TypeInteger:
      return IntegerToText(EvaluateNodeInteger(node, engine));
    case TypeFloat:
      return FloatToText(EvaluateNodeFloat(node, engine));
    default:
      return EvaluateNodeString(node, engine);
  }
}

// type comes from the symbol entry. An unknown type gives empty text.
ScriptText CellAsText(const ValueCell& cell, int32_t type) {
  switch (type) {
    case TypeInteger:
      return IntegerToText(cell.integer);
    case TypeFloat:
      return FloatToText(cell.real);
    case TypeString:
      return cell.text;
    default:
      return {};
  }
}

// Any type other than Integer or Float is named String.
const char* TypeName(int32_t type) {
  switch (type) {
    case TypeInteger:
      return "Integer";
    case TypeFloat:
      return "Float";
    default:
      return "String";
  }
}

// Assigns the expressions to cells first, first+1, and so on. For "1; 2.5" with first=3, cell 3
// gets 1 and cell 4 gets 2.5. Types must match exactly; nothing is converted. The first error
// stops the loop, and assignments already made stay. Parameters are numbered from 1 in the
// messages.
void AssignParameters(ScriptEngine& engine, const CodeNode& root, int32_t first) {
  // Only a sequence spreads into several parameters; any other expression, a call included,
  // is one parameter (taking a call's operands as parameters would assign 3 and 4 for "3 * 4").
  const CodeNode* single = &root;
  const CodeNode* const* expressions = &single;
  int count = 1;
  if (root.kind == CodeCall && root.routine.integer == CompoundRoutine()) {
    expressions = root.arguments;
    count = root.operand;
  }
  for (int i = 1; i <= count; ++i) {
    const CodeNode& expression = *expressions[i - 1];
    // The index is computed in 64 bits, so a first near INT32_MAX cannot overflow.
    int64_t index = static_cast<int64_t>(first) + i - 1;
    if (index < 0 || static_cast<uint64_t>(index) >= engine.currentValues->cells.size()) {
      engine.lastError = "Der " + std::to_string(i) + ". Parameter ist nicht deklariert!";
      return;
    }
    ValueCell& target = engine.currentValues->cells[static_cast<size_t>(index)];
    if (expression.type != target.type) {
      engine.lastError = "Der " + std::to_string(i) + ". Parameter wurde mit einem anderen Typen (" +
                         TypeName(target.type) + ") definiert!";
      return;
    }
    switch (expression.type) {
      case TypeInteger:
        target.integer = EvaluateNodeInteger(expression, engine);
        break;
      case TypeFloat:
        target.real = EvaluateNodeFloat(expression, engine);
        break;
      default:
        target.text = EvaluateNodeString(expression, engine);
        break;
    }
  }
}

struct TableChoice {
  SymbolTable* symbols;
  SymbolTable* link;
  ValueTable* values;
};

// A null program, the freed placeholder, or a program without symbols all fall back to the
// engine's global symbols and values.
TableChoice ChooseTables(ScriptEngine& engine, ScriptProgram* program, ValueTable* values) {
  if (program == nullptr || program == &engine.freedProgram || program->symbols == nullptr) {
    return {&engine.globalSymbols, nullptr, &engine.globalValues};
  }
  return {program->symbols, program->linkSymbols, values != nullptr ? values : program->values};
}

// The table is grown to index+1 before indexing, so symbols defined after the table was made still
// get a cell.
ValueCell& CellAt(ValueTable& table, int32_t index) {
  table.GrowTo(static_cast<size_t>(index) + 1);
  return table.cells[static_cast<size_t>(index)];
}

}  // namespace

// In list mode the result is not returned; the top-level expressions are written into cells and
// empty text is returned. Errors go to engine.lastError.
ScriptText RunScript(ScriptEngine& engine, ScriptProgram* program, ValueTable* values, bool listMode, int32_t first) {
  if (!HasCode(program)) {
    return {};
  }
  EnterValues(engine, program, values);
  const CodeNode& root = *program->code.Root();
  if (!listMode) {
    return ValueAsText(engine, root);
  }
  AssignParameters(engine, root, first);
  return {};
}

// Runs only for side effects. The evaluator is picked by the root type and its result is
// discarded.
void ExecuteScript(ScriptEngine& engine, ScriptProgram* program, ValueTable* values) {
  if (!HasCode(program)) {
    return;
  }
  EnterValues(engine, program, values);
  const CodeNode& root = *program->code.Root();
  switch (root.type) {
    case TypeInteger:
      EvaluateNodeInteger(root, engine);
      break;
    case TypeFloat:
      EvaluateNodeFloat(root, engine);
      break;
    default:
      EvaluateNodeString(root, engine);
      break;
  }
}

int32_t EvaluateInteger(ScriptEngine& engine, ScriptProgram* program, ValueTable* values) {
  if (!HasCode(program)) {
    return 0;
  }
  EnterValues(engine, program, values);
  const CodeNode& root = *program->code.Root();
  switch (root.type) {
    case TypeInteger:
      return EvaluateNodeInteger(root, engine);
    case TypeFloat:
      return FloatToInteger(EvaluateNodeFloat(root, engine));
    default:
      return TextToInteger(EvaluateNodeString(root, engine));
  }
}

float EvaluateFloat(ScriptEngine& engine, ScriptProgram* program, ValueTable* values) {
  if (!HasCode(program)) {
    return 0.0f;
  }
  EnterValues(engine, program, values);
  const CodeNode& root = *program->code.Root();
  switch (root.type) {
    case TypeInteger:
      return IntegerToFloat(EvaluateNodeInteger(root, engine));
    case TypeFloat:
      return EvaluateNodeFloat(root, engine);
    default:
      return TextToFloat(EvaluateNodeString(root, engine));
  }
}

ScriptText EvaluateString(ScriptEngine& engine, ScriptProgram* program, ValueTable* values) {
  if (!HasCode(program)) {
    return {};
  }
  EnterValues(engine, program, values);
  return ValueAsText(engine, *program->code.Root());
}

// A String constant or String variable at the root is copied straight from the constant or cell
// into out. Any scope other than local or global is read from the link table.
void EvaluateStringInto(ScriptEngine& engine, ScriptProgram* program, ValueTable* values, ScriptText& out) {
  if (!HasCode(program)) {
    out.clear();
    return;
  }
  EnterValues(engine, program, values);
  const CodeNode& root = *program->code.Root();
  if (root.type != TypeString) {
    out = ValueAsText(engine, root);
  } else if (root.kind == CodeStringConstant) {
    out.assign(*root.text);
  } else if (root.kind == CodeVariable && root.scope == ScopeLocal) {
    out.assign(LocalCell(engine, root.operand).text);
  } else if (root.kind == CodeVariable && root.scope == ScopeGlobal) {
    out.assign(GlobalCell(engine, root.operand).text);
  } else if (root.kind == CodeVariable) {
    out.assign(LinkCell(engine, root.operand).text);
  } else {
    out = EvaluateNodeString(root, engine);
  }
}

// An existing name returns its cell, and TypeNone accepts whatever type it was declared with. A
// new name is indexed after the program's own symbols plus the linked symbols, so it cannot
// collide with a linked parent's cell. With 2 own and 3 linked symbols, the new index is 5.
ValueCell* DefineVariable(ScriptEngine& engine, ScriptProgram* program, const std::string& name, int32_t type,
                          ValueTable* values) {
  // The instance table is ignored when there is no program; the globals are used.
  TableChoice tables = ChooseTables(engine, program, program == nullptr ? nullptr : values);
  if (const SymbolEntry* entry = tables.symbols->Find(name)) {
    if (type != TypeNone && type != entry->type) {
      engine.lastError = "Die Variable \"" + name + "\" wurde bereits mit einem anderen Typen (" +
                         TypeName(entry->type) + ") definiert.";
      return nullptr;
    }
    ValueCell& cell = CellAt(*tables.values, entry->index);
    cell.type = entry->type;
    return &cell;
  }
  // Only codes from TypeInteger through TypeString create a variable, so TypeNone never does.
  if (type < TypeInteger || type > TypeString) {
    return nullptr;  // an untyped variable cannot be created
  }
  int32_t index = tables.symbols->Count() + (tables.link != nullptr ? tables.link->Count() : 0);
  tables.symbols->entries.emplace(name, SymbolEntry{type, index});
  ValueCell& cell = CellAt(*tables.values, index);
  cell.type = type;
  return &cell;
}

// declaredType, if given, receives the symbol's type. A type mismatch sets lastError and returns
// null.
ValueCell* FindVariable(ScriptEngine& engine, ScriptProgram* program, const std::string& name, int32_t type,
                        ValueTable* values, int32_t* declaredType) {
  TableChoice tables = ChooseTables(engine, program, program == nullptr ? nullptr : values);
  const SymbolEntry* entry = tables.symbols->Find(name);
  if (entry == nullptr) {
    return nullptr;
  }
  if (type != TypeNone && type != entry->type) {
    engine.lastError =
        "Die Variable \"" + name + "\" wurde mit einem anderen Typen (" + TypeName(entry->type) + ") definiert.";
    return nullptr;
  }
  if (declaredType != nullptr) {
    *declaredType = entry->type;
  }
  return &CellAt(*tables.values, entry->index);
}

ScriptText GetVariableText(ScriptEngine& engine, ScriptProgram* program, const std::string& name, ValueTable* values) {
  int32_t type = TypeNone;
  ValueCell* cell = FindVariable(engine, program, name, TypeNone, values, &type);
  return cell == nullptr ? ScriptText() : CellAsText(*cell, type);
}

int32_t GetVariableInteger(ScriptEngine& engine, ScriptProgram* program, const std::string& name, ValueTable* values) {
  ValueCell* cell = FindVariable(engine, program, name, TypeInteger, values);
  return cell == nullptr ? 0 : cell->integer;
}

float GetVariableFloat(ScriptEngine& engine, ScriptProgram* program, const std::string& name, ValueTable* values) {
  ValueCell* cell = FindVariable(engine, program, name, TypeFloat, values);
  return cell == nullptr ? 0.0f : cell->real;
}

ScriptText GetVariableString(ScriptEngine& engine, ScriptProgram* program, const std::string& name,
                             ValueTable* values) {
  ValueCell* cell = FindVariable(engine, program, name, TypeString, values);
  return cell == nullptr ? ScriptText() : cell->text;
}

// Unknown names give 0.
int32_t GetVariableIndex(ScriptEngine& engine, ScriptProgram* program, const std::string& name) {
  TableChoice tables = ChooseTables(engine, program, nullptr);
  const SymbolEntry* entry = tables.symbols->Find(name);
  return entry == nullptr ? 0 : entry->index;
}

// TypeNone means only existing variables are set. The text is converted to the variable's declared
// type.
bool SetVariableFromText(ScriptEngine& engine, ScriptProgram* program, const std::string& name,
                         std::u16string_view text, ValueTable* values) {
  ValueCell* cell = DefineVariable(engine, program, name, TypeNone, values);
  if (cell == nullptr) {
    return false;
  }
  switch (cell->type) {
    case TypeInteger:
      cell->integer = TextToInteger(text);
      break;
    case TypeFloat:
      cell->real = TextToFloat(text);
      break;
    default:
      cell->text.assign(text);
      break;
  }
  return true;
}

bool SetVariableInteger(ScriptEngine& engine, ScriptProgram* program, const std::string& name, int32_t value,
                        ValueTable* values) {
  ValueCell* cell = DefineVariable(engine, program, name, TypeInteger, values);
  if (cell != nullptr) {
    cell->integer = value;
  }
  return cell != nullptr;
}

bool SetVariableFloat(ScriptEngine& engine, ScriptProgram* program, const std::string& name, float value,
                      ValueTable* values) {
  ValueCell* cell = DefineVariable(engine, program, name, TypeFloat, values);
  if (cell != nullptr) {
    cell->real = value;
  }
  return cell != nullptr;
}

bool SetVariableString(ScriptEngine& engine, ScriptProgram* program, const std::string& name, std::u16string_view value,
                       ValueTable* values) {
  ValueCell* cell = DefineVariable(engine, program, name, TypeString, values);
  if (cell != nullptr) {
    cell->text.assign(value);
  }
  return cell != nullptr;
}

// The new table starts as a copy of the program's values. The engine owns it, keyed by its
// address, until FreeValueTable.
ValueTable* NewValueTable(ScriptEngine& engine, ScriptProgram* program) {
  auto table = std::make_unique<ValueTable>();
  if (program != nullptr && program->values != nullptr) {
    *table = *program->values;
  }
  ValueTable* result = table.get();
  engine.instanceTables.emplace(result, std::move(table));
  return result;
}

void FreeValueTable(ScriptEngine& engine, ValueTable* table) {
  // Keeps currentValues from pointing at the destroyed table. An unknown pointer erases nothing.
  if (engine.currentValues == table) {
    engine.currentValues = nullptr;
  }
  engine.instanceTables.erase(table);
}

ValueTable* GetValueTable(ScriptProgram* program) { return program == nullptr ? nullptr : program->values; }

}  // namespace kestrava::script
