// The language's own built-in functions and the routines that read constants and variables.
#pragma once

#include "script/ScriptEngine.h"

namespace kestrava::script {

// Registers every built-in of the language (before the host adds its own).
void RegisterLanguageBuiltins(ScriptEngine& engine);

// Routine returning a constant node's operand, for type 1..3.
Routine ConstantRoutine(int32_t type);
// Routine reading a variable of that scope (VariableScope) and type.
Routine VariableRoutine(int32_t scope, int32_t type);

// Generic routines that the specialisers of other parts of the library recognise.
Routine LocalAssignmentRoutine(int32_t type);  // SetLocal of a value of the variable's own type
Routine WhileRoutine(int32_t conditionType, int32_t bodyType);
IntegerRoutine CompoundRoutine();
StringRoutine ConcatenateRoutine();  // Plus of two texts

// Text calls that the String assignment recognises, whatever operand shapes they were given.
bool IsConcatenation(const CodeNode& node);
enum class PartForm { None, ToEnd, OfLength };
PartForm PartFormOf(const CodeNode& node);
// Part's cut: code units from start (1-based; below 1 counts as 1), at most count of them.
std::u16string_view PartView(std::u16string_view text, int32_t start, int64_t count);

// Parts of the library, each registering its own functions.
void RegisterControlBuiltins(ScriptEngine& engine);
void RegisterArithmeticBuiltins(ScriptEngine& engine);
void RegisterTextBuiltins(ScriptEngine& engine);

}  // namespace kestrava::script
