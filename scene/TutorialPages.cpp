/*
 * Builds the tutorial as a stack of switched-off pages under one "Pages" object, with a single
 * Next button beside them. Two parallel tables drive it: kPages holds the words and kPictures the
 * function that draws each page's picture, and BuildPage joins them by index. Pictures mix two
 * coordinate systems: ships, bolts and the station are sprites at world positions, while titles,
 * texts and panels are laid out in reference pixels. Showing a page means switching its object on,
 * since BuildTutorial leaves all of them off.
 */
#include "scene/TutorialPages.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "flow/Translate.h"
#include "levels/EnemyAI.h"
#include "scene/Art.h"
#include "scene/UiKit.h"

namespace driftwing {
namespace {

using engine::Color;

// Reference pixels: the title at the top, the text below the middle. The
// pictures keep to world heights 0.35 to 2.4, which stay between the two on
// every portrait screen from 9:16 to 9:20.
constexpr float kTitleY = 140.0f;
constexpr glm::vec2 kTitleSize{680.0f, 90.0f};
constexpr float kTitleFont = 48.0f;
constexpr float kBodyY = 860.0f;
// 330 high around 860, so the text runs from 695 to 1025 and ends above the Next button at 1150.
// Longer translations have to fit this same box.
constexpr glm::vec2 kBodySize{640.0f, 330.0f};
constexpr float kBodyFont = 31.0f;
constexpr float kPageNumberY = 1045.0f;
constexpr float kNextY = 1150.0f;

constexpr Color kPlayerColor{0.25f, 0.95f, 1, 1};
constexpr Color kBoltColor{0.6f, 1, 1, 1};
constexpr Color kBronzePilot{1, 0.81f, 0, 1};
constexpr Color kBaseTint{0.95f, 0.6f, 0.32f, 1};
// The ship matches kShipSize in ShipParts.h, which is not included here, so a change there must be
// repeated by hand.
constexpr float kShip = 0.7f, kEnemy = 0.5f;  // world units, as in the fight

struct PageText {
  const char* titleEnglish;
  const char* titleRussian;
  const char* bodyEnglish;
  const char* bodyRussian;
  // On a touch screen, where it says less (no keyboard); nullptr: the same.
  const char* touchBodyEnglish = nullptr;
  // Set both touch texts or neither: BuildPage tests only the English one and then copies the
  // pair.
  const char* touchBodyRussian = nullptr;
};

// The order is the order of the pages, and each entry's picture is the one at the same index in
// kPictures. The assertions compare only the counts, so reordering one table alone still compiles
// and puts the wrong picture over a text.
constexpr PageText kPages[] = {
    {"Steering", "Управление",
     "Your ship always flies forward.\nHold the left half of the screen to turn left, the "
     "right half to turn right.\nOn a keyboard: \u2190 or A, \u2192 or D.",
     "Ваш корабль всегда летит вперёд.\nУдерживайте левую половину экрана, чтобы повернуть "
     "налево, правую - направо.\nНа клавиатуре: \u2190 или A, \u2192 или D.",
     "Your ship always flies forward.\nHold the left half of the screen to turn left, the "
     "right half to turn right.",
     "Ваш корабль всегда летит вперёд.\nУдерживайте левую половину экрана, чтобы повернуть "
     "налево, правую - направо."},
    {"Automatic guns", "Автоматические пушки",
     "Your guns fire on their own: turn your nose towards an enemy and keep it there.\nKeep "
     "your distance: a ship that rams an enemy is destroyed with it.\nThe arena has no walls: "
     "fly off one edge and you come back at the other.",
     "Ваши пушки стреляют сами: направьте нос корабля на противника и держите его.\nДержите "
     "дистанцию: корабль, который таранит противника, погибает вместе с ним.\nУ арены нет "
     "стен: улетев за один край, Вы появитесь у другого."},
    {"Upgrades", "Улучшения",
     "After levels 1, 3, 5 ... 99 choose one of two upgrades: shield, speed, turning, guns, "
     "rockets, laser and more, or two extra lives.",
     "После уровней 1, 3, 5 ... 99 выберите одно из двух улучшений: щит, скорость, "
     "маневренность, пушки, ракеты, лазер и другие, или две жизни."},
    {"Enemy bases", "Базы противников",
     "On levels 10, 20 ... 100 an enemy base waits. Destroy it to win the level at once: its "
     "ships come back again and again until you do.",
     "На уровнях 10, 20 ... 100 Вас ждёт база противников. Уничтожьте её, и уровень пройден: "
     "пока она цела, её корабли возвращаются снова и снова."},
    {"Skill levels", "Уровни пилотов",
     "Enemy pilots have five skill levels, from left to right: Bronze, Silver, Gold, Diamond "
     "and Champion.\nFrom Diamond on they shoot only at you.",
     "У пилотов противника пять уровней, слева направо: Bronze, Silver, Gold, Diamond и "
     "Champion.\nНачиная с Diamond они стреляют только по Вам."},
};
static_assert(std::size(kPages) == kTutorialPageCount);
// A signed copy of the count, for the int page indexes and the "1 / 5" style page number.
constexpr int kPageCount = static_cast<int>(kTutorialPageCount);

void Sprite(engine::SceneObject& page, const char* name, art::ArtPtr art, glm::vec2 at, float size,
            const Color& color, float degrees = 0) {
  engine::SceneObject& object = page.CreateChild(name);
  // Sets the position in world space, not relative to the page, so the coordinates in the picture
  // functions are where things appear when built.
  object.GetTransform().SetPosition({at.x, at.y, 0});
  object.GetTransform().SetRotation(engine::RotationZ(degrees));
  object.AddComponent<engine::SpriteRenderer>(std::move(art), glm::vec2(size), color);
}

// An octagonal station with a ring inside: the enemy base, drawn flat.
art::ArtPtr Station() {
  // Built on the first call and shared by later ones; the art is const, so its users cannot change
  // it for each other.
  static const art::ArtPtr station = [] {
    std::vector<glm::vec2> outer, inner;
    for (int k = 0; k < 8; ++k) {
      // Corners start at 22.5 degrees and follow every 45, so the unturned octagon has flat sides
      // at top, bottom, left and right. A corner radius of 0.5 makes it one unit across its
      // corners, which lets the sprite size set its width directly.
      const float a = std::numbers::pi_v<float> * (0.125f + 0.25f * static_cast<float>(k));
      outer.push_back(0.5f * glm::vec2(std::cos(a), std::sin(a)));
      inner.push_back(0.28f * glm::vec2(std::cos(a), std::sin(a)));
    }
    engine::VectorArt a;
    // The faint fill goes in first, with the solid rim and the inner ring after it. All three are
    // white and differ only in alpha, which leaves the hue to the colour passed with the sprite.
    a.paths.push_back({outer, {1, 1, 1, 0.2f}, true, true});
    a.paths.push_back({outer, {1, 1, 1, 1}, true, false, 0.05f});
    a.paths.push_back({inner, {1, 1, 1, 0.8f}, true, false, 0.04f});
    return std::make_shared<const engine::VectorArt>(std::move(a));
  }();
  return station;
}

// A faint half of the screen, with an arrow.
void ScreenHalf(engine::SceneObject& page, const char* name, float anchorX, const Color& tint,
                const char* arrow) {
  // Half the width and the full height, centred on the anchor: at 0.25 it covers the screen from 0
  // to 0.5, at 0.75 from 0.5 to 1. The fixed size is zero, so the panel follows the screen's
  // shape.
  const engine::UiRect half{{anchorX, 0.5f}, {0, 0}, {0, 0}, {0.5f, 1.0f}};
  engine::PanelStyle style;
  style.fill = {tint.r, tint.g, tint.b, 0.07f};
  style.outlineWidth = 0;
  // A negative order keeps the tint behind the ship and the texts.
  page.CreateChild(name).AddComponent<engine::UiPanel>(half, style).SetSortingOrder(-2);
  // The anchor is at mid-height, so half the reference height is subtracted to put the arrow 440
  // pixels below the top of a reference-sized screen.
  const engine::UiRect mark{{anchorX, 0.5f}, {0, 440 - engine::kUiReference.y / 2}, {200, 110}};
  ui::AddLabel(page, std::string(name) + "Arrow", mark, arrow, 90, tint).SetGlow(true);
}

void SteeringPicture(engine::SceneObject& page) {
  ScreenHalf(page, "LeftHalf", 0.25f, ui::kCyan, "\u2190");
  ScreenHalf(page, "RightHalf", 0.75f, ui::kMagenta, "\u2192");
  Sprite(page, "Ship", art::PlayerHull(), {0, 1.4f}, kShip, kPlayerColor);
}

void GunsPicture(engine::SceneObject& page) {
  Sprite(page, "Ship", art::PlayerHull(), {0, 0.75f}, kShip, kPlayerColor);
  // The bolts fill the gap between the ship's nose at 0.75 + 0.35 = 1.1 and the enemy's at 2.15 -
  // 0.25 = 1.9, spaced 0.3 apart to read as a stream. The enemy is turned by 180 degrees to face
  // the ship.
  for (float y : {1.25f, 1.55f, 1.85f})
    Sprite(page, "Bolt", art::Bolt(), {0, y}, 0.14f, kBoltColor);
  Sprite(page, "Enemy", art::EnemyHull(), {0, 2.15f}, kEnemy, kBronzePilot, 180);
}

// Imitates the upgrade menu with plain panels and labels. There are no buttons here, so pressing
// an offer does nothing.
void UpgradesPicture(engine::SceneObject& page) {
  struct Offer {
    float y;
    const char* english;
    const char* russian;
    Color accent;
  };
  const Offer offers[] = {{330, "Improved Acceleration Speed", "Улучшенное Ускорение", ui::kLime},
                          {470, "+2 Lives", "+2 Жизни", ui::kAmber}};
  for (const Offer& offer : offers) {
    // One rectangle serves both panel and label, which keeps the text inside its frame. At 110
    // high and 140 apart, the two offers leave 30 between them.
    const engine::UiRect rect = ui::Centered(offer.y, {560, 110});
    engine::PanelStyle style;
    style.fill = {0.03f, 0.05f, 0.12f, 0.82f};
    style.outline = offer.accent;
    style.cornerRadius = 22;
    style.glow = true;
    page.CreateChild("Offer").AddComponent<engine::UiPanel>(rect, style);
    ui::AddTranslatedLabel(page, "OfferText", rect, offer.english, offer.russian, 32);
  }
}

void BasesPicture(engine::SceneObject& page) {
  // Turned by 22.5 degrees, half the angle between corners, so that corners rather than flat sides
  // point straight up, down and sideways.
  Sprite(page, "Base", Station(), {0, 1.95f}, 0.8f, kBaseTint, 22.5f);
  for (glm::vec2 at : {glm::vec2(-1, 1.95f), glm::vec2(1, 1.95f), glm::vec2(0, 1.3f)})
    Sprite(page, "Enemy", art::EnemyHull(), at, kEnemy, kBronzePilot, 180);
  Sprite(page, "Ship", art::PlayerHull(), {0, 0.6f}, kShip, kPlayerColor);
}

void SkillsPicture(engine::SceneObject& page) {
  for (int k = 0; k < 5; ++k) {
    const std::string_view hex = EnemyAI::LevelColor(static_cast<EnemyAI::Level>(k));
    // Centres the row on the middle pilot: k = 0 to 4 gives x = -1.7, -0.85, 0, 0.85 and 1.7. The
    // page's text names the levels from left to right, so the values of EnemyAI::Level must rise
    // in that same order.
    const float x = 0.85f * static_cast<float>(k - 2);
    Sprite(page, "Enemy", art::EnemyHull(), {x, 1.5f}, 0.55f, engine::HexRGBAToColor(hex), 180);
  }
}

using Picture = void (*)(engine::SceneObject&);
constexpr Picture kPictures[] = {SteeringPicture, GunsPicture, UpgradesPicture, BasesPicture,
                                 SkillsPicture};
// A page added without a picture stops the build here, instead of letting BuildPage index past the
// table.
static_assert(std::size(kPictures) == std::size(kPages));

engine::SceneObject& BuildPage(engine::SceneObject& pages, int index) {
  const PageText& text = kPages[index];
  // Indexes count from 0 but names and page numbers from 1, so index 0 becomes "Step1" and shows
  // "1 / 5".
  engine::SceneObject& page = pages.CreateChild("Step" + std::to_string(index + 1));
  ui::AddTranslatedLabel(page, "PageTitle", ui::Centered(kTitleY, kTitleSize), text.titleEnglish,
                         text.titleRussian, kTitleFont, ui::kCyan)
      .SetGlow(true);
  kPictures[index](page);
  // 30 wider and 20 higher than the text box, a margin of 15 at each side and 10 above and below.
  ui::AddPanel(page, "PagePanel", ui::Centered(kBodyY, kBodySize + glm::vec2(30, 20)));
  engine::TextLabel& body = ui::AddTranslatedLabel(
      page, "PageText", ui::Centered(kBodyY, kBodySize), text.bodyEnglish, text.bodyRussian, kBodyFont);
  if (text.touchBodyEnglish) {
    // Relies on AddTranslatedLabel having put a Translate on the label's object; the pointer is
    // dereferenced unchecked. Pages without a touch text skip this and keep the same words on
    // every device.
    Translate& translate = *body.Object().GetComponent<Translate>();
    translate.TouchText = text.touchBodyEnglish;
    translate.TouchTextRu = text.touchBodyRussian;
  }
  const std::string number = std::to_string(index + 1) + " / " + std::to_string(kPageCount);
  ui::AddLabel(page, "PageNumber", ui::Centered(kPageNumberY, {200, 50}), number, 26,
               ui::kFaintText);
  // Switched off last, once the page is complete, so that the pages do not show on top of each
  // other.
  page.SetActive(false);
  return page;
}

}  // namespace

Tutorial BuildTutorial(engine::SceneObject& container) {
  engine::SceneObject& pages = container.CreateChild("Pages");
  Tutorial tutorial;
  for (int k = 0; k < kPageCount; ++k) tutorial.pages[static_cast<size_t>(k)] = BuildPage(pages, k);
  // Belongs to the shared parent rather than to a page, so it stays while pages are switched on
  // and off.
  tutorial.next = ui::AddButton(pages, kTutorialNextButtonName,
                                ui::Centered(kNextY, ui::kButtonSize), "", nullptr, ui::kLime)
                      .button;
  return tutorial;
}

}  // namespace driftwing
