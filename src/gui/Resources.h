// The "Resources" sections of a design: images, typefaces and sounds loaded once per file and
// registered by name (typefaces also by number), and global script variables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gui/Gui.h"

namespace kestrava::gui {

inline constexpr int kFirstGuiSoundId = 1 << 20;

// Reads one "Resources" element; designDirectory is the design file's directory, ending in a
// separator (or empty). A file that cannot be loaded is fatal.
void ReadResources(Gui& gui, const XmlNode& element, const std::string& designDirectory);

// A file whose picture loading the resources decodes: a Graphic file, or a Typeface file (a binary
// typeface holds its glyph picture).
struct PictureFile {
  std::string path;  // as the platform opens it
  bool typeface = false;
};
// The picture files of the design's "Resources" sections in the order loading opens them, each
// once; designPath is the design file's own path. For decoding them ahead of loading.
std::vector<PictureFile> ResourcePictureFiles(const XmlTree& tree, std::string_view designPath);

// By name; nullptr for a name no resource has.
const GraphicResource* FindGraphicResource(const Gui& gui, const std::string& name);
const TypefaceResource* FindTypefaceResource(const Gui& gui, const std::string& name);
const SoundResource* FindSoundResource(const Gui& gui, const std::string& name);
// The typeface registered under "ID" n; kNoHandle when there is none.
int TypefaceById(const Gui& gui, int n);

}  // namespace kestrava::gui
