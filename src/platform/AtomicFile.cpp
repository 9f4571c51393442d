#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace kestrava::platform {

namespace {

std::string Reason(std::string_view what, int error) { return std::string(what) + ": " + std::strerror(error); }

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

std::string CreateFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return "cannot create " + folder + ": " + error.message();
  if (!std::filesystem::is_directory(folder, error)) return folder + " is not a folder";
  return "";
}

std::string WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t got = write(fd, bytes.data() + written, bytes.size() - written);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Reason("cannot write", errno);
    written += static_cast<std::size_t>(got);
  }
  return "";
}

// A folder that cannot be opened or synced (some file systems refuse) does not undo the rename,
// which already happened; the new file is in place.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The temporary name is the game's own: whatever is found there (a file left by a crash, a link,
// a FIFO) is removed, and the file is created afresh, so that nothing planted there can redirect
// the write or make it wait. O_EXCL with O_NOFOLLOW also refuses a link made in between, and
// O_NONBLOCK keeps a FIFO made in between from blocking the open.
int CreateTemporary(const std::string& temporary) {
  if (unlink(temporary.c_str()) != 0 && errno != ENOENT) return -1;
  return open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
}

std::string Stopped(AtomicWriteStep step) {
  static constexpr const char* kNames[] = {
      "creating the folder", "opening the temporary file", "writing", "syncing", "renaming", "syncing the folder"};
  return std::string("stopped before ") + kNames[static_cast<int>(step)];
}

}  // namespace

std::string WriteFileAtomically(std::string_view path, std::span<const std::uint8_t> bytes,
                                AtomicWriteStep stopBefore) {
  const std::string target(path), folder = FolderOf(path), temporary = target + ".new";
  if (stopBefore == AtomicWriteStep::CreateFolder) return Stopped(stopBefore);
  if (std::string failure = CreateFolder(folder); !failure.empty()) return failure;
  if (stopBefore == AtomicWriteStep::OpenTemporary) return Stopped(stopBefore);
  const int fd = CreateTemporary(temporary);
  if (fd < 0) return Reason("cannot create " + temporary, errno);
  const auto fail = [&](std::string reason) {
    close(fd);
    unlink(temporary.c_str());
    return reason;
  };
  if (stopBefore == AtomicWriteStep::Write) {
    close(fd);
    return Stopped(stopBefore);
  }
  if (std::string failure = WriteAll(fd, bytes); !failure.empty()) return fail(failure);
  if (stopBefore == AtomicWriteStep::Sync) {
    close(fd);
    return Stopped(stopBefore);
  }
  if (fsync(fd) != 0) return fail(Reason("cannot sync " + temporary, errno));
  if (close(fd) != 0) {
    unlink(temporary.c_str());
    return Reason("cannot close " + temporary, errno);
  }
  if (stopBefore == AtomicWriteStep::Rename) return Stopped(stopBefore);
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    return Reason("cannot replace " + target, error);
  }
  if (stopBefore == AtomicWriteStep::SyncFolder) return Stopped(stopBefore);
  SyncFolder(folder);
  return "";
}

}  // namespace kestrava::platform
