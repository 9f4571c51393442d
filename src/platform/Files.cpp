#include "platform/Files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kestrava::platform {

std::optional<std::vector<std::uint8_t>> ReadWholeFile(std::string_view path) {
  if (!IsRegularFile(path)) return std::nullopt;
  std::ifstream in{std::string(path), std::ios::binary};
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool IsRegularFile(std::string_view path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

}  // namespace kestrava::platform
