// Design loading internals shared by the readers of resources and control types: attribute
// readers, compiling script attributes, positions for messages and notices, and file paths.
#pragma once

#include <string>
#include <string_view>

#include "gui/Gui.h"

namespace kestrava::gui {

// The attribute, or nullptr when it is absent or empty (both count as absent).
const XmlAttribute* FindAttribute(const XmlNode& element, const std::string& name);
int ReadIntAttribute(const XmlNode& element, const std::string& name, int defaultValue);
float ReadFloatAttribute(const XmlNode& element, const std::string& name, float defaultValue);
std::string ReadTextAttribute(const XmlNode& element, const std::string& name, const std::string& defaultValue);

// The attribute's text, or defaultSource when it is absent, compiled under the flags and parent.
// A compilation failure is fatal with the element path and the script error. With FreeAfterRun
// nothing remains to return: nullptr.
ScriptProgram* CompileAttribute(Gui& gui, const XmlNode& element, const std::string& name,
                                std::string_view defaultSource, int flags, ScriptProgram* parent);

// The element (with the attribute, when given) in the design being loaded.
DesignLocation LocationOf(const Gui& gui, const XmlNode& element, std::string_view attribute = {});
void Notice(Gui& gui, DesignLocation location, std::string text);
[[noreturn]] void FatalAt(Gui& gui, const XmlNode& element, std::string_view attribute, std::string message);
// The text of a message box that ends the program, also on standard error as "TITLE: TEXT", so
// that whoever started the program from a script reads why it stopped (there may be no display
// for the box). The game's own fatal path uses it too.
void EchoFatalMessage(std::string_view title, std::string_view text);

// "\" and "/" both separate folders in design paths.
bool IsSeparator(char c);
// After the last separator.
std::string FileNamePart(std::string_view path);
// Up to and including the last separator; empty without one.
std::string DirectoryPart(std::string_view path);
// The path as the platform opens it: every "\" becomes "/".
std::string PlatformPath(std::string_view path);

}  // namespace kestrava::gui
