#pragma once
// A node of the scene: name, layer, own active flag, parent and ordered
// children, a transform, and components. It is active in the scene when it
// and all its ancestors are active and the scene is loaded.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Found.h"
#include "engine/ObjectList.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

class SceneObject : public Tracked {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();

  Scene& GetScene() const { return scene_; }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself, every ancestor active, and part of a loaded scene.
  bool ActiveInScene() const { return activeInScene_; }
  // Takes effect at once: creation and enable (or disable) calls of everything
  // it brings into (or takes out of) the scene run before it returns.
  void SetActive(bool active);
  // The front-end takes the object out of the picture and of presses for
  // good (a web page has no use for an exit button): it is inactive from
  // now on, whatever the game sets. The state hash counts the flag the game
  // set (GameActive), so that runs on either front-end hash alike.
  void HideForFrontEnd();
  bool GameActive() const { return gameActive_; }

  SceneObject* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.Size(); }
  SceneObject& Child(size_t index) const { return children_.At(index); }
  // Moves this object under `parent` (nullptr: the top level), keeping its
  // world position and rotation when `keepWorld` is set. Destruction moves
  // with it: marked destroyed, it is still freed at the frame's end; under a
  // destroyed parent, it is marked and goes with it.
  void SetParent(SceneObject* parent, bool keepWorld = true);
  SceneObject& CreateChild(std::string name);

  // Kept as a flag: the game has one scene.
  void SetSurvivesLoads(bool survives) { survivesLoads_ = survives; }
  bool SurvivesLoads() const { return survivesLoads_; }

  // Asks for this object and its subtree to be freed at the end of the frame.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    std::unique_ptr<T> owned(new (Pool()) T(std::forward<Args>(args)...));
    T& component = *owned;
    Attach(std::move(owned));
    return component;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }

  template <class T>
  Found<T> GetComponents() const {
    Found<T> found;
    AddComponentsTo(found);
    return found;
  }
  // Adds this object's components of type T to `found`, in order.
  template <class T>
  void AddComponentsTo(Found<T>& found) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) found.push_back(t);
  }

  // On this object or below it, in scene order; inactive objects only when asked.
  template <class T>
  Found<T> GetComponentsInChildren(bool includeInactive = false) const {
    Found<T> found;
    CollectInChildren(found, includeInactive);
    return found;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInScene_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    T* found = nullptr;
    children_.ForEach([&](const SceneObject& child) {
      found = child.GetComponentInChildren<T>(includeInactive);
      return found == nullptr;
    });
    return found;
  }

  // On this object or the nearest ancestor that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(size_t index) const { return *components_[index]; }

 private:
  friend class Scene;
  friend class ObjectList;

  void Attach(std::unique_ptr<Component> component);
  BlockPool& Pool() const;
  std::unique_ptr<SceneObject> Release(SceneObject& child);

  template <class T>
  void CollectInChildren(Found<T>& found, bool includeInactive) const {
    if (!includeInactive && !activeInScene_) return;
    AddComponentsTo(found);
    children_.ForEach(
        [&](const SceneObject& child) { child.CollectInChildren(found, includeInactive); });
  }

  Scene& scene_;
  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool gameActive_ = true;  // as the game last set it
  bool hiddenForFrontEnd_ = false;
  bool activeInScene_ = false;
  bool live_ = false;  // part of a loaded scene (not a template being built)
  bool survivesLoads_ = false;
  bool destroyed_ = false;
  SceneObject* parent_ = nullptr;
  size_t place_ = 0;  // in the parent's children (or the scene's top level)
  ObjectList children_;
  std::vector<std::unique_ptr<Component>> components_;  // from SpareVectors
  Transform transform_;
};

}  // namespace engine
