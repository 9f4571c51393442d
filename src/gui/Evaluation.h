// How the GUI runs the compiled programs of control types: with a control's values, counted,
// and under a budget for script loops so that no design can hang a frame.
#pragma once

#include <cstdint>

#include "gui/Gui.h"
#include "script/Script.h"

namespace kestrava::gui {

// Iterations of script loops allowed in one evaluation of a design's program, and in the scripts
// that a call of the GUI (loading, one event, one drawing) runs outside such evaluations.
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

// One evaluation gets a whole loop budget of its own, so that a runaway loop in one control
// leaves every later evaluation of the same call its full budget. An evaluation started inside
// another (a GUI function called by a script) runs on the outer one's budget: a loop cannot
// renew its budget by calling back into the GUI.
class EvaluationBudget {
 public:
  EvaluationBudget(Gui& gui, const ScriptProgram* program)
      : gui_(gui), program_(program), outermost_(gui.evaluationDepth++ == 0) {
    if (!outermost_) return;
    saved_ = gui.engine.loopBudget;
    gui.engine.loopBudget = kLoopBudget;
  }
  ~EvaluationBudget() {
    --gui_.evaluationDepth;
    if (!outermost_) return;
    if (gui_.engine.loopBudget < 0) {
      ++gui_.stoppedLoops;
      gui_.stoppedProgram = program_;
    }
    gui_.engine.loopBudget = saved_;
  }
  EvaluationBudget(const EvaluationBudget&) = delete;
  EvaluationBudget& operator=(const EvaluationBudget&) = delete;

 private:
  Gui& gui_;
  const ScriptProgram* program_;
  bool outermost_;
  std::int64_t saved_ = 0;
};

// A program that is nullptr runs nothing and gives 0.
inline void RunStatements(Gui& gui, ScriptProgram* program, ValueTable* values) {
  if (program == nullptr) return;
  ++gui.scriptEvaluations;
  const EvaluationBudget budget(gui, program);
  script::ExecuteScript(gui.engine, program, values);
}

inline std::int32_t IntegerOf(Gui& gui, ScriptProgram* program, ValueTable* values) {
  if (program == nullptr) return 0;
  ++gui.scriptEvaluations;
  const EvaluationBudget budget(gui, program);
  return script::EvaluateInteger(gui.engine, program, values);
}

inline float FloatOf(Gui& gui, ScriptProgram* program, ValueTable* values) {
  if (program == nullptr) return 0.0f;
  ++gui.scriptEvaluations;
  const EvaluationBudget budget(gui, program);
  return script::EvaluateFloat(gui.engine, program, values);
}

// Into out, whose storage is reused (drawing allocates no text once out has grown).
inline void TextOf(Gui& gui, ScriptProgram* program, ValueTable* values, script::ScriptText& out) {
  if (program == nullptr) {
    out.clear();
    return;
  }
  ++gui.scriptEvaluations;
  const EvaluationBudget budget(gui, program);
  script::EvaluateStringInto(gui.engine, program, values, out);
}

}  // namespace kestrava::gui
