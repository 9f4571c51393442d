// The compiler's shared records and its four stages: lexer, parser, analysis, emission.
#pragma once

#include "script/ScriptEngine.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace kestrava::script {

enum NodeKind : int32_t {
  NodeIntegerConstant = 1,
  NodeFloatConstant = 2,
  NodeStringConstant = 3,
  NodeOperator = 4,
  NodePunctuation = 5,
  NodeIdentifier = 6,
  NodeVariable = 7,  // an identifier resolved by the analysis
  NodeCall = 8,
};

// Operator code of a two-character operator.
constexpr int32_t TwoCharacterCode(char first, char second) {
  return static_cast<int32_t>(first) * 65536 + static_cast<int32_t>(second);
}

struct Token {
  int32_t kind = 0;     // NodeKind
  Routine routine{};    // chosen by the analysis
  int32_t integer = 0;  // Integer constant; operator or punctuation code; variable index
  float real = 0.0f;    // Float constant
  std::string name;     // identifier, operator spelling, later the function name
  ScriptText text;      // String constant
  int32_t type = TypeNone;
  int32_t argumentCount = 0;
  int64_t precedence = 0;
  std::vector<Token*> children;
  int32_t scope = ScopeLocal;
  int32_t height = 1;   // levels of the subtree below and including this node
  int32_t offset = -1;  // of its first character in the source (UTF-16 units); -1 made by the compiler
};

// Deeper syntax trees are refused, so that no stage can exhaust the stack.
constexpr int32_t MaxNestingLevels = 1000;

struct CompileContext {
  ScriptEngine* engine = nullptr;
  std::u16string_view source;
  ScriptProgram* program = nullptr;
  std::deque<Token> tokens;  // stable addresses; the analysis appends conversion nodes
  std::vector<Token*> operatorStack;
  std::vector<Token*> operandStack;
  Token* root = nullptr;
  size_t codeSize = 0;  // bytes of the code block, summed by the analysis
  int32_t forcedResultType = TypeNone;
  std::string error;         // UTF-8; empty while all is well
  int32_t errorOffset = -1;  // where in the source the error lies (UTF-16 units); -1 the whole source
  std::string hint;          // English, one line, for the tools; may stay empty

  bool Fail(std::string message) {
    error = std::move(message);
    return false;
  }
  bool FailAt(int32_t offset, std::string message) {
    errorOffset = offset;
    return Fail(std::move(message));
  }
  bool FailAt(const Token* token, std::string message) {
    return FailAt(token != nullptr ? token->offset : -1, std::move(message));
  }
};

// The built-in function that an operator calls ("+" calls Plus).
std::string_view OperatorFunction(std::string_view spelling);

bool TokenizeScript(CompileContext& context);
Token* ParseScript(CompileContext& context);
bool AnalyseScript(CompileContext& context);
CodeBlock EmitScript(CompileContext& context);

// Wraps node in a conversion call to type (returns it unchanged when it has that type already).
Token* InsertConversion(CompileContext& context, Token* node, int32_t type);

// Sizes of the code block's parts.
constexpr size_t CodeNodeSize = sizeof(CodeNode);
constexpr size_t ArgumentSlotSize = sizeof(const CodeNode*);
constexpr size_t TextCopySize = sizeof(ScriptText);
static_assert(CodeNodeSize % alignof(ScriptText) == 0 && ArgumentSlotSize % alignof(CodeNode) == 0,
              "code block parts must keep each other aligned");

}  // namespace kestrava::script
