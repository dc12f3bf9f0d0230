#pragma once
// A straight line between two points, shown or hidden (a laser's beam). The
// points are world coordinates, or the object's local ones when asked.

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

class LineRenderer : public Component {
 public:
  LineRenderer() = default;
  LineRenderer(float width, Color color) : width_(width), color_(color) {}
  std::optional<DrawKind> GetDrawKind() const override { return DrawKind::Line; }

  glm::vec3 GetPosition(int index) const { return points_[index & 1]; }
  void SetPosition(int index, const glm::vec3& point) { points_[index & 1] = point; }
  // The two ends in world space, whichever space the points are kept in.
  glm::vec3 WorldPoint(int index) const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool shown) { enabled_ = shown; }
  bool UseWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

  // World units.
  float Width() const { return width_; }
  void SetWidth(float width) { width_ = width; }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  glm::vec3 points_[2] = {glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f)};
  bool enabled_ = true;
  bool useWorldSpace_ = true;
  float width_ = 0.05f;
  Color color_;
  int sortingOrder_ = 3;
};

}  // namespace engine
