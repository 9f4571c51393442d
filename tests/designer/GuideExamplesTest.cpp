// Every example of docs/designing-menus.md loads with the game's design loader, without an error
// and without a notice.
//
// The convention of the guide: each block fenced as ```xml is an example.
// - A block that starts with "<?xml" or "<GUI" is a whole design and is loaded as it stands.
// - Any other block holds top-level design elements (Resources, ControlType). It is put inside
//   <GUI> ... </GUI> and loaded after our own design (Gfx/Controls.xml) into the same GUI, so it
//   may name our resources, as it could if it stood in our design.
// Either is loaded as the file Gfx/Guide.xml, beside our design, in the game folder.
// Blocks that show something the loader refuses are fenced as ```text, not ```xml.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Session.h"
#include "gui/Design.h"

namespace kestrava::design_tool {
namespace {

constexpr const char* kGuide = KESTRAVA_SOURCE_DIR "/docs/designing-menus.md";

struct Example {
  int line;  // of the opening fence
  std::string text;
};

std::vector<Example> GuideExamples() {
  std::ifstream input(kGuide);
  std::vector<Example> examples;
  std::string line;
  bool inside = false;
  for (int number = 1; std::getline(input, line); ++number) {
    if (!inside && line.starts_with("```xml")) {
      inside = true;
      examples.push_back({number, ""});
    } else if (inside && line.starts_with("```")) {
      inside = false;
    } else if (inside) {
      examples.back().text += line + "\n";
    }
  }
  EXPECT_FALSE(inside) << "an example is not closed";
  return examples;
}

bool IsWholeDesign(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  return start != std::string::npos && (text.compare(start, 5, "<?xml") == 0 || text.compare(start, 4, "<GUI") == 0);
}

TEST(GuideExamples, EveryExampleLoadsWithoutErrorOrNotice) {
  const std::vector<Example> examples = GuideExamples();
  ASSERT_GE(examples.size(), 5u) << "the guide " << kGuide << " has lost its examples";
  for (const Example& example : examples) {
    SCOPED_TRACE("the example at " + std::string(kGuide) + ":" + std::to_string(example.line));
    Session session;
    const bool whole = IsWholeDesign(example.text);
    if (!whole) {
      ASSERT_NO_THROW(gui::LoadDesign(session.gui, "Gfx/Controls.xml"));
    }
    std::vector<std::string> notices;
    session.gui.noticeHandler = [&](const gui::DesignNotice& notice) {
      notices.push_back(notice.location.path + ": " + notice.text);
    };
    const std::string document = whole ? example.text : "<GUI>\n" + example.text + "</GUI>\n";
    try {
      gui::LoadDesignFromMemory(session.gui, "Gfx/Guide.xml", document);
    } catch (const gui::FatalErrorRaised& raised) {
      ADD_FAILURE() << "the loader refuses it: " << raised.report.message;
    }
    for (const std::string& notice : notices) ADD_FAILURE() << "notice: " << notice;
  }
}

}  // namespace
}  // namespace kestrava::design_tool
