// The command line of kestrava-typeface: each command declares its options with their ranges;
// anything else is refused with a message that names the command's help.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrava::typeface_tool {

struct OptionRule {
  enum Kind { Integer, Number, Codes, Text };
  const char* name;  // without the leading "--"
  Kind kind;
  double low = 0, high = 0;  // Integer and Number: the accepted range
  bool aboveLow = false;     // the low end itself is refused (a range like "above 0 and at most 64")
};

struct Arguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;  // as written; their values have been checked
  bool help = false;                           // --help or -h among the words
};

// Reads the words after the command. "-o" stands for "--output" where the command has that
// option. nullopt with the error when an option is unknown, lacks its value or has one that its
// rule refuses.
std::optional<Arguments> ReadArguments(std::span<char* const> words, std::span<const OptionRule> rules,
                                       std::string& error);

// The value of a checked numeric or text option, or the fallback when it was not given.
double NumberOption(const Arguments& arguments, const std::string& name, double fallback);
std::string TextOption(const Arguments& arguments, const std::string& name, const std::string& fallback = {});

// "1-3,7" → 1, 2, 3, 7; every code in 0..65535 and every range ascending. nullopt with the error
// otherwise.
std::optional<std::vector<int>> ParseCodeList(const std::string& text, std::string& error);

// A decimal or 0x-hexadecimal number; nullopt unless the whole text is one finite number.
std::optional<double> ParseNumber(const std::string& text);

}  // namespace kestrava::typeface_tool
