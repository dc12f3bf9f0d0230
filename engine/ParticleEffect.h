#pragma once
// A short burst of particles: a start colour, play, and optionally the
// removal of its object once the burst has finished (so hit and explosion
// effects never pile up). Or a trail: a burst let go every `emitInterval`
// seconds, each particle fading out on its own, for as long as it plays.

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"

namespace engine {

struct ParticleSettings {
  int count = 16;
  float duration = 0.6f;  // seconds a particle lives
  float speed = 1.5f;     // world units per second, at most
  float size = 0.06f;     // world units
  bool playOnStart = false;
  bool destroyWhenDone = true;
  // Seconds between the bursts of a trail, which plays until stopped; 0:
  // one burst, over after `duration`.
  float emitInterval = 0;
};

class ParticleEffect : public Behaviour {
 public:
  struct Particle {
    glm::vec2 position;  // world
    glm::vec2 velocity;
    float age = 0;
  };

  explicit ParticleEffect(ParticleSettings settings = {}) : settings_(settings) {}
  ~ParticleEffect() override;
  std::optional<DrawKind> GetDrawKind() const override { return DrawKind::Particles; }

  Color startColor;
  // Starts afresh: the first burst now.
  void Play();
  // Ends a trail (or a burst) at once, its particles gone.
  void Stop();
  bool IsPlaying() const { return playing_; }
  const ParticleSettings& Settings() const { return settings_; }
  const std::vector<Particle>& Particles() const { return particles_; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  void OnStart() override;
  void OnFrame(float dt) override;
  // Whether it plays and how far it is: a burst's end frees its object. The
  // particles are its own picture and stay out.
  void HashState(StateHasher& hasher) const override;

 private:
  void Emit();
  // The most particles it holds at once: a burst's, or a trail's bursts
  // over a particle's life.
  size_t MostParticles() const;

  ParticleSettings settings_;
  std::vector<Particle> particles_;  // from SpareVectors, sized once
  float elapsed_ = 0;
  bool playing_ = false;
  int sortingOrder_ = 6;
  uint32_t seed_ = 0x9E3779B9u;  // its own stream: effects must not move the game's draws
};

}  // namespace engine
