// Resources of the design: each file is loaded once, under the File text as written; each
// resource gets its own copy (own clip, borders, colour, typeface settings) over the shared data.
#include "gui/Resources.h"

#include <set>
#include <utility>

#include "gfx/Graphic.h"
#include "gfx/Typeface.h"
#include "gui/Design.h"
#include "script/Script.h"

namespace kestrava::gui {

namespace {

// Builds the message for a file that failed to load. It gives the element's path with ".File"
// appended and only the file-name part of File, not the directories it was looked up in.
std::string CouldNotLoad(const XmlNode& element, const char* what, const std::string& file) {
  return "Pfad: " + element.path + ".File\n" + what + " '" + FileNamePart(file) + "' konnte nicht geladen werden!";
}

// The design directory joined with the Directory attribute: leading separators dropped, one
// trailing separator added.
std::string ResourceDirectory(const XmlNode& element, const std::string& designDirectory) {
  // Example: designDirectory "designs/" and Directory "gfx" join to "designs/gfx", which then gets
  // a "/". When both are empty the result stays empty, so only the File text is used.
  const std::string directory = ReadTextAttribute(element, "Directory", "");
  std::size_t skip = 0;
  while (skip < directory.size() && IsSeparator(directory[skip])) ++skip;
  std::string joined = designDirectory + directory.substr(skip);
  if (!joined.empty() && !IsSeparator(joined.back())) joined += '/';
  return joined;
}

// Where a resource's file is read from: R + F, or for the tools, when that does not exist, the
// same file below the fallback folder (where the game finds it beside its own design).
struct ResourceFolders {
  std::string directory;  // R
  std::string fallback;   // empty: none
};

// The fallback is tried only when the primary file is missing. When neither exists, the primary
// path is returned, so the load is attempted and fails there.
std::string ResourcePath(Gui& gui, const ResourceFolders& folders, const std::string& file) {
  const std::string beside = PlatformPath(folders.directory + file);
  if (folders.fallback.empty() || gui.platform.FileExists(beside)) return beside;
  const std::string instead = PlatformPath(folders.fallback + file);
  return gui.platform.FileExists(instead) ? instead : beside;
}

// Files are cached by the File text exactly as written, so two spellings of one file load it
// twice. Every Graphic element, even one sharing a file, gets its own copy to clip, border and
// colour.
void ReadGraphic(Gui& gui, const XmlNode& element, const ResourceFolders& directory) {
  const std::string file = ReadTextAttribute(element, "File", "");
  auto loaded = gui.loadedGraphicFiles.find(file);
  if (loaded == gui.loadedGraphicFiles.end()) {
    const std::optional<int> handle = gfx::LoadGraphic(gui.graphics, -1, ResourcePath(gui, directory, file));
    if (!handle) FatalAt(gui, element, "File", CouldNotLoad(element, "Grafik", file));
    loaded = gui.loadedGraphicFiles.emplace(file, *handle).first;
  }
  const int image = loaded->second;

  // operator[] creates the entry for a new Name. A repeated Name reuses the entry, and its old
  // copy is freed and replaced.
  GraphicResource& entry = gui.graphicResources[ReadTextAttribute(element, "Name", "")];
  if (entry.graphic != kNoHandle) gfx::FreeGraphic(gui.graphics, entry.graphic);  // the shared image stays
  entry.graphic = gfx::CopyGraphic(gui.graphics, image, -1).value_or(kNoHandle);
  // When copying fails, the entry keeps kNoHandle along with its earlier X, Y, size, colour and
  // transparency.
  if (entry.graphic == kNoHandle) return;
  gfx::SetGraphicPivot(gui.graphics, entry.graphic, 0.0f, 0.0f);

  entry.X = ReadIntAttribute(element, "X", 0);
  entry.Y = ReadIntAttribute(element, "Y", 0);
  // Width and Height default to the full loaded image, so a plain Graphic element with X and Y at
  // 0 shows the image whole.
  entry.Width = ReadIntAttribute(element, "Width", gfx::GraphicWidth(gui.graphics, image));
  entry.Height = ReadIntAttribute(element, "Height", gfx::GraphicHeight(gui.graphics, image));
  gfx::ClipGraphic(gui.graphics, entry.graphic, static_cast<float>(entry.X), static_cast<float>(entry.Y),
                   static_cast<float>(entry.Width), static_cast<float>(entry.Height), 0);
  gfx::SetGraphicBorder(gui.graphics, entry.graphic, static_cast<float>(ReadIntAttribute(element, "Top", 0)),
                        static_cast<float>(ReadIntAttribute(element, "Right", 0)),
                        static_cast<float>(ReadIntAttribute(element, "Bottom", 0)),
                        static_cast<float>(ReadIntAttribute(element, "Left", 0)), 0);
  entry.Color = ReadIntAttribute(element, "Color", 0xFFFFFF);
  gfx::SetGraphicColor(gui.graphics, entry.graphic, entry.Color, 0);
  // Transparency is only stored here; unlike Color, it is not applied to the copy.
  entry.Transparency = ReadIntAttribute(element, "Transparency", 255);
}

// The stored pointer refers to the map entry itself. unordered_map keeps element addresses stable
// across rehashing, so the pointer stays valid while the name exists. A later typeface with the
// same ID takes over the slot.
void RegisterTypefaceId(Gui& gui, const XmlNode& element, const TypefaceResource& entry) {
  const XmlAttribute* id = FindAttribute(element, "ID");
  if (id == nullptr) return;
  const int n = id->intValue;
  if (n < 0 || n > gfx::kHighestNumber) {
    Notice(gui, LocationOf(gui, element, "ID"),
           "typeface ID " + std::to_string(n) + " lies outside 0..65535 and is ignored");
    return;
  }
  // The vector grows to n + 1; slots in between stay null, which TypefaceById reports as
  // kNoHandle.
  if (gui.typefaceIds.size() <= static_cast<std::size_t>(n)) gui.typefaceIds.resize(static_cast<std::size_t>(n) + 1);
  gui.typefaceIds[static_cast<std::size_t>(n)] = &entry;
}

void ReadTypeface(Gui& gui, const XmlNode& element, const ResourceFolders& directory) {
  const std::string file = ReadTextAttribute(element, "File", "");
  auto loaded = gui.loadedTypefaceFiles.find(file);
  if (loaded == gui.loadedTypefaceFiles.end()) {
    const std::optional<int> handle = gfx::LoadTypeface(gui.typefaces, -1, ResourcePath(gui, directory, file));
    if (!handle) FatalAt(gui, element, "File", CouldNotLoad(element, "Schrift", file));
    loaded = gui.loadedTypefaceFiles.emplace(file, *handle).first;
  }

  TypefaceResource& entry = gui.typefaceResources[ReadTextAttribute(element, "Name", "")];
  // The ID is registered before copying, so a failed copy leaves the ID pointing at an entry
  // holding kNoHandle.
  RegisterTypefaceId(gui, element, entry);
  if (entry.typeface != kNoHandle) gfx::FreeTypeface(gui.typefaces, entry.typeface);  // the shared glyphs stay
  entry.typeface = gfx::CopyTypeface(gui.typefaces, loaded->second, -1).value_or(kNoHandle);
  const int face = entry.typeface;
  if (face == kNoHandle) return;
  // Each setting applies to this resource's copy only. Absent attributes give white, size 1, no
  // rotation, bend or italic, and transparency 255.
  gfx::SetTypefaceColor(gui.typefaces, face, ReadIntAttribute(element, "Color", 0xFFFFFF));
  gfx::SetTypefaceSize(gui.typefaces, face, ReadFloatAttribute(element, "Size", 1.0f));
  gfx::RotateTypeface(gui.typefaces, face, ReadFloatAttribute(element, "Rotation", 0.0f), 0.0f, 0.0f);
  gfx::SetTypefaceBend(gui.typefaces, face, ReadFloatAttribute(element, "BendRadius", 0.0f));
  gfx::SetTypefaceTransparency(gui.typefaces, face, ReadIntAttribute(element, "Transparency", 255));
  gfx::SetTypefaceItalic(gui.typefaces, face, ReadFloatAttribute(element, "Italic", 0.0f));
}

// Sounds are not copied: every Sound element with the same File text shares one sound id and
// differs only in its stored Volume, which defaults to 100.
void ReadSound(Gui& gui, const XmlNode& element, const ResourceFolders& directory) {
  const std::string file = ReadTextAttribute(element, "File", "");
  auto loaded = gui.loadedSoundFiles.find(file);
  if (loaded == gui.loadedSoundFiles.end()) {
    // The id is taken before loading, so it is used up even when the load fails.
    const int id = gui.nextSoundId++;
    if (!gui.platform.LoadSound(id, ResourcePath(gui, directory, file), 0)) {
      FatalAt(gui, element, "File", CouldNotLoad(element, "Sound", file));
    }
    loaded = gui.loadedSoundFiles.emplace(file, id).first;
  }
  SoundResource& entry = gui.soundResources[ReadTextAttribute(element, "Name", "")];
  entry.sound = loaded->second;
  entry.Volume = ReadIntAttribute(element, "Volume", 100);
}

template <typename Resource>
const Resource* FindByName(const std::unordered_map<std::string, Resource>& registry, const std::string& name) {
  const auto found = registry.find(name);
  return found == registry.end() ? nullptr : &found->second;
}

}  // namespace

void ReadResources(Gui& gui, const XmlNode& element, const std::string& designDirectory) {
  // The fallback folder gets the same Directory attribute joined on, so both places share one
  // layout.
  ResourceFolders directory{ResourceDirectory(element, designDirectory), {}};
  if (!gui.resourceFallback.empty()) directory.fallback = ResourceDirectory(element, gui.resourceFallback);
  // The Variables attribute is compiled, with "0" when it is absent, before any child is read.
  CompileAttribute(gui, element, "Variables", "0",
                   script::UseGlobalSymbols | script::UseGlobalValues | script::RunOnce | script::FreeAfterRun,
                   nullptr);
  // Children are handled in document order by exact, case-sensitive name; an unknown element only
  // gives a notice.
  for (const XmlNode* child : element.children) {
    if (child->name == "Graphic") {
      ReadGraphic(gui, *child, directory);
    } else if (child->name == "Typeface") {
      ReadTypeface(gui, *child, directory);
    } else if (child->name == "Sound") {
      ReadSound(gui, *child, directory);
    } else {
      Notice(gui, LocationOf(gui, *child), "element '" + child->name + "' is ignored");
    }
  }
}

// Mirrors the readers above: a file is loaded once per File text as written, graphics and
// typefaces apart, from the directory of its first mention.
std::vector<PictureFile> ResourcePictureFiles(const XmlTree& tree, std::string_view designPath) {
  // Only top-level Resources sections and their Graphic and Typeface children are listed. Sound
  // files are left out, and the fallback folder is never consulted.
  std::vector<PictureFile> files;
  // Entries are keyed by kind and File text, matching the two separate caches. The same File under
  // Graphic and under Typeface is listed twice, while a repeat in a later section keeps the first
  // section's directory.
  std::set<std::pair<bool, std::string>> named;  // typeface or not, the File text
  const std::string designDirectory = DirectoryPart(designPath);
  for (const XmlNode* section : tree.children) {
    if (section->name != "Resources") continue;
    const std::string directory = ResourceDirectory(*section, designDirectory);
    for (const XmlNode* child : section->children) {
      const bool typeface = child->name == "Typeface";
      if (!typeface && child->name != "Graphic") continue;
      const std::string file = ReadTextAttribute(*child, "File", "");
      if (named.emplace(typeface, file).second) files.push_back({PlatformPath(directory + file), typeface});
    }
  }
  return files;
}

const GraphicResource* FindGraphicResource(const Gui& gui, const std::string& name) {
  return FindByName(gui.graphicResources, name);
}

const TypefaceResource* FindTypefaceResource(const Gui& gui, const std::string& name) {
  return FindByName(gui.typefaceResources, name);
}

const SoundResource* FindSoundResource(const Gui& gui, const std::string& name) {
  return FindByName(gui.soundResources, name);
}

// Negative numbers, numbers beyond the table and unfilled slots all give kNoHandle.
int TypefaceById(const Gui& gui, int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= gui.typefaceIds.size()) return kNoHandle;
  const TypefaceResource* entry = gui.typefaceIds[static_cast<std::size_t>(n)];
  return entry == nullptr ? kNoHandle : entry->typeface;
}

}  // namespace kestrava::gui
