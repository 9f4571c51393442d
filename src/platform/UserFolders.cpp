/*
 * Picks the settings or saved-games folder from XDG_CONFIG_HOME or XDG_DATA_HOME, falling back to
 * HOME and then to the home folder in the account database; the second UserFolderPath feeds the
 * first from getenv.
 */
#include "platform/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace kestrava::platform {

namespace {

bool IsAbsolute(const std::optional<std::string>& path) { return path && !path->empty() && path->front() == '/'; }

std::string AccountHome() {
  const passwd* account = getpwuid(getuid());
  return account != nullptr && account->pw_dir != nullptr ? account->pw_dir : "";
}

}  // namespace

std::string UserFolderPath(UserFolder folder, const EnvironmentLookup& environment) {
  const bool settings = folder == UserFolder::Settings;
  const std::optional<std::string> base = environment(settings ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME");
  if (IsAbsolute(base)) return *base + "/kestrava";
  std::optional<std::string> home = environment("HOME");
  // HOME unset, empty or relative (HOME="tmp") gives way to the password entry's folder; an
  // account without one yields "", which the next check turns into an empty result.
  if (!IsAbsolute(home)) home = AccountHome();
  if (!IsAbsolute(home)) return "";
  return *home + (settings ? "/.config/kestrava" : "/.local/share/kestrava");
}

std::string UserFolderPath(UserFolder folder) {
  return UserFolderPath(folder, [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  });
}

}  // namespace kestrava::platform
