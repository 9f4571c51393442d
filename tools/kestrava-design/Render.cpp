#include "Render.h"

#include "DataFiles.h"
#include "Session.h"
#include "game/MenuFlow.h"
#include "game/Sprites.h"
#include "platform/EmbeddedFiles.h"

namespace kestrava::design_tool {

namespace {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
constexpr int kMenuBackground = 56, kLoadingPicture = 60;
constexpr std::uint32_t kSettleTime = 1000;  // ms: longer than the effects of a design last

std::optional<std::string> CreateMenuControls(gui::Gui& gui) {
  for (const game::MenuControl& row : game::MenuControls()) {
    if (gui::CreateControl(gui, row.number, row.type, row.arguments) == nullptr) {
      return game::MissingControlTypeMessage(row.type);
    }
  }
  gui::SetControlHidden(gui, -1, 1);
  return std::nullopt;
}

void Feed(Session& session, platform::WindowEventType type) {
  platform::WindowEvent event;
  event.type = type;
  gui::ProcessGuiEvent(session.gui, event);
}

// The mouse moves in (and presses), then time passes until every effect has reached its end.
void Settle(Session& session, const RenderOptions& options) {
  if (options.mouseGiven) {
    session.platform.SetMousePosition(options.mouseX, options.mouseY);
    Feed(session, platform::WindowEventType::MouseMove);
    if (options.pressed) {
      session.platform.SetMouseButtonDown(1, true);
      Feed(session, platform::WindowEventType::LeftButtonDown);
    }
  }
  session.platform.AdvanceTime(kSettleTime);
  Feed(session, platform::WindowEventType::None);
}

void DrawBackdrop(Session& session, Backdrop backdrop) {
  if (backdrop == Backdrop::Black) return;
  const int number = backdrop == Backdrop::Menu ? kMenuBackground : kLoadingPicture;
  const platform::EmbeddedFile* file = platform::FindEmbeddedFile(game::EmbeddedGraphicName(number));
  if (file == nullptr) return;
  if (gfx::CatchGraphic(session.graphics, number, file->bytes.data(), file->bytes.size())) {
    gfx::DrawGraphic(session.graphics, number, 0, 0, 255);
  }
}

}  // namespace

std::optional<std::string> RenderControls(const RenderOptions& options) {
  Session session;
  FindResourcesInDataFolder(session.gui, options.dataFolder);
  try {
    gui::LoadDesign(session.gui, options.design);
  } catch (const gui::FatalErrorRaised& raised) {
    return raised.report.message;
  }
  if (auto failure = CreateMenuControls(session.gui)) return failure;
  for (const RenderOptions::Item& item : options.items) gui::AddItem(session.gui, item.control, -1, item.arguments);
  for (const RenderOptions::Lock& lock : options.locks)
    gui::SetItemDisabled(session.gui, lock.control, lock.position, 1);
  for (const RenderOptions::Variable& variable : options.variables) {
    gui::SetControlVariable(session.gui, variable.control, variable.name, variable.text);
  }
  for (int control : options.controls) {
    if (gui::FindControl(session.gui, control) == nullptr) return "there is no menu control " + std::to_string(control);
    gui::SetControlHidden(session.gui, control, 0);
  }
  Settle(session, options);

  // As the game draws: the pictures smoothed; the controls added onto the menu, but drawn
  // plainly over the loading picture, whose texts appear before the menus start.
  session.platform.SetFilter(platform::Filter::Linear);
  // Rasterised as drawn: a text of millions of glyphs is never held as millions of quads.
  if (!session.platform.DrawOntoPicture(kScreenWidth, kScreenHeight)) return "cannot make a picture to draw on";
  session.platform.ClearScreen(0x000000);
  session.platform.BeginQuadPass();
  DrawBackdrop(session, options.backdrop);
  const bool additive = options.backdrop != Backdrop::Loading;
  if (additive) session.platform.SetBlendMode(platform::BlendMode::Additive);
  gui::DrawControls(session.gui, -1, 0, 0);
  session.platform.SetBlendMode(platform::BlendMode::Normal);
  session.platform.EndQuadPass();
  if (!session.platform.SaveScreenshot(options.output)) {
    return "cannot write " + options.output;
  }
  return std::nullopt;
}

}  // namespace kestrava::design_tool
