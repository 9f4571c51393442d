/*
 * Finds a stored file by its exact name with a linear scan of the generated table.
 */
#include "platform/EmbeddedFiles.h"

namespace kestrava::platform {

const EmbeddedFile* FindEmbeddedFile(std::string_view name) {
  for (const EmbeddedFile& file : EmbeddedFiles()) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

}  // namespace kestrava::platform
