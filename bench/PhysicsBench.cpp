// Cost of the physics step through the engine against a bare Box2D world:
// 9 ships and 600 trigger projectiles in a 6 × 10 arena, the ships turning
// and wrapping, 1,000 steps. Both worlds hold the same bodies, the same layer
// filter and the same moves, and are stepped in turn in one run, so the
// ratio of their per-step medians is what the engine adds.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "combat/FightNames.h"
#include "engine/Collider2D.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace {

constexpr int kShips = 9;
constexpr int kProjectiles = 600;
constexpr int kSteps = 1000;
// Half extents around the origin: x runs from -3 to 3 and y from -5 to 5, which is what MakeArena
// places within and Wrap tests against.
constexpr float kHalfWidth = 3.0f, kHalfHeight = 5.0f;
// The game's defaults: full speed and turn rate of a ship, a gun's launch
// impulse on a projectile of mass 1.
constexpr float kShipSpeed = 3.4f, kShipTurn = 320.0f;  // units and degrees per second
constexpr float kBulletForce = 5.0f, kProjectileMass = 1.0f;
constexpr float kShipRadius = 0.3f, kProjectileRadius = 0.06f;
constexpr int kShipLayer = 0, kProjectileLayer = driftwing::kProjectileLayer;

// Where a body begins. EngineArena uses the impulse for projectiles only, since a ship's velocity
// is set afresh in each step; projectiles keep heading 0.
struct Start {
  glm::vec2 position;
  glm::vec2 impulse;
  float heading;  // degrees
};

struct Arena {
  std::vector<Start> ships, projectiles;
};

// Draws one layout that both worlds are then built from. The seed is fixed and the draws come from
// one sequence, so adding, removing or reordering a draw shifts every start after it and makes
// contact counts incomparable with earlier runs.
Arena MakeArena() {
  engine::Random random;
  random.Seed(11);
  const auto place = [&] {
    return glm::vec2(random.Range(-kHalfWidth, kHalfWidth),
                     random.Range(-kHalfHeight, kHalfHeight));
  };
  Arena arena;
  for (int k = 0; k < kShips; ++k) arena.ships.push_back({place(), {}, random.Range(0.0f, 360.0f)});
  for (int k = 0; k < kProjectiles; ++k) {
    const float angle = random.Range(0.0f, 6.2831853f);
    const glm::vec2 impulse = kBulletForce * glm::vec2(std::cos(angle), std::sin(angle));
    arena.projectiles.push_back({place(), impulse, 0});
  }
  return arena;
}

// The moves both worlds make: ships turn one way for a second, then the other.
float TurnOf(int ship, int step) {
  // Integer division makes blocks of 60 steps. Ship 0 gets 0 in steps 0 to 59 and turns by a
  // positive angle, then 1 in steps 60 to 119 and turns back; ship 1 does the opposite, so
  // neighbours in the list never turn the same way.
  const bool left = ((step / 60) + ship) % 2 == 0;
  return (left ? kShipTurn : -kShipTurn) * engine::kFrameSeconds;
}

// Heading 0 points up the y axis and angles grow anticlockwise: 90 degrees gives (-1, 0).
glm::vec2 Forward(float degrees) {
  const float r = glm::radians(degrees);
  return {-std::sin(r), std::cos(r)};
}

// Brings a point that left the arena back on the opposite side; true if it did.
bool Wrap(float& x, float& y) {
  // The coordinate is mirrored, not set to the edge: x = 3.05 becomes -3.05, and a body still
  // moving right is carried back inside by its own motion. A point exactly on the edge stays, and
  // both axes may wrap in one call.
  bool wrapped = false;
  if (std::abs(x) > kHalfWidth) x = -x, wrapped = true;
  if (std::abs(y) > kHalfHeight) y = -y, wrapped = true;
  return wrapped;
}

// Sits on ships only, so the engine's total is a count per ship, which BareArena::Step reproduces.
class ContactCounter : public engine::Behaviour {
 public:
  void OnContact2D(const engine::Contact&) override { ++count; }
  int count = 0;
};

class EngineArena {
 public:
  explicit EngineArena(const Arena& arena) {
    scene_.Load();
    driftwing::SetUpCollisionLayers(scene_.Physics());
    engine::SceneObject& ships = scene_.CreateObject(driftwing::kEnemiesContainerName);
    for (const Start& s : arena.ships) {
      engine::SceneObject& o = ships.CreateChild("ship");
      o.SetLayer(kShipLayer);
      o.GetTransform().SetPosition({s.position, 0});
      o.GetTransform().SetRotation(engine::RotationZ(s.heading));
      shipBodies_.push_back(&o.AddComponent<engine::Rigidbody2D>(1.0f));
      o.AddComponent<engine::Collider2D>(engine::CircleShape{kShipRadius});
      // The scene owns the objects and components; these vectors hold plain pointers to them, so
      // none may be destroyed while the arena is in use.
      counters_.push_back(&o.AddComponent<ContactCounter>());
      ships_.push_back(&o);
    }
    engine::SceneObject& bullets = scene_.CreateObject(driftwing::kBulletsContainerName);
    for (const Start& s : arena.projectiles) {
      engine::SceneObject& o = bullets.CreateChild("bullet");
      o.SetLayer(kProjectileLayer);
      o.GetTransform().SetPosition({s.position, 0});
      // An impulse of 5 on mass 1 gives 5 units per second. It is applied once, and nothing slows
      // or renews it here.
      o.AddComponent<engine::Rigidbody2D>(kProjectileMass).AddImpulse(s.impulse);
      o.AddComponent<engine::Collider2D>(engine::CircleShape{kProjectileRadius});
      projectiles_.push_back(&o);
    }
    headings_.reserve(arena.ships.size());
    for (const Start& s : arena.ships) headings_.push_back(s.heading);
  }

  void Step(int step) {
    // All moves are made before RunFrame, as BareArena makes its own before world_.Step, so both
    // worlds simulate a step from the same inputs.
    for (size_t i = 0; i < ships_.size(); ++i) {
      engine::Transform& t = ships_[i]->GetTransform();
      // The heading is accumulated here and not read back from the transform. BareArena adds the
      // same floats in the same order, so the two stay equal.
      headings_[i] += TurnOf(static_cast<int>(i), step);
      t.SetRotation(engine::RotationZ(headings_[i]));
      shipBodies_[i]->SetVelocity(Forward(headings_[i]) * kShipSpeed);
      WrapObject(t);
    }
    for (engine::SceneObject* o : projectiles_) WrapObject(o->GetTransform());
    scene_.RunFrame();
  }

  int Contacts() const {
    int total = 0;
    for (const ContactCounter* c : counters_) total += c->count;
    return total;
  }

 private:
  static void WrapObject(engine::Transform& t) {
    glm::vec3 p = t.Position();
    // Written back only after a wrap; otherwise a projectile's position is left to the physics.
    if (Wrap(p.x, p.y)) t.SetPosition(p);
  }

  engine::Scene scene_;
  std::vector<engine::SceneObject*> ships_, projectiles_;
  std::vector<engine::Rigidbody2D*> shipBodies_;
  std::vector<ContactCounter*> counters_;
  std::vector<float> headings_;
};

// The same world straight on Box2D: sensors, fixed rotation, no sleeping, the
// layer filter as Box2D's own category bits, begin-contacts recorded in a
// listener and counted after the step.
class BareArena : public b2ContactListener {
 public:
  explicit BareArena(const Arena& arena) : world_(b2Vec2(0, 0)) {
    world_.SetAllowSleeping(false);
    // The world keeps this pointer, so the arena must not be copied or moved once built.
    world_.SetContactListener(this);
    for (const Start& s : arena.ships) {
      ships_.push_back(Add(s, kShipRadius, 1.0f, kShipLayer));
      headings_.push_back(s.heading);
    }
    for (const Start& s : arena.projectiles)
      projectiles_.push_back(Add(s, kProjectileRadius, kProjectileMass, kProjectileLayer));
  }

  void Step(int step) {
    for (size_t i = 0; i < ships_.size(); ++i) {
      b2Body* b = ships_[i];
      headings_[i] += TurnOf(static_cast<int>(i), step);
      b2Vec2 p = b->GetPosition();
      Wrap(p.x, p.y);
      // Ships need a new transform in every step because their angle changes; projectiles below
      // need one only when they wrap.
      b->SetTransform(p, glm::radians(headings_[i]));
      const glm::vec2 v = Forward(headings_[i]) * kShipSpeed;
      b->SetLinearVelocity({v.x, v.y});
    }
    for (b2Body* b : projectiles_) {
      b2Vec2 p = b->GetPosition();
      if (Wrap(p.x, p.y)) b->SetTransform(p, b->GetAngle());
    }
    // 8 velocity and 3 position iterations. As every fixture is a sensor, no contact is resolved
    // and bodies pass through each other.
    world_.Step(engine::kFrameSeconds, 8, 3);
    for (const auto& pair : began_)
      contacts_ += (pair.first == kShipLayer) + (pair.second == kShipLayer);
    began_.clear();
  }

  void BeginContact(b2Contact* contact) override {
    const b2Fixture* a = contact->GetFixtureA();
    const b2Fixture* b = contact->GetFixtureB();
    if (!a->IsSensor() && !b->IsSensor()) return;
    began_.emplace_back(LayerOf(a), LayerOf(b));
  }

  int Contacts() const { return contacts_; }

 private:
  // Only ship or not ship matters to the sum in Step, so any value other than kShipLayer would
  // serve for projectiles.
  static int LayerOf(const b2Fixture* f) { return f->GetFilterData().categoryBits == 1 ? 0 : 9; }

  b2Body* Add(const Start& s, float radius, float mass, int layer) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {s.position.x, s.position.y};
    def.angle = glm::radians(s.heading);
    def.fixedRotation = true;
    def.gravityScale = 0;
    def.allowSleep = false;
    b2Body* body = world_.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.isSensor = true;
    fixture.density = 0;
    // Box2D lets two fixtures meet only if each one's mask holds the other's category. Projectiles
    // clear their own bit, which drops the 179,700 possible pairs among 600 of them, while ships
    // accept everything. The category has 16 bits, so the projectile layer must lie between 1 and
    // 15; 0 would be the ships' bit.
    fixture.filter.categoryBits = layer == kProjectileLayer ? 1 << kProjectileLayer : 1;
    fixture.filter.maskBits =
        layer == kProjectileLayer ? 0xFFFF & ~(1 << kProjectileLayer) : 0xFFFF;
    body->CreateFixture(&fixture);
    b2MassData data{mass, {0, 0}, 0};
    // Density 0 adds no mass, so it is set directly. This must precede the impulse, whose effect
    // is divided by the mass.
    body->SetMassData(&data);
    body->ApplyLinearImpulseToCenter({s.impulse.x, s.impulse.y}, true);
    return body;
  }

  b2World world_;
  std::vector<b2Body*> ships_, projectiles_;
  std::vector<float> headings_;
  std::vector<std::pair<int, int>> began_;
  int contacts_ = 0;
};

// Times the whole Step, moves included, in milliseconds; any type with Step(int) fits.
template <class World>
double TimeStep(World& world, int step) {
  const auto start = std::chrono::steady_clock::now();
  world.Step(step);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

// Takes a copy because nth_element reorders it. The vector must not be empty; for an even count
// the upper middle is returned, index 1500 of 3,000.
double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

void BM_ArenaEngineVsBareBox2D(benchmark::State& state) {
  const Arena arena = MakeArena();
  std::vector<double> oursMs, bareMs;
  int oursContacts = 0, bareContacts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Both worlds are rebuilt in each iteration, so every pass starts from step 0 of the same
    // layout.
    EngineArena ours(arena);
    BareArena bare(arena);
    state.ResumeTiming();
    for (int step = 0; step < kSteps; ++step) {
      // Alternate who goes first, so neither always finds the caches warm.
      if (step % 2 == 0) {
        oursMs.push_back(TimeStep(ours, step));
        bareMs.push_back(TimeStep(bare, step));
      } else {
        bareMs.push_back(TimeStep(bare, step));
        oursMs.push_back(TimeStep(ours, step));
      }
    }
    state.PauseTiming();
    // Overwritten by each iteration, so the counters show the last pass, not a sum.
    oursContacts = ours.Contacts();
    bareContacts = bare.Contacts();
    state.ResumeTiming();
  }
  // The medians run over the steps of all iterations. The benchmark's own time covers both worlds
  // together, so the comparison is in these counters.
  const double oursMedian = Median(oursMs), bareMedian = Median(bareMs);
  state.counters["engine_ms_per_step"] = oursMedian;
  state.counters["bare_ms_per_step"] = bareMedian;
  state.counters["ratio"] = oursMedian / bareMedian;
  state.counters["engine_contacts"] = oursContacts;
  state.counters["bare_contacts"] = bareContacts;
}
BENCHMARK(BM_ArenaEngineVsBareBox2D)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
