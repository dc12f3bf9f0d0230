#include "engine/Camera.h"

#include <algorithm>

#include "engine/Scene.h"

namespace engine {

Camera::~Camera() {
  // A scene torn down frees its objects without switching them off first.
  if (IsAttached()) std::erase(GetScene().cameras_, this);
}

void Camera::OnActiveInScene(bool active) {
  std::vector<Camera*>& cameras = GetScene().cameras_;
  std::erase(cameras, this);
  if (active) cameras.push_back(this);
}

Camera* Camera::Main(const Scene& scene) {
  const std::vector<Camera*>& cameras = scene.cameras_;
  if (cameras.empty()) return nullptr;
  if (cameras.size() == 1 && !cameras.front()->IsDestroyed()) return cameras.front();
  // Several, or one on its way out: scene order decides, as a lookup does.
  return scene.FindFirst<Camera>();
}

}  // namespace engine
