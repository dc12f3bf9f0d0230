#pragma once
// "12 / 100": a level as shown (from 1) of the catalogue's levels.

#include <string>

#include "levels/LevelsData.h"

namespace driftwing {

inline std::string LevelOfLevels(int shownLevel) {
  return std::to_string(shownLevel) + " / " + std::to_string(LevelsData::Levels.size());
}

}  // namespace driftwing
