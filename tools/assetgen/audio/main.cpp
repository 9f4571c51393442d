// assetgen-audio: synthesises the game's music and sound effects and writes them as Ogg Vorbis
// files under the game folder given as the only argument (music/ and sfx/ are created there).
//   assetgen-audio <game folder> [name-filter]
// With a filter, only files whose path contains it are written (for listening while tuning).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Effects.h"
#include "OggWriter.h"
#include "Songs.h"

namespace {

using namespace kestrava::assetgen;

constexpr float kMusicQuality = 0.35f;
constexpr float kEffectQuality = 0.4f;

bool Wanted(const std::string& file, const std::string& filter) {
  return filter.empty() || file.find(filter) != std::string::npos;
}

std::string WriteSong(const Song& song, const std::filesystem::path& folder) {
  std::string error;
  const auto audio = RenderSong(song, error);
  if (!audio) return error;
  if (!WriteOggStereo((folder / song.file).string(), *audio, kMusicQuality, error)) return error;
  return {};
}

std::string WriteEffects(const std::vector<EffectRecipe>& recipes, const std::filesystem::path& folder) {
  for (const EffectRecipe& recipe : recipes) {
    std::string error;
    if (!WriteOggMono((folder / recipe.file).string(), RenderEffect(recipe), kEffectQuality, error)) return error;
  }
  return {};
}

// Runs the jobs on two threads: enough to halve the time without holding every song's buffers
// in memory at once. Returns the error messages of the jobs that failed.
std::vector<std::string> RunJobs(const std::vector<std::function<std::string()>>& jobs) {
  std::atomic<std::size_t> next{0};
  std::vector<std::string> errors(jobs.size());
  auto worker = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) errors[i] = jobs[i]();
  };
  std::thread helper(worker);
  worker();
  helper.join();
  std::erase(errors, std::string());
  return errors;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: assetgen-audio <game folder> [name-filter]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::string filter = argc == 3 ? argv[2] : "";
  std::error_code created;
  std::filesystem::create_directories(folder / "music", created);
  std::filesystem::create_directories(folder / "sfx", created);
  const auto start = std::chrono::steady_clock::now();

  std::vector<std::function<std::string()>> jobs;
  std::vector<EffectRecipe> effects;
  for (const EffectRecipe& recipe : EffectRecipes()) {
    if (Wanted(recipe.file, filter)) effects.push_back(recipe);
  }
  jobs.push_back([&] { return WriteEffects(effects, folder); });
  for (const Song& song : AllSongs()) {
    if (Wanted(song.file, filter)) jobs.push_back([song, &folder] { return WriteSong(song, folder); });
  }
  const std::vector<std::string> errors = RunJobs(jobs);
  for (const std::string& error : errors) std::fprintf(stderr, "assetgen-audio: %s\n", error.c_str());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assetgen-audio: wrote %zu effects and the music in %.1f s\n", effects.size(), seconds);
  return errors.empty() ? 0 : 1;
}
