/*
 * Makes the templates for short-lived effects. The particle effects share Burst and differ in
 * their count, duration, speed, size and colour, while the damage number is a text with a
 * component of its own.
 */
#include "scene/Effects.h"

#include "combat/DamageFlowText.h"
#include "engine/ParticleEffect.h"
#include "engine/SceneObject.h"
#include "engine/WorldText.h"

namespace driftwing {

namespace {

// A burst of `count` particles of `size` flying out at up to `speed` for
// `duration` seconds; then the effect removes its object.
engine::Template Burst(const char* name, engine::ParticleSettings settings,
                       const engine::Color& color) {
  // Set here for all bursts, so no caller can forget it and leave finished effects in the scene.
  // The template's function captures the settings and the colour by value, because it may run long
  // after the caller's colour is gone.
  settings.destroyWhenDone = true;
  return engine::Template(name, [settings, color](engine::SceneObject& root) {
    auto& particles = root.AddComponent<engine::ParticleEffect>(settings);
    particles.startColor = color;
  });
}

}  // namespace

engine::Template ExplosionTemplate(const engine::Color& color) {
  return Burst("Explosion", {.count = 36, .duration = 0.9f, .speed = 2.6f, .size = 0.09f}, color);
}

engine::Template PlayerExplosionTemplate(const engine::Color& color) {
  return Burst("Explosion", {.count = 90, .duration = 1.4f, .speed = 3.6f, .size = 0.15f}, color);
}

engine::Template HitEffectTemplate(const engine::Color& color) {
  return Burst("HitEffect", {.count = 9, .duration = 0.3f, .speed = 1.4f, .size = 0.045f}, color);
}

// Takes no colour, unlike the other bursts: a returning ship always gets the same pale cyan.
engine::Template RespawnEffectTemplate() {
  return Burst("RespawnEffect", {.count = 28, .duration = 1.0f, .speed = 0.9f, .size = 0.07f},
               {0.55f, 1, 0.95f, 1});
}

engine::Template DamageFlowTextTemplate() {
  return engine::Template("DamageFlowText", [](engine::SceneObject& root) {
    // Starts without text, so whoever spawns it has to supply the number.
    auto& text = root.AddComponent<engine::WorldText>("", 0.3f);
    text.SetColor({1, 0.9f, 0.3f, 1});
    root.AddComponent<DamageFlowText>();
  });
}

}  // namespace driftwing
