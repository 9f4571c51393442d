// Second compiler stage: tokens to one syntax tree, by operator precedence with two stacks.
#include "script/Compiler.h"

#include <array>
#include <string_view>
#include <vector>

namespace kestrava::script {

namespace {

// Maps an operator's spelling to the built-in it calls and to its base precedence. A higher number
// binds tighter.
struct OperatorInfo {
  std::string_view spelling;
  std::string_view function;  // the built-in the analysis calls
  int32_t precedence;         // base, before the nesting of parentheses
};

constexpr std::array<OperatorInfo, 17> Operators{{
    {";", "Compound", 1},
    {"=", "Set", 2},
    {"&", "And", 3},
    {"|", "Or", 3},
    {"!", "Not", 4},
    {"!=", "Unequal", 5},
    {"==", "Equal", 5},
    {"<=", "LessEqual", 5},
    {">=", "GreaterEqual", 5},
    {"<", "Less", 5},
    {">", "Greater", 5},
    {"+", "Plus", 6},
    {"-", "Minus", 6},
    {"*", "Times", 7},
    {"/", "Divide", 7},
    {"^", "Power", 8},
    {".", "Define", 9},
}};
static_assert(Operators.size() == 17, "every operator character and pair has one entry");

// Each open parenthesis adds 100 to the precedence of everything inside it. The largest in-level
// value, Define 9 or a prefix 4+10, stays below CallPrecedence 50, and 50 stays below 100. So
// every operator inside parentheses at depth d lies between 100d and 100d+99, and everything
// inside binds tighter than anything outside.
constexpr int64_t ParenthesisWeight = 100;
constexpr int64_t CallPrecedence = 50;
constexpr int64_t PrefixBonus = 10;

const OperatorInfo* FindOperator(std::string_view spelling) {
  for (const OperatorInfo& info : Operators) {
    if (info.spelling == spelling) {
      return &info;
    }
  }
  return nullptr;
}

enum class Expect { Operand, Operator };

// expectation alternates between operand and operator to catch two of either in a row. depth
// counts the open parentheses. previous is the last handled token and decides whether '-' and '!'
// are prefix.
struct Parser {
  CompileContext& context;
  Expect expectation = Expect::Operand;
  int64_t depth = 0;
  Token* previous = nullptr;
  std::vector<const Token*> openings;  // the parentheses not closed yet
};

// Pops every operator whose precedence is at least minimum. Each takes its argumentCount operands
// from the top of the operand stack, in order, and is pushed back as an operand. For "1+2*3", '*'
// (7) and '+' (6) both wait until the end; Reduce(0) builds 2*3 first and then 1+(2*3). height
// guards nesting depth.
bool Reduce(CompileContext& context, int64_t minimum) {
  auto& operators = context.operatorStack;
  auto& operands = context.operandStack;
  while (!operators.empty() && operators.back()->precedence >= minimum) {
    Token* token = operators.back();
    operators.pop_back();
    size_t count = static_cast<size_t>(token->argumentCount);
    if (operands.size() < count) {
      if (token->kind == NodeCall) {
        return context.FailAt(token, "Syntaktischer Fehler: Fehlender Parameter zur Funktion: \"" + token->name + "\"");
      }
      return context.FailAt(token, "Syntaktischer Fehler: Fehlender Parameter zum Operator: \"" + token->name + "\"");
    }
    token->children.assign(operands.end() - static_cast<std::ptrdiff_t>(count), operands.end());
    operands.resize(operands.size() - count);
    int32_t height = 0;
    for (const Token* child : token->children) {
      height = std::max(height, child->height);
    }
    token->height = height + 1;
    if (token->height > MaxNestingLevels) {
      return context.FailAt(token, "Syntaktischer Fehler: Der Ausdruck ist zu tief verschachtelt.");
    }
    operands.push_back(token);
  }
  return true;
}

bool IsPunctuation(const Token* token, char c) {
  return token != nullptr && token->kind == NodePunctuation && token->integer == c;
}

// '-' and '!' become one-operand prefix operators when nothing, '(', ',' or another operator
// precedes them; they then bind 10 tighter. Any other operator except ';' fails if an operand is
// expected, as in "*3".
bool HandleOperator(Parser& parser, Token* token) {
  CompileContext& context = parser.context;
  const OperatorInfo* info = FindOperator(token->name);
  token->precedence = info->precedence + ParenthesisWeight * parser.depth;
  token->argumentCount = 2;
  bool sequence = token->integer == ';';
  if (token->integer == '-' || token->integer == '!') {
    const Token* before = parser.previous;
    if (before == nullptr || IsPunctuation(before, '(') || IsPunctuation(before, ',') || before->kind == NodeOperator) {
      token->argumentCount = 1;
      token->precedence += PrefixBonus;
    }
  } else if (!sequence && parser.expectation == Expect::Operand) {
    return context.FailAt(token,
                          "Syntaktischer Fehler: Es wird ein Parameter zum Operator '" + token->name + "' erwartet.");
  }
  parser.expectation = Expect::Operand;
  // Reducing at the operator's own precedence makes equal levels left-associative: "8-3-2" is
  // (8-3)-2 and "2^3^2" is (2^3)^2. ';' reduces only above its own level, so an earlier ';' stays
  // on the stack and is widened below. "a;b;c" becomes one Compound with three operands.
  if (!Reduce(context, sequence ? token->precedence + 1 : token->precedence)) {
    return false;
  }
  if (sequence && !context.operatorStack.empty() && context.operatorStack.back()->kind == NodeOperator &&
      context.operatorStack.back()->integer == ';') {
    context.operatorStack.back()->argumentCount += 1;
    return true;
  }
  context.operatorStack.push_back(token);
  return true;
}

// An identifier right before '(' is already on the operand stack. It is moved to the operator
// stack as a call at 50 + 100 × the outer depth. The closing parenthesis reduces only at 100 × the
// inner depth, so the call survives it. The next outer operator pops it, e.g. '+' in "f(x)+1",
// since 50 exceeds every base level.
bool HandleOpening(Parser& parser, Token* token, Token* next) {
  CompileContext& context = parser.context;
  if (parser.previous != nullptr && parser.previous->kind == NodeIdentifier) {
    Token* call = context.operandStack.back();
    context.operandStack.pop_back();
    call->kind = NodeCall;
    call->precedence = CallPrecedence + ParenthesisWeight * parser.depth;
    // argumentCount is set to 1 only when something other than ')' follows. Each comma then adds
    // one.
    if (next != nullptr && !IsPunctuation(next, ')')) {
      call->argumentCount = 1;
    }
    context.operatorStack.push_back(call);
  } else if (parser.expectation == Expect::Operator) {
    // A parenthesis right after a constant or a closing parenthesis applies nothing.
    return context.FailAt(token, "Syntaktischer Fehler: Es wird ein Operator erwartet.");
  }
  parser.openings.push_back(token);
  parser.depth += 1;
  parser.expectation = Expect::Operand;
  return true;
}

// At the top level a comma is a sequence separator, just like ';'.
bool HandleComma(Parser& parser, Token* token) {
  CompileContext& context = parser.context;
  if (parser.depth == 0) {
    token->kind = NodeOperator;
    token->name.assign(1, ';');
    token->integer = ';';
    return HandleOperator(parser, token);
  }
  // Inside parentheses, everything since the opening is reduced first. Because a call sits below
  // 100 × depth, the call is what remains on top to count the extra argument.
  if (!Reduce(context, ParenthesisWeight * parser.depth)) {
    return false;
  }
  parser.expectation = Expect::Operand;
  if (!context.operatorStack.empty()) {
    context.operatorStack.back()->argumentCount += 1;
  }
  return true;
}

// Reduces everything inside the pair. Expecting an operator afterwards makes "(1)2" fail.
bool HandleClosing(Parser& parser, Token* token) {
  CompileContext& context = parser.context;
  if (!Reduce(context, ParenthesisWeight * parser.depth)) {
    return false;
  }
  parser.expectation = Expect::Operator;
  parser.depth -= 1;
  if (parser.depth < 0) {
    return context.FailAt(token, "Syntaktischer Fehler: Zu viele geschlossene Klammern.");
  }
  parser.openings.pop_back();
  return true;
}

bool HandleToken(Parser& parser, Token* token, Token* next) {
  CompileContext& context = parser.context;
  switch (token->kind) {
    case NodeIntegerConstant:
    case NodeFloatConstant:
    case NodeStringConstant:
    case NodeIdentifier:
      if (parser.expectation == Expect::Operator) {
        return context.FailAt(token, "Syntaktischer Fehler: Es wird ein Operator erwartet.");
      }
      context.operandStack.push_back(token);
      parser.expectation = Expect::Operator;
      return true;
    case NodeOperator:
      return HandleOperator(parser, token);
    // Punctuation tokens: '(' and ',' are tested first, so anything else here is ')'.
    default:
      if (token->integer == '(') {
        return HandleOpening(parser, token, next);
      }
      if (token->integer == ',') {
        return HandleComma(parser, token);
      }
      return HandleClosing(parser, token);
  }
}

}  // namespace

// Returns the built-in name for an operator spelling. Any other text, e.g. a function name, is
// returned unchanged.
std::string_view OperatorFunction(std::string_view spelling) {
  const OperatorInfo* info = FindOperator(spelling);
  return info != nullptr ? info->function : spelling;
}

Token* ParseScript(CompileContext& context) {
  Parser parser{context};
  auto& tokens = context.tokens;
  for (size_t i = 0; i < tokens.size(); ++i) {
    // The lookahead is needed only by HandleOpening, to tell "f()" from "f(x)".
    Token* next = i + 1 < tokens.size() ? &tokens[i + 1] : nullptr;
    if (!HandleToken(parser, &tokens[i], next)) {
      return nullptr;
    }
    parser.previous = &tokens[i];
  }
  // Minimum 0 pops everything, since every precedence is at least 1.
  if (!Reduce(context, 0)) {
    return nullptr;
  }
  // openings.back() is the innermost parenthesis still open, which is where the error is reported.
  if (parser.depth > 0) {
    context.FailAt(parser.openings.back(),
                   "Syntaktischer Fehler: Eine oder mehrere runde Klammern wurde nicht geschlossen.");
    return nullptr;
  }
  if (context.operandStack.empty()) {
    context.Fail("Syntaktischer Fehler: Es wird ein Ausdruck erwartet.");
    return nullptr;
  }
  if (context.operandStack.size() > 1) {
    // Operands that no operator took: a "," inside plain parentheses at the top.
    context.FailAt(context.operandStack[1], "Syntaktischer Fehler: Es wird ein Operator erwartet.");
    return nullptr;
  }
  context.root = context.operandStack.back();
  context.operandStack.pop_back();
  return context.root;
}

}  // namespace kestrava::script
