/*
 * Checks the loading of the sound table and the sprite table against the headless platform.
 * LoadSoundsTest fills the platform with the files SoundTable names, runs LoadSounds, and reads
 * back the sound registry along with the loading texts collected through game.showLoadingText.
 * LoadSpritesTest gives LoadSprites a lookup that serves one small PNG under every name,
 * optionally hiding some names. It turns the fatal exit into the message text, so each missing
 * picture can be matched to the message it causes.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/GameFixture.h"
#include "game/SoundTable.h"
#include "game/Sprites.h"

namespace kestrava::game {
namespace {

using Call = platform::HeadlessPlatform::SoundCall;

class LoadSoundsTest : public testing::GameFixture {
 protected:
  // Sound is switched on before loading, and the loading callback is replaced so that each
  // announced text is recorded in shown, in call order.
  LoadSoundsTest() {
    sounds.SetSoundEnabled(1);
    sounds.SetMasterVolume(30);
    game.showLoadingText = [this](const std::string& text) { shown.push_back(text); };
  }
  std::vector<std::string> shown;
};

TEST_F(LoadSoundsTest, LoadsInTableOrderAndShowsAFrameAfterEach) {
  // Every table file gets the same four bytes, so all 39 entries load; nothing here checks the
  // content beyond its presence.
  for (const SoundSource& source : SoundTable()) platform.AddFile(std::string(source.file), {'O', 'g', 'g', 'S'});
  LoadSounds(game);

  const auto& entries = sounds.Entries();
  ASSERT_EQ(entries.size(), 39u);
  // Expected ids by registry position; entries come out in the order LoadSounds walks the table,
  // which is not ascending id order.
  const int order[] = {2,  3,  1,  38, 37, 32, 33, 5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                       18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].id, order[i]) << i;
    EXPECT_EQ(entries[i].playFlags, 2);
    EXPECT_EQ(entries[i].loadFlags, 0);
  }
  // One loading text per table entry, each being the heading, a CRLF and the file path.
  ASSERT_EQ(shown.size(), 39u);
  EXPECT_EQ(shown.front(), "Load Music & Effects\r\nmusic/Earth.ogg");
  EXPECT_EQ(shown.back(), "Load Music & Effects\r\nsfx/Weapon_5.ogg");

  // Footsteps carry their fixed pans; music, effects and steps their volumes.
  const std::map<int, int> pans = {{19, 100},  {20, 100},  {21, -100}, {22, -100}, {23, 100},
                                   {24, -100}, {25, -100}, {26, 100},  {27, 0},    {28, 0}};
  for (auto [id, pan] : pans) {
    // FindSoundEntry gives the registry index used to read the entry back; every id looked up here
    // is loaded in this test.
    const sound::SoundEntry& entry = entries[static_cast<std::size_t>(sounds.FindSoundEntry(id))];
    EXPECT_EQ(entry.pan, pan) << id;
    EXPECT_EQ(entry.volume, 50) << id;
  }
  EXPECT_EQ(entries[static_cast<std::size_t>(sounds.FindSoundEntry(3))].volume, 40);
  EXPECT_EQ(entries[static_cast<std::size_t>(sounds.FindSoundEntry(29))].volume, 100);
  EXPECT_EQ(entries[static_cast<std::size_t>(sounds.FindSoundEntry(24))].file, "sfx/HumanSteps03m.ogg");
}

TEST_F(LoadSoundsTest, MissingFilesAreSkippedButStillAnnounced) {
  platform.AddFile("sfx/Alert.ogg", {'O', 'g', 'g', 'S'});
  LoadSounds(game);
  // Only the one present file becomes an entry; every other file is skipped but still gets its
  // loading text, so the count stays at 39.
  ASSERT_EQ(sounds.Entries().size(), 1u);
  EXPECT_EQ(sounds.Entries()[0].id, 29);
  EXPECT_EQ(shown.size(), 39u);
}

// ---------------------------------------------------------------- sprites

class LoadSpritesTest : public testing::GameFixture {
 protected:
  LoadSpritesTest() : picture(testing::PngBytes(4, 3)) {
    // The plain white picture is read from the working directory rather than through the lookup,
    // so it is added to the platform as a 2 by 2 file; the served picture is 4 by 3.
    platform.AddFile(std::string(kPlainWhiteFile), testing::PngBytes(2, 2));
  }

  // Serves the same small picture for every name except the ones listed as missing.
  EmbeddedLookup Lookup(std::set<std::string> missing = {}) {
    // The returned pointer refers to the fixture's served member, which each call overwrites, so a
    // result is only good until the next lookup.
    return [this, missing](std::string_view name) -> const platform::EmbeddedFile* {
      if (missing.contains(std::string(name))) return nullptr;
      served = {name, {picture.data(), picture.size()}};
      return &served;
    };
  }

  // Runs LoadSprites expecting a ProcessExit with code 0 and exactly one message box titled
  // Fehler; the marker strings tell a missing exit or a wrong message count apart from a wrong
  // text.
  std::string FatalMessage(const EmbeddedLookup& lookup) {
    try {
      LoadSprites(game, lookup);
    } catch (const platform::ProcessExit& exit) {
      EXPECT_EQ(exit.code, 0);
      if (platform.Messages().size() != 1) return "(no single message)";
      EXPECT_EQ(platform.Messages()[0].title, "Fehler");
      return platform.Messages()[0].text;
    }
    return "(no exit)";
  }

  std::vector<std::uint8_t> picture;
  platform::EmbeddedFile served;
};

TEST_F(LoadSpritesTest, CreatesEveryNumberedGraphic) {
  LoadSprites(game, Lookup());
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_EQ(SpriteTable().size(), 78u);
  for (const SpriteSource& sprite : SpriteTable()) {
    ASSERT_NE(gfx::FindGraphic(graphics, sprite.number), nullptr) << sprite.number;
  }
  EXPECT_EQ(gfx::GraphicWidth(graphics, 33), 2);  // read from the working directory
  EXPECT_EQ(gfx::GraphicWidth(graphics, 37), 4);
}

TEST_F(LoadSpritesTest, FirstMissingPictureEndsWithItsMessage) {
  struct Case {
    std::set<std::string> missing;
    const char* message;
  };
  const Case cases[] = {
      {{"graphic-37.png"}, "Cant load image tiles"},
      {{"graphic-25.png"}, "Cant load image blood7 "},
      {{"graphic-52.png", "graphic-59.png"}, "Cant load image w4"},
      {{"graphic-82.png"}, "Fehler beim laden von Grafiken parikel 8!"},
      {{"graphic-93.png"}, "Fehler beim laden von Grafiken obj 12!"},
      {{"graphic-58.png"}, "Fehler beim laden von Grafiken obj 13!"},
      {{"graphic-71.png"}, "Fehler beim laden von Grafiken skill 1!"},
  };
  for (const Case& c : cases) {
    // Messages would pile up across cases, and FatalMessage wants exactly one.
    platform.ClearRecords();
    EXPECT_EQ(FatalMessage(Lookup(c.missing)), c.message);
  }
}

TEST_F(LoadSpritesTest, MissingPlainWhiteFileAndUndecodablePicturesAreFatal) {
  platform::HeadlessPlatform bare;
  gfx::GraphicRegistry bareGraphics{bare};
  // A second game on a bare platform with no plain white file, sharing the fixture's other parts.
  Game bareGame{bare, bareGraphics, typefaces, sounds, timers, world};
  try {
    LoadSprites(bareGame, Lookup());
    FAIL();
  } catch (const platform::ProcessExit&) {
  }
  ASSERT_EQ(bare.Messages().size(), 1u);
  EXPECT_EQ(bare.Messages()[0].text, "Cant load image Button_white");

  // Bytes that do not decode as PNG make the first served picture fail, with the tiles message.
  picture = {'n', 'o', 't', 'p', 'n', 'g'};
  EXPECT_EQ(FatalMessage(Lookup()), "Cant load image tiles");
}

TEST_F(LoadSpritesTest, TheProgramsOwnPicturesHaveTheirSizes) {
  // Runs only when the build stores its pictures, and then uses LoadSprites' own lookup instead of
  // the served one.
  if (platform::FindEmbeddedFile("graphic-37.png") == nullptr) GTEST_SKIP() << "no pictures stored in this build";
  LoadSprites(game);
  struct Size {
    int number, width, height;
  };
  const Size sizes[] = {{37, 442, 408},  {2, 127, 22},   {8, 16, 11},    {19, 141, 146}, {20, 152, 150},
                        {59, 1024, 768}, {63, 782, 672}, {82, 199, 182}, {98, 32, 32}};
  for (const Size& s : sizes) {
    EXPECT_EQ(gfx::GraphicWidth(graphics, s.number), s.width) << s.number;
    EXPECT_EQ(gfx::GraphicHeight(graphics, s.number), s.height) << s.number;
  }
}

}  // namespace
}  // namespace kestrava::game
