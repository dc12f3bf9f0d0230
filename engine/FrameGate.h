#pragma once
// A gate the frame loop hands to Scene::RunFrame: asked once the frame's
// input snapshot is taken, it says whether the game's part of the frame
// runs. Something drawn over the whole game (a video) holds it, and moves on
// in this call alone; a held frame still counts.

namespace engine {

class Scene;

class FrameGate {
 public:
  virtual ~FrameGate() = default;
  // False holds the game still for this frame. The scene's input snapshot
  // (Scene::GetInput) is this frame's.
  virtual bool MayRunFrame(Scene& scene) = 0;
};

}  // namespace engine
