#include "engine/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"

namespace engine {

template <class F>
void Scene::ForSubtree(SceneObject& object, const F& f) {
  f(object);
  object.children_.ForEach([&](SceneObject& child) { ForSubtree(child, f); });
}

Scene::Scene() = default;

Scene::~Scene() {
  // Behaviours unregister themselves as they go, so the dispatch list must
  // outlive the objects.
  while (roots_.SlotCount() > 0) roots_.FreeLast();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto owned = std::unique_ptr<SceneObject>(new (engine_.pool) SceneObject(*this, std::move(name)));
  SceneObject& object = *owned;
  object.live_ = parent ? parent->live_ : loaded_;
  Adopt(std::move(owned), parent);
  RefreshActivity(object);
  return object;
}

SceneObject& Scene::Instantiate(const Template& recipe, const glm::vec3& position,
                                const glm::quat& rotation, SceneObject* parent) {
  auto owned = std::unique_ptr<SceneObject>(new (engine_.pool) SceneObject(*this, recipe.Name()));
  recipe.Build(*owned);
  SceneObject& root = *owned;
  Adopt(std::move(owned), parent);
  root.GetTransform().SetPosition(position);
  root.GetTransform().SetRotation(rotation);
  if (parent ? parent->live_ : loaded_) MakeLive(root);
  return root;
}

void Scene::Destroy(SceneObject& object) {
  if (object.destroyed_) return;
  ForSubtree(object, [](SceneObject& o) { o.destroyed_ = true; });
  doomedObjects_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  doomedComponents_.emplace_back(component);
}

void Scene::Load() {
  if (loaded_) return;
  loaded_ = true;
  roots_.ForEach([&](SceneObject& root) { MakeLive(root); });
}

void Scene::RunFrame(FrameGate* gate) {
  const float dt = kFrameSeconds;
  if (inputSource_) input_ = inputSource_->NextFrame(*this);  // step 0: one snapshot
  if (gate && !gate->MayRunFrame(*this)) {  // held (a video over the game): nothing moves
    ++frameCount_;
    EndFrame();  // step 6
    return;
  }
  StartPending();  // step 1
  lateEnableStamp_ = frameCount_ + 1;
  physics_.Step(dt);  // step 2: physics, then its contact calls
  const uint64_t stamp = lateEnableStamp_;
  const auto eligible = [stamp](const Behaviour* b) {
    return b && b->started_ && b->enabled_ && b->object_->activeInScene_ &&
           b->enabledStamp_ != stamp;
  };
  MergeWaiting();  // those enabled since the last frame, in their places
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {  // step 3
    Behaviour* b = behaviours_[i];
    if (eligible(b)) SafeCall(*b, "OnFrame", [&] { b->OnFrame(dt); });
  }
  for (size_t i = 0; i < behaviours_.size(); ++i) {  // step 4
    Behaviour* b = behaviours_[i];
    if (eligible(b)) SafeCall(*b, "OnLateFrame", [&] { b->OnLateFrame(dt); });
  }
  FlushDestroyed();  // step 5
  lateEnableStamp_ = 0;
  ++frameCount_;
  EndFrame();  // step 6
}

void Scene::EndFrame() {
  // The picture is written when it is first looked at (a back-end drawing,
  // once however many frames a picture covers; a headless run never).
  recorded_ = false;
  voices_.TakeCommands(record_.sounds);
  GetPlatform().Audio().Apply(record_.sounds, voices_.BusGains());
  audioClock_ += 1.0 / kFramesPerSecond;
}

void Scene::WriteRecord() const {
  WriteFrameRecord(*this, record_);
  recorded_ = true;
}

SceneObject* Scene::Find(std::string_view name) const {
  SceneObject* found = nullptr;
  VisitActive([&](SceneObject& o) {
    if (o.Name() == name) found = &o;
    return found == nullptr;
  });
  return found;
}

void Scene::LogFailure(const Behaviour& behaviour, const char* call, const char* what) {
  engine_.log.Error(TypeName(behaviour) + "." + call + ": " + what);
}

void Scene::Register(Behaviour& behaviour) { behaviour.order_ = nextOrder_++; }

void Scene::Unregister(Behaviour& behaviour) {
  if (behaviour.listed_) {
    behaviours_[behaviour.slot_] = nullptr;
    behavioursToPrune_ = true;
  }
  if (behaviour.waiting_) *std::find(waiting_.begin(), waiting_.end(), &behaviour) = nullptr;
}

void Scene::List(Behaviour& behaviour) {
  if (behaviour.listed_ || behaviour.waiting_) return;
  // Appending keeps the order when it is the newest; the frame passes read
  // the list by index, so an older one waits rather than shift them.
  if (behaviours_.empty() || behaviour.order_ > lastListedOrder_) {
    behaviour.listed_ = true;
    behaviour.slot_ = behaviours_.size();
    behaviours_.push_back(&behaviour);
    lastListedOrder_ = behaviour.order_;
    return;
  }
  behaviour.waiting_ = true;
  waiting_.push_back(&behaviour);
}

void Scene::MergeWaiting() {
  std::erase(waiting_, nullptr);
  if (waiting_.empty()) return;
  const auto byOrder = [](const Behaviour* a, const Behaviour* b) { return a->order_ < b->order_; };
  std::sort(waiting_.begin(), waiting_.end(), byOrder);
  merged_.clear();
  size_t w = 0;
  for (Behaviour* listed : behaviours_) {
    if (!listed) continue;
    while (w < waiting_.size() && waiting_[w]->order_ < listed->order_)
      merged_.push_back(waiting_[w++]);
    merged_.push_back(listed);
  }
  merged_.insert(merged_.end(), waiting_.begin() + static_cast<std::ptrdiff_t>(w), waiting_.end());
  for (Behaviour* b : waiting_) {
    b->waiting_ = false;
    b->listed_ = true;
  }
  waiting_.clear();
  behaviours_.swap(merged_);
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
  lastListedOrder_ = behaviours_.back()->order_;
}

void Scene::Prune() {
  if (!behavioursToPrune_) return;
  behavioursToPrune_ = false;
  size_t kept = 0;
  for (Behaviour* b : behaviours_) {
    if (!b) continue;
    if (!b->enabledCall_) {
      b->listed_ = false;
      continue;
    }
    b->slot_ = kept;
    behaviours_[kept++] = b;
  }
  behaviours_.resize(kept);
}

void Scene::ObjectBorn() {
  ++objectCount_;
  objectPeak_ = std::max(objectPeak_, objectCount_);
}

bool Scene::BelongsActive(const SceneObject& object) {
  const bool parentActive = object.parent_ ? object.parent_->activeInScene_ : true;
  return object.live_ && object.activeSelf_ && parentActive;
}

void Scene::RefreshActivity(SceneObject& object) {
  const bool active = BelongsActive(object);
  if (active && !object.activeInScene_) return SwitchOn(object);
  if (active != object.activeInScene_) {
    object.activeInScene_ = active;
    // Index loops: a call may add components or children, or switch the
    // object back, which ends this pass (the nested switch did the work).
    for (size_t i = 0; i < object.components_.size() && object.activeInScene_ == active; ++i) {
      Component& c = *object.components_[i];
      active ? Activate(c) : Deactivate(c);
    }
  }
  object.children_.ForEach([&](SceneObject& child) { RefreshActivity(child); });
}

void Scene::SwitchOn(SceneObject& object) {
  // The whole subtree is marked first, so that every creation and enable
  // call sees its object's tree as it will be; then the calls run object by
  // object in scene order. A call may switch a later object off again, which
  // skips it, or on and off and on, which has done its calls already.
  // The marked objects go on one stack shared by nested switches: each pass
  // works on its own stretch, above the stretches of the passes it is in.
  const size_t first = switching_.size();
  MarkSwitchedOn(object, switching_);
  const size_t last = switching_.size();
  for (size_t k = first; k < last; ++k) {
    SceneObject* o = switching_[k].Get();
    for (size_t i = 0; o && o->activeInScene_ && i < o->components_.size(); ++i)
      Activate(*o->components_[i]);
  }
  switching_.resize(first);
}

void Scene::MarkSwitchedOn(SceneObject& object, std::vector<Ref<SceneObject>>& switched) {
  if (!BelongsActive(object)) return;  // and so does nothing below it
  if (!object.activeInScene_) {
    object.activeInScene_ = true;
    switched.emplace_back(object);
  }
  object.children_.ForEach([&](SceneObject& child) { MarkSwitchedOn(child, switched); });
}

void Scene::Activate(Component& component) {
  if (component.destroyed_) return;
  auto* behaviour = dynamic_cast<Behaviour*>(&component);
  if (!behaviour) {
    if (component.inScene_) return;
    component.inScene_ = true;
    component.OnActiveInScene(true);
    return;
  }
  if (!behaviour->created_) {
    behaviour->created_ = true;
    SafeCall(*behaviour, "OnCreate", [&] { behaviour->OnCreate(); });
  }
  if (behaviour->enabled_ && !behaviour->destroyed_ && behaviour->object_->activeInScene_)
    Enable(*behaviour);
}

void Scene::Deactivate(Component& component) {
  auto* behaviour = dynamic_cast<Behaviour*>(&component);
  if (behaviour) {
    Disable(*behaviour);
  } else if (component.inScene_) {
    component.inScene_ = false;
    component.OnActiveInScene(false);
  }
}

void Scene::Enable(Behaviour& behaviour) {
  if (behaviour.enabledCall_) return;
  if (!behaviour.created_) {
    // Enabled on an object that is in the scene but whose creation call has
    // not run yet (it was added while its object was switching on).
    behaviour.created_ = true;
    SafeCall(behaviour, "OnCreate", [&] { behaviour.OnCreate(); });
    if (!behaviour.IsActiveAndEnabled() || behaviour.enabledCall_) return;
  }
  behaviour.enabledCall_ = true;
  behaviour.enabledStamp_ = lateEnableStamp_;
  List(behaviour);
  SafeCall(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
  if (!behaviour.started_ && !behaviour.startQueued_) {
    behaviour.startQueued_ = true;
    startQueue_.emplace_back(behaviour);
  }
}

void Scene::Disable(Behaviour& behaviour) {
  if (!behaviour.enabledCall_) return;
  behaviour.enabledCall_ = false;
  behavioursToPrune_ = true;  // it leaves the dispatch list at the frame's end
  SafeCall(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
}

void Scene::MakeLive(SceneObject& object) {
  ForSubtree(object, [](SceneObject& o) { o.live_ = true; });
  RefreshActivity(object);
}

void Scene::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
  object->parent_ = parent;
  (parent ? parent->children_ : roots_).Add(std::move(object));
}

void Scene::Moved(SceneObject& object) {
  rosters_.Reordered();
  SceneObject* parent = object.parent_;
  const bool parentDoomed = parent && parent->destroyed_;
  if (parentDoomed && !object.destroyed_) {
    ForSubtree(object, [](SceneObject& o) { o.destroyed_ = true; });
    return;  // freed with its new parent
  }
  // Out of the subtree it was doomed with: it must be freed on its own.
  if (object.destroyed_ && !parentDoomed) doomedObjects_.emplace_back(object);
}

std::unique_ptr<SceneObject> Scene::Detach(SceneObject& object) {
  if (object.parent_) return object.parent_->Release(object);
  return roots_.Remove(object);
}

void Scene::StartPending() {
  while (!startQueue_.empty()) {
    // Starts queued by these calls wait for the next round; both buffers
    // keep their capacity.
    std::vector<Ref<Behaviour>>& queue = startRound_;
    queue.swap(startQueue_);
    for (const Ref<Behaviour>& ref : queue) {
      Behaviour* b = ref.Get();
      if (!b) continue;
      b->startQueued_ = false;
      if (b->started_ || !b->IsActiveAndEnabled()) continue;
      b->started_ = true;
      SafeCall(*b, "OnStart", [&] { b->OnStart(); });
    }
    queue.clear();
  }
}

void Scene::FlushDestroyed() {
  // Destructions asked for by the calls below wait for the next round; the
  // buffers keep their capacity.
  while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
    std::vector<Ref<SceneObject>>& objects = doomedRound_;
    objects.swap(doomedObjects_);
    for (const Ref<SceneObject>& ref : objects) {
      SceneObject* object = ref.Get();
      if (!object) continue;  // went with an ancestor
      // Leave the scene whole first, so disable calls and engine parts see
      // every object as it was; then free the subtree.
      ForSubtree(*object, [](SceneObject& o) { o.live_ = false; });
      RefreshActivity(*object);
      Detach(*object);
    }
    objects.clear();
    std::vector<Ref<Component>>& components = doomedComponentsRound_;
    components.swap(doomedComponents_);
    for (const Ref<Component>& ref : components) {
      Component* component = ref.Get();
      if (!component) continue;
      Deactivate(*component);
      auto& list = component->object_->components_;
      list.erase(std::find_if(list.begin(), list.end(),
                              [&](const auto& c) { return c.get() == component; }));
    }
    components.clear();
  }
  Prune();
  MergeWaiting();
}

bool Scene::VisitActive(const std::function<bool(SceneObject&)>& visit) const {
  return roots_.ForEach([&](SceneObject& root) { return VisitActive(root, visit); });
}

bool Scene::VisitActive(SceneObject& object, const std::function<bool(SceneObject&)>& visit) {
  if (!object.activeInScene_) return true;  // and so is everything below it
  if (!visit(object)) return false;
  return object.children_.ForEach([&](SceneObject& child) { return VisitActive(child, visit); });
}

}  // namespace engine
