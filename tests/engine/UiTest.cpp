// UI rectangles on real screens, drawing order, and where a press lands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/FrameRecord.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/UiEventSystem.h"
#include "engine/UiPanel.h"
#include "engine/WorldText.h"

using engine::Button;
using engine::PixelRect;
using engine::Scene;
using engine::SceneObject;
using engine::UiRect;

namespace {

engine::Screen ScreenOf(int w, int h) {
  engine::Screen s;
  s.width = w;
  s.height = h;
  return s;
}

TEST(UiRectTest, ScalesTheReferenceLayoutToTheScreen) {
  // The rect's centre is the anchor's share of the screen plus the scaled offset, and the corner
  // lies half the scaled size before it. On 720 × 1280 the centre is (360, 200), so the corner is
  // (160, 150).
  const UiRect topButton{{0.5f, 0.0f}, {0.0f, 200.0f}, {400.0f, 100.0f}};
  // The scale is the smaller of width / 720 and height / 1280. For 1080 × 2400 that is min(1.5,
  // 1.875) = 1.5, so the layout never outgrows either side; for 1440 × 1280 it is min(2, 1) = 1.
  struct Case {
    int w, h;
    glm::vec2 min, size;
  } cases[] = {
      {720, 1280, {160, 150}, {400, 100}},   // the reference screen
      {1080, 1920, {240, 225}, {600, 150}},  // 1.5 times as big
      {540, 960, {120, 112.5f}, {300, 75}},  // the default window
      {1080, 2400, {240, 225}, {600, 150}},  // taller: width decides, anchored to the top
      {1440, 1280, {520, 150}, {400, 100}},  // wider: height decides, centred horizontally
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const PixelRect r = topButton.Resolve(ScreenOf(c.w, c.h));
    EXPECT_FLOAT_EQ(r.min.x, c.min.x);
    EXPECT_FLOAT_EQ(r.min.y, c.min.y);
    EXPECT_FLOAT_EQ(r.size.x, c.size.x);
    EXPECT_FLOAT_EQ(r.size.y, c.size.y);
  }
  // This screen is taller than the reference shape, so an evenly scaled 720 × 1280 rect would end
  // at 1920. The full-screen rect has to take the screen's real size.
  const PixelRect whole = UiRect::FullScreen().Resolve(ScreenOf(1080, 2400));
  EXPECT_EQ(whole.min, glm::vec2(0, 0));
  EXPECT_EQ(whole.size, glm::vec2(1080, 2400));
}

TEST(UiRectTest, NeighboursSharingAnEdgeNeverBothContainAPoint) {
  // The two share the line y = 50. Contains takes in the minimum edges and leaves out the maximum
  // ones, so a point on the line belongs to the lower rect alone.
  const PixelRect upper{{0, 0}, {100, 50}}, lower{{0, 50}, {100, 50}};
  EXPECT_FALSE(upper.Contains({10, 50}));
  EXPECT_TRUE(lower.Contains({10, 50}));
  EXPECT_TRUE(upper.Contains({0, 0}));
  EXPECT_FALSE(upper.Contains({100, 10}));
}

TEST(FrameRecordTest, WorldBeforeScreenEachBySortingThenSceneOrder) {
  Scene scene;
  SceneObject& a = scene.CreateObject("a");
  auto& high = a.AddComponent<engine::SpriteRenderer>();
  high.SetSortingOrder(5);
  // The size serves as a tag: it equals the sorting order, so the test can tell which sprite an
  // item of the record came from.
  high.SetSize({5, 5});
  // Sits on the first object but sorts at 1, so it must come after the panel and caption of the
  // second object, which keep the default order.
  a.AddComponent<engine::TextLabel>("over", UiRect{}, 20).SetSortingOrder(1);
  SceneObject& b = scene.CreateObject("b");
  auto& low = b.AddComponent<engine::SpriteRenderer>();
  low.SetSortingOrder(-1);
  low.SetSize({-1, -1});
  b.AddComponent<engine::UiPanel>();
  b.CreateChild("caption").AddComponent<engine::TextLabel>("caption", UiRect{}, 20);
  // An inactive object must add nothing to the record; its sprite would make the world list three
  // long.
  SceneObject& hidden = scene.CreateObject("hidden");
  hidden.AddComponent<engine::SpriteRenderer>();
  hidden.SetActive(false);
  scene.Load();

  const engine::FrameRecord& record = scene.RecordNow();
  // Asserted rather than expected, since the lines below index into the list.
  ASSERT_EQ(record.world.size(), 2u);
  EXPECT_EQ(record.world[0].size, glm::vec2(-1));
  EXPECT_EQ(record.world[1].size, glm::vec2(5));
  ASSERT_EQ(record.screenItems.size(), 3u);
  EXPECT_EQ(record.screenItems[0].kind, engine::DrawKind::Panel);  // 0, before its child's label
  // An item holds only a reference to its text; the record's Text looks up the string that goes
  // with it.
  EXPECT_EQ(record.Text(record.screenItems[1].text).text, "caption");
  EXPECT_EQ(record.Text(record.screenItems[2].text).text, "over");
  EXPECT_TRUE(record.Shows("over"));
  EXPECT_FALSE(record.Shows("under"));
}

TEST(FrameRecordTest, EachRenderComponentIsDrawnAsItsKindAndNothingElseIs) {
  using engine::DrawKind;
  Scene scene;
  SceneObject& o = scene.CreateObject("o");
  o.AddComponent<engine::Camera>();
  o.AddComponent<engine::SpriteRenderer>();
  o.AddComponent<engine::MeshRenderer>();
  o.AddComponent<engine::LineRenderer>();
  o.AddComponent<engine::LineRenderer>().SetEnabled(false);  // hidden: not drawn
  auto& sparks = o.AddComponent<engine::ParticleEffect>();
  o.AddComponent<engine::ParticleEffect>();  // not playing: nothing to draw
  o.AddComponent<engine::WorldText>("w");
  o.AddComponent<Button>();
  o.AddComponent<engine::UiPanel>();
  o.AddComponent<engine::TextLabel>();
  scene.Load();
  sparks.Play();

  const engine::FrameRecord& record = scene.RecordNow();
  std::vector<DrawKind> world, screen;
  for (const engine::WorldItem& item : record.world) world.push_back(item.kind);
  for (const engine::ScreenItem& item : record.screenItems) screen.push_back(item.kind);
  // Every component keeps the default sorting and sits on one object, so the expected order within
  // each list is the order in which they were added. The camera gives no item and shows only in
  // hasCamera.
  EXPECT_EQ(world, (std::vector<DrawKind>{DrawKind::Sprite, DrawKind::Mesh, DrawKind::Line,
                                          DrawKind::Particles, DrawKind::WorldText}));
  EXPECT_EQ(screen, (std::vector<DrawKind>{DrawKind::Button, DrawKind::Panel, DrawKind::Label}));
  // Index 3 is the particles item, after sprite, mesh and line. The record's pool holds as many
  // particles as the playing effect, so the second effect has added none.
  EXPECT_EQ(record.world[3].count, sparks.Particles().size());
  EXPECT_EQ(record.particles.size(), sparks.Particles().size());
  EXPECT_TRUE(record.hasCamera);
}

// A steady scene writes its record again without asking the heap: the
// buffers, the texts' strings and the art's ids are kept.
TEST(FrameRecordTest, WritingTheRecordAgainReusesItsBuffers) {
  Scene scene;
  SceneObject& o = scene.CreateObject("o");
  o.AddComponent<engine::SpriteRenderer>(std::make_shared<engine::VectorArt>(), glm::vec2(1),
                                         engine::Color{});
  o.AddComponent<engine::TextLabel>("a label long enough to live on the heap", UiRect{}, 20);
  scene.Load();
  const engine::FrameRecord& record = scene.RecordNow();
  // These pointers are only compared, never read through: the same address after the next frame
  // means that the buffer was not allocated anew.
  const engine::WorldItem* world = record.world.data();
  const char* text = record.Text(0).text.data();
  const engine::ArtId art = record.world[0].art;
  scene.RunFrame();
  // Checked before the rest, because `record` would otherwise still name the old record and the
  // comparisons below would pass without a second write. The frame number of 1 then shows that a
  // write did happen.
  ASSERT_EQ(&scene.Record(), &record) << "written again in place";
  EXPECT_EQ(record.frame, 1u);
  EXPECT_EQ(record.world.data(), world);
  EXPECT_EQ(record.Text(0).text.data(), text);
  EXPECT_EQ(record.world[0].art, art);
  // The same art drawn in a second record must not be registered a second time.
  EXPECT_EQ(scene.Art().Size(), 1u);
}

// Buttons stacked on the same spot of a 720 × 1280 screen, each logging its
// name when pressed.
class ButtonPressTest : public ::testing::Test {
 protected:
  // With the screen at the reference size the scale is 1, so kRect covers x from 210 to 510 and y
  // from 590 to 690, the numbers that the presses below are aimed by.
  void SetUp() override {
    scene.SetScreen(ScreenOf(720, 1280));
    scene.CreateObject("EventSystem").AddComponent<engine::UiEventSystem>();
  }

  // Without a parent the button becomes a root object; with one it goes on and off together with
  // that group. The name is captured by value, because the action runs long after this call has
  // returned.
  Button& AddButton(const std::string& name, int sorting = 0, SceneObject* parent = nullptr) {
    SceneObject& o = parent ? parent->CreateChild(name) : scene.CreateObject(name);
    auto& b = o.AddComponent<Button>(kRect, engine::PanelStyle{},
                                     [this, name] { pressed.push_back(name); });
    b.SetSortingOrder(sorting);
    return b;
  }

  // Runs one frame with the press and then one with empty input, so each call starts from a
  // released pointer and counts as a new press.
  void PressAt(glm::vec2 pixel) {
    engine::Input input;
    input.pointerPressed = true;
    input.pointerPosition = pixel;
    scene.SetInput(input);
    scene.RunFrame();
    scene.SetInput({});
    scene.RunFrame();
  }

  static constexpr UiRect kRect{{0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 100.0f}};
  static constexpr glm::vec2 kCenter{360, 640};
  Scene scene;
  std::vector<std::string> pressed;
};

TEST_F(ButtonPressTest, LandsOnTheTopMostButtonOnly) {
  AddButton("under");
  AddButton("over");  // same sorting, later in the scene: drawn above
  // Last in the scene but sorted below the others, so scene order alone would give the wrong
  // button.
  AddButton("behind", -1);
  scene.Load();
  PressAt(kCenter);
  EXPECT_EQ(pressed, std::vector<std::string>{"over"});
}

TEST_F(ButtonPressTest, HigherSortingWinsOverSceneOrder) {
  AddButton("front", 3);
  AddButton("later");
  scene.Load();
  PressAt(kCenter);
  EXPECT_EQ(pressed, std::vector<std::string>{"front"});
}

TEST_F(ButtonPressTest, NeverLandsOnAButtonOfAnInactiveObject) {
  SceneObject& menu = scene.CreateObject("OtherMenu");
  AddButton("visible");
  AddButton("inactiveTop", 10, &menu);  // top-most, but its group is off
  menu.SetActive(false);
  scene.Load();
  PressAt(kCenter);
  EXPECT_EQ(pressed, std::vector<std::string>{"visible"});

  menu.SetActive(true);
  PressAt(kCenter);
  // The list of presses grows over the whole test: "visible", then "inactiveTop" while the menu is
  // on, and nothing from the third press, when both are off.
  scene.Find("visible")->SetActive(false);
  menu.SetActive(false);
  PressAt(kCenter);  // nothing active under the pointer
  EXPECT_EQ(pressed, (std::vector<std::string>{"visible", "inactiveTop"}));
}

TEST_F(ButtonPressTest, DisabledButtonsAndMissesPressNothing) {
  AddButton("off").SetEnabled(false);
  scene.Load();
  PressAt(kCenter);
  // Added after the scene was loaded: a button made while the scene runs must take presses too.
  AddButton("on");
  // y = 690 is the bottom edge itself, which the rect leaves out, while the press at (509, 689)
  // further down is still inside.
  PressAt({360, 640 + 50});   // just below the rect
  PressAt({360 - 151, 640});  // just left of it
  EXPECT_TRUE(pressed.empty());
  PressAt({360 + 149, 640 + 49});  // inside the bottom-right corner
  EXPECT_EQ(pressed, std::vector<std::string>{"on"});
}

TEST_F(ButtonPressTest, ABlockingPanelAboveSwallowsThePress) {
  AddButton("menu");
  SceneObject& overlay = scene.CreateObject("Overlay");
  // The overlay comes after "menu" in the scene, so its panel lies above that button at the same
  // sorting; its child "skip" comes later still and stays pressable.
  auto& veil = overlay.AddComponent<engine::UiPanel>(UiRect::FullScreen(), engine::PanelStyle{});
  veil.SetBlocksPresses(true);
  AddButton("skip", 0, &overlay);  // on the overlay itself, above the veil
  scene.Load();
  PressAt(kCenter);
  EXPECT_EQ(pressed, std::vector<std::string>{"skip"});
  scene.Find("skip")->SetActive(false);
  PressAt(kCenter);
  EXPECT_EQ(pressed, std::vector<std::string>{"skip"});  // "menu" stays covered
}

TEST_F(ButtonPressTest, AnActionCanSwitchMenusWithoutPressingTheNextOne) {
  SceneObject& first = scene.CreateObject("First");
  SceneObject& second = scene.CreateObject("Second");
  AddButton("next", 0, &second);
  second.SetActive(false);
  // The action captures the two groups by reference, which holds because it only runs inside this
  // test's body. It switches off the very group its own button belongs to while it is still
  // running.
  auto& go = first.CreateChild("go").AddComponent<Button>(kRect, engine::PanelStyle{}, [&] {
    pressed.push_back("go");
    first.SetActive(false);
    second.SetActive(true);
  });
  (void)go;
  scene.Load();
  PressAt(kCenter);
  // "next" lies on the same spot and becomes active during the press. One press must run one
  // action, so it may not reach the new button.
  EXPECT_EQ(pressed, std::vector<std::string>{"go"});
  EXPECT_TRUE(scene.Find("next"));
}

}  // namespace

// From a keyboard: Down and Up walk the buttons a press would reach, round
// at the ends, past covered and inactive ones; Enter presses the focused one.
class KeyboardFocusTest : public ButtonPressTest {
 protected:
  // Clears the input but runs no released frame. Two calls in a row are thus two neighbouring
  // frames with the key set, and each counts as its own press.
  void Key(engine::Key key) {
    engine::Input input;
    input.keyDown[static_cast<int>(key)] = true;
    scene.SetInput(input);
    scene.RunFrame();
    scene.SetInput({});
  }
  // Gives an empty name when nothing is focused. It relies on the event system that SetUp creates
  // and does not check for a missing one.
  std::string FocusedName() {
    const auto* events = scene.FindFirst<engine::UiEventSystem>();
    return events->Focused() ? events->Focused()->Object().Name() : "";
  }
  // Spreads the buttons out, since one that is covered cannot be reached by the walk. Offsets 200
  // apart with a height of 100 leave gaps of 100.
  Button& At(const std::string& name, float y) {
    Button& b = AddButton(name);
    UiRect rect = kRect;
    rect.offset.y = y;
    b.SetRect(rect);
    return b;
  }
};

TEST_F(KeyboardFocusTest, DownUpAndEnterWalkAndPressTheMenusButtons) {
  At("first", -200);
  At("second", 0);
  SceneObject& hidden = scene.CreateObject("Hidden");
  // Lies exactly over "second" and later in the scene, so it would cover that button if its group
  // were on.
  Button& off = AddButton("off", 0, &hidden);
  hidden.SetActive(false);
  At("third", 200);
  scene.Load();
  Key(engine::Key::Enter);  // nothing focused: the focus comes to the first
  EXPECT_EQ(FocusedName(), "first");
  EXPECT_TRUE(pressed.empty());
  Key(engine::Key::Down);
  Key(engine::Key::Down);
  EXPECT_EQ(FocusedName(), "third") << "the inactive one is passed over";
  EXPECT_FALSE(off.Focused());
  Key(engine::Key::Down);
  EXPECT_EQ(FocusedName(), "first") << "round at the end";
  Key(engine::Key::Up);
  EXPECT_EQ(FocusedName(), "third");
  EXPECT_TRUE(scene.Find("third")->GetComponent<Button>()->Focused());
  EXPECT_FALSE(scene.Find("first")->GetComponent<Button>()->Focused());
  EXPECT_GE(scene.Find("third")->GetComponent<Button>()->PressHighlight(), Button::kFocusHighlight);
  Key(engine::Key::Enter);
  EXPECT_EQ(pressed, std::vector<std::string>{"third"});
  // Its screen gone, the next key starts again from the new screen's first.
  scene.Find("third")->SetActive(false);
  // The focused button has gone, so this Enter only brings the focus back and presses nothing; the
  // count of presses stays at 1.
  Key(engine::Key::Enter);
  EXPECT_EQ(FocusedName(), "first");
  EXPECT_EQ(pressed.size(), 1u);
}
