/*
 * Uses a piece's index in art_ as its id; the stored shared_ptr keeps its address from being
 * reused.
 */
#include "engine/ArtRegistry.h"

namespace engine {

ArtId ArtRegistry::Register(const std::shared_ptr<const VectorArt>& art) {
  if (!art) return kNoArt;
  const auto [it, added] = ids_.try_emplace(art.get(), static_cast<ArtId>(art_.size()));
  if (added) art_.push_back(art);
  return it->second;
}

}  // namespace engine
