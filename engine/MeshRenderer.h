#pragma once
// A flat model drawn through its object's full 3D rotation (an orthographic
// view down the z axis), so a turn about the model's nose shows as
// foreshortening. Its material is its own.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/ArtRegistry.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/VectorArt.h"

namespace engine {

class Material {
 public:
  const Color& MainColor() const { return mainColor_; }
  void SetMainColor(const Color& c) { mainColor_ = c; }
  // Named properties; an unknown name reads as white / 0.
  Color GetColor(const std::string& name) const;
  void SetColor(const std::string& name, const Color& c) { colors_[name] = c; }
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }
  bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }

  // The shader's inputs beyond the main colour: the drawn colour is the main
  // colour times the colour property named here, with its alpha times the
  // float property named here (empty names: not used).
  void SetShaderInputs(std::string tintColor, std::string tintAlpha) {
    tintColor_ = std::move(tintColor);
    tintAlpha_ = std::move(tintAlpha);
  }
  // Main colour × tint colour, alpha × tint alpha.
  Color DrawColor() const;

 private:
  Color mainColor_;
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::string tintColor_;
  std::string tintAlpha_;
};

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const VectorArt> model, glm::vec2 size)
      : model_(std::move(model)), size_(size) {}
  std::optional<DrawKind> GetDrawKind() const override { return DrawKind::Mesh; }

  Material& GetMaterial() { return material_; }
  const Material& GetMaterial() const { return material_; }
  const VectorArt* Model() const { return model_.get(); }
  glm::vec2 Size() const { return size_; }
  // The model's id in `registry` (the scene's), registered on first use.
  ArtId RegisteredArt(ArtRegistry& registry) const {
    if (modelId_ == kNoArt) modelId_ = registry.Register(model_);
    return modelId_;
  }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  std::shared_ptr<const VectorArt> model_;
  mutable ArtId modelId_ = kNoArt;
  glm::vec2 size_{1.0f};
  Material material_;
  int sortingOrder_ = 0;
};

}  // namespace engine
