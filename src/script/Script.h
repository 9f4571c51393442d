// Host operations of the script language: compile, run and free programs, read and write
// variables by name, register built-in functions.
#pragma once

#include "script/ScriptEngine.h"

#include <string>
#include <string_view>

namespace kestrava::script {

// Compiles source (ends at the first NUL) into a program. handleRequest is NewHandle or a number
// 0..65535 (a program already under that number is freed first). Returns nullptr on failure with
// GetScriptError() saying why; with FreeAfterRun, success returns &engine.freedProgram.
ScriptProgram* CompileScript(ScriptEngine& engine, int32_t handleRequest, std::u16string_view source, int32_t flags,
                             ScriptProgram* parent);
ScriptProgram* CompileScript(ScriptEngine& engine, int32_t handleRequest, std::string_view sourceUtf8, int32_t flags,
                             ScriptProgram* parent);

// The program registered under a number, or nullptr.
ScriptProgram* FindScript(ScriptEngine& engine, int32_t number);
void FreeScript(ScriptEngine& engine, ScriptProgram* program);

// values nullptr means the program's own values.
ScriptText RunScript(ScriptEngine& engine, ScriptProgram* program, ValueTable* values, bool listMode, int32_t first);
void ExecuteScript(ScriptEngine& engine, ScriptProgram* program, ValueTable* values);
// A program of another result type gives its value converted.
int32_t EvaluateInteger(ScriptEngine& engine, ScriptProgram* program, ValueTable* values);
float EvaluateFloat(ScriptEngine& engine, ScriptProgram* program, ValueTable* values);
ScriptText EvaluateString(ScriptEngine& engine, ScriptProgram* program, ValueTable* values);
// The same into out, reusing out's storage: code that is a String constant or variable is
// copied without a new allocation once out is large enough (a host drawing texts every frame).
void EvaluateStringInto(ScriptEngine& engine, ScriptProgram* program, ValueTable* values, ScriptText& out);

const std::string& GetScriptError(const ScriptEngine& engine);
// Where in the source the last compile error lies: the characters before the token at fault;
// -1 when it concerns the source as a whole (no code at all) or the last compile succeeded.
int32_t GetScriptErrorOffset(const ScriptEngine& engine);
// One line in English after the last compile error that says what to write instead (the error
// text itself stays as the language defines it); empty when there is nothing to add.
const std::string& GetScriptErrorHint(const ScriptEngine& engine);

// Variable operations: program nullptr means the global tables; values nullptr the program's own.
ValueCell* DefineVariable(ScriptEngine& engine, ScriptProgram* program, const std::string& name, int32_t type,
                          ValueTable* values);
// declaredType (optional) receives the variable's type when found.
ValueCell* FindVariable(ScriptEngine& engine, ScriptProgram* program, const std::string& name, int32_t type,
                        ValueTable* values, int32_t* declaredType = nullptr);
ScriptText GetVariableText(ScriptEngine& engine, ScriptProgram* program, const std::string& name, ValueTable* values);
int32_t GetVariableInteger(ScriptEngine& engine, ScriptProgram* program, const std::string& name, ValueTable* values);
float GetVariableFloat(ScriptEngine& engine, ScriptProgram* program, const std::string& name, ValueTable* values);
ScriptText GetVariableString(ScriptEngine& engine, ScriptProgram* program, const std::string& name, ValueTable* values);
int32_t GetVariableIndex(ScriptEngine& engine, ScriptProgram* program, const std::string& name);
bool SetVariableFromText(ScriptEngine& engine, ScriptProgram* program, const std::string& name,
                         std::u16string_view text, ValueTable* values);
bool SetVariableInteger(ScriptEngine& engine, ScriptProgram* program, const std::string& name, int32_t value,
                        ValueTable* values);
bool SetVariableFloat(ScriptEngine& engine, ScriptProgram* program, const std::string& name, float value,
                      ValueTable* values);
bool SetVariableString(ScriptEngine& engine, ScriptProgram* program, const std::string& name, std::u16string_view value,
                       ValueTable* values);

// Instance tables: a copy of the program's values, owned by the engine until FreeValueTable.
ValueTable* NewValueTable(ScriptEngine& engine, ScriptProgram* program);
void FreeValueTable(ScriptEngine& engine, ValueTable* table);
ValueTable* GetValueTable(ScriptProgram* program);

// Adds an overload of a built-in function. The signature's first letter is the result type
// (i, f, s) and must match the routine's kind; the rest are the parameter letters (i f s exact,
// I F S converting, * any, a trailing _ repeats the letter before it). A host routine reads its
// arguments with ArgumentCount and Evaluate*Argument, each at most once, in the order it promises.
void RegisterBuiltin(ScriptEngine& engine, const std::string& name, IntegerRoutine routine,
                     const std::string& signature);
void RegisterBuiltin(ScriptEngine& engine, const std::string& name, FloatRoutine routine, const std::string& signature);
void RegisterBuiltin(ScriptEngine& engine, const std::string& name, StringRoutine routine,
                     const std::string& signature);
// A name without a routine (the empty signature), for names that the compiler replaces.
void RegisterBuiltinName(ScriptEngine& engine, const std::string& name);

inline int ArgumentCount(const CodeNode& call) { return call.operand; }
inline int32_t EvaluateIntegerArgument(const CodeNode& call, int k, ScriptEngine& engine) {
  return EvaluateNodeInteger(call.Argument(k), engine);
}
inline float EvaluateFloatArgument(const CodeNode& call, int k, ScriptEngine& engine) {
  return EvaluateNodeFloat(call.Argument(k), engine);
}
inline ScriptText EvaluateStringArgument(const CodeNode& call, int k, ScriptEngine& engine) {
  return EvaluateNodeString(call.Argument(k), engine);
}

}  // namespace kestrava::script
