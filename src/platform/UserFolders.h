// Where the player's own files live: the settings under $XDG_CONFIG_HOME/kestrava (by default
// ~/.config/kestrava), the saved games under $XDG_DATA_HOME/kestrava (~/.local/share/kestrava).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrava::platform {

enum class UserFolder {
  Settings,    // $XDG_CONFIG_HOME/kestrava
  SavedGames,  // $XDG_DATA_HOME/kestrava
};

// Reads one environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The folder by the XDG base-directory rules: the variable when it holds an absolute path (a
// relative one is ignored, as the rules ask), else the default below the home folder ($HOME, or
// the account's home when HOME is unset or relative). Empty when no folder can be named.
std::string UserFolderPath(UserFolder folder, const EnvironmentLookup& environment);
// The same, from the process's environment.
std::string UserFolderPath(UserFolder folder);

}  // namespace kestrava::platform
