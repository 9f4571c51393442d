/*
 * Tests the scene drawing through the quads that the headless platform records: the tile floor's
 * cell choice, filtering and coverage, game objects and decals, units with health bars, the
 * player's animation, shots and their trails, the damage flash, the layer order of a full frame,
 * the pointers, the title screen and the turning alerts. Quads are matched to a graphic by its
 * image handle, so each test clears the records before drawing and then counts or inspects the
 * quads of one graphic. The fixture centres the camera on the player, and the expectations assume
 * he stands at 1280, 1280, so a world x maps to x - 1280 + 512 on screen.
 */
#include "game/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/Particles.h"
#include "gfx/Graphic.h"
#include "gfx/Typeface.h"
#include "platform/EmbeddedFiles.h"
#include "play/PlayFixture.h"

namespace kestrava::game {
namespace {

class SceneTest : public testing::PlayFixture {
 protected:
  // Keeps only the recorded quads whose image belongs to the given graphic, in the order they were
  // drawn.
  testing::DrawnQuads QuadsOf(int graphic) { return testing::QuadsOfGraphic(platform.DrawnQuads(), graphics, graphic); }
  // Position in the frame of the first quad of the graphic; -1 when it was not drawn.
  int FirstIndexOf(int graphic) {
    const auto& quads = platform.DrawnQuads();
    const platform::ImageHandle image = testing::ImageOfGraphic(graphics, graphic);
    for (std::size_t i = 0; i < quads.size(); ++i) {
      if (quads[i].image == image) return static_cast<int>(i);
    }
    return -1;
  }
  void SetGround(int column, int row, int tile) {
    // The ground layer is indexed by column first and row second.
    CurrentMap().groundLayer[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = tile;
  }
  void FillGround(int tile) {
    for (auto& column : CurrentMap().groundLayer) std::fill(column.begin(), column.end(), tile);
  }
  static float Width(const platform::HeadlessPlatform::DrawnQuad& quad) {
    // Corner 0 is the top-left and corner 2 the bottom-right, as the position checks below rely
    // on.
    return quad.corners[2].x - quad.corners[0].x;
  }
};

// The tileset keeps each 32 x 32 tile in a cell of 34 x 34 pixels, inside a gutter of one pixel.
TEST_F(SceneTest, TileNumbersPickTheirCellOfTheTileset) {
  struct Case {
    int tile;
    int clipX, clipY;  // -1: not drawn
  };
  // Thirteen cells per row, each 34 px wide from a 1 px start: tile 13 is at 1 + 12 * 34 = 409,
  // tile 14 starts row 2 at y 35, and tile 156 is row 12, column 13, at 409, 375; 0, 157, negative
  // numbers and a value with the top bit set draw nothing.
  const Case cases[] = {
      {1, 1, 1},   {13, 409, 1},  {14, 1, 35},  {156, 409, 375},
      {0, -1, -1}, {157, -1, -1}, {-5, -1, -1}, {static_cast<int>(0x80000001u), -1, -1},
  };
  for (const Case& c : cases) {
    SetGround(40, 40, c.tile);
    platform.ClearRecords();
    DrawTileMap(game);
    const auto tiles = QuadsOf(37);
    if (c.clipX < 0) {
      EXPECT_TRUE(tiles.empty()) << c.tile;
      continue;
    }
    ASSERT_EQ(tiles.size(), 1u) << c.tile;
    // Texture coordinates are normalised, so multiplying by the 442 x 408 sheet gives them back in
    // pixels.
    EXPECT_NEAR(tiles[0].corners[0].u * 442, c.clipX, 1e-3) << c.tile;
    EXPECT_NEAR(tiles[0].corners[0].v * 408, c.clipY, 1e-3) << c.tile;
    EXPECT_NEAR(tiles[0].corners[2].u * 442, c.clipX + 32, 1e-3) << c.tile;
    // The tile's screen x is column * 32 plus the camera offset.
    EXPECT_EQ(tiles[0].corners[0].x, 40 * 32 + world.Camera.offsetX);
    EXPECT_EQ(Width(tiles[0]), 32);
  }
}

// The texels a smoothing (bilinear) filter reads along one axis of a quad: for every screen pixel
// whose centre lies in [from, to), the texel coordinate at that centre, less half a texel, gives
// the texel below it and, unless it falls exactly on one, the next.
struct TexelSpan {
  int first, last;
};
TexelSpan TexelsRead(float from, float to, float textureFrom, float textureTo) {
  // The span starts inverted so the first pixel read sets both ends; if no pixel centre lies in
  // range, first stays above last and the caller's loops do nothing.
  TexelSpan span{1 << 30, -(1 << 30)};
  // The first pixel centre at or after from: from 10.25 gives ceil(9.75) + 0.5 = 10.5.
  for (float centre = std::ceil(from - 0.5f) + 0.5f; centre < to; centre += 1) {
    // Maps the centre linearly into texture space: from 0 to 32 over texels 1 to 33, centre 0.5
    // gives 1 + 0.5 - 0.5 = 1.0.
    const double texel = textureFrom + (centre - from) / (to - from) * (textureTo - textureFrom) - 0.5;
    const int below = static_cast<int>(std::floor(texel));
    span.first = std::min(span.first, below);
    // A texel coordinate that is a whole number reads only that texel; otherwise the texel after
    // it is read as well.
    span.last = std::max(span.last, texel > below ? below + 1 : below);
  }
  return span;
}

// The stored tileset drawn at camera offsets between whole pixels: every texel that the filter
// reads for a tile's pixels is the tile's own or, in its gutter, a copy of its nearest edge pixel;
// never a pixel of the neighbouring tile.
TEST_F(SceneTest, TheSmoothedFloorShowsNoPixelOfANeighbouringTile) {
  const platform::EmbeddedFile* stored = platform::FindEmbeddedFile("graphic-37.png");
  // Builds without the stored tileset skip this test.
  if (stored == nullptr) GTEST_SKIP() << "no pictures stored in this build";
  ASSERT_TRUE(gfx::CatchGraphic(graphics, 37, stored->bytes.data(), stored->bytes.size()));
  const platform::RgbaImage& sheet = *platform.ImagePixels(testing::ImageOfGraphic(graphics, 37));
  const auto pixel = [&](int x, int y) {
    x = std::clamp(x, 0, sheet.width - 1);  // the device clamps at the picture's edge
    y = std::clamp(y, 0, sheet.height - 1);
    // Pixels are stored row by row at four bytes each, RGBA.
    const std::uint8_t* p = &sheet.pixels[(static_cast<std::size_t>(y) * sheet.width + x) * 4];
    return std::array<std::uint8_t, 4>{p[0], p[1], p[2], p[3]};
  };
  // Every tile number under the screen, each next to many others.
  for (int column = 0; column <= 80; ++column) {
    // Spreads the tile numbers 1..156 so that each cell's neighbours differ.
    for (int row = 0; row <= 80; ++row) SetGround(column, row, 1 + (column * 7 + row * 11) % 156);
  }
  const float fractions[][2] = {{0.5f, 0.5f}, {0.25f, 0.75f}, {0.9f, 0.1f}, {0.03f, 0.97f}};
  for (const auto& fraction : fractions) {
    // Fractions that are not whole pixels put tile edges between pixel centres, where the filter
    // mixes texels from both sides of an edge.
    world.Camera.offsetX = 512 - 1280 + fraction[0];
    world.Camera.offsetY = 384 - 1280 - fraction[1];
    platform.ClearRecords();
    DrawTileMap(game);
    const auto tiles = QuadsOf(37);
    ASSERT_FALSE(tiles.empty());
    int wrong = 0;
    std::string first;
    for (const auto& quad : tiles) {
      const auto& topLeft = quad.corners[0];
      const auto& bottomRight = quad.corners[2];
      const float u0 = topLeft.u * sheet.width, v0 = topLeft.v * sheet.height;
      const TexelSpan xs = TexelsRead(topLeft.x, bottomRight.x, u0, bottomRight.u * sheet.width);
      const TexelSpan ys = TexelsRead(topLeft.y, bottomRight.y, v0, bottomRight.v * sheet.height);
      // The tile's own 32 x 32 cell starts at the rounded texture coordinates of its top-left
      // corner.
      const int left = static_cast<int>(std::lround(u0)), top = static_cast<int>(std::lround(v0));
      for (int y = ys.first; y <= ys.last; ++y) {
        for (int x = xs.first; x <= xs.last; ++x) {
          // Clamping to the tile's own cell gives the nearest edge pixel, which is what any gutter
          // texel must equal.
          const int ownX = std::clamp(x, left, left + 31), ownY = std::clamp(y, top, top + 31);
          // Every differing texel is counted, but only the first is described in the failure
          // message.
          if (pixel(x, y) != pixel(ownX, ownY) && wrong++ == 0) {
            first = "the tile at " + std::to_string(left) + ", " + std::to_string(top) + " reads texel " +
                    std::to_string(x) + ", " + std::to_string(y);
          }
        }
      }
    }
    EXPECT_EQ(wrong, 0) << "at offset " << world.Camera.offsetX << ", " << world.Camera.offsetY << " " << first;
  }
}

// The floor lies under the whole 1024 x 768 screen wherever the camera looks (it may pan away from
// the player), with one cell of margin, cut at the map's cells 0..80, columns in the outer loop.
TEST_F(SceneTest, TheFloorCoversTheScreenWithOneCellOfMargin) {
  FillGround(1);
  struct Case {
    float offsetX, offsetY;
    int firstColumn, lastColumn, firstRow, lastRow;  // an empty span when first > last
  };
  // Traced for the centred case: offset -768 puts screen x 0..1024 at world 768..1792, columns 24
  // to 56, and the margin adds column 23; rows follow the same way from offset -896.
  const Case cases[] = {
      {512 - 1280, 384 - 1280, 23, 56, 27, 52},  // centred on a player in the middle of the map
      {-767.5f, -895.5f, 22, 56, 26, 52},        // half a pixel right and down: a column and a row more at the top-left
      {512, 384, 0, 16, 0, 12},                  // the map's top-left corner
      {512 - 2400, 384 - 2400, 58, 80, 62, 80},  // near the far corner: nothing past cell 80
      {5000, 384 - 1280, 0, -1, 27, 52},         // panned off the map: nothing
  };
  for (const Case& c : cases) {
    world.Camera.offsetX = c.offsetX;
    world.Camera.offsetY = c.offsetY;
    platform.ClearRecords();
    DrawTileMap(game);
    std::vector<std::pair<int, int>> expected, drawn;
    for (int column = c.firstColumn; column <= c.lastColumn; ++column) {
      for (int row = c.firstRow; row <= c.lastRow; ++row) expected.emplace_back(column, row);
    }
    for (const auto& quad : QuadsOf(37)) {
      // Recovers each quad's cell from its screen position by subtracting the offset and dividing
      // by 32.
      drawn.emplace_back(static_cast<int>(std::lround((quad.corners[0].x - c.offsetX) / 32)),
                         static_cast<int>(std::lround((quad.corners[0].y - c.offsetY) / 32)));
    }
    // Comparing the vectors in order also checks that columns form the outer loop.
    EXPECT_EQ(drawn, expected) << c.offsetX << ", " << c.offsetY;
  }
}

TEST_F(SceneTest, ObjectsFromFourHundredPixelsOnAndMarkersAreNotDrawn) {
  // Objects are placed 400 and 399 px to the right of the player, at his height.
  AddGameObject(game, world.WorldObjects, 0, 18, 1280 + 400, 1280, 0, 0, 7, kNone, 0, kNone, 255);
  AddGameObject(game, world.WorldObjects, 0, 19, 1280 + 399, 1280, 0, 0, 7, kNone, 0, kNone, 255);
  AddGameObject(game, world.WorldObjects, 0, 20, 1280, 1280, 0, 0, 1, kNone, 0, kNone, 255);
  platform.ClearRecords();
  DrawGameObjects(game, world.WorldObjects);
  EXPECT_TRUE(QuadsOf(18).empty()) << "exactly 400 pixels away";
  EXPECT_EQ(QuadsOf(19).size(), 1u);
  EXPECT_TRUE(QuadsOf(20).empty()) << "kind 1";
}

// Blood graphics are shared: an alien's green decal must not tint the player's, and each decal
// keeps its own size.
TEST_F(SceneTest, DecalsSharingAGraphicKeepTheirOwnTintAndSize) {
  // The first two decals share graphic 18 with sizes 7 and 12; the third has kNone as its size and
  // so takes the image's 152 px width.
  AddGameObject(game, world.WorldObjects, 0, 18, 1280, 1280, 0, 0, 6, 7, 0, 0x00FF00, 200);
  AddGameObject(game, world.WorldObjects, 0, 18, 1300, 1280, 0, 0, 6, 12, 0, kNone, 255);
  AddGameObject(game, world.WorldObjects, 0, 18, 1320, 1280, 0, 0, 2, kNone, 0, kNone, 255);
  platform.ClearRecords();
  DrawGameObjects(game, world.WorldObjects);
  const auto decals = QuadsOf(18);
  ASSERT_EQ(decals.size(), 3u);
  EXPECT_EQ(decals[0].corners[0].color, 0x00FF00u);
  // kNone as a colour draws the decal white, whatever tint the graphic had from an earlier decal.
  EXPECT_EQ(decals[1].corners[0].color, 0xFFFFFFu);
  EXPECT_EQ(Width(decals[0]), 7);
  EXPECT_EQ(Width(decals[1]), 12);
  EXPECT_EQ(Width(decals[2]), 152) << "no size of its own: the image size";
  EXPECT_EQ(decals[0].alpha, 200);
  EXPECT_EQ(decals[1].corners[0].x, 1300 - 1280 + 512) << "top-left at the object's screen position";
}

TEST_F(SceneTest, AliensShowAHealthBarOfTheirHitPoints) {
  Unit& alien = AddAlien(1300, 1290);
  alien.hp = 50;
  alien.angle = 0;
  platform.ClearRecords();
  DrawUnits(game);
  const auto bars = QuadsOf(61);
  // The bar is clipped rather than scaled: its right corner's u is 14 / 29, so only the left 14 px
  // of the 29 px bar image show.
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(Width(bars[0]), 14);
  // The bar sits 10 px left of the alien's screen x, two more than the body's half width of 8.
  EXPECT_EQ(bars[0].corners[0].x, 1300 - 1280 + 512 - 2 - 8);
  EXPECT_NEAR(bars[0].corners[2].u * 29, 14, 1e-3);
  const auto bodies = QuadsOf(8);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0].corners[0].x, 1300 - 1280 + 512 - 8) << "centred";
}

TEST_F(SceneTest, ThePlayerAnimatesOnlyWhileFiring) {
  // The frame number is taken from the clock every 25 ms; each step moves the clip 32 px along the
  // 127 px strip.
  platform.SetTime(1000);  // 1000 / 25 = 40: frame 0
  world.Player.moveState = 3;
  for (int frame = 0; frame < 4; ++frame) {
    platform.ClearRecords();
    DrawPlayer(game);
    const auto player = QuadsOf(2);
    ASSERT_EQ(player.size(), 1u);
    EXPECT_NEAR(player[0].corners[0].u * 127, 32 * frame, 1e-3);
    EXPECT_EQ(Width(player[0]), 28);
    platform.AdvanceTime(25);
  }
  // With moveState 2 the clip stays on the first frame.
  world.Player.moveState = 2;
  platform.ClearRecords();
  DrawPlayer(game);
  EXPECT_NEAR(QuadsOf(2)[0].corners[0].u, 0, 1e-6);
}

TEST_F(SceneTest, ShotsAreAdditiveAndOnlyAlienShotsLeaveATrail) {
  AddPlayerShot(1300, 1280, 0, 0);
  Unit shooter = world.Player;
  shooter.x = 1250;
  shooter.weapon = world.EnemyTypes["ENEMY1"].weapon;
  FireShot(game, world.EnemyShots, shooter);
  // Giving the enemy shot a velocity lets the test check that its trail inherits it.
  world.EnemyShots.Current()->vx = 200;
  Shot& hidden = AddPlayerShot(1310, 1280, 0, 0);
  // A negative alpha marks the shot as hidden, so it is skipped.
  hidden.alpha = -10;
  platform.ClearRecords();
  // Player shots are drawn with the trail flag off, so they add no particles.
  DrawShots(game, world.PlayerShots, false);
  EXPECT_EQ(QuadsOf(6).size(), 1u) << "the shot hidden by a wall is not drawn";
  EXPECT_TRUE(world.Particles.empty());
  DrawShots(game, world.EnemyShots, true);
  ASSERT_EQ(QuadsOf(4).size(), 1u);
  EXPECT_EQ(QuadsOf(4)[0].blend, platform::BlendMode::Additive);
  // The alien shot leaves two particles at its screen position.
  EXPECT_EQ(world.Particles.size(), 2u);
  EXPECT_EQ(world.Particles.front().x, 1250 - 1280 + 512);
  EXPECT_EQ(world.Particles.front().vx, 200);
  EXPECT_EQ(platform.CurrentBlendMode(), platform::BlendMode::Normal);
}

TEST_F(SceneTest, TheDamageFlashFadesInToItsLimitAndEnds) {
  // Each flash mode is played until flashMode returns to 0, at most 30 frames of 0.1 s.
  for (int mode : {1, 2}) {
    world.Player.flashMode = mode;
    std::vector<int> alphas;
    for (int frame = 0; frame < 30 && world.Player.flashMode != 0; ++frame) {
      platform.ClearRecords();
      DrawDamageFlash(game, 0.1f);
      ASSERT_EQ(QuadsOf(59).size(), 1u);
      alphas.push_back(QuadsOf(59)[0].alpha);
    }
    ASSERT_FALSE(alphas.empty());
    EXPECT_EQ(alphas[0], 13) << "12.75 after a tenth of a second";
    EXPECT_EQ(alphas.back(), 0) << "vanishes at its limit";
    // Alpha rises 12.75 per 0.1 s: seven steps reach 89.25, shown as 89, and the eighth reaches
    // mode 1's limit and shows 0; mode 2 peaks at 15 steps, 191.25.
    EXPECT_EQ(alphas.size(), mode == 1 ? 8u : 16u);
    EXPECT_EQ(*std::max_element(alphas.begin(), alphas.end()), mode == 1 ? 89 : 191);
  }
  platform.ClearRecords();
  DrawDamageFlash(game, 0.1f);
  // With flashMode back at 0, nothing is drawn.
  EXPECT_TRUE(QuadsOf(59).empty());
}

TEST_F(SceneTest, APlayingFrameDrawsItsLayersInOrder) {
  FillGround(1);
  Unit& alien = AddAlien(1300, 1300);
  AddPlayerShot(1290, 1280, 0, 0);
  FireShot(game, world.EnemyShots, alien);
  world.Player.crosshairSize = 20;
  world.Player.flashMode = 1;
  world.ScreenTint.alpha = 20;
  world.ScreenTint.color = 255;
  platform.ClearRecords();
  DrawFrame(game, 0.01f);
  // Expected order: background, floor, alien, player, player shot, alien shot, crosshair, screen
  // tint, damage flash.
  const int order[] = {56, 37, 8, 2, 6, 4, 34, 33, 59};
  int previous = -1;
  for (int graphic : order) {
    const int at = FirstIndexOf(graphic);
    EXPECT_GT(at, previous) << "graphic " << graphic;
    previous = at;
  }
  EXPECT_EQ(FirstIndexOf(56), 0);
  const auto tint = QuadsOf(33);
  ASSERT_EQ(tint.size(), 1u);
  EXPECT_EQ(tint[0].alpha, 20);
  EXPECT_EQ(Width(tint[0]), 1024);
  // A tint colour of 255 is red because the low byte holds red.
  EXPECT_EQ(tint[0].corners[0].color, 0xFF0000u) << "red";

  world.MenuOpen = 1;
  // Opening the menu and lowering the graphics level together remove the crosshair and the flash
  // from the same frame.
  world.GraphicsLevel = 1;
  platform.ClearRecords();
  DrawFrame(game, 0.01f);
  EXPECT_EQ(FirstIndexOf(34), -1) << "no crosshair while a menu is open";
  EXPECT_EQ(FirstIndexOf(59), -1) << "no damage flash below the high graphics level";
}

// One pointer at a time: the crosshair in play, the menu's red pointer at the mouse while the
// in-game menu or the skill tree is open.
TEST_F(SceneTest, AnOpenMenuOrSkillTreeShowsItsPointerInsteadOfTheCrosshair) {
  MakeGraphic(36, 121, 121);
  world.Player.crosshairSize = 20;
  world.PointerX = 300;
  world.PointerY = 200;
  struct Case {
    int menuOpen, skillTreeOpen;
    bool crosshair;
  };
  // Either an open menu or an open skill tree replaces the crosshair with the menu pointer.
  const Case cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}, {1, 1, false}};
  for (const Case& c : cases) {
    world.MenuOpen = c.menuOpen;
    world.SkillTreeOpen = c.skillTreeOpen;
    platform.ClearRecords();
    DrawFrame(game, 0.01f);
    EXPECT_EQ(QuadsOf(34).size(), c.crosshair ? 1u : 0u) << c.menuOpen << c.skillTreeOpen;
    const auto menuPointer = QuadsOf(36);
    ASSERT_EQ(menuPointer.size(), c.crosshair ? 0u : 1u) << c.menuOpen << c.skillTreeOpen;
    if (!c.crosshair) {
      // The menu pointer is centred on the pointer position.
      EXPECT_EQ((menuPointer[0].corners[0].x + menuPointer[0].corners[2].x) / 2, 300);
    }
  }
}

TEST_F(SceneTest, OutsideOfPlayOnlyTheBackgroundAndTheCommonLayers) {
  FillGround(1);
  // In the title state the background is still drawn first, but the floor is not, while particles
  // still are.
  world.GameState = kStateTitle;
  TitleSpark(game, 300, 300, 0xCD7418);
  platform.ClearRecords();
  DrawFrame(game, 0.01f);
  EXPECT_EQ(FirstIndexOf(56), 0);
  EXPECT_EQ(FirstIndexOf(37), -1);
  EXPECT_EQ(QuadsOf(76).size(), 1u) << "the title spark";
}

// The title's sparks play under its caption: the caption's glyphs come after the last spark.
TEST_F(SceneTest, TheTitleCaptionIsDrawnOverItsSparks) {
  const platform::EmbeddedFile* file = platform::FindEmbeddedFile("typeface-43.bin");
  // Builds without the stored typeface skip this test.
  if (file == nullptr) GTEST_SKIP() << "no typefaces stored in this build";
  ASSERT_TRUE(gfx::CatchTypeface(typefaces, 43, file->bytes));
  world.GameState = kStateTitle;
  world.TitleFade = 255;
  for (int i = 0; i < 3; ++i) TitleSpark(game, 400, 250, kTitleColor);
  platform.ClearRecords();
  DrawFrame(game, 0.01f);
  const auto& quads = platform.DrawnQuads();
  const platform::ImageHandle spark = testing::ImageOfGraphic(graphics, 76);
  int lastSpark = -1, firstCaption = -1;
  for (int i = 0; i < static_cast<int>(quads.size()); ++i) {
    if (quads[i].image == spark) lastSpark = i;
    // Caption glyphs are recognised by the device form of the title colour on an image that is not
    // the spark's.
    if (firstCaption < 0 && quads[i].image != spark && quads[i].corners[0].color == gfx::DeviceColor(kTitleColor)) {
      firstCaption = i;
    }
  }
  ASSERT_GE(lastSpark, 0);
  ASSERT_GE(firstCaption, 0);
  EXPECT_LT(lastSpark, firstCaption);
}

TEST_F(SceneTest, AlertsTurnSoundOncePerTurnAndExpire) {
  LoadSound(29);
  platform.SetTime(5000);
  GameObject& alert = AddAlert(game, world.Alerts, world.AlertTypes["ALERT"], 1100, 1200);
  alert.duration = 2000;
  // Each 0.25 s turns the alert 179.5 degrees; the third step would pass 360 and wraps to 0.
  DrawAlerts(game, 0.25f);  // 179.5 degrees
  EXPECT_EQ(PlaysOf(29), 1);
  DrawAlerts(game, 0.25f);  // 359
  EXPECT_EQ(PlaysOf(29), 1);
  DrawAlerts(game, 0.25f);  // a full turn: back to 0, the sound may play again
  EXPECT_EQ(alert.angle, 0);
  DrawAlerts(game, 0.25f);
  // The sound plays on the first draw of each turn, so it plays once before the wrap and once
  // after it.
  EXPECT_EQ(PlaysOf(29), 2);
  const auto beacons = QuadsOf(46);
  ASSERT_FALSE(beacons.empty());
  EXPECT_EQ(beacons.back().blend, platform::BlendMode::Additive);
  EXPECT_EQ(beacons.back().corners[0].color, 0xFF0000u);
  // The beacon is tinted red only while it is drawn; the graphic's own layer colour is back to
  // white afterwards.
  EXPECT_EQ(gfx::FindGraphic(graphics, 46)->layers[0].color & 0xFFFFFF, 0xFFFFFF) << "white again after drawing";
  EXPECT_EQ(gfx::FindGraphic(graphics, 46)->width, 320) << "scaled by 10";
  // The alert started at 5000 with a 2000 ms duration; it survives at 1999 ms and goes at exactly
  // 2000.
  platform.AdvanceTime(1999);
  DrawAlerts(game, 0);
  EXPECT_EQ(world.Alerts.size(), 1u);
  platform.AdvanceTime(1);
  DrawAlerts(game, 0);
  EXPECT_TRUE(world.Alerts.empty());
}

TEST_F(SceneTest, AnAlertWithoutDurationStaysAndOneStartingLaterWaits) {
  platform.SetTime(5000);
  // A duration of 0 never expires; the second alert keeps its default duration, which ends within
  // the 100000 ms that follow.
  AddAlert(game, world.Alerts, world.AlertTypes["ALERT"], 1100, 1200).duration = 0;
  AddAlert(game, world.Alerts, world.AlertTypes["ALERT"], 1100, 1200);
  platform.AdvanceTime(100000);
  DrawAlerts(game, 0.1f);
  EXPECT_EQ(world.Alerts.size(), 1u) << "the one with a duration has expired";
  platform.SetTime(5500);
  // The clock is set back to 5500, so the alert starting at 6000 is kept in the list but not drawn
  // yet.
  AddAlert(game, world.Alerts, world.AlertTypes["ALERT"], 1100, 1200).startTime = 6000;
  platform.ClearRecords();
  DrawAlerts(game, 0.1f);
  EXPECT_EQ(QuadsOf(46).size(), 1u) << "the later one is not drawn yet";
  EXPECT_EQ(world.Alerts.size(), 2u);
}

}  // namespace
}  // namespace kestrava::game
