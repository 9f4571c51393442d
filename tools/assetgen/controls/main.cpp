// assetgen-controls <game-dir>
// Draws the pictures and synthesises the sounds that the menu design Gfx/Controls.xml names, into
// <game-dir>/Gfx/Controls/.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "ControlArt.h"
#include "ControlSounds.h"
#include "OggWriter.h"

int main(int argc, char** argv) {
  using namespace kestrava::assetgen;
  // Exactly one argument is accepted; a wrong count exits with 2, apart from the status 1 of a
  // failed write.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <game-dir>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Gfx" / "Controls";
  int status = 0;
  try {
    std::filesystem::create_directories(folder);
    for (const ControlPicture& picture : PaintControlPictures())
      picture.canvas.WritePng((folder / picture.file).string());
    // The first sound that fails to encode stops the loop, so later sounds are not written; its
    // message comes back through error rather than an exception.
    for (const EffectRecipe& recipe : ControlSoundRecipes()) {
      std::string error;
      if (!WriteOggMono((folder / recipe.file).string(), RenderEffect(recipe), 0.4f, error)) {
        std::fprintf(stderr, "assetgen-controls: %s\n", error.c_str());
        status = 1;
        break;
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "assetgen-controls: %s\n", error.what());
    status = 1;
  }
  // Reached on success and on failure alike, after the picture list of the loop has been
  // destroyed, so no Canvas still holds cairo objects when the caches are freed.
  ReleaseGraphicsLibraries();
  return status;
}
