// A fresh game context on the headless platform, with helpers to make pictures and maps.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/HeadlessPlatform.h"
#include "platform/TestPng.h"

namespace kestrava::game::testing {

using platform::testing::PngBytes;

inline std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

using DrawnQuads = std::vector<platform::HeadlessPlatform::DrawnQuad>;

// The picture a registered graphic draws with.
inline platform::ImageHandle ImageOfGraphic(gfx::GraphicRegistry& graphics, int graphic) {
  return gfx::FindGraphic(graphics, graphic)->layers[0].media->image;
}

// The quads among `quads` drawn with the picture of the registered graphic.
inline DrawnQuads QuadsOfGraphic(const DrawnQuads& quads, gfx::GraphicRegistry& graphics, int graphic) {
  const platform::ImageHandle image = ImageOfGraphic(graphics, graphic);
  DrawnQuads found;
  std::copy_if(quads.begin(), quads.end(), std::back_inserter(found),
               [image](const auto& quad) { return quad.image == image; });
  return found;
}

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
