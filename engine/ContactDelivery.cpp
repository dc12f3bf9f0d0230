/*
 * Turns contacts queued during a physics step into behaviour calls. Deliver sorts the queued pairs
 * by serial and hands each to DeliverSide, which calls the side's own object first and then the
 * object holding its body. Since a call can free either collider, Live is asked again before each
 * component.
 */
#include "engine/ContactDelivery.h"

#include <algorithm>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Collider2D.h"
#include "engine/Contact.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace engine {

ContactDelivery::Side ContactDelivery::SideOf(Collider2D& collider) {
  return {&collider, collider.serial_, collider.generation_};
}

// Serials 7 and 3 come out as 3, 7 whichever was passed first.
ContactDelivery::Pair ContactDelivery::PairOf(const Side& x, const Side& y) {
  return x.serial > y.serial ? Pair{y, x} : Pair{x, y};
}

void ContactDelivery::Deliver(Scene& scene) {
  if (began_.empty()) return;
  // Contacts that begin during the calls land in the emptied began_ and wait for the next Deliver,
  // so the loop below never sees its vector grow.
  delivering_.swap(began_);
  std::sort(delivering_.begin(), delivering_.end(), [](const Pair& x, const Pair& y) {
    return x.a.serial != y.a.serial ? x.a.serial < y.a.serial : x.b.serial < y.b.serial;
  });
  for (const Pair& pair : delivering_) {
    DeliverSide(scene, pair, false, false);
    DeliverSide(scene, pair, true, false);
    // The 3D calls start only after both sides have had their 2D calls, if the pair outlived them.
    if (!Live(pair) || !pair.a.collider->is3D_ || !pair.b.collider->is3D_) continue;
    DeliverSide(scene, pair, false, true);
    DeliverSide(scene, pair, true, true);
  }
  delivering_.clear();
}

bool ContactDelivery::Live(const Side& side) {
  const Collider2D* c = side.collider.Get();
  return c && c->inWorld_ && c->generation_ == side.generation && !c->IsDestroyed();
}

void ContactDelivery::DeliverSide(Scene& scene, const Pair& pair, bool reversed, bool is3D) {
  if (!Live(pair)) return;
  Collider2D& self = reversed ? *pair.b.collider : *pair.a.collider;
  Collider2D& other = reversed ? *pair.a.collider : *pair.b.collider;
  const auto deliverTo = [&](SceneObject& object) {
    // By index: a call may add components.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
      if (!Live(pair)) return;
      auto* behaviour = dynamic_cast<Behaviour*>(&object.ComponentAt(i));
      if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
      const Contact contact{&other, &other.Object(), other.Object().Layer()};
      if (is3D) {
        scene.SafeCall(*behaviour, "OnContact3D", [&] { behaviour->OnContact3D(contact); });
      } else {
        scene.SafeCall(*behaviour, "OnContact2D", [&] { behaviour->OnContact2D(contact); });
      }
    }
  };
  SceneObject& object = self.Object();
  deliverTo(object);
  // Read after the calls: one of them may have taken the body away.
  if (!Live(pair)) return;
  Rigidbody2D* body = self.attached_;
  // A body on the collider's own object is skipped, or its behaviours would be called twice.
  if (body && &body->Object() != &object) deliverTo(body->Object());
}

}  // namespace engine
