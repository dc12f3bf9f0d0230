// Every render component drawn through the camera, off-screen: a 200 x 400
// picture of a camera of size 5 has 40 pixels a world unit, with the world's
// origin at pixel (100, 200).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/WorldText.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlLibraries.h"
#include "tests/platform/PictureStats.h"

namespace {

// Draws small scenes to an off-screen surface and checks single pixels or counts of coloured ones
// against positions worked out by hand. The fixture makes the renderer and a scene with a camera
// on a black background, and each test then adds its own objects. At and InkAcross record the
// scene and draw it anew, while Pixel only reads what was drawn last. A test that changes the
// scene must therefore draw again before it calls Pixel.
constexpr int kW = 200, kH = 400;
constexpr uint32_t kSpace = 0x000000u;
constexpr engine::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

std::shared_ptr<const engine::VectorArt> Square() {
  engine::VectorArt art;
  // One unit across and centred on the origin, so a size of 1 covers 40 pixels and a size of 2
  // covers 80.
  art.paths.push_back(
      {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, {}, true, true});
  return std::make_shared<const engine::VectorArt>(std::move(art));
}

class SceneRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test reaches a null
    // picture.
    ASSERT_TRUE(libraries.Ok()) << libraries.Error();
    std::string error;
    picture =
        platform::sdl::OffscreenRenderer::Create(kW, kH, platform::sdl::kDefaultFontPath, error);
    ASSERT_TRUE(picture) << error;
    engine::Screen screen;
    screen.width = kW;
    screen.height = kH;
    scene.SetScreen(screen);
    // Opaque black equals kSpace once masked, which lets the tests count any other value as ink.
    scene.CreateObject("MainCamera").AddComponent<engine::Camera>(5.0f).SetBackground({0, 0, 0, 1});
    scene.Load();
  }

  engine::SpriteRenderer& Sprite(glm::vec3 at, engine::Color color, int sorting = 0) {
    engine::SceneObject& o = scene.CreateObject("sprite");
    o.GetTransform().SetPosition(at);
    auto& s = o.AddComponent<engine::SpriteRenderer>(Square(), glm::vec2(1.0f), color);
    s.SetSortingOrder(sorting);
    return s;
  }
  // A pixel of a fresh picture.
  uint32_t At(int x, int y) {
    picture->Render(scene.RecordNow());
    return Pixel(x, y);
  }
  // A pixel of the last picture.
  uint32_t Pixel(int x, int y) const {
    const SDL_Surface* s = picture->Surface();
    // The pitch is in bytes, so the row offset is added to a byte pointer before the cast to
    // 32-bit pixels. Nothing checks the range: x must stay below kW and y below kH.
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    // Drops the top byte, leaving 0xRRGGBB to compare.
    return row[x] & 0xFFFFFFu;
  }
  // Coloured pixels along row `y` of a fresh picture.
  int InkAcross(int y) {
    picture->Render(scene.RecordNow());
    int ink = 0;
    for (int x = 0; x < kW; ++x) ink += Pixel(x, y) != kSpace;
    return ink;
  }

  // Declared before the picture so that it is destroyed after it.
  platform::sdl::SdlLibraries libraries{false};
  std::unique_ptr<platform::sdl::OffscreenRenderer> picture;
  engine::Scene scene;
};

TEST_F(SceneRendererTest, SpritesSitWhereTheCameraPutsTheirWorldPosition) {
  // World (1, 2) lands at x 100 + 1 * 40 = 140 and y 200 - 2 * 40 = 120, since rows count
  // downwards.
  auto& sprite = Sprite({1, 2, 0}, kWhite);
  sprite.Object().GetTransform().SetLocalScale({0.5f, 0.5f, 1});  // 20 pixels across
  picture->Render(scene.RecordNow());
  EXPECT_EQ(Pixel(140, 120), 0xFFFFFFu);
  EXPECT_EQ(Pixel(130, 120), 0xFFFFFFu);  // from x 130 to 150, y 110 to 130
  EXPECT_EQ(Pixel(129, 120), kSpace);
  EXPECT_EQ(Pixel(149, 129), 0xFFFFFFu);
  EXPECT_EQ(Pixel(150, 120), kSpace);
  EXPECT_EQ(Pixel(140, 130), kSpace);
  EXPECT_EQ(Pixel(100, 200), kSpace);
  EXPECT_EQ(InkAcross(120), 20);
}

TEST_F(SceneRendererTest, HigherSortingDrawsOnTopWhateverTheSceneOrder) {
  // Created first, so drawing in scene order alone would leave blue on top.
  Sprite({0, 0, 0}, kRed, 5);
  Sprite({0, 0, 0}, kBlue, 0);  // later, but lower
  EXPECT_EQ(At(100, 200), 0xFF0000u);
}

TEST_F(SceneRendererTest, AMeshTurnedAboutItsNoseIsForeshortened) {
  engine::SceneObject& o = scene.CreateObject("ship");
  auto& mesh = o.AddComponent<engine::MeshRenderer>(Square(), glm::vec2(2.0f));
  mesh.GetMaterial().SetMainColor(kWhite);
  EXPECT_EQ(InkAcross(200), 80);
  o.GetTransform().Rotate({0, 1, 0}, 60);  // banking: the nose is the y axis
  // Half of 80, as cos 60° is 0.5; one pixel is allowed for rounding at the edges.
  EXPECT_NEAR(InkAcross(200), 40, 1);
  int tall = 0;
  // Reads column 100 of the turned picture that InkAcross has just drawn.
  for (int y = 0; y < kH; ++y) tall += Pixel(100, y) != kSpace;
  EXPECT_EQ(tall, 80);  // along the nose nothing changes
}

TEST_F(SceneRendererTest, AMaterialsShaderInputsTintTheMesh) {
  auto& mesh =
      scene.CreateObject("shield").AddComponent<engine::MeshRenderer>(Square(), glm::vec2(2.0f));
  engine::Material& m = mesh.GetMaterial();
  // The first name is the colour input and the second the opacity: 0 leaves the background, 1
  // gives full red.
  m.SetShaderInputs("_node_5524", "_Transparent");
  m.SetColor("_node_5524", kRed);
  m.SetFloat("_Transparent", 0.0f);
  EXPECT_EQ(At(100, 200), kSpace);
  m.SetFloat("_Transparent", 1.0f);
  EXPECT_EQ(At(100, 200), 0xFF0000u);
}

TEST_F(SceneRendererTest, ALineShowsBetweenItsPointsOnlyWhileShown) {
  auto& line = scene.CreateObject("beam").AddComponent<engine::LineRenderer>(0.25f, kWhite);
  // The ends fall at x 60 and 140, on row 200.
  line.SetPosition(0, {-1, 0, 0});
  line.SetPosition(1, {1, 0, 0});
  EXPECT_EQ(At(100, 200), 0xFFFFFFu);
  EXPECT_EQ(Pixel(100, 185), kSpace);  // past its faint halo
  EXPECT_EQ(Pixel(139, 200), 0xFFFFFFu);
  EXPECT_EQ(Pixel(141, 200), kSpace);  // past its end, x 140
  line.SetEnabled(false);
  // At, not Pixel, because the last picture still holds the line.
  EXPECT_EQ(At(100, 200), kSpace);
}

TEST_F(SceneRendererTest, ParticlesShowWhilePlayingAndGoWithTheirObject) {
  engine::ParticleSettings settings;
  settings.duration = 0.2f;
  auto& burst = scene.CreateObject("burst").AddComponent<engine::ParticleEffect>(settings);
  burst.startColor = kWhite;
  scene.RunFrame();
  burst.Play();
  scene.RunFrame();
  picture->Render(scene.RecordNow());
  EXPECT_GT(testing_support::Measure(picture->Surface(), 10).ink, 0);
  // Outlasts the 0.2 duration. The object is gone afterwards, so burst must not be used past this
  // loop.
  for (int k = 0; k < 20; ++k) scene.RunFrame();
  EXPECT_FALSE(scene.Find("burst"));
  picture->Render(scene.RecordNow());
  EXPECT_EQ(testing_support::Measure(picture->Surface(), 10).ink, 0);
}

TEST_F(SceneRendererTest, WorldTextIsCentredOnItsObject) {
  engine::SceneObject& o = scene.CreateObject("label");
  o.GetTransform().SetPosition({0, 3, 0});  // pixel row 80
  o.AddComponent<engine::WorldText>("500", 0.5f);
  picture->Render(scene.RecordNow());
  // Each bound starts outside the picture, so the first inked pixel replaces all four.
  int top = kH, bottom = -1, left = kW, right = -1;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (Pixel(x, y) != kSpace) {
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
      }
  // Without ink the horizontal middle would be (200 - 1) / 2 = 99.5 and pass the check below, so
  // an empty picture has to stop here.
  ASSERT_GE(bottom, 0);
  EXPECT_NEAR((top + bottom) / 2.0, 80, 4);
  EXPECT_NEAR((left + right) / 2.0, 100, 3);
}

}  // namespace
