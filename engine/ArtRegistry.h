#pragma once
// The vector art a scene has drawn, each piece registered once and named by
// a small id from then on: a frame's record names art by id, and a back-end
// looks the art up here. A piece stays registered (and alive) for the
// scene's life; the game's art is a few dozen shapes made at start-up.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/VectorArt.h"

namespace engine {

using ArtId = uint32_t;
inline constexpr ArtId kNoArt = UINT32_MAX;

class ArtRegistry {
 public:
  // The id of `art`, registering it the first time; kNoArt for none.
  ArtId Register(const std::shared_ptr<const VectorArt>& art);
  const VectorArt& Art(ArtId id) const { return *art_[id]; }
  size_t Size() const { return art_.size(); }

 private:
  std::vector<std::shared_ptr<const VectorArt>> art_;
  std::unordered_map<const VectorArt*, ArtId> ids_;
};

}  // namespace engine
