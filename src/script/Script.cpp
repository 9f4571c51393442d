// Host operations: compiling, running and freeing programs.
#include "script/Script.h"

#include "script/Builtins.h"
#include "script/Compiler.h"

#include <algorithm>

namespace kestrava::script {

// Built-ins are registered at construction, before any compile can look them up.
ScriptEngine::ScriptEngine() { RegisterLanguageBuiltins(*this); }

ScriptEngine::~ScriptEngine() = default;

// One cell is shared by the whole engine, and each call resets it. A previously returned reference
// sees the reset.
ValueCell& ScratchCell(ScriptEngine& engine) {
  engine.scratchCell = ValueCell();
  return engine.scratchCell;
}

namespace {

bool HasFlag(int32_t flags, int32_t flag) { return (flags & flag) != 0; }

// The order of precedence is: share the parent's table, copy the parent's, use the globals, copy
// the globals, start fresh. Shared and used tables are borrowed; copies and fresh tables live in
// ownedSymbols.
void ChooseSymbols(ScriptEngine& engine, ScriptProgram& program, ScriptProgram* parent) {
  int32_t flags = program.flags;
  if (parent != nullptr && HasFlag(flags, ShareParentSymbols)) {
    program.symbols = parent->symbols;
    return;
  }
  if (parent != nullptr && HasFlag(flags, CopyParentSymbols)) {
    program.ownedSymbols = std::make_unique<SymbolTable>(*parent->symbols);
  } else if (HasFlag(flags, UseGlobalSymbols)) {
    program.symbols = &engine.globalSymbols;
    return;
  } else if (HasFlag(flags, CopyGlobalSymbols)) {
    program.ownedSymbols = std::make_unique<SymbolTable>(engine.globalSymbols);
  } else {
    program.ownedSymbols = std::make_unique<SymbolTable>();
  }
  program.symbols = program.ownedSymbols.get();
}

void ChooseValues(ScriptEngine& engine, ScriptProgram& program, ScriptProgram* parent) {
  int32_t flags = program.flags;
  if (parent != nullptr && HasFlag(flags, ShareParentValues)) {
    program.values = parent->values;
    return;
  }
  if (parent != nullptr && HasFlag(flags, CopyParentValues)) {
    program.ownedValues = std::make_unique<ValueTable>(*parent->values);
  } else if (HasFlag(flags, UseGlobalValues)) {
    program.values = &engine.globalValues;
    return;
  } else if (HasFlag(flags, CopyGlobalValues)) {
    program.ownedValues = std::make_unique<ValueTable>(engine.globalValues);
  } else {
    // A fresh value table is sized to the inherited symbols' table, so their existing indices have
    // cells.
    program.ownedValues = std::make_unique<ValueTable>();
    size_t count = 0;
    if (parent != nullptr && HasFlag(flags, ShareParentSymbols | CopyParentSymbols | LinkParentSymbols)) {
      count = parent->values->cells.size();
    } else if (HasFlag(flags, UseGlobalSymbols | CopyGlobalSymbols)) {
      count = engine.globalValues.cells.size();
    }
    program.ownedValues->GrowTo(count);
  }
  program.values = program.ownedValues.get();
}

// If several result flags are set, Integer wins over Float, and Float over String.
int32_t ForcedResultType(int32_t flags) {
  if (HasFlag(flags, ResultInteger)) return TypeInteger;
  if (HasFlag(flags, ResultFloat)) return TypeFloat;
  if (HasFlag(flags, ResultString)) return TypeString;
  return TypeNone;
}

// The engine owns the program through programs. A numbered handle also fills its slot, growing the
// vector with nulls as needed.
ScriptProgram* RegisterProgram(ScriptEngine& engine, int32_t handleRequest) {
  auto owned = std::make_unique<ScriptProgram>();
  ScriptProgram* program = owned.get();
  program->handle = handleRequest;
  engine.programs.emplace(program, std::move(owned));
  if (handleRequest != NewHandle) {
    auto number = static_cast<size_t>(handleRequest);
    if (engine.numberedPrograms.size() <= number) {
      engine.numberedPrograms.resize(number + 1, nullptr);
    }
    engine.numberedPrograms[number] = program;
  }
  return program;
}

// The characters (code points) in the first units of the source; -1 stays -1.
int32_t CharactersBefore(std::u16string_view source, int32_t units) {
  if (units < 0) return -1;
  const std::u16string_view before = source.substr(0, static_cast<size_t>(units));
  const auto lowSurrogates =
      std::count_if(before.begin(), before.end(), [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; });
  return units - static_cast<int32_t>(lowSurrogates);
}

bool Compile(ScriptEngine& engine, ScriptProgram& program, std::u16string_view source) {
  CompileContext context;
  context.engine = &engine;
  context.source = source;
  context.program = &program;
  context.forcedResultType = program.forcedResultType;
  // The stages short-circuit, so the first failing stage stops compilation.
  bool compiled = TokenizeScript(context) && ParseScript(context) != nullptr && AnalyseScript(context);
  if (compiled) {
    program.code = EmitScript(context);
  }
  // The error, offset and hint are copied on every compile. On success the offset is -1 and the
  // hint is empty.
  engine.lastError = context.error;
  engine.lastErrorOffset = compiled ? -1 : CharactersBefore(source, context.errorOffset);
  engine.lastErrorHint = compiled ? std::string() : context.hint;
  return compiled;
}

}  // namespace

ScriptProgram* CompileScript(ScriptEngine& engine, int32_t handleRequest, std::u16string_view source, int32_t flags,
                             ScriptProgram* parent) {
  if (handleRequest != NewHandle && (handleRequest < 0 || handleRequest > MaxNumberedHandle)) {
    return nullptr;
  }
  if (handleRequest != NewHandle) {
    // An existing program with the same number is freed first, so it is gone even if this compile
    // fails.
    FreeScript(engine, FindScript(engine, handleRequest));
  }
  if (parent != nullptr && engine.programs.count(parent) == 0) {
    parent = nullptr;  // freed, or never a program of this engine
  }
  ScriptProgram* program = RegisterProgram(engine, handleRequest);
  program->flags = flags;
  if (parent != nullptr) {
    // The parent's link is inherited here. It is replaced by the parent's own symbols when
    // LinkParentSymbols is set. ChooseValues reads that flag before this happens.
    program->linkSymbols = parent->linkSymbols;
  }
  ChooseSymbols(engine, *program, parent);
  ChooseValues(engine, *program, parent);
  if (parent != nullptr && HasFlag(flags, LinkParentSymbols)) {
    program->linkSymbols = parent->symbols;
  }
  program->forcedResultType = ForcedResultType(flags);
  if (!Compile(engine, *program, source)) {
    // Freeing also clears the handle slot taken by RegisterProgram.
    FreeScript(engine, program);
    return nullptr;
  }
  if (HasFlag(flags, RunOnce)) {
    RunScript(engine, program, nullptr, false, 0);
  }
  if (HasFlag(flags, FreeAfterRun)) {
    FreeScript(engine, program);
    // The caller gets the engine's placeholder, which ChooseTables maps to the global tables.
    return &engine.freedProgram;
  }
  return program;
}

ScriptProgram* CompileScript(ScriptEngine& engine, int32_t handleRequest, std::string_view sourceUtf8, int32_t flags,
                             ScriptProgram* parent) {
  return CompileScript(engine, handleRequest, std::u16string_view(Utf8ToText(sourceUtf8)), flags, parent);
}

ScriptProgram* FindScript(ScriptEngine& engine, int32_t number) {
  if (number < 0 || static_cast<size_t>(number) >= engine.numberedPrograms.size()) {
    return nullptr;
  }
  return engine.numberedPrograms[static_cast<size_t>(number)];
}

// Pointers the engine does not own, null included, are ignored. Otherwise the handle slot and
// currentValues are cleared, and erasing the entry destroys the program with its owned tables.
void FreeScript(ScriptEngine& engine, ScriptProgram* program) {
  auto found = engine.programs.find(program);
  if (found == engine.programs.end()) {
    return;
  }
  if (program->handle != NewHandle) {
    engine.numberedPrograms[static_cast<size_t>(program->handle)] = nullptr;
  }
  if (engine.currentValues == program->values) {
    engine.currentValues = nullptr;
  }
  engine.programs.erase(found);
}

const std::string& GetScriptError(const ScriptEngine& engine) { return engine.lastError; }

int32_t GetScriptErrorOffset(const ScriptEngine& engine) { return engine.lastErrorOffset; }

const std::string& GetScriptErrorHint(const ScriptEngine& engine) { return engine.lastErrorHint; }

}  // namespace kestrava::script
