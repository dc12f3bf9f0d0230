#pragma once
// What a frame shows, as plain data: written by the scene after each frame
// (Scene::RunFrame) into buffers it keeps, so a steady frame allocates
// nothing, and read by the back-ends, which never see a component. World
// items are drawn first (through the camera), then screen items (UI) over
// them; each list is ordered by sorting value, lowest first, equal values in
// scene order (parents before children, components in the order they were
// added). Art is named by an id into the scene's art registry; texts, the
// particles of every burst and the places presses land are tables of their
// own that items point into.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ArtRegistry.h"
#include "engine/AudioOutput.h"
#include "engine/Color.h"
#include "engine/DrawKind.h"
#include "engine/PanelStyle.h"
#include "engine/Ref.h"
#include "engine/Screen.h"
#include "engine/TextAlign.h"
#include "engine/UiRect.h"

namespace engine {

class Button;
class Scene;

// A text to lay out: a label's (in its rect, at a font size in reference
// pixels) or a world text's (centred on a world point, `height` world units
// tall). `owner` names the component it belongs to for as long as it lives,
// so a back-end can keep the text's picture between frames.
struct TextItem {
  uint64_t owner = 0;
  std::string text;  // UTF-8; "\n" breaks lines
  Color color;
  float fontSize = 0;  // labels: reference pixels; world texts: world units
  UiRect rect;         // labels
  TextAlign horizontal = TextAlign::Center;
  TextAlign vertical = TextAlign::Center;
  bool glow = false;
};

// One particle of a burst: where it is and how far through its life.
struct ParticleItem {
  glm::vec2 position;  // world
  float age;           // seconds
};

// The order of drawing: by sorting value, then as met in the scene.
struct SortKey {
  int sortingOrder = 0;
  uint32_t sequence = 0;
  bool operator<(const SortKey& o) const {
    return sortingOrder != o.sortingOrder ? sortingOrder < o.sortingOrder : sequence < o.sequence;
  }
};

struct WorldItem {
  DrawKind kind;  // Sprite, Mesh, Line, Particles or WorldText
  SortKey key;
  ArtId art = kNoArt;  // sprites and meshes
  glm::mat4 toWorld{1.0f};  // sprites and meshes: the object's full transform
  glm::vec2 size{1.0f};     // sprites and meshes: the art box in the object's units
  Color tint;               // every kind
  glm::vec3 from{0.0f}, to{0.0f};  // a line's ends; a world text's centre (`from`)
  float width = 0;         // a line's width; particles' size (world units)
  float duration = 0;      // particles: seconds a particle lives
  uint32_t first = 0;      // particles: the first in `particles`; a world text: its text
  uint32_t count = 0;      // particles: how many
};

struct ScreenItem {
  DrawKind kind;  // Panel, Button or Label
  SortKey key;
  UiRect rect;    // panels and buttons
  PanelStyle style;
  float highlight = 0;  // buttons: 0 to 1
  uint32_t text = 0;    // labels: index into `texts`
};

// What takes or stops a press, in drawing order (the top-most last).
struct PressItem {
  SortKey key;
  UiRect rect;
  bool isButton = false;  // else a panel that blocks presses
  Ref<Button> button;     // reads empty once the button is freed
  bool enabled = true;
};

struct FrameRecord {
  uint64_t frame = 0;            // the frames run when it was written
  bool hasCamera = false;        // a main camera to draw the world through
  float orthographicSize = 0;    // the camera's half height, world units
  Color background{0, 0, 0, 1};  // the camera's
  Screen screen;                 // the scene's screen when written
  const ArtRegistry* art = nullptr;
  std::vector<WorldItem> world;
  std::vector<ScreenItem> screenItems;
  std::vector<ParticleItem> particles;
  std::vector<PressItem> presses;
  // The frame's sound commands, in the order given (kept by Clear: they are
  // the frame's, not the picture's).
  std::vector<SoundCommand> sounds;

  // The texts items point into (a label's or a world text's).
  const TextItem& Text(uint32_t index) const { return texts_[index]; }
  size_t TextCount() const { return textCount_; }
  // Whether a text is on the picture (a label or a world text).
  bool Shows(const std::string& text) const;

  // For the writer: empties the record, keeping every buffer.
  void Clear();
  // A new text slot; its string keeps the capacity an earlier frame gave it.
  TextItem& AddText(uint32_t& index);

 private:
  std::vector<TextItem> texts_;  // the first textCount_ are this frame's
  size_t textCount_ = 0;
};

// Writes what `scene` shows now into `record` (its storage reused).
void WriteFrameRecord(const Scene& scene, FrameRecord& record);

}  // namespace engine
