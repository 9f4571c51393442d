// Third compiler stage: declare and resolve variables, choose overloads, insert conversions,
// and sum the size of the code to emit.
#include "script/Builtins.h"
#include "script/Compiler.h"
#include "script/Script.h"

#include <array>
#include <string_view>

namespace kestrava::script {

namespace {

// Upper-case letters in a signature mark a parameter that the argument is converted to (see
// ChooseOverload); any other letter, '*' included, gives TypeNone.
int32_t TypeOfLetter(char letter) {
  switch (letter) {
    case 'i':
    case 'I':
      return TypeInteger;
    case 'f':
    case 'F':
      return TypeFloat;
    case 's':
    case 'S':
      return TypeString;
    default:
      return TypeNone;
  }
}

bool IsAssignment(const std::string& name) {
  return name == "Set" || name == "SetLocal" || name == "SetGlobal" || name == "SetLink";
}

bool Analyse(CompileContext& context, Token* node);

// The token's kind code doubles as its type; string constants also reserve room in codeSize for a
// copy of their text.
void MakeConstant(CompileContext& context, Token* node) {
  node->type = node->kind;  // constant kinds share the ScriptType codes
  node->routine = ConstantRoutine(node->type);
  node->children.clear();
  context.codeSize += CodeNodeSize + (node->type == TypeString ? TextCopySize : 0);
}

bool ResolveVariable(CompileContext& context, Token* node) {
  const ScriptProgram& program = *context.program;
  const ScriptEngine& engine = *context.engine;
  const SymbolEntry* entry = program.symbols->Find(node->name);
  // Looks in the program's own symbols, then the engine's globals, then the linked table if there
  // is one; scope is left naming the last table looked in, which is the one that found the name.
  int32_t scope = ScopeLocal;
  if (entry == nullptr) {
    entry = engine.globalSymbols.Find(node->name);
    scope = ScopeGlobal;
  }
  if (entry == nullptr && program.linkSymbols != nullptr) {
    entry = program.linkSymbols->Find(node->name);
    scope = ScopeLink;
  }
  // An entry of any type outside Integer..String counts as undefined.
  if (entry == nullptr || entry->type < TypeInteger || entry->type > TypeString) {
    return context.FailAt(node, "Semantischer Fehler: Die Variable \"" + node->name + "\" ist nicht definiert.");
  }
  node->kind = NodeVariable;
  node->integer = entry->index;
  node->type = entry->type;
  node->scope = scope;
  // The node becomes a leaf; its codeSize is added by the caller (Analyse or DeclareVariable).
  node->routine = VariableRoutine(scope, entry->type);
  node->children.clear();
  return true;
}

bool DeclareVariable(CompileContext& context, Token* node) {
  if (node->children.empty()) {
    return context.FailAt(node, "Semantischer Fehler: Falsche Parameter-Anzahl für die Funktion \"Define()\".");
  }
  // With one child, that child is both the name and the type letter.
  const Token* nameToken = node->children.front();
  // Only lower-case i, f and s are accepted here; the upper-case letters that TypeOfLetter also
  // knows are turned away.
  const Token* typeToken = node->children.back();
  int32_t type = TypeNone;
  if (typeToken->kind == NodeIdentifier && typeToken->name.size() == 1) {
    char letter = typeToken->name[0];
    type = (letter == 'i' || letter == 'f' || letter == 's') ? TypeOfLetter(letter) : TypeNone;
  }
  if (type == TypeNone) {
    return context.FailAt(typeToken,
                          "Semantischer Fehler: Nur die Typen Integer(i), Float(f) und String(s) sind möglich.");
  }
  if (nameToken->kind != NodeIdentifier) {
    return context.FailAt(nameToken, "Semantischer Fehler: Nur Variablen können deklariert werden.");
  }
  ScriptEngine& engine = *context.engine;
  // DefineVariable reports failure through engine.lastError; the engine's earlier message is put
  // back, so the failure is carried only by the compile error.
  std::string savedError = engine.lastError;
  ValueCell* cell = DefineVariable(engine, context.program, nameToken->name, type, nullptr);
  if (cell == nullptr) {
    std::string message = engine.lastError;
    engine.lastError = savedError;
    return context.FailAt(nameToken, "Semantischer Fehler: " + message);
  }
  node->name = nameToken->name;
  context.codeSize += CodeNodeSize;
  // The Define call turns into a reference to the new variable, so Define(x, i) can stand wherever
  // x could, even as the target of Set.
  return ResolveVariable(context, node);
}

// Pads or cuts a repeating parameter list to count letters; other lists are left alone.
std::string ExpandParameters(std::string parameters, size_t count) {
  // A trailing '_' marks a repeatable last parameter. Lists without it, and counts below the
  // letters before '_' minus one, come back unchanged and so fail the size match: "is_" gives "i"
  // for 1, "isss" for 4, and stays "is_" for 0.
  if (parameters.empty() || parameters.back() != '_' || count + 2 < parameters.size()) {
    return parameters;
  }
  parameters.pop_back();
  if (parameters.empty()) {
    return parameters;
  }
  char last = parameters.back();
  parameters.resize(count, last);
  return parameters;
}

// Why no overload took the arguments: the types given and the ones the function takes; an
// Integer where only a Float is taken (or the other way) gets the way to write it.
std::string TypeHint(const std::string& name, const std::vector<Overload>& overloads, const std::string& actual) {
  static constexpr std::array<const char*, 4> TypeNames{"", "Integer", "Float", "String"};
  const auto list = [](const std::string& letters) {
    std::string text;
    for (char letter : letters) {
      const int32_t type = TypeOfLetter(letter);
      text += (text.empty() ? "" : ", ") + std::string(letter == '*' ? "any" : TypeNames[static_cast<size_t>(type)]);
    }
    return "(" + text + ")";
  };
  std::string taken;
  bool integerForFloat = false, floatForInteger = false;
  for (const Overload& overload : overloads) {
    if (overload.signature.empty()) continue;
    const std::string parameters = ExpandParameters(overload.signature.substr(1), actual.size());
    if (parameters.size() != actual.size()) continue;
    taken += (taken.empty() ? "" : " or ") + list(parameters);
    for (size_t k = 0; k < parameters.size(); ++k) {
      // Only lower-case letters count here: an upper-case parameter already converts, and actual
      // holds the letters as ChooseOverload left them.
      integerForFloat |= actual[k] == 'i' && parameters[k] == 'f';
      floatForInteger |= actual[k] == 'f' && parameters[k] == 'i';
    }
  }
  std::string hint = name + "() was given " + list(actual) + " but takes " + taken;
  if (integerForFloat) {
    hint += "; arguments are not converted from Integer to Float: write 1.0 rather than 1, or Float(x)";
  } else if (floatForInteger) {
    hint += "; arguments are not converted from Float to Integer: use Integer(x)";
  }
  return hint;
}

bool ChooseOverload(CompileContext& context, Token* node, std::string& actual) {
  const std::vector<Overload>& overloads = context.engine->builtins.at(node->name);
  bool countFits = false;
  for (const Overload& overload : overloads) {
    if (overload.signature.empty()) {
      continue;
    }
    // Upper-case letters and '*' take any argument: for an upper-case one, a conversion token is
    // wrapped around the argument and actual takes that letter, so the comparison below matches.
    // Later overloads are compared with the updated letters.
    std::string parameters = ExpandParameters(overload.signature.substr(1), actual.size());
    if (parameters.size() == actual.size()) {
      for (size_t k = 0; k < parameters.size(); ++k) {
        char letter = parameters[k];
        if (letter == 'I' || letter == 'F' || letter == 'S') {
          node->children[k] = InsertConversion(context, node->children[k], TypeOfLetter(letter));
          actual[k] = letter;
        } else if (letter == '*') {
          actual[k] = '*';
        }
      }
      countFits = true;
    }
    // The first overload whose letters then equal actual wins; the first letter of its signature
    // is the result type.
    if (parameters == actual) {
      node->routine = overload.routine;
      node->type = TypeOfLetter(overload.signature[0]);
      return true;
    }
  }
  // Some overload took this many arguments, so the types are at fault, and context.hint says which
  // types were given and which are taken.
  if (countFits) {
    context.hint = TypeHint(node->name, overloads, actual);
    return context.FailAt(node,
                          "Semantischer Fehler: Falscher Parameter-Typ für die Funktion \"" + node->name + "()\".");
  }
  return context.FailAt(node,
                        "Semantischer Fehler: Falsche Parameter-Anzahl für die Funktion \"" + node->name + "()\".");
}

bool AnalyseCall(CompileContext& context, Token* node) {
  const auto& builtins = context.engine->builtins;
  if (node->name == "Define") {
    return DeclareVariable(context, node);
  }
  if (builtins.find(node->name) == builtins.end()) {
    return context.FailAt(node, "Semantischer Fehler: Die Funktion \"" + node->name + "()\" ist nicht definiert.");
  }
  // A minus sign before a literal is folded into a negative constant instead of a call.
  if (node->name == "Minus" && node->children.size() == 1 &&
      (node->children[0]->kind == NodeIntegerConstant || node->children[0]->kind == NodeFloatConstant)) {
    const Token* constant = node->children[0];
    node->kind = constant->kind;
    // Negated through uint32_t so that -2147483648 wraps to itself instead of overflowing; both
    // fields are negated, since MakeConstant keeps whichever one the kind uses.
    node->integer = static_cast<int32_t>(0u - static_cast<uint32_t>(constant->integer));
    node->real = -constant->real;
    MakeConstant(context, node);
    return true;
  }
  std::string actual;
  // Children are analysed first, so their types are known here, and so is whether an assignment
  // target became a variable.
  for (Token* child : node->children) {
    if (!Analyse(context, child)) {
      return false;
    }
    actual.push_back(TypeLetter(child->type));
  }
  if (IsAssignment(node->name)) {
    const Token* target = node->children.empty() ? nullptr : node->children[0];
    if (target == nullptr || target->kind != NodeVariable) {
      return context.FailAt(target != nullptr ? target : node,
                            "Semantischer Fehler: Nur Variablen kann ein Wert zugewiesen werden.");
    }
    static constexpr std::array<const char*, 3> ScopedNames{"SetLocal", "SetGlobal", "SetLink"};
    // Uses the scope codes as indices 0 local, 1 global and 2 link, so Set(x, 1) on a global x
    // becomes SetGlobal.
    node->name = ScopedNames[static_cast<size_t>(target->scope)];
  }
  if (!ChooseOverload(context, node, actual)) {
    return false;
  }
  node->argumentCount = static_cast<int32_t>(node->children.size());
  // One code node plus a slot per argument; the children have already added their own sizes.
  context.codeSize += CodeNodeSize + ArgumentSlotSize * node->children.size();
  return true;
}

bool Analyse(CompileContext& context, Token* node) {
  switch (node->kind) {
    case NodeIntegerConstant:
    case NodeFloatConstant:
    case NodeStringConstant:
      MakeConstant(context, node);
      return true;
    case NodeIdentifier:
      if (!ResolveVariable(context, node)) {
        return false;
      }
      context.codeSize += CodeNodeSize;
      return true;
    case NodeOperator:
      // An operator is renamed to the function behind it and analysed as that call from here on.
      node->name = std::string(OperatorFunction(node->name));
      node->kind = NodeCall;
      return AnalyseCall(context, node);
    case NodeCall:
      return AnalyseCall(context, node);
    default:
      // Any other token kind at this point is reported as a syntax error.
      return context.FailAt(node, "Syntaktischer Fehler: Es wird ein Operator erwartet.");
  }
}

}  // namespace

Token* InsertConversion(CompileContext& context, Token* node, int32_t type) {
  // An argument already of the wanted type is returned itself, and no node is added.
  if (node->type == type) {
    return node;
  }
  static constexpr std::array<const char*, 4> Names{"", "Integer", "Float", "String"};
  // The signature is the result letter then the argument's letter ("fi" for Float from Integer),
  // matched against the overloads of the builtin named after the target type.
  std::string signature{TypeLetter(type), TypeLetter(node->type)};
  // The new token lives in context.tokens, and the returned pointer replaces the argument in its
  // parent's children.
  Token& conversion = context.tokens.emplace_back();
  conversion.kind = NodeCall;
  conversion.name = Names[static_cast<size_t>(type)];
  conversion.type = type;
  conversion.argumentCount = 1;
  conversion.children.push_back(node);
  // One level higher than the argument and at its offset, so errors point at the converted
  // expression.
  conversion.height = node->height + 1;
  conversion.offset = node->offset;
  for (const Overload& overload : context.engine->builtins[conversion.name]) {
    if (overload.signature == signature) {
      conversion.routine = overload.routine;
    }
  }
  context.codeSize += CodeNodeSize + ArgumentSlotSize;
  return &conversion;
}

// Walks the tree from the root and stops at the first failure; on success, codeSize has been
// summed over every node.
bool AnalyseScript(CompileContext& context) { return Analyse(context, context.root); }

}  // namespace kestrava::script
