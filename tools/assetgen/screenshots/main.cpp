// assetgen-screenshots <game-dir> <out-dir>
// Pictures of the running game for the AppStream metainfo and the project's pages: the whole
// program on the headless platform, reading the game folder, rasterised at 1024 x 768.
// <out-dir>/title.png is the title screen, <out-dir>/play.png the first mission.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "app/Program.h"
#include "game/GameStates.h"
#include "game/MenuFlow.h"
#include "platform/HeadlessPlatform.h"

namespace {

using kestrava::platform::HeadlessPlatform;

constexpr int kFrameMilliseconds = 16;

void Frames(HeadlessPlatform& platform, kestrava::app::Program& program, int count) {
  for (int i = 0; i < count; ++i) {
    platform.AdvanceTime(kFrameMilliseconds);
    program.RunFrame();
  }
}

bool Save(HeadlessPlatform& platform, const std::filesystem::path& path) {
  if (platform.SaveScreenshot(path.string())) return true;
  std::fprintf(stderr, "assetgen-screenshots: can't write %s\n", path.c_str());
  return false;
}

// A click releases the pointer's first hold; then the briefing's "GO" starts the first mission.
bool TakePictures(const std::string& gameDir, const std::filesystem::path& outDir) {
  std::filesystem::create_directories(outDir);
  HeadlessPlatform platform;
  platform.SetDataFolder(gameDir);
  kestrava::app::Program program(platform);
  program.StartUp();
  platform.SetMousePosition(512, 560);
  Frames(platform, program, 240);  // the title fades in
  if (!Save(platform, outDir / "title.png")) return false;

  platform.SetMouseButtonDown(1, true);
  platform.SetMouseButtonDown(1, false);
  Frames(platform, program, 1);
  program.World().GameState = kestrava::game::kStateBriefing;
  kestrava::game::ActOnControl(program.Game(), kestrava::game::kGoButtonControl);
  platform.SetMousePosition(640, 330);
  Frames(platform, program, 60);
  return Save(platform, outDir / "play.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <game-dir> <out-dir>\n", argv[0]);
    return 2;
  }
  try {
    return TakePictures(argv[1], argv[2]) ? 0 : 1;
  } catch (const kestrava::platform::ProcessExit& exit) {
    std::fprintf(stderr, "assetgen-screenshots: the game ended at start (code %d)\n", exit.code);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "assetgen-screenshots: %s\n", error.what());
  }
  return 1;
}
