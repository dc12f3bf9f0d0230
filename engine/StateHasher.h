#pragma once
// A 64-bit FNV-1a hash of the game's state, to tell two runs apart or show
// them equal (a run is its seed plus its input, so equal runs hash equal).
// Values go in as their exact bits: floats by their IEEE bit patterns, so
// one ulp of drift shows. The hash is stable for one build on one machine;
// it is no file format, and other compilers or libraries may well differ.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

class StateHasher {
 public:
  void Add(bool value) { AddByte(value ? 1 : 0); }
  void Add(int32_t value) { Add(static_cast<uint64_t>(static_cast<int64_t>(value))); }
  void Add(uint32_t value) { Add(static_cast<uint64_t>(value)); }
  void Add(int64_t value) { Add(static_cast<uint64_t>(value)); }
  void Add(uint64_t value);
  void Add(float value);
  void Add(const glm::vec2& v);
  void Add(const glm::vec3& v);
  void Add(const glm::quat& q);
  // Its length first, so that "ab" + "c" differs from "a" + "bc".
  void Add(std::string_view text);
  void Add(const char* text) { Add(std::string_view(text)); }  // not as a bool

  uint64_t Value() const { return hash_; }

  // The whole scene, in scene order (depth first, parents first): its frame
  // count, the ad service's state (AdService::HashState) if it has one, then every object
  // alive, active or not, with its name, its own active flag as the game set
  // it (SceneObject::GameActive), its local
  // position, rotation and scale, its component count, each behaviour's
  // enabled flag and what each component adds (Component::HashState), and
  // its child count. The game's random generator is left out on purpose:
  // the hash shows what the draws did to the game, not where the generator
  // stands.
  static uint64_t OfScene(const Scene& scene);
  // The same state in parts, for telling where two runs part: one line per
  // object ("PATH HASH", its name, flag, transform and counts) and one per
  // component ("PATH TYPE HASH"), in scene order, the ad service first.
  // PATH is the object's names from the root, with its index among its
  // parent's children.
  static std::vector<std::string> PartsOfScene(const Scene& scene);
  // 16 lower-case hexadecimal digits.
  static std::string Text(uint64_t hash);

 private:
  void AddByte(uint8_t byte) { hash_ = (hash_ ^ byte) * kPrime; }

  static constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
  static constexpr uint64_t kPrime = 1099511628211ull;
  uint64_t hash_ = kOffsetBasis;
};

}  // namespace engine
