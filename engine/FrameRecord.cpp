/*
 * Flattens a scene into a record of plain items. WriteFrameRecord clears the record, fills in the
 * frame and camera values, then sends a Writer down from each root object. The Writer turns
 * components into world, screen and press items, numbering them as it goes, and puts texts and
 * particles in side tables that items reach by index. The three item lists are sorted last, once
 * the walk has given every item its key.
 */
#include "engine/FrameRecord.h"

#include <algorithm>
#include <optional>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/UiPanel.h"
#include "engine/WorldText.h"

namespace engine {

void FrameRecord::Clear() {
  world.clear();
  screenItems.clear();
  particles.clear();
  presses.clear();
  textCount_ = 0;
}

// The reference holds only until the next AddText, which may grow the vector; the index stays
// good. With two texts in use and three slots stored, this returns index 2 and allocates no slot.
TextItem& FrameRecord::AddText(uint32_t& index) {
  index = static_cast<uint32_t>(textCount_);
  if (textCount_ == texts_.size()) texts_.emplace_back();
  return texts_[textCount_++];
}

bool FrameRecord::Shows(const std::string& text) const {
  // Slots from textCount_ on may still hold an earlier frame's texts, so the search stops there.
  for (size_t i = 0; i < textCount_; ++i)
    if (texts_[i].text == text) return true;
  return false;
}

namespace {

class Writer {
 public:
  Writer(ArtRegistry& art, FrameRecord& record) : art_(art), record_(record) {}

  void Visit(const SceneObject& object) {
    // An inactive object hides its whole subtree, as its children are never visited.
    if (!object.ActiveInScene()) return;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
      Component& c = object.ComponentAt(i);
      if (!c.IsDestroyed()) Add(c);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i));
  }

 private:
  // By the kind the component states: no type tests for each component.
  void Add(Component& c) {
    // The casts below are unchecked: a component must state the kind that matches its class, or it
    // is read as the wrong type.
    const std::optional<DrawKind> kind = c.GetDrawKind();
    if (!kind) return;
    switch (*kind) {
      case DrawKind::Sprite: return AddSprite(static_cast<const SpriteRenderer&>(c));
      case DrawKind::Mesh: return AddMesh(static_cast<const MeshRenderer&>(c));
      case DrawKind::Line: return AddLine(static_cast<const LineRenderer&>(c));
      case DrawKind::Particles: return AddParticles(static_cast<const ParticleEffect&>(c));
      case DrawKind::WorldText: return AddWorldText(static_cast<const WorldText&>(c));
      case DrawKind::Panel: return AddPanel(static_cast<const UiPanel&>(c));
      case DrawKind::Button: return AddButton(static_cast<Button&>(c));
      case DrawKind::Label: return AddLabel(static_cast<const TextLabel&>(c));
    }
  }

  WorldItem& World(DrawKind kind, int sortingOrder) {
    WorldItem& item = record_.world.emplace_back();
    item.kind = kind;
    // World and screen items draw on one counter, so no two share a key: two items of sorting
    // value 5 might get {5, 3} and {5, 4}, and the first met stays first. The returned reference
    // lasts until the list next grows.
    item.key = {sortingOrder, sequence_++};
    return item;
  }
  ScreenItem& Screen(DrawKind kind, int sortingOrder) {
    ScreenItem& item = record_.screenItems.emplace_back();
    item.kind = kind;
    item.key = {sortingOrder, sequence_++};
    return item;
  }

  void AddSprite(const SpriteRenderer& sprite) {
    WorldItem& item = World(DrawKind::Sprite, sprite.SortingOrder());
    item.art = sprite.RegisteredArt(art_);
    item.toWorld = sprite.GetTransform().LocalToWorld();
    item.size = sprite.Size();
    item.tint = sprite.GetColor();
  }
  void AddMesh(const MeshRenderer& mesh) {
    WorldItem& item = World(DrawKind::Mesh, mesh.SortingOrder());
    item.art = mesh.RegisteredArt(art_);
    item.toWorld = mesh.GetTransform().LocalToWorld();
    item.size = mesh.Size();
    item.tint = mesh.GetMaterial().DrawColor();
  }
  void AddLine(const LineRenderer& line) {
    if (!line.IsEnabled()) return;
    WorldItem& item = World(DrawKind::Line, line.SortingOrder());
    item.from = line.WorldPoint(0);
    item.to = line.WorldPoint(1);
    item.width = line.Width();
    item.tint = line.GetColor();
  }
  void AddParticles(const ParticleEffect& effect) {
    // An effect with no live particles leaves no item behind.
    if (effect.Particles().empty()) return;
    WorldItem& item = World(DrawKind::Particles, effect.SortingOrder());
    item.tint = effect.startColor;
    item.width = effect.Settings().size;
    item.duration = effect.Settings().duration;
    // Taken before the particles are appended: with 40 already in the table and 10 in this effect,
    // first is 40 and count 10, covering 40 to 49.
    item.first = static_cast<uint32_t>(record_.particles.size());
    item.count = static_cast<uint32_t>(effect.Particles().size());
    for (const ParticleEffect::Particle& p : effect.Particles())
      record_.particles.push_back({p.position, p.age});
  }
  void AddWorldText(const WorldText& text) {
    WorldItem& item = World(DrawKind::WorldText, text.SortingOrder());
    item.from = text.GetTransform().Position();
    item.tint = text.GetColor();
    // AddText stores the text's index in item.first; it grows only the text table, so `item` stays
    // valid.
    TextItem& t = record_.AddText(item.first);
    t.owner = text.Identity();
    t.text = text.Text();
    t.color = text.GetColor();
    t.fontSize = text.Height();
  }
  void AddPanel(const UiPanel& panel) {
    ScreenItem& item = Screen(DrawKind::Panel, panel.SortingOrder());
    item.rect = panel.Rect();
    item.style = panel.Style();
    // The press item copies the drawn item's key, so presses sort in the same order as the
    // picture. A panel that doesn't block adds none.
    if (panel.BlocksPresses()) record_.presses.push_back({item.key, panel.Rect(), false, {}, true});
  }
  void AddButton(Button& button) {
    ScreenItem& item = Screen(DrawKind::Button, button.SortingOrder());
    item.rect = button.Rect();
    item.style = button.Style();
    item.highlight = button.PressHighlight();
    // A disabled button is recorded too, marked as not enabled.
    record_.presses.push_back({item.key, button.Rect(), true, &button, button.IsEnabled()});
  }
  void AddLabel(const TextLabel& label) {
    ScreenItem& item = Screen(DrawKind::Label, label.SortingOrder());
    TextItem& t = record_.AddText(item.text);
    t.owner = label.Identity();
    t.text = label.Text();
    t.color = label.GetColor();
    t.fontSize = label.FontSize();
    t.rect = label.Rect();
    t.horizontal = label.HorizontalAlign();
    t.vertical = label.VerticalAlign();
    t.glow = label.Glow();
  }

  ArtRegistry& art_;
  FrameRecord& record_;
  uint32_t sequence_ = 0;
};

template <class T>
void SortByKey(std::vector<T>& items) {
  // Keys are unique, so an unstable sort keeps scene order among equals and
  // needs no buffer.
  std::sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.key < b.key; });
}

}  // namespace

void WriteFrameRecord(const Scene& scene, FrameRecord& record) {
  record.Clear();
  record.frame = scene.FrameCount();
  record.screen = scene.GetScreen();
  record.art = &scene.Art();
  const Camera* camera = Camera::Main(scene);
  // World items are written even without a main camera; hasCamera tells the reader whether there
  // is one to draw them through.
  record.hasCamera = camera != nullptr;
  record.orthographicSize = camera ? camera->OrthographicSize() : 0.0f;
  record.background = camera ? camera->Background() : Color{0, 0, 0, 1};
  // A new Writer for each record restarts the sequence at 0.
  Writer writer(scene.Art(), record);
  for (size_t i = 0; i < scene.RootCount(); ++i) writer.Visit(scene.Root(i));
  // Texts and particles must stay in the order written, because items point into them by index.
  SortByKey(record.world);
  SortByKey(record.screenItems);
  SortByKey(record.presses);
}

}  // namespace engine
