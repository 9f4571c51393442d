// A script engine made once per fuzzing process: registering the language's built-ins costs more
// than most inputs take to run. After each input Reset() puts it back as it stood when Keep()
// was last called, so that no input sees what an earlier one left behind.
#pragma once

#include <cstdint>

#include "script/ScriptEngine.h"

namespace kestrava::fuzz {

struct ReusedEngine {
  script::ScriptEngine engine;
  script::SymbolTable keptSymbols;
  script::ValueTable keptValues;

  // The global variables as they are now are what every input starts with.
  void Keep() {
    keptSymbols = engine.globalSymbols;
    keptValues = engine.globalValues;
  }

  // Everything an input can leave in the engine besides the built-ins its host registered.
  void Reset() {
    engine.programs.clear();
    engine.numberedPrograms.clear();
    engine.instanceTables.clear();
    engine.referencedTexts.clear();
    engine.globalSymbols = keptSymbols;
    engine.globalValues = keptValues;
    engine.currentValues = nullptr;
    engine.hostData = nullptr;
    engine.lastError.clear();
    engine.loopBudget = INT64_MAX;
    engine.scratchCell = script::ValueCell{};
  }
};

}  // namespace kestrava::fuzz
