// Value types of the script language, the cells and tables that hold variables, and the
// conversions between the three types.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrava::script {

// Script text: UTF-16 code units; lengths and positions count code units.
using ScriptText = std::u16string;

enum ScriptType : int32_t {
  TypeNone = 0,
  TypeInteger = 1,
  TypeFloat = 2,
  TypeString = 3,
};

struct ValueCell {
  int32_t type = TypeNone;  // ScriptType of the variable held here
  union {
    int32_t integer;
    float real;
  };
  // Link cells only: the parent's cell, set by the host. Kept apart from the value so that a
  // number can never be taken for a reference.
  ValueCell* link = nullptr;
  ScriptText text;

  ValueCell() : integer(0) {}
};

// Cells are addressed by variable index. Link cells of other tables point into a table, so a
// table that link cells refer to must not grow while they do (growth happens only when
// variables are defined).
struct ValueTable {
  std::vector<ValueCell> cells;

  void GrowTo(size_t count) {
    if (cells.size() < count) {
      cells.resize(count);
    }
  }
};

struct SymbolEntry {
  int32_t type = TypeNone;
  int32_t index = 0;
};

struct SymbolTable {
  std::unordered_map<std::string, SymbolEntry> entries;

  const SymbolEntry* Find(const std::string& name) const {
    auto found = entries.find(name);
    return found == entries.end() ? nullptr : &found->second;
  }
  int32_t Count() const { return static_cast<int32_t>(entries.size()); }
};

// --- conversions ---

// Rounds to the nearest integer, halves to even; NaN and values outside 32 bits give INT32_MIN.
int32_t FloatToInteger(double value);
inline float IntegerToFloat(int32_t value) { return static_cast<float>(value); }

ScriptText IntegerToText(int32_t value);
ScriptText FloatToText(float value);
int32_t TextToInteger(std::u16string_view text);
float TextToFloat(std::u16string_view text);

// UTF-8 at the host boundary (console, GUI texts, clipboard), decoded strictly: each ill-formed
// sequence (an overlong form included) becomes U+FFFD, and so does a lone surrogate on the way back.
ScriptText Utf8ToText(std::string_view utf8);
std::string TextToUtf8(std::u16string_view text);

// Letter of a ScriptType in signatures: 'i', 'f', 's'; '?' for none.
char TypeLetter(int32_t type);

}  // namespace kestrava::script
