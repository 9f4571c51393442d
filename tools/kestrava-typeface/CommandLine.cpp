/*
 * Checks command-line words against a command's table of OptionRule entries. ReadArguments sorts
 * the words into positionals and options: FindRule finds each option's rule, and CheckValue checks
 * its value with ParseNumber or ParseCodeList. Values are stored as the text that was typed.
 * NumberOption and TextOption read that text back later, with fallbacks for options that were not
 * given.
 */
#include "CommandLine.h"

#include <cmath>
#include <cstdlib>

namespace kestrava::typeface_tool {

namespace {

// Whole bounds below 1e15 are printed as integers, so a message reads "0..65535" rather than
// std::to_string's "65535.000000". Other bounds use %g, e.g. 0.5 prints as "0.5".
std::string ShowBound(double value) {
  if (value == std::floor(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

bool IsWhole(double value) { return value == std::floor(value); }

// The error text when the value does not fit the rule.
std::optional<std::string> CheckValue(const OptionRule& rule, const std::string& value) {
  // Text options take any value.
  if (rule.kind == OptionRule::Text) return std::nullopt;
  if (rule.kind == OptionRule::Codes) {
    std::string error;
    // Only success counts here; the parsed list is dropped, so later code has to parse the value
    // again.
    if (!ParseCodeList(value, error)) return "--" + std::string(rule.name) + ": " + error;
    return std::nullopt;
  }
  const std::optional<double> number = ParseNumber(value);
  // Example: for an Integer rule with low 1 and high 8, "2.5" passes the range test but fails
  // IsWhole, giving "--name must be a whole number in 1..8, not '2.5'". With aboveLow set, low 0
  // and high 64, "0" is refused as "above 0 and at most 64".
  const bool fits = number && (rule.aboveLow ? *number > rule.low : *number >= rule.low) && *number <= rule.high &&
                    (rule.kind == OptionRule::Number || IsWhole(*number));
  if (fits) return std::nullopt;
  std::string wanted = rule.kind == OptionRule::Integer ? "a whole number" : "a number";
  if (rule.aboveLow) {
    wanted += " above " + ShowBound(rule.low) + " and at most " + ShowBound(rule.high);
  } else {
    wanted += " in " + ShowBound(rule.low) + ".." + ShowBound(rule.high);
  }
  return "--" + std::string(rule.name) + " must be " + wanted + ", not '" + value + "'";
}

// Linear search in which the first rule with the name wins; a null result means the option is
// unknown.
const OptionRule* FindRule(std::span<const OptionRule> rules, const std::string& name) {
  for (const OptionRule& rule : rules) {
    if (name == rule.name) return &rule;
  }
  return nullptr;
}

}  // namespace

// Leading whitespace is refused here because strtod and strtoull would skip it, and *end must
// reach the terminator, so trailing text fails. In the hex path the sign is handled by hand:
// "-0x10" gives digits 1, strtoull reads "10" as 16, and the result is -16. The isxdigit check
// refuses forms such as "0x-5" that strtoull would otherwise accept. A hex float like "0x1p3"
// stops at 'p' and is refused. "inf" and "nan" fail isfinite.
std::optional<double> ParseNumber(const std::string& text) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
  const bool negative = text[0] == '-';
  const std::size_t digits = negative || text[0] == '+' ? 1 : 0;
  char* end = nullptr;
  double value = 0;
  if (text.size() > digits + 2 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X')) {
    if (!std::isxdigit(static_cast<unsigned char>(text[digits + 2]))) return std::nullopt;
    value = static_cast<double>(std::strtoull(text.c_str() + digits + 2, &end, 16));
    if (negative) value = -value;
  } else {
    value = std::strtod(text.c_str(), &end);
  }
  if (end == nullptr || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Example "127-160,173": the first item splits at the dash into 127 and 160, and the second gives
// low = high = 173. The dash search starts at 1, so "-5" is read as one negative value and refused
// as below 0. Because the loop runs while at <= size, an empty text or a trailing comma yields an
// empty item, which fails.
std::optional<std::vector<int>> ParseCodeList(const std::string& text, std::string& error) {
  std::vector<int> codes;
  std::size_t at = 0;
  while (at <= text.size()) {
    // Clamping npos to the size lets the last item run to the end of the text.
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string item = text.substr(at, comma - at);
    const std::size_t dash = item.find('-', 1);
    const std::optional<double> low = ParseNumber(item.substr(0, dash));
    const std::optional<double> high = ParseNumber(dash == std::string::npos ? item : item.substr(dash + 1));
    const auto isCode = [](const std::optional<double>& code) {
      return code && *code >= 0 && *code <= 65535 && IsWhole(*code);
    };
    if (!isCode(low) || !isCode(high) || *low > *high) {
      error = "bad code list item '" + item + "' (codes and ascending ranges of codes in 0..65535, e.g. 127-160,173)";
      return std::nullopt;
    }
    // Ranges are inclusive, and a code given twice stays twice: "1-3,2" gives 1, 2, 3, 2.
    for (int code = static_cast<int>(*low); code <= static_cast<int>(*high); ++code) codes.push_back(code);
    // After the last item, at becomes size + 1, which ends the loop.
    at = comma + 1;
  }
  return codes;
}

// --help does not stop the scan, so later errors are still reported. Any word of two characters or
// less, or one not starting with "--", is positional; that includes "-x", "--" and "-o" when the
// command has no output option.
std::optional<Arguments> ReadArguments(std::span<char* const> words, std::span<const OptionRule> rules,
                                       std::string& error) {
  Arguments arguments;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string word = words[i];
    if (word == "--help" || word == "-h") {
      arguments.help = true;
      continue;
    }
    if (word == "-o" && FindRule(rules, "output") != nullptr) word = "--output";
    if (word.size() <= 2 || word.compare(0, 2, "--") != 0) {
      arguments.positional.push_back(word);
      continue;
    }
    const OptionRule* rule = FindRule(rules, word.substr(2));
    if (rule == nullptr) {
      error = "unknown option " + word;
      return std::nullopt;
    }
    if (i + 1 >= words.size()) {
      error = "option " + word + " needs a value";
      return std::nullopt;
    }
    // The next word is taken as the value whatever it looks like, so "--size --help" makes
    // "--help" the value of --size.
    const std::string value = words[++i];
    if (const std::optional<std::string> problem = CheckValue(*rule, value)) {
      error = *problem;
      return std::nullopt;
    }
    // Keyed by the rule's name, so repeating an option keeps only the last value.
    arguments.options[rule->name] = value;
  }
  return arguments;
}

// A stored value that does not parse as a number, such as a code list "1-3", also gives the
// fallback.
double NumberOption(const Arguments& arguments, const std::string& name, double fallback) {
  const auto found = arguments.options.find(name);
  if (found == arguments.options.end()) return fallback;
  return ParseNumber(found->second).value_or(fallback);
}

std::string TextOption(const Arguments& arguments, const std::string& name, const std::string& fallback) {
  const auto found = arguments.options.find(name);
  return found == arguments.options.end() ? fallback : found->second;
}

}  // namespace kestrava::typeface_tool
