#pragma once
// What a render component is to the draw list and the back-ends.

#include <cstdint>

namespace engine {

enum class DrawKind : uint8_t { Sprite, Mesh, Line, Particles, WorldText, Panel, Button, Label };

}  // namespace engine
