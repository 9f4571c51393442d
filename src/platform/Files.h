// Whole-file reading shared by both platforms, and the stamp by which a tool sees a file change.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrava::platform {

std::optional<std::vector<std::uint8_t>> ReadWholeFile(std::string_view path);
bool IsRegularFile(std::string_view path);

// What a file looked like when asked: whether it is there, its size and its modification time.
// Saving, replacing, creating or removing the file changes its stamp (a second write of the same
// size within the file system's clock tick may not).
struct FileStamp {
  bool exists = false;
  std::uintmax_t size = 0;    // bytes
  std::int64_t modified = 0;  // file-system clock ticks
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(std::string_view path);

}  // namespace kestrava::platform
