#pragma once

#include "script/ScriptEngine.h"

#include <ostream>

namespace kestrava::tools {

// The language in brief, with every built-in and its signatures as registered in engine.
void PrintHelp(std::ostream& out, const script::ScriptEngine& engine);

}  // namespace kestrava::tools
