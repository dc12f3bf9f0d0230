/*
 * Turns a scene into one hash, or into a list of labelled hashes that shows where two runs differ.
 * Both walks take the frame count and ad service first, then the roots depth first. Every Add
 * overload ends in AddByte, whose result depends on the bytes before it, so the order of the Add
 * calls is part of the hash. The single hash threads one hasher through the whole tree; the list
 * starts a fresh one per object and per component, so a difference stays in its own line.
 */
#include "engine/StateHasher.h"

#include <cstring>

#include "engine/Scene.h"

namespace engine {
namespace {

void HashObject(const SceneObject& object, StateHasher& hasher) {
  const Transform& transform = object.GetTransform();
  hasher.Add(object.Name());
  hasher.Add(object.GameActive());  // not what a front-end hides
  hasher.Add(transform.LocalPosition());
  hasher.Add(transform.LocalRotation());
  hasher.Add(transform.LocalScale());
  hasher.Add(static_cast<uint64_t>(object.ComponentCount()));
  for (size_t k = 0; k < object.ComponentCount(); ++k) {
    const Component& component = object.ComponentAt(k);
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component))
      hasher.Add(behaviour->IsEnabled());
    component.HashState(hasher);
  }
  // The count records the tree's shape: A holding a childless B feeds 1 and then 0, siblings A and
  // B feed 0 and 0.
  hasher.Add(static_cast<uint64_t>(object.ChildCount()));
  for (size_t k = 0; k < object.ChildCount(); ++k) HashObject(object.Child(k), hasher);
}

void PartsOfObject(const SceneObject& object, const std::string& path,
                   std::vector<std::string>& parts) {
  const Transform& transform = object.GetTransform();
  StateHasher own;
  own.Add(object.ActiveSelf());
  own.Add(transform.LocalPosition());
  own.Add(transform.LocalRotation());
  own.Add(transform.LocalScale());
  own.Add(static_cast<uint64_t>(object.ComponentCount()));
  own.Add(static_cast<uint64_t>(object.ChildCount()));
  // The name is not in this hash; it shows in the path instead.
  parts.push_back(path + " " + StateHasher::Text(own.Value()));
  for (size_t k = 0; k < object.ComponentCount(); ++k) {
    const Component& component = object.ComponentAt(k);
    StateHasher hasher;
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component))
      hasher.Add(behaviour->IsEnabled());
    component.HashState(hasher);
    parts.push_back(path + " " + TypeName(component) + " " + StateHasher::Text(hasher.Value()));
  }
  for (size_t k = 0; k < object.ChildCount(); ++k) {
    const SceneObject& child = object.Child(k);
    // The index tells namesakes apart: two children "Shot" of "Game#0" become "Game#0/Shot#0" and
    // "Game#0/Shot#1".
    PartsOfObject(child, path + "/" + child.Name() + "#" + std::to_string(k), parts);
  }
}

}  // namespace

void StateHasher::Add(uint64_t value) {
  // Shifting feeds the lowest byte first whatever the machine's byte order: 0x0102 goes in as 02,
  // 01 and six zeros.
  for (int k = 0; k < 8; ++k) AddByte(static_cast<uint8_t>(value >> (8 * k)));
}

void StateHasher::Add(float value) {
  uint32_t bits = 0;  // std::bit_cast, which libc++ 13 lacks
  // Bits, not values, are compared, so 0.0f and -0.0f hash differently though they are equal.
  std::memcpy(&bits, &value, sizeof bits);
  Add(bits);
}

void StateHasher::Add(const glm::vec2& v) {
  Add(v.x);
  Add(v.y);
}

void StateHasher::Add(const glm::vec3& v) {
  Add(v.x);
  Add(v.y);
  Add(v.z);
}

void StateHasher::Add(const glm::quat& q) {
  // A quaternion and its negation are the same rotation but give different hashes.
  Add(q.w);
  Add(q.x);
  Add(q.y);
  Add(q.z);
}

void StateHasher::Add(std::string_view text) {
  Add(static_cast<uint64_t>(text.size()));
  for (const char c : text) AddByte(static_cast<uint8_t>(c));
}

uint64_t StateHasher::OfScene(const Scene& scene) {
  StateHasher hasher;
  hasher.Add(scene.FrameCount());
  if (const AdService* ads = scene.Ads()) ads->HashState(hasher);
  hasher.Add(static_cast<uint64_t>(scene.RootCount()));
  for (size_t k = 0; k < scene.RootCount(); ++k) HashObject(scene.Root(k), hasher);
  return hasher.Value();
}

std::vector<std::string> StateHasher::PartsOfScene(const Scene& scene) {
  std::vector<std::string> parts;
  StateHasher head;
  head.Add(scene.FrameCount());
  if (const AdService* ads = scene.Ads()) ads->HashState(head);
  parts.push_back("frame+ads " + Text(head.Value()));
  for (size_t k = 0; k < scene.RootCount(); ++k) {
    const SceneObject& root = scene.Root(k);
    PartsOfObject(root, root.Name() + "#" + std::to_string(k), parts);
  }
  return parts;
}

std::string StateHasher::Text(uint64_t hash) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  // Fills from the last digit back, so leading zeros stay: 0x2f gives fourteen zeros and "2f".
  for (int k = 15; k >= 0; --k, hash >>= 4) text[static_cast<size_t>(k)] = kDigits[hash & 0xF];
  return text;
}

}  // namespace engine
