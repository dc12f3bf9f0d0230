#pragma once
// Safe references: a Ref<T> reads empty once its target has been freed, so
// game code can keep links to objects that may be destroyed (a pilot's ship,
// a projectile, an enemy of the last level) without dangling pointers.

#include <cassert>
#include <memory>

namespace engine {

// Base of everything a Ref can point at. Holds a lifetime token whose weak
// copies expire when the object is freed.
class Tracked {
 public:
  Tracked() : token_(std::make_shared<char>(0)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

 protected:
  ~Tracked() = default;

 private:
  template <class T>
  friend class Ref;
  std::shared_ptr<char> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target)  // NOLINT(google-explicit-constructor): a Ref is made from a pointer freely
      : ptr_(target) {
    if (target) token_ = static_cast<const Tracked*>(target)->token_;
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)

  // The target, or nullptr once it has been freed (or was never set).
  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const {
    T* p = Get();
    assert(p && "dereferencing an empty Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace engine
