/*
 * Reads data files within a size limit chosen by the ending of the file's name. A file is opened
 * without blocking, checked with fstat to be regular and within the limit, then read into a buffer
 * that grows until end of file or until limit + 1 bytes prove it too large. System errors and
 * allocation failures become FileProblem values, not exceptions. StampOf gives size and
 * modification time for spotting changes.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <new>
#include <string>

namespace kestrava::platform {

namespace {

// A dot counts only in the last path component, so "a.d/file" has no ending. Endings are lowered
// so that "PNG" matches "png".
std::string LowerEnding(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string ending(path.substr(dot + 1));
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending;
}

FileProblem ProblemOf(const struct stat& status, std::size_t limit) {
  if (!S_ISREG(status.st_mode)) return FileProblem::NotAFile;
  // A negative st_size is refused as too large.
  if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > limit) return FileProblem::TooLarge;
  return FileProblem::None;
}

FileProblem ProblemOfErrno(int error) {
  // ENOTDIR arises for "a/b" when "a" is a file; like ENOENT, it means nothing is there.
  return error == ENOENT || error == ENOTDIR ? FileProblem::Missing : FileProblem::Unreadable;
}

// Reads up to limit + 1 bytes: one more than allowed tells a file that grew past the limit.
FileRead ReadOpen(int fd, std::size_t limit, std::size_t expected) {
  FileRead read;
  try {
    // The buffer starts at the reported size plus one, capped at limit + 1. An empty file gets one
    // byte, so the first read can see end of file.
    std::vector<std::uint8_t> bytes(std::min(expected, limit) + 1);
    std::size_t got = 0;
    for (;;) {
      if (got == bytes.size()) {
        if (got > limit) return {std::nullopt, FileProblem::TooLarge};
        // The buffer doubles but never goes past limit + 1. With limit 1000 and expected 100, it
        // grows 101, 202, 404, 808, 1001.
        bytes.resize(std::min(limit + 1, bytes.size() * 2));
      }
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return {std::nullopt, FileProblem::Unreadable};
      // A read of zero bytes is end of file.
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (got > limit) return {std::nullopt, FileProblem::TooLarge};
    bytes.resize(got);
    read.bytes = std::move(bytes);
  } catch (const std::bad_alloc&) {
    return {std::nullopt, FileProblem::Unreadable};
  } catch (const std::length_error&) {
    return {std::nullopt, FileProblem::Unreadable};
  }
  return read;
}

}  // namespace

std::size_t FileSizeLimitFor(std::string_view path) {
  const std::string ending = LowerEnding(path);
  if (ending == "png" || ending == "jpg" || ending == "jpeg") return kMaxPictureFileSize;
  if (ending == "ogg" || ending == "flac") return kMaxSoundFileSize;
  if (ending == "xml" || ending == "xsd" || ending == "ks" || ending == "txt") return kMaxDesignFileSize;
  if (ending == "tmx" || ending == "tsx") return kMaxMapFileSize;
  if (ending == "bin") return kMaxTypefaceFileSize;
  return kMaxOtherFileSize;
}

// O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer. The kind and the size
// are taken from the file opened, so that nothing swapped in between is read.
FileRead ReadFileWithin(std::string_view path, std::size_t limit) {
  // O_NOCTTY keeps a terminal device from becoming the process's controlling terminal when it is
  // opened.
  const int fd = open(std::string(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return {std::nullopt, ProblemOfErrno(errno)};
  struct stat status {};
  FileRead read;
  if (fstat(fd, &status) != 0) {
    read.problem = FileProblem::Unreadable;
  } else if (const FileProblem problem = ProblemOf(status, limit); problem != FileProblem::None) {
    read.problem = problem;
  } else {
    // The size fstat gave is only a first guess for the buffer; ReadOpen still enforces the limit.
    read = ReadOpen(fd, limit, static_cast<std::size_t>(status.st_size));
  }
  close(fd);
  return read;
}

FileProblem CheckFileWithin(std::string_view path, std::size_t limit) {
  struct stat status {};
  // stat follows links, so a link is judged by its target.
  if (stat(std::string(path).c_str(), &status) != 0) return ProblemOfErrno(errno);
  return ProblemOf(status, limit);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(std::string_view path) {
  return ReadFileWithin(path, FileSizeLimitFor(path)).bytes;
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
  // Any error returns the default stamp, with exists false.
  if (error) return {};
  const auto modified = std::filesystem::last_write_time(file, error);
  if (error) return {};
  stamp.exists = true;
  // The count is in ticks of the library's file clock, since that clock's own epoch.
  stamp.modified = static_cast<std::int64_t>(modified.time_since_epoch().count());
  return stamp;
}

}  // namespace kestrava::platform
