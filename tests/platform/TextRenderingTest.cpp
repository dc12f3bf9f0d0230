// Text through SDL_ttf and DejaVu Sans, drawn off-screen: Cyrillic captions
// render real glyphs, the cache rasterises a label again only when it must,
// a missing font is an error that names its path, and a text that cannot be
// rasterised fails its picture and is logged once.

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlLibraries.h"
#include "tests/platform/PictureStats.h"

using platform::sdl::OffscreenRenderer;

namespace {

constexpr int kW = 360, kH = 640;

// More than SDL_ttf will rasterise: a line of thousands of glyphs at the
// largest size, a picture of more than 2 GB. (On one wide line: SDL_ttf takes
// seconds to wrap a long word into a narrow box.)
const std::string kTooLargeToDraw(4000, 'W');
const engine::UiRect kWideRect{{0.5f, 0.5f}, {0, 0}, {1e7f, 1000}};
constexpr float kHugeFontSize = 2000;

size_t LoggedRenderFailures() {
  size_t n = 0;
  for (const engine::LogEntry& entry : engine::Log::Process().Entries())
    n += entry.message.find("cannot render the text") != std::string::npos;
  return n;
}

class TextRenderingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(libraries.Ok()) << libraries.Error();
    std::string error;
    renderer = OffscreenRenderer::Create(kW, kH, platform::sdl::kDefaultFontPath, error);
    ASSERT_TRUE(renderer) << error;
    engine::Screen screen;
    screen.width = kW;
    screen.height = kH;
    scene.SetScreen(screen);
    label = &scene.CreateObject("caption").AddComponent<engine::TextLabel>(
        "", engine::UiRect::FullScreen(), 48.0f);
    scene.Load();
  }

  testing_support::PictureStats Draw(const std::string& text) {
    label->SetText(text);
    renderer->Render(scene.RecordNow());
    return testing_support::Measure(renderer->Surface());
  }

  platform::sdl::SdlLibraries libraries{false};
  std::unique_ptr<OffscreenRenderer> renderer;
  engine::Scene scene;
  engine::TextLabel* label = nullptr;
};

TEST_F(TextRenderingTest, CyrillicCaptionsRenderGlyphsLikeLatinOnes) {
  const int64_t latin = Draw("Tutorial").ink;
  const int64_t cyrillic = Draw("Обучение").ink;
  ASSERT_GT(latin, 300);
  // Same length, similar letters: similar ink. Empty boxes or nothing at all
  // would be far off.
  EXPECT_GT(cyrillic, latin / 2);
  EXPECT_LT(cyrillic, latin * 2);
  // Distinct letters give distinct ink; boxes for missing glyphs would all
  // look alike.
  const int64_t zhe = Draw("ЖЖЖЖЖЖ").ink;
  const int64_t ge = Draw("ГГГГГГ").ink;
  const int64_t boxes = Draw("\uE000\uE000\uE000\uE000\uE000\uE000").ink;
  EXPECT_GT(zhe, ge * 5 / 4);
  EXPECT_NE(zhe, boxes);
  EXPECT_NE(ge, boxes);
}

TEST_F(TextRenderingTest, AnUnchangedLabelIsRasterisedOnce) {
  platform::sdl::TextCache& cache = renderer->Text();
  Draw("Играть");
  const uint64_t first = cache.Rasterisations();
  EXPECT_EQ(first, 1u);
  for (int k = 0; k < 5; ++k) {
    scene.RunFrame();
    renderer->Render(scene.RecordNow());
  }
  EXPECT_EQ(cache.Rasterisations(), first);

  // A colour change shows without rasterising again.
  const int64_t white = testing_support::Measure(renderer->Surface()).ink;
  label->SetColor({0.2f, 0.2f, 0.2f, 1.0f});
  renderer->Render(scene.RecordNow());
  const int64_t dark = testing_support::Measure(renderer->Surface()).ink;
  EXPECT_EQ(cache.Rasterisations(), first);
  EXPECT_LT(dark, white / 10);

  Draw("Выход");  // new text
  EXPECT_EQ(cache.Rasterisations(), first + 1);
  label->SetFontSize(60);  // new size
  renderer->Render(scene.RecordNow());
  EXPECT_EQ(cache.Rasterisations(), first + 2);
}

TEST_F(TextRenderingTest, TwoLabelsWithTheSameTextEachKeepTheirOwnPicture) {
  auto& twin = scene.CreateObject("twin").AddComponent<engine::TextLabel>(
      "Start", engine::UiRect{{0.5f, 0.2f}, {0, 0}, {300, 60}}, 30.0f);
  (void)twin;
  Draw("Start");
  renderer->Render(scene.RecordNow());
  EXPECT_EQ(renderer->Text().Rasterisations(), 2u);
  EXPECT_EQ(renderer->Text().Size(), 2u);
}

// A failed text used to be a warning on every try and a picture that looked
// fine; a screenshot went out without its caption.
TEST_F(TextRenderingTest, ATextThatCannotBeDrawnFailsItsPictureAndIsLoggedOnce) {
  engine::Log::Process().Clear();
  label->SetFontSize(kHugeFontSize);
  label->SetRect(kWideRect);
  Draw(kTooLargeToDraw);
  const std::string failure = renderer->Text().LastPictureFailure();
  EXPECT_NE(failure.find("cannot render the text \"WWWW"), std::string::npos) << failure;
  EXPECT_NE(failure.find("too large"), std::string::npos) << failure;
  for (int k = 0; k < 5; ++k) renderer->Render(scene.RecordNow());
  EXPECT_FALSE(renderer->Text().LastPictureFailure().empty());
  EXPECT_EQ(LoggedRenderFailures(), 1u);

  label->SetFontSize(48);
  label->SetRect(engine::UiRect::FullScreen());
  Draw("Играть");
  EXPECT_EQ(renderer->Text().LastPictureFailure(), "");
  EXPECT_GT(testing_support::Measure(renderer->Surface()).ink, 300);
}

TEST(TextFontTest, AMissingFontIsAnErrorNamingItsPath) {
  platform::sdl::SdlLibraries libraries(false);
  ASSERT_TRUE(libraries.Ok());
  std::string error;
  auto renderer = OffscreenRenderer::Create(64, 64, "/no/such/dir/Font.ttf", error);
  EXPECT_FALSE(renderer);
  EXPECT_NE(error.find("/no/such/dir/Font.ttf"), std::string::npos) << error;
}

// The font named in DRIFTWING_FONT, else the first place that has one; none
// is an error that says where it looked and what to do.
TEST(TextFontTest, TheFontIsTheOneNamedElseTheFirstPlaceThatHasIt) {
  const char* const missing = "/no/such/DejaVuSans.ttf";
  const char* const real = platform::sdl::kDefaultFontPath;
  const char* const bothMissing[] = {missing, "/no/such/either.ttf"};
  const char* const missingThenReal[] = {missing, real};
  struct Row {
    const char* what;
    const char* named;
    std::span<const char* const> places;
    std::string path;
    std::string errorHas;
  } rows[] = {
      {"none named: the first place", nullptr, platform::sdl::kFontPlaces, real, ""},
      {"named empty: as none", "", missingThenReal, real, ""},
      {"none named: past a place without it", nullptr, missingThenReal, real, ""},
      {"named: taken, whatever the places", real, bothMissing, real, ""},
      {"named but missing: no other is tried", missing, missingThenReal, "",
       "cannot open the font /no/such/DejaVuSans.ttf (DRIFTWING_FONT): No such file"},
      {"nowhere: where it looked", nullptr, bothMissing, "",
       "looked for /no/such/DejaVuSans.ttf, /no/such/either.ttf): install fonts-dejavu-core, "
       "or name a TrueType font in DRIFTWING_FONT"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const platform::sdl::FontChoice font = platform::sdl::ChooseFont(row.named, row.places);
    EXPECT_EQ(font.path, row.path);
    if (row.errorHas.empty()) {
      EXPECT_EQ(font.error, "");
    } else {
      EXPECT_NE(font.error.find(row.errorHas), std::string::npos) << font.error;
    }
  }
}

}  // namespace

// The rows from the picture's first lit pixel to its last.
int LitRows(SDL_Surface* surface) {
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
  int top = picture->h, bottom = -1;
  SDL_LockSurface(picture);
  for (int y = 0; y < picture->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch);
    for (int x = 0; x < picture->w; ++x)
      if ((row[x] & 0xFFFFFFu) != 0) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  }
  SDL_UnlockSurface(picture);
  SDL_FreeSurface(picture);
  return bottom - top + 1;
}

// A glowing title that nearly filled its width drew its glow wrapped onto a
// second line (the halo's grown glyphs no longer fit the text's width): a
// ghost of the title's last word sat beneath it.
TEST_F(TextRenderingTest, AGlowWrapsWhereItsTextDoes) {
  // On the reference screen, as the upgrade menu's title was.
  std::string error;
  const auto big = OffscreenRenderer::Create(720, 1280, platform::sdl::kDefaultFontPath, error);
  ASSERT_TRUE(big) << error;
  engine::Scene title;
  engine::Screen screen;
  screen.width = 720;
  screen.height = 1280;
  title.SetScreen(screen);
  auto& text = title.CreateObject("title").AddComponent<engine::TextLabel>(
      "Выберите улучшение", engine::UiRect{{0.5f, 0.5f}, {0, 0}, {620, 300}}, 54.0f);
  title.Load();
  big->Render(title.RecordNow());
  const int plain = LitRows(big->Surface());
  text.SetGlow(true);
  big->Render(title.RecordNow());
  const int glowing = LitRows(big->Surface());
  EXPECT_LT(plain, 54 * 3 / 2) << "one line";
  EXPECT_LT(glowing, plain + 54 / 2) << "the glow took a second line";
}
