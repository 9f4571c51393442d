// How the GUI runs the compiled programs of control types: with a control's values, counted,
// and under a budget for script loops so that no design can hang a frame.
#pragma once

#include <cstdint>

#include "gui/Gui.h"
#include "script/Script.h"

namespace kestrava::gui {

// Iterations of script loops allowed in one call of the GUI (loading, one event, one drawing).
inline constexpr std::int64_t kLoopBudget = 1'000'000;

// Gives the engine the GUI's loop budget for the lifetime of the guard; a guard inside another
// leaves the outer budget running.
class LoopBudgetGuard {
 public:
  explicit LoopBudgetGuard(script::ScriptEngine& engine) : engine_(engine), saved_(engine.loopBudget) {
    if (saved_ > kLoopBudget) engine.loopBudget = kLoopBudget;
  }
  ~LoopBudgetGuard() {
    if (saved_ > kLoopBudget) engine_.loopBudget = saved_;
  }
  LoopBudgetGuard(const LoopBudgetGuard&) = delete;
  LoopBudgetGuard& operator=(const LoopBudgetGuard&) = delete;

 private:
  script::ScriptEngine& engine_;
  std::int64_t saved_;
};

// A program that is nullptr runs nothing and gives 0.
inline void RunStatements(Gui& gui, ScriptProgram* program, ValueTable* values) {
  if (program == nullptr) return;
  ++gui.scriptEvaluations;
  script::ExecuteScript(gui.engine, program, values);
}

inline std::int32_t IntegerOf(Gui& gui, ScriptProgram* program, ValueTable* values) {
  if (program == nullptr) return 0;
  ++gui.scriptEvaluations;
  return script::EvaluateInteger(gui.engine, program, values);
}

inline float FloatOf(Gui& gui, ScriptProgram* program, ValueTable* values) {
  if (program == nullptr) return 0.0f;
  ++gui.scriptEvaluations;
  return script::EvaluateFloat(gui.engine, program, values);
}

// Into out, whose storage is reused (drawing allocates no text once out has grown).
inline void TextOf(Gui& gui, ScriptProgram* program, ValueTable* values, script::ScriptText& out) {
  if (program == nullptr) {
    out.clear();
    return;
  }
  ++gui.scriptEvaluations;
  script::EvaluateStringInto(gui.engine, program, values, out);
}

}  // namespace kestrava::gui
