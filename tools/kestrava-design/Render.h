// kestrava-design render: draws chosen menu controls of a design as the game shows them, headless,
// into a PNG picture of the 1024 x 768 screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestrava::design_tool {

enum class Backdrop { Menu, Loading, Black };

struct RenderOptions {
  std::string design;
  std::string output;
  std::string dataFolder;     // where files the design names are read when not beside it; empty: the game's
  std::vector<int> controls;  // menu control numbers to show
  Backdrop backdrop = Backdrop::Menu;
  bool mouseGiven = false;
  int mouseX = 0, mouseY = 0;  // screen pixels
  bool pressed = false;        // the left button held at the mouse
  struct Variable {
    int control;
    std::string name, text;
  };
  std::vector<Variable> variables;  // set before drawing
  struct Item {
    int control;
    std::string arguments;
  };
  std::vector<Item> items;  // added in order
  struct Lock {
    int control, position;
  };
  std::vector<Lock> locks;
};

// Nothing when the picture was written; else why not (the game's own message for a design it
// refuses).
std::optional<std::string> RenderControls(const RenderOptions& options);

}  // namespace kestrava::design_tool
