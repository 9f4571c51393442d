/*
 * Turns the player's settings into and out of a kept text file, pushes them into the world, the
 * sound groups and the GUI sliders, and each frame reads them back from the platform and the
 * sliders. ParseSettings and FormatSettings share one kind and version of the kept format, so a
 * file written by one is read by the other. CurrentSettings gathers the live values, and
 * FollowPlayerChoices compares them with the kept copy before asking the player files to keep a
 * new one. Sliders are read through their script variables Value and Dragging, and only while the
 * slider is shown and its type declares Value as a number.
 */
#include "game/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "game/KeptFile.h"
#include "game/PlayerFiles.h"
#include "gui/Gui.h"
#include "gui/GuiRecords.h"
#include "gui/XmlTree.h"
#include "script/Script.h"

namespace kestrava::game {

namespace {

// The kind and version are given to both ReadKeptText and WriteKeptText, so the two must change
// together.
constexpr std::string_view kKind = "kestrava-settings";
constexpr int kVersion = 1;

// A slider shown on the sound page, or nullptr.
gui::Control* ShownSlider(Game& game, int number) {
  // With no GUI there is no slider, so FollowPlayerChoices leaves the volumes alone.
  if (game.gui == nullptr) return nullptr;
  gui::Control* slider = gui::FindControl(*game.gui, number);
  // A hidden slider counts as absent: only the page on screen can change a volume.
  return slider != nullptr && slider->hidden == 0 ? slider : nullptr;
}

// Whether the slider's type declares the variable as a number (Integer or Float).
bool SliderHasNumber(Game& game, int number, std::string_view name) {
  // Dereferences game.gui unchecked; its one caller runs only after ShownSlider has found the GUI.
  const gui::Control* slider = gui::FindControl(*game.gui, number);
  if (slider == nullptr || slider->type == nullptr || slider->type->program == nullptr) return false;
  std::int32_t declared = script::TypeNone;
  // A nullptr result means the type has no variable of that name; otherwise its declared type
  // comes back through the out argument.
  if (script::FindVariable(game.gui->engine, slider->type->program, std::string(name), 0, nullptr, &declared) ==
      nullptr) {
    return false;
  }
  return declared == script::TypeInteger || declared == script::TypeFloat;
}

// The slider's Value (0.0 .. 1.0) in whole percent; nothing when its type has no such number, so
// that a design without it never sets a volume.
std::optional<int> SliderPercent(Game& game, int number) {
  if (!SliderHasNumber(game, number, kSliderValue)) return std::nullopt;
  const float value = gui::ReadFloatValue(gui::GetControlVariable(*game.gui, number, kSliderValue));
  // Rounds to the nearest percent and clamps stray values: 0.456 gives 46, and 1.2 gives 120,
  // clamped to 100.
  return std::clamp(static_cast<int>(std::nearbyint(value * 100.0f)), 0, 100);
}

bool SliderHeld(Game& game, int number) {
  return gui::ReadIntValue(gui::GetControlVariable(*game.gui, number, kSliderDragging)) != 0;
}

void ShowOnSlider(Game& game, int number, int percent) {
  // Divides as a double, so 46 is written as the text "0.460000".
  gui::SetControlVariable(*game.gui, number, kSliderValue, std::to_string(percent / 100.0));
}

// Takes the old settings by copy and overwrites their window size with the current one, so the
// comparison ignores the size; it is also true when nothing changed at all, which keeps
// FollowPlayerChoices from writing every frame.
bool OnlyWindowMoved(Settings before, const Settings& now) {
  before.windowWidth = now.windowWidth;
  before.windowHeight = now.windowHeight;
  return before == now;
}

void SwitchFullscreen(Game& game) {
  platform::Platform& platform = game.platform;
  platform.SetFullscreen(!platform.Fullscreen());
}

}  // namespace

SettingsReading ParseSettings(std::string_view text) {
  KeptText kept = ReadKeptText(text, kKind, kVersion);
  const Settings defaults;
  SettingsReading reading;
  Settings& s = reading.settings;
  s.difficulty = TakeInteger(kept, "difficulty", 0, 2, defaults.difficulty);
  s.graphicsLevel = TakeInteger(kept, "graphics", 0, 2, defaults.graphicsLevel);
  s.musicVolume = TakeInteger(kept, "music", 0, 100, defaults.musicVolume);
  s.effectsVolume = TakeInteger(kept, "effects", 0, 100, defaults.effectsVolume);
  s.fullscreen = TakeInteger(kept, "fullscreen", 0, 1, defaults.fullscreen);
  // Files written before the window could be resized have no size: the default is no damage.
  if (kept.values.contains("window")) {
    // Both numbers are checked against the height's minimum, 240, and the shared maximum; the
    // width's own minimum follows below. For "300 400" the range passes, 300 is under 320, and
    // both sides keep 1024 x 768 with a problem noted.
    const std::vector<int> size = TakeIntegers(kept, "window", 2, kMinWindowHeight, kMaxWindowSide,
                                               {defaults.windowWidth, defaults.windowHeight});
    if (size[0] >= kMinWindowWidth) {
      s.windowWidth = size[0];
      s.windowHeight = size[1];
    } else {
      kept.problems.push_back("'window' is narrower than " + std::to_string(kMinWindowWidth));
    }
  }
  NoteUnknownKeys(kept);
  reading.problems = std::move(kept.problems);
  return reading;
}

std::string FormatSettings(const Settings& settings) {
  return WriteKeptText(kKind, kVersion, "Kestrava's settings, written by the game; see docs/saved-files.md.",
                       {{"difficulty", std::to_string(settings.difficulty)},
                        {"graphics", std::to_string(settings.graphicsLevel)},
                        {"music", std::to_string(settings.musicVolume)},
                        {"effects", std::to_string(settings.effectsVolume)},
                        {"fullscreen", std::to_string(settings.fullscreen)},
                        {"window", JoinIntegers({settings.windowWidth, settings.windowHeight})}});
}

// Only these two fields; the volumes go through ApplyVolumes, and fullscreen and the window size
// are not set here.
void ApplyOptionSettings(Game& game, const Settings& settings) {
  game.world.Difficulty = settings.difficulty;
  game.world.GraphicsLevel = settings.graphicsLevel;
}

void ApplyVolumes(Game& game, int musicPercent, int effectsPercent) {
  // The sound groups are set before the GUI check, so the volumes apply even with no GUI.
  game.sounds.SetGroupVolume(sound::SoundGroup::Music, musicPercent);
  game.sounds.SetGroupVolume(sound::SoundGroup::Effects, effectsPercent);
  if (game.gui == nullptr) return;
  game.gui->effectsVolume = effectsPercent;
  // Unlike FollowPlayerChoices, this also updates a hidden slider, so it shows the right value
  // once its page opens.
  if (gui::FindControl(*game.gui, kMusicSliderControl) != nullptr) {
    ShowOnSlider(game, kMusicSliderControl, musicPercent);
  }
  if (gui::FindControl(*game.gui, kEffectsSliderControl) != nullptr) {
    ShowOnSlider(game, kEffectsSliderControl, effectsPercent);
  }
}

Settings CurrentSettings(Game& game) {
  Settings settings;
  settings.difficulty = game.world.Difficulty;
  settings.graphicsLevel = game.world.GraphicsLevel;
  settings.musicVolume = game.sounds.GroupVolume(sound::SoundGroup::Music);
  settings.effectsVolume = game.sounds.GroupVolume(sound::SoundGroup::Effects);
  settings.fullscreen = game.platform.Fullscreen() ? 1 : 0;
  // An out-of-range size leaves the default 1024 x 768, so a written file always passes
  // ParseSettings' range checks.
  const platform::Point window = game.platform.WindowedSize();
  if (window.x >= kMinWindowWidth && window.y >= kMinWindowHeight && window.x <= kMaxWindowSide &&
      window.y <= kMaxWindowSide) {
    settings.windowWidth = window.x;
    settings.windowHeight = window.y;
  }
  return settings;
}

void FollowPlayerChoices(Game& game) {
  if (game.platform.FullscreenKeyPressed()) SwitchFullscreen(game);
  bool held = false;
  for (const auto& [number, group] : {std::pair{kMusicSliderControl, sound::SoundGroup::Music},
                                      std::pair{kEffectsSliderControl, sound::SoundGroup::Effects}}) {
    if (ShownSlider(game, number) == nullptr) continue;
    const std::optional<int> percent = SliderPercent(game, number);
    if (!percent) continue;
    // The volume is only set on a change, not on every frame.
    if (*percent != game.sounds.GroupVolume(group)) game.sounds.SetGroupVolume(group, *percent);
    // game.gui is known here, since ShownSlider returned a slider.
    if (group == sound::SoundGroup::Effects) game.gui->effectsVolume = *percent;
    held = held || SliderHeld(game, number);
  }
  // While a slider is dragged the volume follows it, and the file waits for the drop.
  if (held || game.playerFiles == nullptr) return;
  const Settings current = CurrentSettings(game);
  // With no kept copy yet, the settings are always written. The size that goes with a write is the
  // current one.
  if (const std::optional<Settings>& kept = game.playerFiles->KeptSettings(); kept && OnlyWindowMoved(*kept, current)) {
    return;
  }
  game.playerFiles->KeepSettings(current);
}

}  // namespace kestrava::game
