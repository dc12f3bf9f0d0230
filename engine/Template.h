#pragma once
// A template is a named recipe that builds a fresh object tree: its children,
// components and tuning values. Fields that "hold a template" hold one of
// these; Scene::Instantiate runs the recipe and brings the tree to life.

#include <functional>
#include <string>
#include <utility>

namespace engine {

class SceneObject;

class Template {
 public:
  using Recipe = std::function<void(SceneObject& root)>;

  Template() = default;
  Template(std::string name, Recipe recipe) : name_(std::move(name)), recipe_(std::move(recipe)) {}

  const std::string& Name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(recipe_); }
  // Fills `root` (already named after the template) with the recipe's tree.
  void Build(SceneObject& root) const { recipe_(root); }

 private:
  std::string name_;
  Recipe recipe_;
};

}  // namespace engine
