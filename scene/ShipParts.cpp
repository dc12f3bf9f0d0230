/*
 * Puts a ship together on the object it is given: the body, collider, Ship and ShipMovement go on
 * the root itself, while the model, shield bar and shield bubble become its children. Each helper
 * builds one child, and the results are stored in the fields of Ship and ShipMovement that use
 * them. The returned struct holds plain references into this tree, so it is good only while those
 * objects live.
 */
#include "scene/ShipParts.h"

#include "combat/Bars.h"
#include "combat/FightNames.h"
#include "combat/Ship.h"
#include "combat/ShipMovement.h"
#include "engine/Collider2D.h"
#include "engine/MeshRenderer.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "scene/Art.h"
#include "scene/Effects.h"

namespace driftwing {

namespace {

constexpr float kShipMass = 1;
constexpr glm::vec3 kBarOffset{0, -0.5f, 0};  // below the tail, at the start
constexpr glm::vec2 kBarSize{0.6f, 0.07f};
constexpr float kShieldDiameter = 0.95f;
// From back to front: the hull, the bubble over it, the bar over both. ShipEquipment.cpp fits its
// layers around these, with flames at 1 under the hull and the turret and beam at 3, between hull
// and bubble.
constexpr int kModelSorting = 2, kShieldSorting = 4, kBarSorting = 5;

engine::MeshRenderer& AddModel(engine::SceneObject& root, const ShipLook& look,
                               ShipMovement& movement) {
  engine::SceneObject& model = root.CreateChild("Model3d");
  auto& mesh = model.AddComponent<engine::MeshRenderer>(look.model, glm::vec2(kShipSize));
  mesh.GetMaterial().SetMainColor(look.hull);
  mesh.SetSortingOrder(kModelSorting);
  // BuildShipEquipment mounts the guns and engines on this object, so it must be set before the
  // equipment is built; otherwise they land on the root and do not bank.
  movement.shipTransform3d = model;
  return mesh;
}

engine::SceneObject& AddShieldBar(engine::SceneObject& root, const ShipLook& look) {
  engine::SceneObject& bar = root.CreateChild("ShieldBar");
  // The bar hangs from the root rather than the model, so banking does not tilt it.
  bar.GetTransform().SetLocalPosition(kBarOffset);
  auto& sprite = bar.AddComponent<engine::SpriteRenderer>(art::Bar(), kBarSize, look.barColor);
  sprite.SetSortingOrder(kBarSorting);
  bar.AddComponent<Bars>();
  return bar;
}

engine::MeshRenderer& AddShieldBubble(engine::SceneObject& root, const ShipLook& look) {
  engine::SceneObject& bubble = root.CreateChild("Shield3d");
  auto& mesh =
      bubble.AddComponent<engine::MeshRenderer>(art::ShieldBubble(), glm::vec2(kShieldDiameter));
  mesh.SetSortingOrder(kShieldSorting);
  // The hull's shield drives these two properties; the bubble shows them.
  engine::Material& material = mesh.GetMaterial();
  material.SetShaderInputs(Ship::kShieldColorProperty, Ship::kShieldAlphaProperty);
  material.SetColor(Ship::kShieldColorProperty, look.barColor);
  material.SetFloat(Ship::kShieldAlphaProperty, look.barColor.a);
  return mesh;
}

}  // namespace

ShipParts BuildShipParts(engine::SceneObject& root, const ShipLook& look) {
  root.SetLayer(kCrash2DLayer);
  root.AddComponent<engine::Rigidbody2D>(kShipMass);
  root.AddComponent<engine::Collider2D>(engine::CircleShape{kHullRadius});
  auto& ship = root.AddComponent<Ship>();
  // Has to exist before AddModel, which records the model in it.
  auto& movement = root.AddComponent<ShipMovement>();
  engine::MeshRenderer& model = AddModel(root, look, movement);
  engine::SceneObject& bar = AddShieldBar(root, look);
  ship.shieldBar = bar;
  ship.shieldMeshRenderer3d = AddShieldBubble(root, look);
  ship.explosion = ExplosionTemplate(look.explosion);
  ship.damageFlowTextPrefab = DamageFlowTextTemplate();
  return {ship, movement, model, bar};
}

}  // namespace driftwing
