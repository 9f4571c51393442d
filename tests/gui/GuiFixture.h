// A GUI on the headless platform with small resource files, for loading designs written inline
// in the tests and driving them with scripted mouse and keyboard events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/TestImages.h"
#include "gui/Gui.h"
#include "platform/HeadlessPlatform.h"
#include "script/Script.h"

namespace kestrava::gui::testing {

// Resources every test design may name: a 32 x 16 image, a typeface whose characters are all 10
// pixels wide with a line height of 20, and a sound.
inline constexpr const char* kResources = R"(
  <Resources>
    <Graphic Name="Skin" File="skin.png" X="2" Y="4" Width="20" Height="10"/>
    <Typeface Name="Caption" File="font.bin" ID="3"/>
    <Sound Name="Click" File="click.ogg" Volume="60"/>
  </Resources>)";

class GuiTest : public ::testing::Test {
 protected:
  GuiTest() {
    RegisterGuiFunctions(gui);
    gui.fatalHandler = RaiseFatalError;
    gui.noticeHandler = [this](const DesignNotice& notice) { notices.push_back(notice); };
    AddFile("Gfx/skin.png", gfx::testing::PngBytes(32, 16));
    AddFile("Gfx/font.bin", TypefaceBytes());
    AddFile("Gfx/click.ogg", {'O', 'g', 'g', 'S', 0});
  }

  static std::vector<std::uint8_t> TypefaceBytes() {
    std::vector<gfx::Character> characters;
    for (int code = 32; code < 256; ++code) characters.push_back({code, {0, 0, 10, 20}, {0, 0, 8, 8}});
    return gfx::testing::BinaryTypeface().Image(gfx::testing::PngBytes(16, 16)).Characters(characters).End().bytes;
  }

  void AddFile(const std::string& path, std::vector<std::uint8_t> bytes) { platform.AddFile(path, std::move(bytes)); }

  // Loads <GUI> + the standard resources + body, as the file Gfx/Controls.xml.
  void Load(const std::string& body) {
    LoadDesignFromMemory(gui, "Gfx/Controls.xml", "<GUI>" + std::string(kResources) + body + "</GUI>");
  }

  // The report of a design that must fail to load.
  FatalReport LoadFails(const std::string& document) {
    try {
      LoadDesignFromMemory(gui, "Gfx/Controls.xml", document);
    } catch (const FatalErrorRaised& raised) {
      return raised.report;
    }
    ADD_FAILURE() << "the design loaded";
    return {};
  }

  bool Noticed(const std::string& part) const {
    for (const DesignNotice& notice : notices) {
      if (notice.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  int Event(platform::WindowEventType type) {
    platform::WindowEvent event;
    event.type = type;
    return ProcessGuiEvent(gui, event);
  }
  int MoveTo(int x, int y) {
    platform.SetMousePosition(x, y);
    return Event(platform::WindowEventType::MouseMove);
  }
  int Press() { return Event(platform::WindowEventType::LeftButtonDown); }
  int Release() { return Event(platform::WindowEventType::LeftButtonUp); }
  int Idle() { return Event(platform::WindowEventType::None); }
  int Key(platform::Key key) {
    platform::WindowEvent event;
    event.type = platform::WindowEventType::KeyDown;
    event.key = key;
    return ProcessGuiEvent(gui, event);
  }
  int Type(int character) {
    platform::WindowEvent event;
    event.type = platform::WindowEventType::Character;
    event.character = character;
    return ProcessGuiEvent(gui, event);
  }

  // The numbers reported by the last ProcessGuiEvent, read the way the application reads them.
  std::vector<int> Fired() {
    std::vector<int> ids;
    while (NextFiredEvent(gui)) ids.push_back(FiredControlId(gui));
    return ids;
  }

  std::string Variable(int id, const std::string& name) { return GetControlVariable(gui, id, name); }

  platform::HeadlessPlatform platform;
  gfx::GraphicRegistry graphics{platform};
  gfx::TypefaceRegistry typefaces{platform};
  script::ScriptEngine engine;
  Gui gui{platform, graphics, typefaces, engine};
  std::vector<DesignNotice> notices;
};

}  // namespace kestrava::gui::testing
