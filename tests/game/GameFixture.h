// A fresh game context on the headless platform, with helpers to make pictures and maps.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/HeadlessPlatform.h"
#include "platform/ImageDecode.h"
#include "platform/Files.h"

namespace kestrava::game::testing {

// PNG bytes of a plain picture. The scratch file is per process: tests run in parallel.
inline std::vector<std::uint8_t> PngBytes(int width, int height) {
  platform::RgbaImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<std::size_t>(width * height * 4), 0xFF);
  const std::string path = ::testing::TempDir() + "/kestrava-picture-" + std::to_string(::getpid()) + "-" +
                           std::to_string(width) + "x" + std::to_string(height) + ".png";
  if (!platform::WritePng(path, image)) return {};
  auto bytes = platform::ReadWholeFile(path).value_or(std::vector<std::uint8_t>{});
  std::filesystem::remove(path);
  return bytes;
}

inline std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() { platform.OpenWindow(1024, 768, "test"); }

  // Registers a numbered graphic of the size.
  void MakeGraphic(int number, int width, int height) {
    auto png = PngBytes(width, height);
    ASSERT_TRUE(gfx::CatchGraphic(graphics, number, png.data(), png.size()).has_value());
  }

  platform::HeadlessPlatform platform;
  gfx::GraphicRegistry graphics{platform};
  gfx::TypefaceRegistry typefaces{platform};
  sound::SoundCatalogue sounds{platform};
  TimerList timers;
  World world;
  Game game{platform, graphics, typefaces, sounds, timers, world};
};

}  // namespace kestrava::game::testing
