#pragma once
// How text sits in its box along one axis.

namespace engine {

enum class TextAlign { Start, Center, End };  // left/top, middle, right/bottom

}  // namespace engine
