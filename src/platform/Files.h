// Reading files shared by both platforms, and the stamp by which a tool sees a file change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrava::platform {

// The most bytes a file of each kind may hold: many times what the game ships of the kind (a
// designer's design of some thousands of control types included), and far below what would strain
// memory. A larger file is refused by its size before it is read.
inline constexpr std::size_t kMaxPictureFileSize = std::size_t{32} << 20;   // PNG, JPEG
inline constexpr std::size_t kMaxSoundFileSize = std::size_t{64} << 20;     // OGG, FLAC
inline constexpr std::size_t kMaxDesignFileSize = std::size_t{32} << 20;    // designs, scripts, XML
inline constexpr std::size_t kMaxMapFileSize = std::size_t{8} << 20;        // maps and their tile sets
inline constexpr std::size_t kMaxTypefaceFileSize = std::size_t{16} << 20;  // binary typefaces
inline constexpr std::size_t kMaxOtherFileSize = std::size_t{16} << 20;     // anything else

// The limit for a file of the game's data, by its name's ending.
std::size_t FileSizeLimitFor(std::string_view path);

// Why a file gave no bytes.
enum class FileProblem {
  None,
  Missing,     // nothing by that name
  NotAFile,    // a folder, a device, a FIFO, a socket (a link counts as what it points to)
  TooLarge,    // more bytes than the limit
  Unreadable,  // no permission, an input/output error, no memory for it
};

struct FileRead {
  std::optional<std::vector<std::uint8_t>> bytes;  // nullopt unless problem is None
  FileProblem problem = FileProblem::None;
};

// Reads a regular file of at most `limit` bytes, and never more than limit + 1 of them: a file
// that grows while it is read is refused like one that was too large. Never blocks on a FIFO.
FileRead ReadFileWithin(std::string_view path, std::size_t limit);
// The file's problem as its directory entry tells it, without reading it.
FileProblem CheckFileWithin(std::string_view path, std::size_t limit);
// The file read within the limit of its kind (FileSizeLimitFor); nullopt on any problem.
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
