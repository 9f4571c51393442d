/*
 * Draws the preview's own layer: the game's menu background and loading picture behind a design,
 * and a dark band of wrapped findings across the top over it. The constructor catches the pictures
 * and the text typeface from the embedded files into its own registries, recording in one flag
 * each whether it got them; the draw methods then skip whatever is missing. The band's shade is a
 * second copy of the menu background under its own number, tinted black once and resized to the
 * band's height on each draw.
 */
#include "PreviewScreen.h"

#include <sstream>
#include <string_view>

#include "game/Records.h"
#include "game/Sprites.h"
#include "gfx/TextLayout.h"
#include "platform/EmbeddedFiles.h"

namespace kestrava::design_tool {

namespace {

constexpr int kMenuBackground = 56, kLoadingPicture = 60;
constexpr int kShade = 1;  // the menu background again, tinted black: the band behind the findings
constexpr int kScreenWidth = 1024, kScreenHeight = 768;
constexpr float kMargin = 12;     // pixels
constexpr int kShadeAlpha = 215;  // 0..255
// Beyond this many lines the last one becomes a count of the hidden ones.
constexpr int kMaxLines = 24;     // the band stops above the middle of the screen
constexpr std::string_view kWarningsHeading = "Warnings (the game accepts these, but they are most likely mistakes):";
constexpr int kHeadingColor = 0xFFFFFF, kErrorColor = 0x6E6EFF, kWarningColor = 0x4CD8FF;  // 0xBBGGRR

}  // namespace

PreviewScreen::PreviewScreen(platform::Platform& platform)
    : platform_(platform), graphics_(platform), typefaces_(platform) {
  hasBackground_ = Picture(kMenuBackground);
  hasLoadingPicture_ = Picture(kLoadingPicture);
  const platform::EmbeddedFile* shade = platform::FindEmbeddedFile(game::EmbeddedGraphicName(kMenuBackground));
  // A second catch of the same bytes under kShade, so tinting it black leaves the backdrop picture
  // untouched.
  hasShade_ = shade != nullptr && gfx::CatchGraphic(graphics_, kShade, shade->bytes.data(), shade->bytes.size());
  if (hasShade_) gfx::SetGraphicColor(graphics_, kShade, 0x000000);
  const platform::EmbeddedFile* face =
      platform::FindEmbeddedFile("typeface-" + std::to_string(game::kTextTypeface) + ".bin");
  // Without this typeface DrawFindings draws nothing at all, not even the band.
  hasText_ = face != nullptr && gfx::CatchTypeface(typefaces_, game::kTextTypeface, face->bytes).has_value();
}

// True only when the embedded file exists and the registry accepted it under that same number.
bool PreviewScreen::Picture(int number) {
  const platform::EmbeddedFile* file = platform::FindEmbeddedFile(game::EmbeddedGraphicName(number));
  return file != nullptr && gfx::CatchGraphic(graphics_, number, file->bytes.data(), file->bytes.size());
}

void PreviewScreen::DrawBackdrop(bool loadingPicture) {
  if (hasBackground_) gfx::DrawGraphic(graphics_, kMenuBackground, 0, 0, 255);
  // Drawn after the background at full opacity, so it covers it.
  if (loadingPicture && hasLoadingPicture_) gfx::DrawGraphic(graphics_, kLoadingPicture, 0, 0, 255);
}

// Shrinks the piece back to the last blank before the cut, or by one character when there is none,
// until it fits the screen less both margins; one blank at the break is dropped. Example: "ab cd"
// too wide gives "ab" and "cd". A piece keeps at least one character, so the loop always ends.
std::vector<std::string> PreviewScreen::Wrapped(const std::string& line) {
  const float width = kScreenWidth - 2 * kMargin;
  std::vector<std::string> pieces;
  std::string rest = line;
  while (!rest.empty()) {
    std::size_t fits = rest.size();
    while (fits > 1 && gfx::TypefaceTextWidth(typefaces_, game::kTextTypeface, rest.substr(0, fits)) > width) {
      const std::size_t blank = rest.rfind(' ', fits - 1);
      fits = blank != std::string::npos && blank > 0 ? blank : fits - 1;
    }
    pieces.push_back(rest.substr(0, fits));
    rest.erase(0, fits);
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  }
  return pieces;
}

void PreviewScreen::DrawLine(const std::string& text, float y, int color) {
  gfx::DrawTypefaceText(typefaces_, game::kTextTypeface, kMargin, y, text, 255, color);
}

void PreviewScreen::DrawFindings(const std::string& heading, const std::string& file,
                                 const std::vector<Finding>& findings) {
  if (!hasText_) return;
  struct Line {
    std::string text;
    int color;
  };
  std::vector<Line> lines;
  const auto add = [&](const std::string& text, int color) {
    for (const std::string& piece : Wrapped(text)) lines.push_back({piece, color});
  };
  add(heading, kHeadingColor);
  // Lines the heading took: the warnings heading is added only when an error line came after them.
  const std::size_t headingLines = lines.size();
  // The errors first; the warnings after them, under their own heading when both are there.
  for (const Severity severity : {Severity::Error, Severity::Warning}) {
    bool first = true;
    for (const Finding& finding : findings) {
      if (finding.severity != severity) continue;
      if (first && severity == Severity::Warning && lines.size() > headingLines) {
        add(std::string(kWarningsHeading), kHeadingColor);
      }
      first = false;
      std::ostringstream printed;
      // Printed as the check prints it, then split at its own newlines before wrapping.
      PrintFinding(printed, file, finding);
      std::istringstream text(printed.str());
      for (std::string line; std::getline(text, line);)
        add(line, severity == Severity::Error ? kErrorColor : kWarningColor);
    }
  }
  // Example: 30 lines keep the first 23 and end with "... 7 more lines on standard error", so the
  // band holds 24 at most.
  if (lines.size() > kMaxLines) {
    const std::size_t hidden = lines.size() - (kMaxLines - 1);
    lines.resize(kMaxLines - 1);
    lines.push_back({"... " + std::to_string(hidden) + " more lines on standard error", kHeadingColor});
  }
  // Line pitch: the typeface's height of "Ag" plus 4 pixels.
  const float lineHeight = gfx::TypefaceTextHeight(typefaces_, game::kTextTypeface, "Ag") + 4;
  const float height = 2 * kMargin + lineHeight * static_cast<float>(lines.size());
  if (hasShade_) {
    // Stretched to the band's height on every call, clipped to the screen's, then drawn at alpha
    // 215; without the shade the text is drawn straight over the page.
    gfx::ResizeGraphic(graphics_, kShade, kScreenWidth, std::min<float>(height, kScreenHeight));
    gfx::DrawGraphic(graphics_, kShade, 0, 0, kShadeAlpha);
  }
  float y = kMargin;
  for (const Line& line : lines) {
    DrawLine(line.text, y, line.color);
    y += lineHeight;
  }
}

}  // namespace kestrava::design_tool
