/*
 * Reads and writes the key=value text of kept files, and lets callers take values out of it one by
 * one. ReadKeptText skips blank and '#' lines, requires a "<kind> <version>" header no newer than
 * the given version, and collects trimmed pairs until an "end" line, noting each problem in words
 * instead of failing. TakeInteger and TakeIntegers erase every key they look at, good or bad, so
 * calling NoteUnknownKeys after all takes reports only keys nobody asked for. WriteKeptText and
 * JoinIntegers produce the same form that these readers accept.
 */
#include "game/KeptFile.h"

#include <charconv>
#include <set>

#include "platform/Utf8.h"

namespace kestrava::game {

namespace {

// Carriage returns are trimmed too, so a file with CRLF line ends reads like one with LF; a text
// of only these characters gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The next line without its line end; advances the text past it.
std::string_view NextLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  // With no newline left, the whole rest is the line and the text becomes empty, which ends the
  // reading loop.
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

// The whole text must be the number: "12x" stops early and fails, and so does a value beyond the
// int range.
bool ParseInteger(std::string_view text, int& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

// A printable form of something read from the file, for a message: short, every control
// character escaped.
std::string Quoted(std::string_view text) { return platform::QuotedForMessage(text, 40); }

// Some editors begin a UTF-8 file with a byte-order mark.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// "<kind> <version>"; false when the line is of another kind or has no version.
bool ReadHeader(std::string_view line, std::string_view kind, int& version) {
  // The kind must be followed by a space, not a tab; blanks before the version are trimmed, so
  // "kestrava-settings   1" gives 1.
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos || line.substr(0, blank) != kind) return false;
  return ParseInteger(Trimmed(line.substr(blank + 1)), version);
}

}  // namespace

KeptText ReadKeptText(std::string_view text, std::string_view kind, int version) {
  KeptText kept;
  bool headerSeen = false, ended = false;
  int lineNumber = 0;
  std::set<std::string, std::less<>> repeated;
  // The mark is dropped only at the very start, before any line is split off.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  while (!text.empty()) {
    const std::string_view line = Trimmed(NextLine(text));
    ++lineNumber;
    // Skipped lines still count, so the numbers in messages are the file's own line numbers.
    if (line.empty() || line.front() == '#') continue;
    if (!headerSeen) {
      int written = 0;
      // The first line that is neither blank nor a comment must be the header; otherwise readable
      // stays false and later takes report no missing keys.
      if (!ReadHeader(line, kind, written)) {
        kept.problems.push_back("not a " + std::string(kind) + " file");
        return kept;
      }
      // Older forms are accepted; only a newer one is refused.
      if (written > version) {
        kept.problems.push_back("written by a newer version of the game (form " + std::to_string(written) + ")");
        return kept;
      }
      headerSeen = true;
      kept.readable = true;
      continue;
    }
    // Reading stops here; values before the end line stay.
    if (ended) {
      kept.problems.push_back("text after the end line");
      break;
    }
    if (line == "end") {
      ended = true;
      continue;
    }
    // The split is at the first '=', so "a=b=c" gives key "a" and value "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      kept.problems.push_back("line " + std::to_string(lineNumber) + " is not key=value: " + Quoted(line));
      continue;
    }
    const std::string key(Trimmed(line.substr(0, equals)));
    // The set makes a key noted once however often it repeats: on the third occurrence insert
    // fails and nothing is added.
    if (kept.values.contains(key) && repeated.insert(key).second) {
      kept.problems.push_back(Quoted(key) + " given more than once, the last one counts");
    }
    kept.values[key] = std::string(Trimmed(line.substr(equals + 1)));
  }
  // A text of only blanks and comments ends here, unreadable.
  if (!headerSeen) {
    kept.problems.push_back("empty");
  } else if (!ended) {
    kept.problems.push_back("cut short (no end line)");
  }
  return kept;
}

std::string WriteKeptText(std::string_view kind, int version, std::string_view comment,
                          const std::vector<std::pair<std::string, std::string>>& values) {
  std::string text = "# " + std::string(comment) + "\n";
  text += std::string(kind) + " " + std::to_string(version) + "\n";
  for (const auto& [key, value] : values) text += key + "=" + value + "\n";
  return text + "end\n";
}

int TakeInteger(KeptText& kept, std::string_view key, int min, int max, int fallback) {
  const auto found = kept.values.find(key);
  if (found == kept.values.end()) {
    if (kept.readable) kept.problems.push_back("'" + std::string(key) + "' missing");
    return fallback;
  }
  int value = 0;
  const bool good = ParseInteger(found->second, value) && value >= min && value <= max;
  if (!good) {
    kept.problems.push_back("'" + std::string(key) + "' is " + Quoted(found->second) + ", not a whole number " +
                            std::to_string(min) + ".." + std::to_string(max));
  }
  // Erased even when bad, so NoteUnknownKeys does not report it a second time.
  kept.values.erase(found);
  return good ? value : fallback;
}

std::vector<int> TakeIntegers(KeptText& kept, std::string_view key, std::size_t count, int min, int max,
                              const std::vector<int>& fallback) {
  const auto found = kept.values.find(key);
  if (found == kept.values.end()) {
    if (kept.readable) kept.problems.push_back("'" + std::string(key) + "' missing");
    return fallback;
  }
  std::vector<int> numbers;
  std::string_view rest = found->second;
  bool good = true;
  // Numbers are split at a space, and the rest is trimmed after each, so several blanks between
  // numbers are allowed; the loop stops at the first bad number.
  while (good && !rest.empty()) {
    const std::size_t blank = rest.find(' ');
    int value = 0;
    good = ParseInteger(rest.substr(0, blank), value) && value >= min && value <= max;
    numbers.push_back(value);
    rest = blank == std::string_view::npos ? std::string_view{} : Trimmed(rest.substr(blank + 1));
  }
  // For count 3, "3 4 5" gives {3, 4, 5}, while "3 4" gives the fallback; an empty value gives no
  // numbers and only suits a count of 0.
  good = good && numbers.size() == count;
  if (!good) {
    kept.problems.push_back("'" + std::string(key) + "' is " + Quoted(found->second) + ", not " +
                            std::to_string(count) + " whole numbers " + std::to_string(min) + ".." +
                            std::to_string(max));
  }
  kept.values.erase(found);
  return good ? numbers : fallback;
}

void NoteUnknownKeys(KeptText& kept) {
  for (const auto& [key, value] : kept.values) kept.problems.push_back("unknown key " + Quoted(key));
  kept.values.clear();
}

// {1, 2, 3} gives "1 2 3"; an empty list gives an empty text.
std::string JoinIntegers(const std::vector<int>& numbers) {
  std::string text;
  for (int number : numbers) text += (text.empty() ? "" : " ") + std::to_string(number);
  return text;
}

}  // namespace kestrava::game
