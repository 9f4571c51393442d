// kestrava-design preview on the headless platform: a save reloads the design on the same page
// with the values a player changed; a save the game would refuse keeps the last good design live
// with the check's findings over it (and on standard error, once), until a save loads again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "Check.h"
#include "Preview.h"
#include "platform/HeadlessPlatform.h"
#include "script/Script.h"
#include "support/MenuControls.h"

namespace kestrava::design_tool {
namespace {

using kestrava::testing::ShownMenuControls;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The 1-based number of the first line that holds the text.
int LineOf(const std::string& text, const std::string& part) {
  const std::size_t at = text.find(part);
  return at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Our design with a broken tag on the line after its main element's start tag.
std::string WithBrokenTag(const std::string& ours) {
  const std::size_t start = ours.find("<GUI");
  const std::size_t end = ours.find(">\n", start) + 2;
  return ours.substr(0, end) + "  <ControlType Name=Broken/>\n" + ours.substr(end);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class PreviewTest : public ::testing::Test {
 protected:
  // A copy of our design beside it, so that its resources are found.
  PreviewTest()
      : path_("Gfx/preview-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml"),
        ours_(ReadText("Gfx/Controls.xml")) {
    // The game's window, as the command opens it.
    platform_.OpenWindow(1024, 768, "kestrava-design preview");
    platform_.OpenScreen();
    Save(ours_);
  }
  ~PreviewTest() override {
    preview_.reset();
    std::filesystem::remove(path_);
  }

  // Each save gets a modification time of its own, as saves seconds apart have.
  void Save(const std::string& text) {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
    std::filesystem::last_write_time(path_,
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++saves_));
  }

  Preview& Open(PreviewPage page = PreviewPage::MainMenu) {
    preview_ = std::make_unique<Preview>(platform_, PreviewOptions{path_, page}, errors_);
    EXPECT_TRUE(preview_->Frame());
    return *preview_;
  }

  // Time for the next look at the files, and the frame that takes it.
  void NextLook() {
    platform_.AdvanceTime(kWatchInterval);
    EXPECT_TRUE(preview_->Frame());
  }

  // A save is judged once the files have stayed the same for one look.
  void Settle() {
    NextLook();
    NextLook();
  }

  // Frames over the time, as the window draws them.
  void RunFor(std::uint32_t milliseconds) {
    for (std::uint32_t passed = 0; passed < milliseconds; passed += 10) {
      platform_.AdvanceTime(10);
      EXPECT_TRUE(preview_->Frame());
    }
  }

  void MoveMouse(int x, int y) {
    platform_.SetMousePosition(x, y);
    platform_.PushWindowEvent(platform::WindowEvent{platform::WindowEventType::MouseMove});
    EXPECT_TRUE(preview_->Frame());
  }

  float Glow(int button) { return std::stof(gui::GetControlVariable(*preview_->LiveGui(), button, "Glow")); }

  int GlobalInteger(const std::string& name) {
    return script::GetVariableInteger(preview_->LiveGui()->engine, nullptr, name, nullptr);
  }

  float SliderValue(int control) { return std::stof(gui::GetControlVariable(*preview_->LiveGui(), control, "Value")); }

  std::string CheckOutput() {
    std::ostringstream out;
    RunCheck(path_, out);
    return out.str();
  }

  platform::HeadlessPlatform platform_;
  std::ostringstream errors_;
  std::string path_;
  std::string ours_;
  int saves_ = 0;
  std::unique_ptr<Preview> preview_;
};

TEST_F(PreviewTest, EachPageShowsWhatTheGameShowsThere) {
  struct Case {
    PreviewPage page;
    std::set<int> shown;
    int control;  // and its text
    const char* text;
  };
  const Case cases[] = {
      {PreviewPage::Loading, {6}, 6, "Load Sprites"},
      {PreviewPage::MainMenu, {7, 8, 9, 21}, 7, "Start"},
      {PreviewPage::Options, {1, 2, 7, 8, 9, 13, 16, 17, 21, 23}, 7, "Medium"},
      {PreviewPage::Sound, {0, 3, 9, 19, 20}, 9, "Back"},
      {PreviewPage::MissionList, {4, 18, 24, 25}, 4, "Choose Your Mission"},
      {PreviewPage::Briefing, {4, 5, 18}, 4, "Briefing -Mission 1"},
      {PreviewPage::IngameMenu, {7, 8, 9, 13, 14, 15, 16, 17, 22, 23}, 7, "Close"},
  };
  Preview& preview = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(InfoOf(c.page).name));
    preview.ShowPage(c.page);
    EXPECT_EQ(ShownMenuControls(*preview.LiveGui()), c.shown);
    EXPECT_EQ(kestrava::testing::TextOf(*preview.LiveGui(), c.control), c.text);
  }
  // The mission list is the game's: three entries, the later two locked until played.
  preview.ShowPage(PreviewPage::MissionList);
  const gui::Control* list = gui::FindControl(*preview.LiveGui(), game::kMissionListControl);
  ASSERT_EQ(list->items->controls.size(), 3u);
  EXPECT_EQ(list->items->controls[1]->disabled, 1);
}

struct QuadCorner {
  float left, top;
};

QuadCorner TopLeft(const platform::HeadlessPlatform::DrawnQuad& quad) {
  QuadCorner at{quad.corners[0].x + quad.offsetX, quad.corners[0].y + quad.offsetY};
  for (const platform::QuadVertex& corner : quad.corners) {
    at.left = std::min(at.left, corner.x + quad.offsetX);
    at.top = std::min(at.top, corner.y + quad.offsetY);
  }
  return at;
}

// Whether the frame holds the game's title caption where the game draws it over the main menu
// (at 18 % of the screen's width and 30 % of its height, less its first letter's bearing; left of
// every menu control).
bool TitleCaptionDrawn(const std::vector<platform::HeadlessPlatform::DrawnQuad>& frame) {
  return std::any_of(frame.begin(), frame.end(), [](const platform::HeadlessPlatform::DrawnQuad& quad) {
    const QuadCorner at = TopLeft(quad);
    return quad.blend == platform::BlendMode::Additive && at.left >= 140 && at.left < 200 && at.top >= 180 &&
           at.top < 330;
  });
}

// The quads left of the menu controls, for a failure's message.
std::string QuadsOnTheLeft(const std::vector<platform::HeadlessPlatform::DrawnQuad>& frame) {
  std::string list;
  for (const platform::HeadlessPlatform::DrawnQuad& quad : frame) {
    const QuadCorner at = TopLeft(quad);
    if (at.left >= 0 && at.left < 340) {
      list += std::to_string(at.left) + "," + std::to_string(at.top) +
              (quad.blend == platform::BlendMode::Additive ? " additive; " : " normal; ");
    }
  }
  return list;
}

TEST_F(PreviewTest, TheGamesTitleCaptionStandsOverTheMenusAsInTheGame) {
  Preview& preview = Open(PreviewPage::Loading);
  EXPECT_FALSE(TitleCaptionDrawn(platform_.PresentedFrame())) << "the loading screen comes before the title";
  preview.ShowPage(PreviewPage::MainMenu);
  platform_.AdvanceTime(10);
  preview.Frame();
  EXPECT_TRUE(TitleCaptionDrawn(platform_.PresentedFrame())) << QuadsOnTheLeft(platform_.PresentedFrame());
}

TEST_F(PreviewTest, PageKeysGoRoundThePages) {
  Preview& preview = Open(PreviewPage::IngameMenu);
  platform::WindowEvent key;
  key.type = platform::WindowEventType::KeyDown;
  key.key = platform::Key::Tab;
  platform_.PushWindowEvent(key);
  preview.Frame();
  EXPECT_EQ(preview.Page(), PreviewPage::Loading);
  key.key = platform::Key::Up;
  platform_.PushWindowEvent(key);
  preview.Frame();
  EXPECT_EQ(preview.Page(), PreviewPage::IngameMenu);
  EXPECT_EQ(ShownMenuControls(*preview.LiveGui()).count(22), 1u);
}

TEST_F(PreviewTest, ASaveReloadsOnTheSamePageWithThePlayersValues) {
  Preview& preview = Open(PreviewPage::Sound);
  EXPECT_EQ(preview.Generation(), 1);
  gui::SetControlVariable(*preview.LiveGui(), 19, "Value", "0.25");  // the music slider dragged

  Save(Replaced(ours_, "ColorCaption.i = $FFF4DC", "ColorCaption.i = $00FF00"));
  platform_.AdvanceTime(kWatchInterval - 1);
  preview.Frame();
  EXPECT_EQ(preview.Generation(), 1) << "looked at the files before the interval was over";
  Settle();

  EXPECT_EQ(preview.Generation(), 2);
  EXPECT_EQ(GlobalInteger("ColorCaption"), 0x00FF00);
  EXPECT_EQ(preview.Page(), PreviewPage::Sound);
  EXPECT_EQ(ShownMenuControls(*preview.LiveGui()), (std::set<int>{0, 3, 9, 19, 20}));
  EXPECT_FLOAT_EQ(SliderValue(19), 0.25f);
  EXPECT_FLOAT_EQ(SliderValue(20), 0.8f) << "a value nobody changed";
  EXPECT_TRUE(preview.Overlay().empty());
  EXPECT_EQ(errors_.str(), "");

  // A new starting value shows where the player left the value alone.
  Save(Replaced(ours_, "Value.f = 0.8", "Value.f = 0.5"));
  Settle();
  EXPECT_EQ(preview.Generation(), 3);
  EXPECT_FLOAT_EQ(SliderValue(19), 0.25f);
  EXPECT_FLOAT_EQ(SliderValue(20), 0.5f);
}

// The mouse leaves the Start button while its glow fades out, and the page is built again before
// the fade is over: the glow ends as in the game, not frozen halfway.
TEST_F(PreviewTest, AGlowFadingWhenThePageIsBuiltAgainDoesNotFreeze) {
  constexpr int kStart = 7;
  struct Case {
    const char* name;
    bool reload;  // else a page switch
  };
  for (const Case c : {Case{"page switch", false}, Case{"reload", true}}) {
    SCOPED_TRACE(c.name);
    Preview& preview = Open();
    MoveMouse(440, 410);
    RunFor(200);
    ASSERT_FLOAT_EQ(Glow(kStart), 1.0f) << "the hover lit the button";
    MoveMouse(10, 10);
    RunFor(100);
    ASSERT_GT(Glow(kStart), 0.1f) << "the glow is fading";
    if (c.reload) {
      Save(Replaced(ours_, "ColorCaption.i = $FFF4DC", "ColorCaption.i = $00FF00"));
      Settle();
      ASSERT_EQ(preview.Generation(), 2);
    } else {
      preview.ShowPage(PreviewPage::MainMenu);
    }
    RunFor(500);
    EXPECT_FLOAT_EQ(Glow(kStart), 0.0f);
    Save(ours_);
  }
}

// An editor that truncates the file and writes it again is seen halfway through: the preview
// judges the save once the file has stopped changing, and reports nothing.
TEST_F(PreviewTest, ASaveCaughtWhileItIsWrittenIsJudgedWhenItIsComplete) {
  Preview& preview = Open();
  Save(ours_.substr(0, ours_.size() / 3));
  NextLook();
  Save(Replaced(ours_, "ColorCaption.i = $FFF4DC", "ColorCaption.i = $00FF00"));
  NextLook();
  EXPECT_EQ(preview.Generation(), 1) << "judged a save that was still changing";
  NextLook();
  EXPECT_EQ(preview.Generation(), 2);
  EXPECT_EQ(GlobalInteger("ColorCaption"), 0x00FF00);
  EXPECT_TRUE(preview.Overlay().empty());
  EXPECT_EQ(errors_.str(), "");
}

// A design the game accepts with a likely mistake: the warning shows in the window, apart from
// the errors, and goes when the mistake is mended.
TEST_F(PreviewTest, AWarningOfADesignThatLoadsShowsInTheWindow) {
  Preview& preview = Open();
  const std::string typo =
      Replaced(ours_, "<OnEnter Type=\"MouseEnter\" Design=\"Hover\"", "<OnEnter Type=\"MouseEnter\" Design=\"Hovre\"");
  Save(typo);
  Settle();
  EXPECT_EQ(preview.Generation(), 2);
  ASSERT_EQ(preview.Overlay().size(), 1u);
  EXPECT_EQ(preview.Overlay()[0].severity, Severity::Warning);
  EXPECT_EQ(preview.Overlay()[0].position.line, LineOf(typo, "Design=\"Hovre\""));
  EXPECT_NE(preview.Overlay()[0].text.find("Hovre"), std::string::npos) << preview.Overlay()[0].text;
  EXPECT_EQ(errors_.str(), CheckOutput());

  Save(ours_);
  Settle();
  EXPECT_TRUE(preview.Overlay().empty());
}

// The window at rest is left as it is; a hover draws each frame while its glow fades in, and a
// save draws the new design.
TEST_F(PreviewTest, AWindowAtRestIsDrawnOnlyWhenSomethingChanges) {
  Preview& preview = Open();
  RunFor(200);
  for (int frame = 0; frame < 30; ++frame) {
    platform_.AdvanceTime(10);
    preview.Frame();
    EXPECT_FALSE(preview.Drew()) << "at rest, frame " << frame;
  }
  MoveMouse(440, 410);
  platform_.AdvanceTime(10);
  preview.Frame();
  while (Glow(7) < 1.0f) {
    EXPECT_TRUE(preview.Drew()) << "the glow fading in at " << Glow(7);
    platform_.AdvanceTime(10);
    preview.Frame();
  }
  RunFor(100);
  platform_.AdvanceTime(10);
  preview.Frame();
  EXPECT_FALSE(preview.Drew()) << "the glow has come to rest";

  Save(Replaced(ours_, "ColorCaption.i = $FFF4DC", "ColorCaption.i = $00FF00"));
  Settle();
  EXPECT_EQ(preview.Generation(), 2);
  EXPECT_TRUE(preview.Drew());
}

TEST_F(PreviewTest, ASaveTheGameRefusesKeepsTheLastGoodDesignUntilItIsMended) {
  const std::string glow = "<Graphic File=\"Glow.png\"";
  const std::string truncated = ours_.substr(0, ours_.size() / 2);
  struct Case {
    const char* name;
    std::string text;
    int line;  // of the finding; 0 anywhere
    const char* message;
  };
  const Case cases[] = {
      {"a broken tag", WithBrokenTag(ours_), LineOf(ours_, "<GUI") + 1, "XML-Syntax-Fehler"},
      {"a half-written file", truncated, 0, "XML-Syntax-Fehler"},
      {"a missing picture", Replaced(ours_, glow, "<Graphic File=\"Missing.png\""), LineOf(ours_, glow),
       "Grafik 'Missing.png' konnte nicht geladen werden!"},
  };
  Preview& preview = Open(PreviewPage::Options);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gui::Gui* good = preview.LiveGui();
    const int generation = preview.Generation();
    errors_.str("");
    Save(c.text);
    Settle();

    EXPECT_EQ(preview.LiveGui(), good);
    EXPECT_EQ(preview.Generation(), generation);
    EXPECT_EQ(preview.Page(), PreviewPage::Options);
    ASSERT_FALSE(preview.Overlay().empty());
    const Finding& first = preview.Overlay().front();
    EXPECT_EQ(first.severity, Severity::Error);
    if (c.line > 0) {
      EXPECT_EQ(first.position.line, c.line);
    }
    EXPECT_GT(first.position.line, 0);
    EXPECT_NE(first.text.find(c.message), std::string::npos) << first.text;
    // On standard error exactly as the check prints them, once for the save.
    EXPECT_EQ(errors_.str(), CheckOutput());
    NextLook();
    NextLook();
    EXPECT_EQ(errors_.str(), CheckOutput());

    Save(ours_);
    Settle();
    EXPECT_TRUE(preview.Overlay().empty());
    EXPECT_EQ(preview.Generation(), generation + 1);
    EXPECT_EQ(preview.Page(), PreviewPage::Options);
  }
}

TEST_F(PreviewTest, TheFindingOfABrokenTagIsWhereTheTagIs) {
  const int line = LineOf(ours_, "<GUI") + 1;
  Preview& preview = Open();
  Save(WithBrokenTag(ours_));
  Settle();
  ASSERT_EQ(preview.Overlay().size(), 1u);
  EXPECT_EQ(preview.Overlay()[0].position.line, line);
  EXPECT_EQ(preview.Overlay()[0].position.column, 21);  // the unquoted value
  EXPECT_EQ(errors_.str(), path_ + ":" + std::to_string(line) + ":21: error: Designdatei '" +
                               std::filesystem::path(path_).filename().string() +
                               "' enthält einen XML-Syntax-Fehler: Position " + std::to_string(line) +
                               ", 21 : not well-formed (invalid token)\n");
}

TEST_F(PreviewTest, AFirstSaveThatDoesNotLoadWaitsForOneThatDoes) {
  Save("<GUI>");
  Preview& preview = Open();
  EXPECT_EQ(preview.LiveGui(), nullptr);
  EXPECT_FALSE(preview.Overlay().empty());
  Save(ours_);
  Settle();
  ASSERT_NE(preview.LiveGui(), nullptr);
  EXPECT_TRUE(preview.Overlay().empty());
  EXPECT_EQ(ShownMenuControls(*preview.LiveGui()), (std::set<int>{7, 8, 9, 21}));
}

TEST_F(PreviewTest, AScriptLoopThatNeverEndsIsStoppedAndReported) {
  const std::string looping =
      Replaced(ours_, "<ControlType Name=\"Text\" Parameters=\"X.i, Y.i, Text.s, Size.f = 1.0\">",
               "<ControlType Name=\"Text\" Parameters=\"X.i, Y.i, Text.s, Size.f = 1.0\">\n"
               "    <Evaluate Term=\"While(1, 0)\"/>");
  Save(looping);
  Preview& preview = Open(PreviewPage::Options);  // shows two texts
  NextLook();
  ASSERT_NE(preview.LiveGui(), nullptr);
  ASSERT_EQ(preview.Overlay().size(), 1u);
  EXPECT_NE(preview.Overlay()[0].text.find("script loop"), std::string::npos);
  EXPECT_EQ(Lines(errors_.str()).size(), 1u) << errors_.str();
  // Where the loop is written.
  EXPECT_EQ(preview.Overlay()[0].position.line, LineOf(looping, "While(1, 0)"));
  EXPECT_EQ(preview.Overlay()[0].position.column, 15);  // the Term attribute
  EXPECT_NE(errors_.str().find("/Evaluate.Term: a script loop"), std::string::npos) << errors_.str();

  Save(ours_);
  Settle();
  EXPECT_TRUE(preview.Overlay().empty());
}

// Our control types copied under new names until the file holds `copies` of each, and one more
// type at the end that names a design it never declares.
std::string BigDesign(const std::string& ours, int copies) {
  const std::size_t first = ours.find("  <ControlType ");
  const std::size_t end = ours.rfind("</GUI>");
  const std::string types = ours.substr(first, end - first);
  std::string big = ours.substr(0, end);
  for (int copy = 0; copy < copies; ++copy) {
    std::string renamed = types;
    for (std::size_t at = renamed.find("<ControlType Name=\""); at != std::string::npos;
         at = renamed.find("<ControlType Name=\"", at + 1)) {
      const std::size_t quote = renamed.find('"', at + 19);
      renamed.insert(quote, "_" + std::to_string(copy));
    }
    big += renamed;
  }
  return big +
         "  <ControlType Name=\"Last\" Parameters=\"X.i\">\n    <Visible Design=\"Missing\"/>\n  </ControlType>\n" +
         ours.substr(end);
}

TEST_F(PreviewTest, ABigDesignChecksLikeOursWithItsOneFaultInPlace) {
  const std::string big = BigDesign(ours_, 500);  // some 3,000 control types
  Save(big);
  const int line = LineOf(big, "<Visible Design=\"Missing\"/>");
  const std::vector<std::string> lines = Lines(CheckOutput());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(path_ + ":" + std::to_string(line) + ":14: warning: "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("no design named 'Missing'"), std::string::npos) << lines[0];
}

TEST_F(PreviewTest, ASaveTooBigForTheWindowIsRefusedAndTheLastGoodDesignStays) {
  Preview& preview = Open();
  gui::Gui* before = preview.LiveGui();
  const std::string padding = "<!--" + std::string(kMaxPreviewBytes, ' ') + "-->\n";
  Save(Replaced(ours_, "<GUI", padding + "<GUI"));
  Settle();
  EXPECT_EQ(preview.LiveGui(), before);
  ASSERT_EQ(preview.Overlay().size(), 1u);
  EXPECT_NE(preview.Overlay()[0].text.find("the preview loads designs of up to 1048576 bytes"), std::string::npos);
  EXPECT_EQ(Lines(errors_.str()).size(), 1u) << errors_.str();

  Save(ours_);
  Settle();
  EXPECT_TRUE(preview.Overlay().empty());
  EXPECT_NE(preview.LiveGui(), before);
}

}  // namespace
}  // namespace kestrava::design_tool
