#pragma once
// A ship with every part its upgrades set, built from bare components (not
// the authored scene): three main fire points holding one, two and three
// guns (one of the double's a level further down), a rocket launcher, a
// laser, the three starter weapons (optional) and a number of engine objects.

#include <string>
#include <vector>

#include "combat/Laser.h"
#include "combat/ShipFire.h"
#include "tests/combat/CombatFixture.h"
#include "upgrades/ShipUpgrades.h"

namespace driftwing::testing {

using U = ShipUpgrades;

class UpgradesTest : public CombatTest {
 protected:
  // The ship, loaded; its upgrades have not started (no frame has run).
  engine::SceneObject& MakeEquippedShip(size_t engines = 12, bool starters = true) {
    engine::SceneObject& o = MakeShip();
    auto& up = o.AddComponent<ShipUpgrades>();
    up.mainWeaponFirePoint1 = Point(o, "Main1", 1);
    up.mainWeaponFirePoint2 = Point(o, "Main2", 1);
    AddGun(up.mainWeaponFirePoint2->Child(0).CreateChild("Deeper"));
    up.mainWeaponFirePoint3 = Point(o, "Main3", 3);
    up.rocketWeaponFirePoint1 = Point(o, "Rocket", 0);
    AddGun(*up.rocketWeaponFirePoint1);
    engine::SceneObject& laser = o.CreateChild("Laser");
    laser.AddComponent<engine::LineRenderer>();
    up.laserWeaponFirePoint1 = laser.AddComponent<Laser>();
    if (starters) {
      for (auto* point : {&up.starterMiniRocketFirePoint, &up.starterBomberFirePoint,
                          &up.starterBackSideGunnerFirePoint}) {
        *point = Point(o, "Starter", 0);
        AddGun(**point);
      }
    }
    for (size_t k = 0; k < engines; ++k)
      up.Engines.push_back(o.CreateChild("Engine" + std::to_string(k)));
    return o;
  }

 public:
  // Readers, shared with the tests' helpers.
  static ShipUpgrades& UpgradesOf(engine::SceneObject& o) {
    return *o.GetComponent<ShipUpgrades>();
  }
  static ShipFire& GunOn(const engine::Ref<engine::SceneObject>& point) {
    return *point->GetComponent<ShipFire>();
  }
  // Every main gun, of all three arrangements.
  static std::vector<ShipFire*> MainGuns(const ShipUpgrades& up) {
    std::vector<ShipFire*> guns;
    for (const auto* p :
         {&up.mainWeaponFirePoint1, &up.mainWeaponFirePoint2, &up.mainWeaponFirePoint3}) {
      for (ShipFire* gun : (*p)->GetComponentsInChildren<ShipFire>(true)) guns.push_back(gun);
    }
    return guns;
  }
  // The indexes of the engine objects switched on.
  static std::vector<size_t> ShownEngines(const ShipUpgrades& up) {
    std::vector<size_t> shown;
    for (size_t k = 0; k < up.Engines.size(); ++k)
      if (up.Engines[k]->ActiveSelf()) shown.push_back(k);
    return shown;
  }

 protected:
  void AddGun(engine::SceneObject& o) {
    o.AddComponent<ShipFire>().bulletPrefab = BulletTemplate();
  }
  // A fire point holding `guns` guns as its children.
  engine::SceneObject& Point(engine::SceneObject& ship, const std::string& name, int guns) {
    engine::SceneObject& point = ship.CreateChild(name);
    for (int k = 0; k < guns; ++k) AddGun(point.CreateChild("Gun"));
    return point;
  }
};

}  // namespace driftwing::testing
