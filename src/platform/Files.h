// Whole-file reading shared by both platforms.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrava::platform {

std::optional<std::vector<std::uint8_t>> ReadWholeFile(std::string_view path);
bool IsRegularFile(std::string_view path);

}  // namespace kestrava::platform
