// Last compiler stage: the typed tree laid out as one block of code nodes in pre-order.
#include "script/Compiler.h"

#include <cstdlib>
#include <new>

namespace kestrava::script {

namespace {

// Emission state: block is the buffer sized by the analysis, and position is the byte offset where
// the next piece is written. Pieces are written in strict sequence, never out of order.
struct Emitter {
  ScriptEngine& engine;
  std::byte* block;
  size_t position = 0;
};

// Writes the node at position, then any extra data it owns: a text copy for a string constant, or
// an argument slot array for a call. Only after that does it write the child subtrees. For a call
// with two children the layout is node, two slots, first child's subtree, second child's subtree.
// Release depends on exactly this order.
CodeNode* Emit(Emitter& emitter, const Token* token) {
  auto* node = new (emitter.block + emitter.position) CodeNode();
  emitter.position += CodeNodeSize;
  node->type = static_cast<uint8_t>(token->type);
  node->routine = token->routine;
  switch (token->kind) {
    case NodeIntegerConstant:
      node->kind = CodeIntegerConstant;
      node->operand = token->integer;
      return node;
    case NodeFloatConstant:
      node->kind = CodeFloatConstant;
      node->real = token->real;
      return node;
    case NodeStringConstant:
      node->kind = CodeStringConstant;
      // The text copy sits directly after its node, which is where Release looks for it.
      node->text = new (emitter.block + emitter.position) ScriptText(token->text);
      emitter.position += TextCopySize;
      return node;
    case NodeVariable:
      node->kind = CodeVariable;
      node->scope = static_cast<uint8_t>(token->scope);
      node->operand = token->integer;
      return node;
    default:
      break;
  }
  node->kind = CodeCall;
  node->operand = static_cast<int32_t>(token->children.size());
  // The slots are reserved before the children are emitted, so that the children land after the
  // slot array.
  auto* slots = reinterpret_cast<const CodeNode**>(emitter.block + emitter.position);
  node->arguments = slots;
  emitter.position += ArgumentSlotSize * token->children.size();
  for (size_t k = 0; k < token->children.size(); ++k) {
    slots[k] = Emit(emitter, token->children[k]);
  }
  // The lookup runs after the children are emitted, because a specialiser receives the finished
  // node, arguments included, and may replace its routine.
  auto specialiser = emitter.engine.specialisers.find(node->routine.address);
  if (specialiser != emitter.engine.specialisers.end()) {
    node->routine = specialiser->second(*node);
  }
  return node;
}

}  // namespace

CodeBlock EmitScript(CompileContext& context) {
  if (context.forcedResultType != TypeNone) {
    context.root = InsertConversion(context, context.root, context.forcedResultType);
  }
  auto bytes = std::make_unique<std::byte[]>(context.codeSize);
  Emitter emitter{*context.engine, bytes.get()};
  Emit(emitter, context.root);
  // The analysis summed exactly what emission writes.
  if (emitter.position != context.codeSize) {
    std::abort();
  }
  return CodeBlock(std::move(bytes), context.codeSize);
}

// The moved-from block is left with no bytes and size 0, so its destructor's Release returns at
// once.
CodeBlock::CodeBlock(CodeBlock&& other) noexcept : bytes_(std::move(other.bytes_)), size_(other.size_) {
  other.size_ = 0;
}

CodeBlock& CodeBlock::operator=(CodeBlock&& other) noexcept {
  if (this != &other) {
    Release();
    bytes_ = std::move(other.bytes_);
    size_ = other.size_;
    other.size_ = 0;
  }
  return *this;
}

CodeBlock::~CodeBlock() { Release(); }

// Walks the block in layout order (no recursion) to destroy the text copies.
void CodeBlock::Release() {
  if (!bytes_) {
    return;
  }
  size_t position = 0;
  // Every node is followed by its own extras and then by its children's nodes. Skipping just the
  // extras therefore reaches each node once.
  while (position < size_) {
    auto* node = reinterpret_cast<CodeNode*>(bytes_.get() + position);
    position += CodeNodeSize;
    if (node->kind == CodeStringConstant) {
      auto* text = reinterpret_cast<ScriptText*>(bytes_.get() + position);
      text->~ScriptText();
      position += TextCopySize;
    } else if (node->kind == CodeCall) {
      position += ArgumentSlotSize * static_cast<size_t>(node->operand);
    }
  }
  bytes_.reset();
  size_ = 0;
}

}  // namespace kestrava::script
