#include "CommandLine.h"

#include <cmath>
#include <cstdlib>

namespace kestrava::typeface_tool {

namespace {

std::string ShowBound(double value) {
  if (value == std::floor(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

bool IsWhole(double value) { return value == std::floor(value); }

// The error text when the value does not fit the spec.
std::optional<std::string> CheckValue(const OptionSpec& spec, const std::string& value) {
  if (spec.kind == OptionSpec::Text) return std::nullopt;
  if (spec.kind == OptionSpec::Codes) {
    std::string error;
    if (!ParseCodeList(value, error)) return "--" + std::string(spec.name) + ": " + error;
    return std::nullopt;
  }
  const std::optional<double> number = ParseNumber(value);
  const bool fits = number && (spec.aboveLow ? *number > spec.low : *number >= spec.low) && *number <= spec.high &&
                    (spec.kind == OptionSpec::Number || IsWhole(*number));
  if (fits) return std::nullopt;
  std::string wanted = spec.kind == OptionSpec::Integer ? "a whole number" : "a number";
  if (spec.aboveLow) {
    wanted += " above " + ShowBound(spec.low) + " and at most " + ShowBound(spec.high);
  } else {
    wanted += " in " + ShowBound(spec.low) + ".." + ShowBound(spec.high);
  }
  return "--" + std::string(spec.name) + " must be " + wanted + ", not '" + value + "'";
}

const OptionSpec* FindSpec(std::span<const OptionSpec> specs, const std::string& name) {
  for (const OptionSpec& spec : specs) {
    if (name == spec.name) return &spec;
  }
  return nullptr;
}

}  // namespace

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

std::optional<std::vector<int>> ParseCodeList(const std::string& text, std::string& error) {
  std::vector<int> codes;
  std::size_t at = 0;
  while (at <= text.size()) {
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
    for (int code = static_cast<int>(*low); code <= static_cast<int>(*high); ++code) codes.push_back(code);
    at = comma + 1;
  }
  return codes;
}

std::optional<Arguments> ReadArguments(std::span<char* const> words, std::span<const OptionSpec> specs,
                                       std::string& error) {
  Arguments arguments;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string word = words[i];
    if (word == "--help" || word == "-h") {
      arguments.help = true;
      continue;
    }
    if (word == "-o" && FindSpec(specs, "output") != nullptr) word = "--output";
    if (word.size() <= 2 || word.compare(0, 2, "--") != 0) {
      arguments.positional.push_back(word);
      continue;
    }
    const OptionSpec* spec = FindSpec(specs, word.substr(2));
    if (spec == nullptr) {
      error = "unknown option " + word;
      return std::nullopt;
    }
    if (i + 1 >= words.size()) {
      error = "option " + word + " needs a value";
      return std::nullopt;
    }
    const std::string value = words[++i];
    if (const std::optional<std::string> problem = CheckValue(*spec, value)) {
      error = *problem;
      return std::nullopt;
    }
    arguments.options[spec->name] = value;
  }
  return arguments;
}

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
