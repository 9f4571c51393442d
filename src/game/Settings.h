// The player's settings: what they are, their file, and how they reach the game. They are read
// at start-up, take effect from the first frame (the option buttons and the sliders show them),
// and are written whenever the player changes one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/Game.h"

namespace kestrava::game {

struct Settings {
  int difficulty = 1;       // 0 Easy, 1 Medium, 2 Hard
  int graphicsLevel = 2;    // 0 Low, 1 Medium, 2 High
  int musicVolume = 100;    // percent of the music's own volume
  int effectsVolume = 100;  // percent of the effects' own volume
  int fullscreen = 0;       // 1: the window covers the desktop
  // The window's size out of fullscreen, in window pixels; the screen is scaled into it.
  int windowWidth = 1024, windowHeight = 768;
  bool operator==(const Settings&) const = default;
};

inline constexpr std::string_view kSettingsFileName = "settings.txt";
// The window sizes a settings file may give.
inline constexpr int kMinWindowWidth = 320, kMinWindowHeight = 240, kMaxWindowSide = 16384;

struct SettingsReading {
  Settings settings;                  // a default for each value that was missing or bad
  std::vector<std::string> problems;  // in words; empty for a clean file
};
SettingsReading ParseSettings(std::string_view text);
std::string FormatSettings(const Settings& settings);

// The sliders that set the music and the effects volume.
inline constexpr int kMusicSliderControl = 19;
inline constexpr int kEffectsSliderControl = 20;
// The slider's variables the game reads and sets: Value, a number from 0.0 to 1.0 (the volume;
// a slider whose type declares no number of that name changes no volume), and Dragging, not 0
// while the knob is held (the settings are written once it is let go).
inline constexpr std::string_view kSliderValue = "Value";
inline constexpr std::string_view kSliderDragging = "Dragging";

// The difficulty and the graphics level.
void ApplyOptionSettings(Game& game, const Settings& settings);
// The music and effects volumes: the sound catalogue (every channel playing included), the GUI's
// own sounds and the sliders.
void ApplyVolumes(Game& game, int musicPercent, int effectsPercent);
// The settings as they are in the game now.
Settings CurrentSettings(Game& game);

// Once per frame, after the menus: Alt+Enter or F11 switches fullscreen; moving a slider sets its
// volume at once; a changed setting is written (a slider's once it is let go). A window the player
// resizes is not written at every step of the drag: its size goes with the next other change and
// with the settings kept at the end.
void FollowPlayerChoices(Game& game);

}  // namespace kestrava::game
