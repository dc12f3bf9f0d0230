#pragma once
// The trigger contacts that began in a physics step, held until the step is
// over and then delivered as OnContact2D (and OnContact3D between two 3D
// colliders) to the enabled behaviours of each side's object and, if
// different, its body's object: pairs in the order of the colliders' first
// entry into the world, the earlier side first. Sides are kept as safe
// references with the collider's world generation, so a collider freed, or
// gone from the world and back, since the pair began is skipped, never read.

#include <cstdint>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Collider2D;
class Scene;

class ContactDelivery {
 public:
  // One side of a pair, kept safely beyond its collider's life.
  struct Side {
    Ref<Collider2D> collider;
    uint64_t serial;      // the collider's order of first entry
    uint32_t generation;  // its exits from the world when the pair began
  };
  struct Pair {
    Side a;  // the one that entered the world first
    Side b;
  };

  static Side SideOf(Collider2D& collider);
  // The pair as it is delivered: the side that entered first, first.
  static Pair PairOf(const Side& x, const Side& y);

  // A contact that began in this step.
  void Begin(Collider2D& a, Collider2D& b) { began_.push_back(PairOf(SideOf(a), SideOf(b))); }
  // Every pair begun since the last delivery, to the scene's behaviours
  // (each call guarded as the scene guards behaviours' calls).
  void Deliver(Scene& scene);

 private:
  static bool Live(const Side& side);
  static bool Live(const Pair& pair) { return Live(pair.a) && Live(pair.b); }
  // To one side's behaviours (`reversed`: b's, about a), while the pair lives.
  static void DeliverSide(Scene& scene, const Pair& pair, bool reversed, bool is3D);

  std::vector<Pair> began_;
  std::vector<Pair> delivering_;  // kept for its storage
};

}  // namespace engine
