// Writing a file so that a crash or a power loss at any moment leaves either the old file or the
// new one, never a torn one: the bytes go to a temporary file in the same folder, which is
// flushed to the disk and then renamed over the old file; the folder is flushed after the rename.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kestrava::platform {

// The steps of an atomic write, in order; a test may stop the write before one of them, as a
// crash there would.
enum class AtomicWriteStep { CreateFolder, OpenTemporary, Write, Sync, Rename, SyncFolder, Done };

// Creates the folder (and its parents) when missing. Returns an empty text on success, else the
// reason in words. A stop before a step returns "stopped before ..." and leaves the disk as a
// crash at that moment would (the temporary file, named path + ".new", may stay behind; the next
// write replaces it).
std::string WriteFileAtomically(std::string_view path, std::span<const std::uint8_t> bytes,
                                AtomicWriteStep stopBefore = AtomicWriteStep::Done);

}  // namespace kestrava::platform
