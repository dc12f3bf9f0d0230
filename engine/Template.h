#pragma once
// A template is a named recipe that builds a fresh object tree: its children,
// components and tuning values. Fields that "hold a template" hold one of
// these; Scene::Instantiate runs the recipe and brings the tree to life.
// Copies share one recipe, never copied: a projectile handed its hit effect
// costs no allocation.

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class SceneObject;

class Template {
 public:
  using Recipe = std::function<void(SceneObject& root)>;

  Template() = default;
  Template(std::string name, Recipe recipe)
      : shared_(std::make_shared<const Shared>(Shared{std::move(name), std::move(recipe)})) {}

  const std::string& Name() const { return shared_ ? shared_->name : NoName(); }
  explicit operator bool() const { return shared_ && shared_->recipe; }
  // Fills `root` (already named after the template) with the recipe's tree.
  // An empty template throws std::bad_function_call.
  void Build(SceneObject& root) const {
    if (!shared_) throw std::bad_function_call();
    shared_->recipe(root);
  }

 private:
  struct Shared {
    std::string name;
    Recipe recipe;
  };
  static const std::string& NoName() {
    static const std::string none;
    return none;
  }
  std::shared_ptr<const Shared> shared_;
};

}  // namespace engine
