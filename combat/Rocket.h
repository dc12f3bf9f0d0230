#pragma once
// A homing projectile: it keeps the speed it was launched with, turns at a
// fixed rate towards the side on which the nearest damageable object lies,
// and outlives its life time. It hits and bursts as any projectile does, and
// bursts on its own once it has flown kMaxFlightSeconds without a hit: one
// circling a target it cannot hurt or cannot reach would fly for good.
//
// Its targets are fixed at launch: every damageable object then in the
// scene, but the nearest (as a rule the ship that fired it). Targets that
// die or are switched off later stay in the list where they were left;
// targets that are freed are dropped.

#include <vector>

#include "combat/AliveBehaviour.h"
#include "combat/Bullet.h"
#include "engine/Ref.h"
#include "engine/Rigidbody2D.h"

namespace driftwing {

class Rocket : public Bullet {
 public:
  static constexpr float kRotationSpeed = 110;      // degrees per second
  static constexpr float kMiniRotationSpeed = 125;  // a mini-rocket's
  // Far past the few seconds a hit takes, and short enough that circling
  // rockets cannot pile up over a long level.
  static constexpr float kMaxFlightSeconds = 15;

  bool isMiniRocket = false;  // set on the mini-rocket's template

  // The candidate nearest to the rocket in x and y; on equal distances the
  // earlier one. nullptr when none is left.
  AliveBehaviour* GetNearest();
  float RotationSpeed() const { return rotationSpeed; }
  float Speed() const { return speed; }
  float FlightTime() const { return flightTime; }  // seconds flown so far

  // The launch set-up: the candidates, the launch speed, the rate of turn.
  void OnCreate() override;
  void OnStart() override;
  // The steering; it takes the place of a plain projectile's life time.
  void OnFrame(float dt) override;
  void HashState(engine::StateHasher& hasher) const override;

 private:
  void DropFreedCandidates();

  std::vector<engine::Ref<AliveBehaviour>> aliveBehaviours;
  float rotationSpeed = kRotationSpeed;
  float speed = 0;  // world units per second
  float flightTime = 0;
  engine::Ref<engine::Rigidbody2D> _rigidbody;
};

}  // namespace driftwing
