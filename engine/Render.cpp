/*
 * Works out what the visible components show: a sprite's world box, a line's world points, a
 * material's final colour and the life of a particle effect. Play fills the particle list through
 * Emit; OnFrame then moves and ages the particles, and either emits another burst or ends in Stop.
 * An attached effect borrows its list from the engine's spare ones and hands it back in its
 * destructor.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/FloatMath.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SpareVectors.h"
#include "engine/SpriteRenderer.h"
#include "engine/StateHasher.h"

namespace engine {

Bounds SpriteRenderer::WorldBounds() const {
  const Transform& t = GetTransform();
  const glm::vec3 scale = t.LossyScale();
  const glm::vec2 half = size_ * glm::vec2(std::abs(scale.x), std::abs(scale.y)) * 0.5f;
  // The turned x axis holds the cosine and sine of the angle, so no trigonometry is needed.
  const glm::vec3 right = t.Rotation() * glm::vec3(1, 0, 0);
  // The box of a rectangle turned by angle a: |cos a|·w + |sin a|·h across.
  const float c = std::abs(right.x), s = std::abs(right.y);
  const glm::vec3 p = t.Position();
  // A 4 by 2 sprite turned a quarter has c = 0 and s = 1, giving a box 2 wide and 4 high.
  return {{p.x, p.y}, {2 * (c * half.x + s * half.y), 2 * (s * half.x + c * half.y)}};
}

glm::vec3 LineRenderer::WorldPoint(int index) const {
  const glm::vec3 p = GetPosition(index);
  if (useWorldSpace_) return p;
  return glm::vec3(GetTransform().LocalToWorld() * glm::vec4(p, 1.0f));
}

Color Material::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color{} : it->second;
}

Color Material::DrawColor() const {
  Color c = mainColor_;
  if (!tintColor_.empty()) {
    const Color tint = GetColor(tintColor_);
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  }
  // A name with no value set reads 0, which makes the colour fully transparent.
  if (!tintAlpha_.empty()) c.a *= GetFloat(tintAlpha_);
  return c;
}

float Material::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

namespace {

// A small xorshift stream for particle scatter.
float NextUnit(uint32_t& state) {
  // The state must not start at 0: xorshift would then yield 0 forever.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state) / 4294967295.0f;
}

}  // namespace

ParticleEffect::~ParticleEffect() {
  if (IsAttached()) GetScene().Engine().particleLists.Give(std::move(particles_));
}

// With 10 particles a burst, duration 1 and interval 0.25, this is 10 * (4 + 2) = 60.
size_t ParticleEffect::MostParticles() const {
  const auto count = static_cast<size_t>(std::max(settings_.count, 0));
  if (settings_.emitInterval <= 0) return count;
  // A burst's particles leave once a whole frame has aged them past the
  // duration: one more burst's worth, and one for the burst of that frame.
  return count * (static_cast<size_t>(std::ceil(settings_.duration / settings_.emitInterval)) + 2);
}

void ParticleEffect::Play() {
  playing_ = true;
  elapsed_ = 0;
  // No capacity means no list yet; a replay keeps the storage it has.
  if (particles_.capacity() == 0 && IsAttached())
    particles_ = GetScene().Engine().particleLists.Take();
  particles_.clear();
  particles_.reserve(MostParticles());
  Emit();
}

void ParticleEffect::Stop() {
  playing_ = false;
  particles_.clear();
}

void ParticleEffect::Emit() {
  const glm::vec3 origin = GetTransform().Position();
  for (int k = 0; k < settings_.count; ++k) {
    const float angle = NextUnit(seed_) * 6.2831853f;
    const float speed = settings_.speed * (0.3f + 0.7f * NextUnit(seed_));
    float sine, cosine;
    fmath::SinCos(angle, sine, cosine);
    particles_.push_back({{origin.x, origin.y}, {cosine * speed, sine * speed}});
  }
}

void ParticleEffect::OnStart() {
  if (settings_.playOnStart && !playing_) Play();
}

void ParticleEffect::OnFrame(float dt) {
  if (!playing_) return;
  elapsed_ += dt;
  for (Particle& p : particles_) {
    p.position += p.velocity * dt;
    p.velocity *= 0.96f;
    p.age += dt;
  }
  // A repeating effect runs until Stop is called, so destroyWhenDone plays no part in it.
  if (settings_.emitInterval > 0) {
    // Oldest first: the spent ones are at the front.
    size_t spent = 0;
    while (spent < particles_.size() && particles_[spent].age >= settings_.duration) ++spent;
    particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(spent));
    if (elapsed_ < settings_.emitInterval) return;
    // Subtracting keeps the remainder, so bursts hold their average pace: at interval 0.5, an
    // elapsed 0.52 leaves 0.02.
    elapsed_ -= settings_.emitInterval;
    Emit();
    return;
  }
  if (elapsed_ < settings_.duration) return;
  Stop();
  if (settings_.destroyWhenDone) Object().Destroy();
}

void ParticleEffect::HashState(StateHasher& hasher) const {
  hasher.Add(playing_);
  hasher.Add(elapsed_);
}

}  // namespace engine
