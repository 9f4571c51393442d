// Feeds arbitrary bytes to LoadDesign as the design file, then creates a control of every type
// it defined and drives them: items, variables, showing and hiding, mouse and keyboard events
// over time, and drawing. A broken design must end in the GUI's fatal report, never in a crash
// or a hang.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/TestImages.h"
#include "gui/Gui.h"
#include "platform/HeadlessPlatform.h"
#include "script/ScriptEngine.h"
#include "ReusedEngine.h"

namespace {

using namespace kestrava;
using Bytes = std::vector<std::uint8_t>;

// A 4 × 4 half-transparent white PNG.
const Bytes kImage = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
                      0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x08, 0x06, 0x00, 0x00, 0x00, 0xA9,
                      0xF1, 0x9E, 0x7E, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8,
                      0xFF, 0xFF, 0x7F, 0x03, 0x32, 0x66, 0x20, 0x5D, 0x00, 0x00, 0x76, 0x35, 0x37, 0xD1, 0x84,
                      0xF8, 0xC1, 0x6C, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// A binary typeface with the printable Latin-1 characters, each 4 pixels wide.
Bytes TypefaceFile() {
  std::vector<gfx::Character> characters;
  for (int code = 32; code < 256; ++code) characters.push_back({code, {0, 0, 4, 8}, {0, 0, 4, 4}});
  return gfx::testing::BinaryTypeface().Image(kImage).Characters(characters).End().bytes;
}

// Serves the three resource files of the seeds and nothing else, so no name reaches the disk.
class SealedPlatform : public platform::HeadlessPlatform {
 public:
  std::optional<Bytes> ReadFile(std::string_view path) override {
    if (path == "Gfx/skin.png") return kImage;
    if (path == "Gfx/font.bin") return Typeface();
    if (path == "Gfx/click.ogg") return Bytes{'O', 'g', 'g', 'S', 0};
    return std::nullopt;
  }
  bool FileExists(std::string_view path) override { return ReadFile(path).has_value(); }

  static const Bytes& Typeface() {
    static const Bytes typeface = TypefaceFile();
    return typeface;
  }
};

platform::WindowEvent EventOf(platform::WindowEventType type) {
  platform::WindowEvent event;
  event.type = type;
  return event;
}

void DriveControls(gui::Gui& gui, SealedPlatform& platform) {
  using platform::WindowEventType;
  std::vector<std::string> names;
  for (const auto& [name, type] : gui.controlTypes) names.push_back(name);
  std::sort(names.begin(), names.end());
  if (names.size() > 12) names.resize(12);

  int id = 0;
  for (const std::string& name : names) {
    for (const char* arguments : {"10, 20, 200, 40, 'Caption'", "'text', 1.5, 7", ""}) {
      gui::CreateControl(gui, id, name, arguments);
      gui::AddItem(gui, id, -1, "'First'");
      gui::AddItem(gui, id, 0, "'Second', 2");
      gui::SetItemDisabled(gui, id, 1, 1);
      gui::SetControlVariable(gui, id, "Text", "abc");
      gui::SetControlVariable(gui, id, "State", "1");
      (void)gui::GetControlVariable(gui, id, "State");
      ++id;
    }
  }
  gui::SetControlHidden(gui, -1, 0);

  platform.SetClipboardText("clip\tboard\xff");
  const struct {
    int x, y;
    WindowEventType type;
  } steps[] = {{0, 0, WindowEventType::MouseMove},        {30, 30, WindowEventType::MouseMove},
               {30, 30, WindowEventType::LeftButtonDown}, {300, 300, WindowEventType::MouseMove},
               {30, 30, WindowEventType::MouseMove},      {30, 30, WindowEventType::Character},
               {30, 30, WindowEventType::KeyDown},        {30, 30, WindowEventType::LeftButtonUp},
               {31, 31, WindowEventType::Wheel},          {500, 10, WindowEventType::None}};
  for (const auto& step : steps) {
    platform.SetMousePosition(step.x, step.y);
    platform::WindowEvent event = EventOf(step.type);
    event.character = 'q';
    event.wheelDelta = -240;
    event.key = platform::Key::Backspace;
    gui::ProcessGuiEvent(gui, event);
    while (gui::NextFiredEvent(gui)) (void)gui::FiredControlId(gui);
    platform.AdvanceTime(170);
    gui::DrawControls(gui, -1, 0, 0);
    platform.ClearRecords();
  }
  platform.SetCtrlHeld(true);
  platform::WindowEvent paste = EventOf(WindowEventType::KeyDown);
  paste.key = platform::Key::V;
  gui::ProcessGuiEvent(gui, paste);
  gui::DrawControls(gui, 0, 5, 5);
}

void LoadAndDrive(std::string_view design, script::ScriptEngine& engine) {
  SealedPlatform platform;
  gfx::GraphicRegistry graphics{platform};
  gfx::TypefaceRegistry typefaces{platform};
  gui::Gui gui{platform, graphics, typefaces, engine};
  gui::RegisterGuiFunctions(gui);
  gui.fatalHandler = gui::RaiseFatalError;
  try {
    gui::LoadDesignFromMemory(gui, "Gfx/Controls.xml", design);
  } catch (const gui::FatalErrorRaised&) {
    return;
  }
  DriveControls(gui, platform);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The engine keeps the GUI's built-ins, registered by the first Gui, from one input to the next.
  static fuzz::ReusedEngine reused;
  LoadAndDrive(std::string_view(reinterpret_cast<const char*>(data), size), reused.engine);
  reused.Reset();
  return 0;
}
