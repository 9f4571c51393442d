// Feeds arbitrary bytes to the settings reader. Whatever it reads, every value is in its range, and
// the settings written from it read back equal, clean, and are written again the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "KeptFilesFuzz.h"
#include "game/Settings.h"

using namespace kestrava;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const game::SettingsReading reading = game::ParseSettings(input);
  const game::Settings& s = reading.settings;
  fuzz::Expect(fuzz::InRange(s.difficulty, 0, 2), "difficulty out of range", input);
  fuzz::Expect(fuzz::InRange(s.graphicsLevel, 0, 2), "graphics level out of range", input);
  fuzz::Expect(fuzz::InRange(s.musicVolume, 0, 100), "music volume out of range", input);
  fuzz::Expect(fuzz::InRange(s.effectsVolume, 0, 100), "effects volume out of range", input);
  fuzz::Expect(fuzz::InRange(s.fullscreen, 0, 1), "fullscreen out of range", input);

  const std::string written = game::FormatSettings(s);
  const game::SettingsReading again = game::ParseSettings(written);
  fuzz::Expect(again.problems.empty(), "written settings read back with problems", written);
  fuzz::Expect(again.settings == s, "written settings read back different", written);
  fuzz::Expect(game::FormatSettings(again.settings) == written, "settings written twice differ", written);
  return 0;
}
