// Drawing a sample text through the program's own text drawing on the headless platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrava::typeface_tool {

struct RenderOptions {
  std::string typefacePath;
  std::string text;
  std::string outputPath;
  float size = 1.0f;
  float italic = 0.0f;                  // degrees
  float bend = 0.0f;                    // radius, pixels
  float rotate = 0.0f;                  // degrees, in the screen plane
  int color = -1;                       // 0xBBGGRR
  std::uint32_t background = 0x202830;  // 0xRRGGBB
  int padding = 16;                     // pixels around the drawn text
};

// The error text on failure.
std::optional<std::string> RenderSample(const RenderOptions& options);

}  // namespace kestrava::typeface_tool
