// The script language against Lua 5.4 and plain C++ on the same workloads: loops, Float
// arithmetic, typical GUI expressions (once and in the language's own loop), GUI arithmetic in a
// loop, text work (once and a million times in a loop), and compiling design expressions.
#include "script/Script.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/AllocationCount.h"

namespace {

using namespace kestrava::script;
using kestrava::bench::AllocationCounter;

constexpr int LoopCount = 1000;  // iterations of one loop workload

// --- harnesses ---

class Script {
 public:
  Script() { SetVariableFloat(engine, nullptr, "Pi", 3.14159274f, nullptr); }

  // Compiles with the engine's NewHandle and passes flags and parent through unchanged. A null
  // result becomes an exception carrying the source and the engine's error text, so a source that
  // fails to compile stops the benchmark during setup instead of timing a null program.
  ScriptProgram* Compile(const std::string& source, int32_t flags = 0, ScriptProgram* parent = nullptr) {
    ScriptProgram* program = CompileScript(engine, NewHandle, source, flags, parent);
    if (program == nullptr) {
      throw std::runtime_error(source + ": " + GetScriptError(engine));
    }
    return program;
  }

  // One engine per harness, so each benchmark starts from its own globals and its own compiled
  // programs.
  ScriptEngine engine;
};

class Lua {
 public:
  // Opens a fresh state with the standard libraries, which the Lua sources need for math.floor,
  // math.abs, math.sin, table.concat and the string methods.
  Lua() : state(luaL_newstate()) { luaL_openlibs(state); }
  ~Lua() { lua_close(state); }
  // Copying is deleted because the destructor closes the state; two copies would close the same
  // state twice.
  Lua(const Lua&) = delete;
  Lua& operator=(const Lua&) = delete;

  // Runs a chunk that returns a function and keeps that function; returns its reference.
  int Function(const std::string& chunk) {
    // luaL_loadstring compiles the chunk and lua_pcall runs it expecting one result: the function
    // the chunk returns. On either failure the error message sits on top of the stack and becomes
    // the exception text.
    if (luaL_loadstring(state, chunk.c_str()) != LUA_OK || lua_pcall(state, 0, 1, 0) != LUA_OK) {
      throw std::runtime_error(lua_tostring(state, -1));
    }
    // luaL_ref pops the function into the registry, which keeps it alive and off the stack. The
    // integer key is what the benchmarks later push back with lua_rawgeti.
    return luaL_ref(state, LUA_REGISTRYINDEX);
  }

  // Runs a chunk that returns a table and keeps that table; returns its reference.
  int Table(const char* chunk) {
    // luaL_dostring keeps every result of the chunk and luaL_ref takes only the top one, so the
    // chunk should return just the table.
    if (luaL_dostring(state, chunk) != LUA_OK) throw std::runtime_error(lua_tostring(state, -1));
    return luaL_ref(state, LUA_REGISTRYINDEX);
  }

  lua_State* state;
};

// Calls a Lua function of one table argument once per iteration and keeps its numeric result.
void RunLuaFunctionOfTable(benchmark::State& state, const std::string& source, const char* table) {
  // The chunk runs and the table is built once, outside the timed loop, so only the call itself is
  // measured.
  Lua lua;
  const int function = lua.Function(source);
  const int control = lua.Table(table);
  // Each iteration pushes the function and the same table, calls it with one argument and one
  // result, then pops the result, so the stack ends as it began. The table is shared by all
  // iterations, so any fields the function writes into it stay there.
  for (auto _ : state) {
    lua_rawgeti(lua.state, LUA_REGISTRYINDEX, function);
    lua_rawgeti(lua.state, LUA_REGISTRYINDEX, control);
    // An unprotected call, unlike the lua_pcall used at setup.
    lua_call(lua.state, 1, 1);
    benchmark::DoNotOptimize(lua_tonumber(lua.state, -1));
    lua_pop(lua.state, 1);
  }
}

// --- Integer While loop ---

const char* const IntegerLoopScript = "i = 0, s = 0, While(i < 1000, (s = s + i; i = i + 1)), s";
const char* const IntegerLoopLua = R"(return function()
  local i, s = 0, 0
  while i < 1000 do s = s + i; i = i + 1 end
  return s
end)";

// Declares i and s as Integers in a parent program, then compiles the loop against that parent
// with its symbols and values shared. The loop runs with no value table, and the result is read
// from the program's own value table. Cell 1 there is s, the second variable declared.
void IntegerLoop_Script(benchmark::State& state) {
  Script script;
  ScriptProgram* type = script.Compile("i.i, s.i");
  ScriptProgram* program = script.Compile(IntegerLoopScript, ShareParentSymbols | ShareParentValues, type);
  // Created only after both compiles, so its count starts after setup.
  AllocationCounter counter(state);
  for (auto _ : state) {
    ExecuteScript(script.engine, program, nullptr);
    // With 1000 iterations, s ends at 999 * 1000 / 2 = 499500.
    benchmark::DoNotOptimize(GetValueTable(program)->cells[1].integer);
  }
}

// Calls a Lua function without arguments once per iteration and keeps its numeric result.
void RunLuaLoop(benchmark::State& state, const char* source) {
  Lua lua;
  // The Lua function runs once per iteration and rebuilds its locals each time, just as the script
  // program rebuilds i and s.
  int function = lua.Function(source);
  for (auto _ : state) {
    lua_rawgeti(lua.state, LUA_REGISTRYINDEX, function);
    lua_call(lua.state, 0, 1);
    benchmark::DoNotOptimize(lua_tonumber(lua.state, -1));
    lua_pop(lua.state, 1);
  }
}

void IntegerLoop_Lua(benchmark::State& state) { RunLuaLoop(state, IntegerLoopLua); }

// Plain C++ for the same integer loop, with the same bound as the script's literal 1000.
void IntegerLoop_Cpp(benchmark::State& state) {
  for (auto _ : state) {
    int32_t i = 0;
    int32_t s = 0;
    while (i < LoopCount) {
      // The sum goes through uint32_t so that any overflow would wrap instead of being undefined;
      // here it peaks at 499500. Calling DoNotOptimize on every step stops the compiler from
      // folding the whole loop into a constant.
      benchmark::DoNotOptimize(s = static_cast<int32_t>(static_cast<uint32_t>(s) + static_cast<uint32_t>(i)));
      i = i + 1;
    }
    benchmark::DoNotOptimize(s);
  }
}

// --- Float arithmetic in a loop ---

const char* const FloatLoopScript = "i = 0, x = 0.0, While(i < 1000, (x = x * 0.5 + 1.25 - x / 4.0; i = i + 1)), x";
const char* const FloatLoopLua = R"(return function()
  local i, x = 0, 0.0
  while i < 1000 do x = x * 0.5 + 1.25 - x / 4.0; i = i + 1 end
  return x
end)";

// Declares i as an Integer and x as a Float. Cell 1 is x, so it is read through real.
void FloatLoop_Script(benchmark::State& state) {
  Script script;
  ScriptProgram* type = script.Compile("i.i, x.f");
  ScriptProgram* program = script.Compile(FloatLoopScript, ShareParentSymbols | ShareParentValues, type);
  AllocationCounter counter(state);
  for (auto _ : state) {
    ExecuteScript(script.engine, program, nullptr);
    benchmark::DoNotOptimize(GetValueTable(program)->cells[1].real);
  }
}

void FloatLoop_Lua(benchmark::State& state) { RunLuaLoop(state, FloatLoopLua); }

// x * 0.5 - x / 4 is 0.25 * x, so each step computes x = 0.25 * x + 1.25. Starting from 0 this
// gives 1.25, then 1.5625, and it converges on 1.25 / 0.75 ≈ 1.6667.
void FloatLoop_Cpp(benchmark::State& state) {
  for (auto _ : state) {
    float x = 0.0f;
    for (int i = 0; i < LoopCount; ++i) {
      benchmark::DoNotOptimize(x = x * 0.5f + 1.25f - x / 4.0f);
    }
    benchmark::DoNotOptimize(x);
  }
}

// --- typical GUI expressions, evaluated against one control's variables ---

const char* const GuiVariables =
    "hover.i = 1, color.i = 3355443, fade.f = 0.35, x.i = 200, w.i = 180, y.i = 40, h.i = 32, "
    "state.i = 3, visible.i = 1, alpha.f = 200.0, posX.i = 120, offset.i = 7, delta.i = -5, "
    "mx.i = 250, my.i = 50";

// Integer results, then Float results.
const std::array<const char*, 4> GuiIntegerScripts{
    "If(hover, Blend(color, 16777215, fade), color)",
    "Limit(x + w / 2 - 10, 0, 1024)",
    "posX + offset * 2 - Abs(delta)",
    "mx >= x & mx < x + w & my >= y & my < y + h",
};
// With state 3 and visible 1, the first expression gives 200 * 0.5 = 100. The second gives 200 /
// 255 * sin(Pi / 4) ≈ 0.784 * 0.707 ≈ 0.555, which Limit leaves unchanged.
const std::array<const char*, 2> GuiFloatScripts{
    "If(state > 2 & visible, alpha * 0.5, alpha)",
    "Limit(alpha / 255.0 * Sin(Pi / 4.0), 0.0, 1.0)",
};

// Put in front of every GUI function chunk, so blend, limit, abs, sin and pi become upvalues of
// each compiled function. blend rounds f * 255 half up and keeps 8 bits; with t = 0 it returns
// only c1's low 24 bits. Otherwise it mixes each of the three 8-bit channels as (c1 * (255 - t) +
// c2 * t) // 255. limit returns lo when hi < lo, the same rule as LimitCpp.
const char* const GuiLuaPrelude = R"(
local function blend(c1, c2, f)
  local t = math.floor(f * 255 + 0.5) & 255
  if t == 0 then return c1 & 0xFFFFFF end
  local r = 0
  for shift = 0, 16, 8 do
    r = r | (((((c1 >> shift) & 255) * (255 - t) + ((c2 >> shift) & 255) * t) // 255) << shift)
  end
  return r
end
local function limit(v, lo, hi)
  if v < lo then return lo end
  if v > hi then if hi < lo then return lo end return hi end
  return v
end
local abs, sin, pi = math.abs, math.sin, 3.14159274
)";
// Lua needs ~= 0 tests because 0 counts as true there, // to keep v.w / 2 an integer, and "and 1
// or 0" to turn the boolean hit test into a number. With the table's values the four results are
// the blend, 200 + 90 - 10 = 280, 120 + 14 - 5 = 129, and 1.
const std::array<const char*, 4> GuiIntegerLua{
    "return function(v) if v.hover ~= 0 then return blend(v.color, 16777215, v.fade) end return v.color end",
    "return function(v) return limit(v.x + v.w // 2 - 10, 0, 1024) end",
    "return function(v) return v.posX + v.offset * 2 - abs(v.delta) end",
    "return function(v) return (v.mx >= v.x and v.mx < v.x + v.w and v.my >= v.y and v.my < v.y + v.h) and 1 or 0 end",
};
const std::array<const char*, 2> GuiFloatLua{
    "return function(v) if v.state > 2 and v.visible ~= 0 then return v.alpha * 0.5 end return v.alpha end",
    "return function(v) return limit(v.alpha / 255.0 * sin(pi / 4.0), 0.0, 1.0) end",
};

// The RunOnce type program declares the fifteen control variables, and one value table made from
// it serves as the control. Each expression is compiled with ResultInteger or ResultFloat to match
// the Evaluate call later used on it.
void GuiExpressions_Script(benchmark::State& state) {
  Script script;
  ScriptProgram* type = script.Compile(GuiVariables, RunOnce);
  ValueTable* control = NewValueTable(script.engine, type);
  std::vector<ScriptProgram*> integers;
  std::vector<ScriptProgram*> floats;
  for (const char* source : GuiIntegerScripts) {
    integers.push_back(script.Compile(source, ShareParentSymbols | ShareParentValues | ResultInteger, type));
  }
  for (const char* source : GuiFloatScripts) {
    floats.push_back(script.Compile(source, ShareParentSymbols | ShareParentValues | ResultFloat, type));
  }
  // Setup, including every compile and the value table, happens before counting starts.
  AllocationCounter counter(state);
  for (auto _ : state) {
    for (ScriptProgram* program : integers) {
      benchmark::DoNotOptimize(EvaluateInteger(script.engine, program, control));
    }
    for (ScriptProgram* program : floats) {
      benchmark::DoNotOptimize(EvaluateFloat(script.engine, program, control));
    }
  }
}

void GuiExpressions_Lua(benchmark::State& state) {
  Lua lua;
  std::vector<int> integers;
  std::vector<int> floats;
  for (const char* source : GuiIntegerLua) {
    // Each source is compiled as its own chunk with the prelude in front, so the prelude's
    // functions are built again for each of the six.
    integers.push_back(lua.Function(std::string(GuiLuaPrelude) + source));
  }
  for (const char* source : GuiFloatLua) {
    floats.push_back(lua.Function(std::string(GuiLuaPrelude) + source));
  }
  // Mirrors GuiVariables. alpha is written as 200.0 so that it stays a Lua float, like alpha.f.
  const int control = lua.Table(R"(return {hover = 1, color = 3355443, fade = 0.35, x = 200, w = 180, y = 40,
        h = 32, state = 3, visible = 1, alpha = 200.0, posX = 120, offset = 7, delta = -5, mx = 250, my = 50})");
  // Leaves the single result on the stack; each caller reads it and pops it.
  auto call = [&lua, control](int function) {
    lua_rawgeti(lua.state, LUA_REGISTRYINDEX, function);
    lua_rawgeti(lua.state, LUA_REGISTRYINDEX, control);
    lua_call(lua.state, 1, 1);
  };
  for (auto _ : state) {
    for (int function : integers) {
      call(function);
      // Integer results are read with lua_tointeger and Float results with lua_tonumber, matching
      // EvaluateInteger and EvaluateFloat on the script side.
      benchmark::DoNotOptimize(lua_tointeger(lua.state, -1));
      lua_pop(lua.state, 1);
    }
    for (int function : floats) {
      call(function);
      benchmark::DoNotOptimize(lua_tonumber(lua.state, -1));
      lua_pop(lua.state, 1);
    }
  }
}

// The same fifteen values as GuiVariables, held as plain fields.
struct GuiControl {
  int32_t hover = 1, color = 3355443;
  float fade = 0.35f;
  int32_t x = 200, w = 180, y = 40, h = 32, state = 3, visible = 1;
  float alpha = 200.0f;
  int32_t posX = 120, offset = 7, delta = -5, mx = 250, my = 50;
};

// Worked example with fade 0.35: t = nearbyint(89.25) = 89. A channel that is 0 in c1 and 255 in
// c2 becomes (0 * 166 + 255 * 89) / 255 = 89. nearbyint rounds halves by the current rounding
// mode, while the Lua prelude rounds them up; the two differ only on exact halves.
int32_t BlendCpp(int32_t c1, int32_t c2, float f) {
  int32_t t = static_cast<int32_t>(std::nearbyint(f * 255.0f)) & 0xFF;
  if (t == 0) return c1 & 0xFFFFFF;
  int32_t r = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    r |= ((((c1 >> shift) & 255) * (255 - t) + ((c2 >> shift) & 255) * t) / 255) << shift;
  }
  return r;
}

template <class T>
T LimitCpp(T v, T lo, T hi) {
  // Examples: (280, 0, 1024) gives 280, (-3, 0, 1024) gives 0, and (5, 10, 3) gives 10, because lo
  // wins when the bounds are crossed.
  return v < lo ? lo : (v > hi ? (hi < lo ? lo : hi) : v);
}

void GuiExpressions_Cpp(benchmark::State& state) {
  GuiControl c;
  for (auto _ : state) {
    // Makes the compiler assume c may have changed, so the six expressions are computed on every
    // iteration instead of being hoisted out as constants.
    benchmark::DoNotOptimize(&c);
    benchmark::DoNotOptimize(c.hover ? BlendCpp(c.color, 16777215, c.fade) : c.color);
    benchmark::DoNotOptimize(LimitCpp(c.x + c.w / 2 - 10, 0, 1024));
    benchmark::DoNotOptimize(c.posX + c.offset * 2 - std::abs(c.delta));
    benchmark::DoNotOptimize(c.mx >= c.x && c.mx < c.x + c.w && c.my >= c.y && c.my < c.y + c.h);
    benchmark::DoNotOptimize(c.state > 2 && c.visible ? c.alpha * 0.5f : c.alpha);
    // Uses the same Float value of Pi that the script harness sets as a global.
    benchmark::DoNotOptimize(LimitCpp(c.alpha / 255.0f * std::sin(3.14159274f / 4.0f), 0.0f, 1.0f));
  }
}

// --- text work ---

const char* const TextScript =
    "list = List(name, title, String(count)), "
    "label = Take(list, 2) + ': ' + Part(name, 2, 3) + Take(list, 3), "
    "Length(label) + Count(list)";

// A list is byte 2, the entries joined by byte 30, then byte 3. take and count track nesting
// depth, so separators inside a nested list are ignored, and an empty list \2\3 has no entries.
// Here take(list, 2) is "Graphics level", name:sub(2, 4) is "pti" and take(list, 3) is "3". The
// label is 14 + 2 + 3 + 1 = 20 long, and 20 + 3 entries gives 23.
const char* const TextLua = R"(
local function list(...)
  return "\2" .. table.concat({...}, "\30") .. "\3"
end
local function take(s, n)
  local entry, depth, start = 0, 0, nil
  for at = 1, #s do
    local c = s:byte(at)
    local opens = false
    if c == 2 then
      opens = depth == 0 and s:byte(at + 1) ~= 3
      depth = depth + 1
    elseif c == 30 and depth == 1 then
      if start then return s:sub(start, at - 1) end
      opens = true
    elseif c == 3 then
      if depth == 1 and start then return s:sub(start, at - 1) end
      depth = depth - 1
    end
    if opens then entry = entry + 1; if entry == n then start = at + 1 end end
  end
  return start and s:sub(start) or ""
end
local function count(s)
  local n, depth = 0, 0
  for at = 1, #s do
    local c = s:byte(at)
    if c == 2 then
      if depth == 0 and s:byte(at + 1) ~= 3 then n = n + 1 end
      depth = depth + 1
    elseif c == 30 and depth == 1 then n = n + 1
    elseif c == 3 then depth = depth - 1 end
  end
  return n
end
return function(v)
  v.list = list(v.name, v.title, tostring(v.count))
  v.label = take(v.list, 2) .. ": " .. v.name:sub(2, 4) .. take(v.list, 3)
  return #v.label + count(v.list)
end)";

// list and label are declared without initial values; the program writes both into the control
// table on every run. Cell 4 is label.
void TextWork_Script(benchmark::State& state) {
  Script script;
  ScriptProgram* type =
      script.Compile("name.s = 'Options', title.s = 'Graphics level', count.i = 3, list.s, label.s", RunOnce);
  ValueTable* control = NewValueTable(script.engine, type);
  ScriptProgram* program = script.Compile(TextScript, ShareParentSymbols | ShareParentValues, type);
  AllocationCounter counter(state);
  for (auto _ : state) {
    ExecuteScript(script.engine, program, control);
    benchmark::DoNotOptimize(control->cells[4].text.data());
  }
}

void TextWork_Lua(benchmark::State& state) {
  RunLuaFunctionOfTable(state, TextLua, "return {name = 'Options', title = 'Graphics level', count = 3}");
}

void TextWork_Cpp(benchmark::State& state) {
  std::u16string name = u"Options";
  std::u16string title = u"Graphics level";
  int32_t count = 3;
  for (auto _ : state) {
    // u"\36" is an octal escape for code unit 30, the same separator as Lua's decimal "\30".
    // IntegerToText comes from the script library, so count is formatted the same way the script's
    // String formats it.
    std::u16string list = u"\2" + name + u"\36" + title + u"\36" + IntegerToText(count) + u"\3";
    // The list is built here with exactly three entries, so two separator searches are enough.
    // second and third index just past each separator. The last entry stops at size() - 1, which
    // drops the closing \3.
    size_t second = list.find(u'\36') + 1;
    size_t third = list.find(u'\36', second) + 1;
    std::u16string label = list.substr(second, third - 1 - second) + u": " + name.substr(1, 3) +
                           list.substr(third, list.size() - 1 - third);
    benchmark::DoNotOptimize(label.data());
    // The size plus 3 stands in for Count(list), since this list always holds three entries.
    benchmark::DoNotOptimize(label.size() + 3);
  }
}

// --- a text built, cut and measured a million times in the language's own loop ---

constexpr int MillionLoops = 1000000;

const char* const TextLoopScript =
    "i = 0, n = 0, "
    "While(i < 1000000, (s = 'Hello, ' + name + '!'; t = Part(s, 3, 5); n = n + Length(s) + Length(t); i = i + 1)), "
    "n";
// s:sub(3, 7) takes five characters from the third, like Part(s, 3, 5) and substr(2, 5). "Hello,
// Kestrava!" is 16 long, so n grows by 21 per pass and reaches 21000000, within int32 range.
const char* const TextLoopLua = R"(return function(v)
  local name = v.name
  local i, n = 0, 0
  while i < 1000000 do
    local s = 'Hello, ' .. name .. '!'
    local t = s:sub(3, 7)
    n = n + #s + #t
    i = i + 1
  end
  return n
end)";

void TextLoop_Script(benchmark::State& state) {
  Script script;
  // Declares name, s, t, i and n, so n is cell 4.
  ScriptProgram* type = script.Compile("name.s = 'Kestrava', s.s, t.s, i.i, n.i", RunOnce);
  ValueTable* control = NewValueTable(script.engine, type);
  ScriptProgram* program = script.Compile(TextLoopScript, ShareParentSymbols | ShareParentValues, type);
  AllocationCounter counter(state);
  for (auto _ : state) {
    ExecuteScript(script.engine, program, control);
    benchmark::DoNotOptimize(control->cells[4].integer);
  }
  // Adds a label to the report; nothing here compares the measured time against it.
  state.SetLabel("goal <= 0.7");
}

void TextLoop_Lua(benchmark::State& state) { RunLuaFunctionOfTable(state, TextLoopLua, "return {name = 'Kestrava'}"); }

void TextLoop_Cpp(benchmark::State& state) {
  const std::u16string name = u"Kestrava";
  for (auto _ : state) {
    int32_t n = 0;
    for (int i = 0; i < MillionLoops; ++i) {
      std::u16string s = u"Hello, " + name + u"!";
      std::u16string t = s.substr(2, 5);
      benchmark::DoNotOptimize(s.data());
      benchmark::DoNotOptimize(t.data());
      n += static_cast<int32_t>(s.size() + t.size());
    }
    benchmark::DoNotOptimize(n);
  }
}

// --- a GUI expression evaluated a million times in the language's own loop ---

// The hit test every control's event area makes on every mouse event.
const char* const GuiLoopScript =
    "i = 0, While(i < 1000000, (c = mx >= x & mx < x + w & my >= y & my < y + h; i = i + 1)), c";
const char* const GuiLoopLua = R"(return function(v)
  local i, c = 0, 0
  while i < 1000000 do
    c = (v.mx >= v.x and v.mx < v.x + v.w and v.my >= v.y and v.my < v.y + v.h) and 1 or 0
    i = i + 1
  end
  return c
end)";

void GuiExpressionLoop_Script(benchmark::State& state) {
  Script script;
  // The fifteen GUI variables come first, then i at cell 15 and c at cell 16. With these values,
  // 250 lies within 200 to 380 and 50 within 40 to 72, so c ends at 1.
  ScriptProgram* type = script.Compile(std::string(GuiVariables) + ", i.i, c.i", RunOnce);
  ValueTable* control = NewValueTable(script.engine, type);
  ScriptProgram* program = script.Compile(GuiLoopScript, ShareParentSymbols | ShareParentValues, type);
  AllocationCounter counter(state);
  for (auto _ : state) {
    ExecuteScript(script.engine, program, control);
    benchmark::DoNotOptimize(control->cells[16].integer);
  }
  state.SetLabel("goal <= 0.5");
}

void GuiExpressionLoop_Lua(benchmark::State& state) {
  // The table holds only the six fields the hit test reads.
  RunLuaFunctionOfTable(state, GuiLoopLua, "return {x = 200, w = 180, y = 40, h = 32, mx = 250, my = 50}");
}

void GuiExpressionLoop_Cpp(benchmark::State& state) {
  GuiControl c;
  for (auto _ : state) {
    int32_t result = 0;
    for (int i = 0; i < MillionLoops; ++i) {
      // Inside the inner loop, so the hit test is worked out a million times rather than once.
      benchmark::DoNotOptimize(&c);
      result = c.mx >= c.x && c.mx < c.x + c.w && c.my >= c.y && c.my < c.y + c.h;
    }
    benchmark::DoNotOptimize(result);
  }
}

// --- GUI arithmetic in the language's own loop: Mod, Limit, If and Blend on Floats and Integers ---

// A control's animation worked through step by step, as the design's own code does it: a phase,
// a fade that swings up and down, the caption colour blended towards the accent colour (two
// globals) by it, a position nudged within the screen, an angle wrapped at a full turn, and an
// Integer width taken from a Float product (rounded on assignment).
const char* const GuiArithmeticScript =
    "i = 0, fade = 0.0, posX = 500, angle = 0.0, "
    "While(i < 1000, ("
    "phase = Mod(i, 60); "
    "fade = Limit(fade + If(phase < 30, 0.05, -0.05), 0.0, 1.0); "
    "color = Blend(ColorCaption, ColorCyan, fade); "
    "posX = Limit(posX + Mod(phase * 7, 13) - 6, 0, 1024); "
    "angle = Mod(angle + 7.5, 360.0); "
    "w = posX * fade; "
    "i = i + 1)), "
    "color + w";
// Written as a Lua programmer would for a hot loop: the colours in locals, Blend unrolled. Lua
// rounds the width half up, a step cheaper than the script's halves to even.
const char* const GuiArithmeticLua = R"(
local floor = math.floor
local function blendUnrolled(c1, c2, f)
  local t = floor(f * 255 + 0.5) & 255
  if t == 0 then return c1 & 0xFFFFFF end
  local u = 255 - t
  return ((c1 & 255) * u + (c2 & 255) * t) // 255
      | (((c1 >> 8) & 255) * u + ((c2 >> 8) & 255) * t) // 255 << 8
      | (((c1 >> 16) & 255) * u + ((c2 >> 16) & 255) * t) // 255 << 16
end
return function(v)
  local caption, cyan = v.caption, v.cyan
  local i, fade, posX, angle, phase, color, w = 0, 0.0, 500, 0.0, 0, 0, 0
  while i < 1000 do
    phase = i % 60
    fade = limit(fade + (phase < 30 and 0.05 or -0.05), 0.0, 1.0)
    color = blendUnrolled(caption, cyan, fade)
    posX = limit(posX + (phase * 7) % 13 - 6, 0, 1024)
    angle = (angle + 7.5) % 360.0
    w = floor(posX * fade + 0.5)
    i = i + 1
  end
  return color + w
end)";
// The Lua table in GuiArithmeticLoop_Lua repeats these two values as literals, so the two must be
// kept equal.
constexpr int32_t ColorCaption = 13421772;
constexpr int32_t ColorCyan = 16776960;

void GuiArithmeticLoop_Script(benchmark::State& state) {
  Script script;
  // Set as engine globals before compiling, so the script can read ColorCaption and ColorCyan as
  // globals and not as control variables.
  SetVariableInteger(script.engine, nullptr, "ColorCaption", ColorCaption, nullptr);
  SetVariableInteger(script.engine, nullptr, "ColorCyan", ColorCyan, nullptr);
  // Declares the loop's variables, which puts color at cell 3. fade rises by 0.05 for phases 0 to
  // 29, then falls, clamped between 0 and 1. The posX step is (phase * 7) % 13 - 6, which is -6 at
  // phase 0, +1 at phase 1 and -5 at phase 2.
  ScriptProgram* type = script.Compile("i.i, phase.i, fade.f, color.i, posX.i, angle.f, w.i", RunOnce);
  ValueTable* control = NewValueTable(script.engine, type);
  ScriptProgram* program = script.Compile(GuiArithmeticScript, ShareParentSymbols | ShareParentValues, type);
  AllocationCounter counter(state);
  for (auto _ : state) {
    ExecuteScript(script.engine, program, control);
    benchmark::DoNotOptimize(control->cells[3].integer);
  }
  state.SetLabel("goal <= 0.45");
}

void GuiArithmeticLoop_Lua(benchmark::State& state) {
  // The prelude supplies limit; the arithmetic chunk then adds blendUnrolled, which replaces blend
  // in the loop.
  RunLuaFunctionOfTable(state, std::string(GuiLuaPrelude) + GuiArithmeticLua,
                        "return {caption = 13421772, cyan = 16776960}");
}

void GuiArithmeticLoop_Cpp(benchmark::State& state) {
  int32_t caption = ColorCaption;
  int32_t cyan = ColorCyan;
  for (auto _ : state) {
    // Hides the colours' values from the compiler, so BlendCpp cannot be folded using known
    // inputs.
    benchmark::DoNotOptimize(caption);
    benchmark::DoNotOptimize(cyan);
    int32_t phase = 0, color = 0, posX = 500, w = 0;
    float fade = 0.0f, angle = 0.0f;
    for (int32_t i = 0; i < LoopCount; ++i) {
      phase = i % 60;
      fade = LimitCpp(fade + (phase < 30 ? 0.05f : -0.05f), 0.0f, 1.0f);
      color = BlendCpp(caption, cyan, fade);
      posX = LimitCpp(posX + (phase * 7) % 13 - 6, 0, 1024);
      // std::fmod plays the part of the Float Mod. angle does not feed the final sum, so
      // DoNotOptimize below keeps it from being dropped.
      angle = std::fmod(angle + 7.5f, 360.0f);
      // FloatToInteger comes from the script library, so w is converted the same way the script
      // converts a Float when it is assigned to an Integer.
      w = FloatToInteger(static_cast<float>(posX) * fade);
      benchmark::DoNotOptimize(angle);
    }
    benchmark::DoNotOptimize(color + w);
  }
}

// --- compile throughput: typical design expressions compiled per second ---

const std::array<const char*, 8> DesignScripts{
    "If(hover, Blend(color, 16777215, fade), color)",
    "Limit(x + w / 2 - 10, 0, 1024)",
    "fade = Limit(fade + If(hover, 0.1, -0.1), 0.0, 1.0)",
    "mx >= x & mx < x + w & my >= y & my < y + h",
    "label = Take(list, 2) + ': ' + Part(name, 2, 3)",
    "If(state > 2 & visible, alpha * 0.5, alpha)",
    "posX + offset * 2 - Abs(delta)",
    "count = count + 1, If(count > 10, count = 0, count)",
};
const std::array<const char*, 8> DesignLua{
    "return function(v) if v.hover ~= 0 then return blend(v.color, 16777215, v.fade) end return v.color end",
    "return function(v) return limit(v.x + v.w // 2 - 10, 0, 1024) end",
    "return function(v) v.fade = limit(v.fade + (v.hover ~= 0 and 0.1 or -0.1), 0.0, 1.0) return v.fade end",
    "return function(v) return (v.mx >= v.x and v.mx < v.x + v.w and v.my >= v.y and v.my < v.y + v.h) and 1 or 0 end",
    "return function(v) v.label = take(v.list, 2) .. ': ' .. v.name:sub(2, 4) return v.label end",
    "return function(v) if v.state > 2 and v.visible ~= 0 then return v.alpha * 0.5 end return v.alpha end",
    "return function(v) return v.posX + v.offset * 2 - abs(v.delta) end",
    "return function(v) v.count = v.count + 1 if v.count > 10 then v.count = 0 end return v.count end",
};

void Compile_Script(benchmark::State& state) {
  Script script;
  // Adds list, name, label and count to the GUI variables, because some of the design expressions
  // read or write them.
  ScriptProgram* type = script.Compile(std::string(GuiVariables) + ", list.s, name.s, label.s, count.i", RunOnce);
  for (auto _ : state) {
    for (const char* source : DesignScripts) {
      // The compile and FreeScript are timed together. Freeing each program keeps the engine's
      // programs from piling up across iterations.
      ScriptProgram* program = script.Compile(source, ShareParentSymbols | ShareParentValues, type);
      FreeScript(script.engine, program);
    }
  }
  // Eight expressions per iteration, so the report shows expressions compiled per second.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(DesignScripts.size()));
}

void Compile_Lua(benchmark::State& state) {
  Lua lua;
  for (auto _ : state) {
    for (const char* source : DesignLua) {
      // Only loads each chunk and pops the resulting function, without running it. Names such as
      // blend, limit and take are therefore not needed, and no prelude is put in front.
      if (luaL_loadstring(lua.state, source) != LUA_OK) {
        throw std::runtime_error(lua_tostring(lua.state, -1));
      }
      lua_pop(lua.state, 1);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(DesignLua.size()));
}

}  // namespace

// Each workload is registered as Script, Lua and Cpp side by side, so the three times line up in
// the report.
BENCHMARK(IntegerLoop_Script);
BENCHMARK(IntegerLoop_Lua);
BENCHMARK(IntegerLoop_Cpp);
BENCHMARK(FloatLoop_Script);
BENCHMARK(FloatLoop_Lua);
BENCHMARK(FloatLoop_Cpp);
BENCHMARK(GuiExpressions_Script);
BENCHMARK(GuiExpressions_Lua);
BENCHMARK(GuiExpressions_Cpp);
BENCHMARK(TextWork_Script);
BENCHMARK(TextWork_Lua);
BENCHMARK(TextWork_Cpp);
// The million-pass loops report in milliseconds.
BENCHMARK(TextLoop_Script)->Unit(benchmark::kMillisecond);
BENCHMARK(TextLoop_Lua)->Unit(benchmark::kMillisecond);
BENCHMARK(TextLoop_Cpp)->Unit(benchmark::kMillisecond);
BENCHMARK(GuiExpressionLoop_Script)->Unit(benchmark::kMillisecond);
BENCHMARK(GuiExpressionLoop_Lua)->Unit(benchmark::kMillisecond);
BENCHMARK(GuiExpressionLoop_Cpp)->Unit(benchmark::kMillisecond);
// Back to the default time unit for the thousand-step arithmetic loop and the compile runs.
BENCHMARK(GuiArithmeticLoop_Script);
BENCHMARK(GuiArithmeticLoop_Lua);
BENCHMARK(GuiArithmeticLoop_Cpp);
BENCHMARK(Compile_Script);
BENCHMARK(Compile_Lua);
