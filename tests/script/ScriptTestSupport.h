// Helpers for the script tests: compile and run a source in a fresh program, get its value as
// text or its error.
#pragma once

#include "script/Script.h"

#include <ostream>
#include <string>

namespace kestrava::script::testing {

// The value of the source as text, or its compile error.
inline std::string OutcomeOfOne(ScriptEngine& engine, const std::string& source, int32_t flags, ScriptProgram* parent) {
  ScriptProgram* program = CompileScript(engine, NewHandle, source, flags, parent);
  if (program == nullptr) {
    return GetScriptError(engine);
  }
  std::string text = TextToUtf8(RunScript(engine, program, nullptr, false, 0));
  FreeScript(engine, program);
  return text;
}

// A source of several lines runs them one after the other in one shared scope (as the console
// does) and gives their outcomes joined by " | ".
inline std::string Outcome(ScriptEngine& engine, const std::string& source, int32_t flags = 0,
                           ScriptProgram* parent = nullptr) {
  if (source.find('\n') == std::string::npos) {
    return OutcomeOfOne(engine, source, flags, parent);
  }
  ScriptProgram* scope = CompileScript(engine, NewHandle, std::string_view("0"), 0, parent);
  std::string outcomes;
  size_t start = 0;
  for (;;) {
    size_t end = source.find('\n', start);
    std::string line = source.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!outcomes.empty()) {
      outcomes += " | ";
    }
    outcomes += OutcomeOfOne(engine, line, flags | ShareParentSymbols | ShareParentValues, scope);
    if (end == std::string::npos) {
      break;
    }
    start = end + 1;
  }
  FreeScript(engine, scope);
  return outcomes;
}

struct Case {
  const char* source;
  const char* expected;  // value as text, or the error text
};

inline std::ostream& operator<<(std::ostream& out, const Case& c) { return out << "«" << c.source << "»"; }

}  // namespace kestrava::script::testing
