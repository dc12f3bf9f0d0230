#pragma once
// An orthographic camera centred on the world origin, looking down z. Half
// the visible height is its orthographic size; half the width is that times
// the screen's aspect.

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

class Scene;

class Camera : public Component {
 public:
  explicit Camera(float orthographicSize = 5.0f) : orthographicSize_(orthographicSize) {}
  ~Camera() override;

  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  const Color& Background() const { return background_; }
  void SetBackground(const Color& c) { background_ = c; }

  // The main camera: the first active camera in scene order, or nullptr. The
  // scene knows its active cameras, so with one camera this costs nothing.
  static Camera* Main(const Scene& scene);

 protected:
  void OnActiveInScene(bool active) override;

 private:
  float orthographicSize_;
  Color background_{0.02f, 0.02f, 0.06f, 1.0f};
};

}  // namespace engine
