#pragma once
// A flat vector shape drawn in the world: a colour, a size in world units
// (before the object's scale), and a sorting value (higher draws later).

#include <memory>

#include <glm/glm.hpp>

#include "engine/ArtRegistry.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/VectorArt.h"

namespace engine {

struct Bounds {
  glm::vec2 center{0.0f};
  glm::vec2 size{0.0f};
};

class SpriteRenderer : public Component {
 public:
  SpriteRenderer() = default;
  SpriteRenderer(std::shared_ptr<const VectorArt> art, glm::vec2 size, Color color)
      : art_(std::move(art)), size_(size), color_(color) {}
  std::optional<DrawKind> GetDrawKind() const override { return DrawKind::Sprite; }

  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  glm::vec2 Size() const { return size_; }
  void SetSize(glm::vec2 size) { size_ = size; }
  const VectorArt* Art() const { return art_.get(); }
  void SetArt(std::shared_ptr<const VectorArt> art) {
    art_ = std::move(art);
    artId_ = kNoArt;
  }
  // The art's id in `registry` (the scene's), registered on first use.
  ArtId RegisteredArt(ArtRegistry& registry) const {
    if (artId_ == kNoArt) artId_ = registry.Register(art_);
    return artId_;
  }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The axis-aligned box the sprite covers in the world, through the
  // object's position, rotation about z and scale.
  Bounds WorldBounds() const;

 private:
  std::shared_ptr<const VectorArt> art_;
  mutable ArtId artId_ = kNoArt;
  glm::vec2 size_{1.0f};
  Color color_;
  int sortingOrder_ = 0;
};

}  // namespace engine
