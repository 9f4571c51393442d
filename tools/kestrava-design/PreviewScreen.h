// What the preview draws around a design: the game's backdrop pictures behind the menus, and the
// findings over them. Its own pictures and typeface, kept across the designs.
#pragma once

#include <string>
#include <vector>

#include "Findings.h"
#include "gfx/Graphic.h"
#include "gfx/Typeface.h"
#include "platform/Platform.h"

namespace kestrava::design_tool {

class PreviewScreen {
 public:
  explicit PreviewScreen(platform::Platform& platform);

  // The menu background, and over it the loading picture for the loading screen.
  void DrawBackdrop(bool loadingPicture);
  // A dark band across the top with the heading and one line per finding in the check's form
  // (long ones wrapped), as many as fit.
  void DrawFindings(const std::string& heading, const std::string& file, const std::vector<Finding>& findings);

 private:
  bool Picture(int number);
  void DrawLine(const std::string& text, float y, int color);
  std::vector<std::string> Wrapped(const std::string& line);

  platform::Platform& platform_;
  gfx::GraphicRegistry graphics_;
  gfx::TypefaceRegistry typefaces_;
  bool hasBackground_ = false, hasLoadingPicture_ = false, hasShade_ = false, hasText_ = false;
};

}  // namespace kestrava::design_tool
