// Built-ins for texts and list texts. Lengths and positions count UTF-16 code units from 1.
#include "script/Builtins.h"

#include "script/BuiltinSupport.h"

namespace kestrava::script {

namespace {

constexpr char16_t ListOpen = 2;
constexpr char16_t ListClose = 3;
constexpr char16_t ListSeparator = 30;

int32_t Length(const CodeNode& node, ScriptEngine& engine) {
  return static_cast<int32_t>(EvaluateNodeString(node.Argument(0), engine).size());
}

ScriptText Cut(ScriptText text, int32_t start, int64_t count) {
  int64_t from = start < 1 ? 0 : static_cast<int64_t>(start) - 1;
  auto size = static_cast<int64_t>(text.size());
  if (from >= size) {
    return {};
  }
  if (count < 0) {
    count = 0;
  }
  int64_t length = std::min(count, size - from);
  text.erase(static_cast<size_t>(from + length));
  text.erase(0, static_cast<size_t>(from));
  return text;
}

// Arguments are evaluated from the last to the first.
ScriptText PartToEnd(const CodeNode& node, ScriptEngine& engine) {
  int32_t start = EvaluateNodeInteger(node.Argument(1), engine);
  ScriptText text = EvaluateNodeString(node.Argument(0), engine);
  return Cut(std::move(text), start, INT64_MAX);
}

ScriptText PartOfLength(const CodeNode& node, ScriptEngine& engine) {
  int32_t count = EvaluateNodeInteger(node.Argument(2), engine);
  int32_t start = EvaluateNodeInteger(node.Argument(1), engine);
  ScriptText text = EvaluateNodeString(node.Argument(0), engine);
  return Cut(std::move(text), start, count);
}

ScriptText List(const CodeNode& node, ScriptEngine& engine) {
  ScriptText list(1, ListOpen);
  for (int k = 0; k < node.operand; ++k) {
    if (k > 0) {
      list.push_back(ListSeparator);
    }
    list += EvaluateNodeString(node.Argument(k), engine);
  }
  list.push_back(ListClose);
  return list;
}

int32_t CountEntries(std::u16string_view text) {
  int32_t count = 0;
  int64_t depth = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    char16_t c = text[at];
    if (c == ListOpen) {
      if (depth == 0 && !(at + 1 < text.size() && text[at + 1] == ListClose)) {
        ++count;
      }
      ++depth;
    } else if (c == ListSeparator && depth == 1) {
      ++count;
    } else if (c == ListClose) {
      --depth;
    }
  }
  return count;
}

int32_t Count(const CodeNode& node, ScriptEngine& engine) {
  return CountEntries(EvaluateNodeString(node.Argument(0), engine));
}

// Entries are counted as Count counts them; entry n runs to the next separator or closing code
// of depth 1, or to the end of an unclosed text.
ScriptText TakeEntry(std::u16string_view text, int32_t n) {
  int32_t entry = 0;
  int64_t depth = 0;
  size_t start = 0;
  bool inside = false;
  for (size_t at = 0; at < text.size(); ++at) {
    char16_t c = text[at];
    bool opensEntry = false;
    if (c == ListOpen) {
      opensEntry = depth == 0 && !(at + 1 < text.size() && text[at + 1] == ListClose);
      ++depth;
    } else if (c == ListSeparator && depth == 1) {
      if (inside) {
        return ScriptText(text.substr(start, at - start));
      }
      opensEntry = true;
    } else if (c == ListClose) {
      if (depth == 1 && inside) {
        return ScriptText(text.substr(start, at - start));
      }
      --depth;
    }
    if (opensEntry && ++entry == n) {
      inside = true;
      start = at + 1;
    }
  }
  return inside ? ScriptText(text.substr(start)) : ScriptText();
}

ScriptText Take(const CodeNode& node, ScriptEngine& engine) {
  ScriptText text = EvaluateNodeString(node.Argument(0), engine);
  int32_t n = EvaluateNodeInteger(node.Argument(1), engine);
  return TakeEntry(text, n);
}

ScriptText Get(const CodeNode& node, ScriptEngine& engine) {
  int32_t reference = EvaluateNodeInteger(node.Argument(0), engine);
  auto found = engine.referencedTexts.find(reference);
  return found == engine.referencedTexts.end() ? ScriptText() : found->second;
}

}  // namespace

void RegisterTextBuiltins(ScriptEngine& engine) {
  RegisterBuiltin(engine, "Get", &Get, "si");
  RegisterBuiltin(engine, "Length", &Length, "is");
  RegisterBuiltin(engine, "Part", &PartToEnd, "ssi");
  RegisterBuiltin(engine, "Part", &PartOfLength, "ssii");
  RegisterBuiltin(engine, "List", &List, "sS_");
  RegisterBuiltin(engine, "Count", &Count, "is");
  RegisterBuiltin(engine, "Take", &Take, "ssi");
}

}  // namespace kestrava::script
