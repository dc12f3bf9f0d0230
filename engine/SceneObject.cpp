/*
 * Carries out changes to the object tree and to component lists, then hands them to the scene,
 * which runs the calls that follow. A parent owns its children through an ObjectList, where
 * removal leaves a hole so the others keep their places until Compact closes the gaps.
 */
#include "engine/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "engine/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : Tracked(scene.Engine().slots),
      scene_(scene),
      name_(std::move(name)),
      children_(scene.Engine().childLists),
      transform_(*this, scene.Engine().transformClock) {
  scene_.ObjectBorn();
}

SceneObject::~SceneObject() {
  // Children first: a child's collider may hang on this object's body.
  while (children_.SlotCount() > 0) children_.FreeLast();
  while (!components_.empty()) components_.pop_back();
  scene_.Engine().componentLists.Give(std::move(components_));
  scene_.ObjectGone();
}

// gameActive_ keeps the requested state even while hiddenForFrontEnd_ is set: SetActive(true) then
// leaves activeSelf_ false and no call runs.
void SceneObject::SetActive(bool active) {
  gameActive_ = active;
  active = active && !hiddenForFrontEnd_;
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene_.RefreshActivity(*this);
}

void SceneObject::HideForFrontEnd() {
  hiddenForFrontEnd_ = true;
  SetActive(gameActive_);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  assert(parent != this);
  // Read before Detach, as the world pose depends on the parent chain about to change.
  glm::vec3 position = transform_.Position();
  glm::quat rotation = transform_.Rotation();
  std::unique_ptr<SceneObject> self = scene_.Detach(*this);
  scene_.Adopt(std::move(self), parent);
  scene_.Moved(*this);
  transform_.Touch();  // a new parent chain: the world pose may differ
  if (keepWorld) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
  }
  scene_.RefreshActivity(*this);
}

SceneObject& SceneObject::CreateChild(std::string name) {
  return scene_.CreateObject(std::move(name), this);
}

void SceneObject::Destroy() { scene_.Destroy(*this); }

BlockPool& SceneObject::Pool() const { return scene_.Engine().pool; }

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  c.Track(scene_.Engine().slots);
  if (components_.capacity() == 0) components_ = scene_.Engine().componentLists.Take();
  components_.push_back(std::move(component));
  scene_.rosters_.Offer(c);
  // Registering sets order_, which Activate relies on when it lists an enabled behaviour, so it
  // comes first.
  if (auto* behaviour = dynamic_cast<Behaviour*>(&c)) scene_.Register(*behaviour);
  c.OnAttached();
  if (activeInScene_) scene_.Activate(c);
}

std::unique_ptr<SceneObject> SceneObject::Release(SceneObject& child) {
  std::unique_ptr<SceneObject> owned = children_.Remove(child);
  owned->parent_ = nullptr;
  return owned;
}

void ObjectList::Add(std::unique_ptr<SceneObject> object) {
  // Compacts only when more than half the slots are holes: 3 of 5 does (6 > 5), 2 of 4 does not.
  if (holes_ * 2 > slots_.size()) Compact();
  if (slots_.capacity() == 0) slots_ = spares_.Take();
  object->place_ = slots_.size();
  slots_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> ObjectList::Remove(SceneObject& object) {
  assert(object.place_ < slots_.size() && slots_[object.place_].get() == &object);
  std::unique_ptr<SceneObject> owned = std::move(slots_[object.place_]);
  // With slots A, hole, C, removing C makes two holes; the loop pops both, leaving A and holes_ at
  // 0.
  ++holes_;
  while (!slots_.empty() && !slots_.back()) {  // holes at the end go at once
    slots_.pop_back();
    --holes_;
  }
  return owned;
}

void ObjectList::FreeLast() {
  // Taken off the list before it is freed, so its destructor runs with the list already shortened.
  std::unique_ptr<SceneObject> last = std::move(slots_.back());
  slots_.pop_back();
  if (!last) --holes_;
}

void ObjectList::Compact() const {
  // While walks_ is above zero nothing shifts, so a slot index keeps its meaning.
  if (holes_ == 0 || walks_ > 0) return;
  size_t kept = 0;
  for (auto& slot : slots_) {
    if (!slot) continue;
    slot->place_ = kept;
    slots_[kept++] = std::move(slot);
  }
  slots_.resize(kept);
  holes_ = 0;
}

// Holes do not use up the index, since && skips the decrement: in A, hole, C, index 1 gives C.
SceneObject& ObjectList::Nth(size_t index) const {
  for (const auto& slot : slots_)
    if (slot && index-- == 0) return *slot;
  assert(false && "no such object");
  return *slots_.front();
}

}  // namespace engine
