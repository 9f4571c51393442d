// Control types from "ControlType" elements: their variable scope, designs, effects, event areas
// and looks, with every script compiled once.
#pragma once

#include <string_view>

#include "gui/Gui.h"

namespace kestrava::gui {

// The event flag of an event name ("MouseWheel" ... "MousePush"); 0 for any other name.
int EventTypeFlag(std::string_view name);
// "Controls" 1, "Items" 2, anything else 0.
int ContentKindOf(std::string_view name);

// Defines a control type (parent nullptr) or the item type of parent from a "Content" element.
// A type whose "Parameters" do not compile is recorded without a program and cannot be used.
ControlType* DefineControlType(Gui& gui, const XmlNode& element, ControlType* parent);

// By name; nullptr when there is none.
ControlType* FindControlType(Gui& gui, std::string_view name);

}  // namespace kestrava::gui
