#pragma once
// A plain Box2D world holding a copy of a scene's physics bodies, for
// measuring what the physics layer costs against Box2D alone. Every body of
// the layer (those in its Box2D world and those flying free of it) and every
// fixture is copied into a fresh b2World: type, pose, velocity, mass, shape,
// sensor flag and filter. A step is Box2D's own Step with the layer's
// iterations, and its listener records the trigger contacts that begin as
// the layer's does. Nothing flows back to the scene. Copying costs about a
// body's creation each, and the copy's first step finds every pair anew:
// re-made every few frames, its later steps are the ones to compare.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/ContactDelivery.h"
#include "engine/Physics2D.h"

class b2World;

namespace driftwing::bench {

class BareWorld {
 public:
  BareWorld();
  ~BareWorld();
  BareWorld(const BareWorld&) = delete;
  BareWorld& operator=(const BareWorld&) = delete;

  // Throws the last copy away and copies `physics` as it stands once
  // brought in line with its scene (what its next step would start from).
  void CopyFrom(engine::Physics2D& physics);
  // One Box2D step of `dt` seconds; the contacts that began in it are kept
  // until the next step.
  void Step(float dt);

  size_t BodyCount() const;
  // Contacts whose fixtures touched at the last step's start.
  size_t TouchingCount() const;
  // Trigger contacts that began in the last step.
  size_t BeganCount() const { return began_.size(); }

  // The same counts of the layer itself: its bodies (in its world and free)
  // and the pairs that touched at its last step's start.
  static size_t BodyCountOf(const engine::Physics2D& physics);
  static size_t TouchingCountOf(const engine::Physics2D& physics);

 private:
  class Listener;
  // Each free body as a dynamic body, its circles as fixtures.
  void CopyFreeBodies(const engine::Physics2D& physics);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::vector<engine::ContactDelivery::Pair> began_;
  std::vector<engine::ContactDelivery::Side> sides_;  // of each fixture, by the index in its user data
};

}  // namespace driftwing::bench
