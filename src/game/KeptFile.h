// The text form of the files the game keeps for the player (settings, the saved campaign):
//
//   # comment lines anywhere
//   kestrava-settings 1        the kind of file and the version of its form
//   difficulty=1               one key=value per line
//   end                        the last line; a file without it was cut short
//
// Reading is forgiving: every value is taken on its own, and a bad one only falls back to its
// default. docs/saved-files.md describes the keys.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrava::game {

struct KeptText {
  std::map<std::string, std::string, std::less<>> values;  // not taken yet
  // What was wrong, in words; empty when the file was read clean.
  std::vector<std::string> problems;
  // False for a text that is not of the kind or is of a newer version: it yields no values.
  bool readable = false;
};

// A text that is not of the kind, or of a newer version, yields no values and one problem.
KeptText ReadKeptText(std::string_view text, std::string_view kind, int version);
std::string WriteKeptText(std::string_view kind, int version, std::string_view comment,
                          const std::vector<std::pair<std::string, std::string>>& values);

// Takes the key's value when it is a whole number in min..max; otherwise notes a problem (unless
// the text is not readable at all) and returns the fallback.
int TakeInteger(KeptText& kept, std::string_view key, int min, int max, int fallback);
// Takes a list of numbers, each in min..max, separated by blanks; the fallback when the key is
// missing, the count is wrong or a number is bad.
std::vector<int> TakeIntegers(KeptText& kept, std::string_view key, std::size_t count, int min, int max,
                              const std::vector<int>& fallback);
// Notes every key that was not taken.
void NoteUnknownKeys(KeptText& kept);

// Numbers separated by single blanks, as TakeIntegers reads them.
std::string JoinIntegers(const std::vector<int>& numbers);

}  // namespace kestrava::game
