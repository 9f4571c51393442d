#include "platform/Files.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <string>

namespace kestrava::platform {

// A file too large for memory reads as unreadable, like a missing one.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(std::string_view path) {
  if (!IsRegularFile(path)) return std::nullopt;
  std::FILE* file = std::fopen(std::string(path).c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    std::vector<std::uint8_t> read;
    std::error_code error;
    const auto expected = std::filesystem::file_size(std::filesystem::path(path), error);
    if (!error) read.reserve(static_cast<std::size_t>(expected));
    std::uint8_t buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
      read.insert(read.end(), buffer, buffer + got);
    if (!std::ferror(file)) bytes = std::move(read);
  } catch (const std::bad_alloc&) {
    bytes.reset();
  } catch (const std::length_error&) {
    bytes.reset();
  }
  std::fclose(file);
  return bytes;
}

bool IsRegularFile(std::string_view path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

FileStamp StampOf(std::string_view path) {
  const std::filesystem::path file(path);
  std::error_code error;
  FileStamp stamp;
  stamp.size = std::filesystem::file_size(file, error);
  if (error) return {};
  const auto modified = std::filesystem::last_write_time(file, error);
  if (error) return {};
  stamp.exists = true;
  stamp.modified = static_cast<std::int64_t>(modified.time_since_epoch().count());
  return stamp;
}

}  // namespace kestrava::platform
