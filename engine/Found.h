#pragma once
// What a lookup for components returns (SceneObject::GetComponents,
// GetComponentsInChildren, Scene::FindAll): a list of pointers, in order,
// held in place up to kInPlace of them, so the usual few found (an object's
// colliders, the ships of a fight) cost no allocation. Reads like a vector,
// and converts to one.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace engine {

template <class T>
class Found {
 public:
  static constexpr size_t kInPlace = 16;

  void push_back(T* item) {
    if (count_ == kInPlace && more_.empty()) more_.assign(inPlace_.begin(), inPlace_.end());
    if (more_.empty()) {
      inPlace_[count_] = item;
    } else {
      more_.push_back(item);
    }
    ++count_;
  }

  T* const* begin() const { return more_.empty() ? inPlace_.data() : more_.data(); }
  T* const* end() const { return begin() + count_; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  T* operator[](size_t index) const { return begin()[index]; }
  T* at(size_t index) const {
    if (index >= count_) throw std::out_of_range("Found::at");
    return begin()[index];
  }
  T* front() const { return (*this)[0]; }
  T* back() const { return (*this)[count_ - 1]; }

  operator std::vector<T*>() const {  // NOLINT(google-explicit-constructor): reads as a vector
    return std::vector<T*>(begin(), end());
  }

 private:
  std::array<T*, kInPlace> inPlace_{};
  std::vector<T*> more_;  // all of them, once past kInPlace
  size_t count_ = 0;
};

}  // namespace engine
