#include "platform/sdl/VertexBatch.h"

#include <cmath>

namespace platform::sdl {
namespace {

// A mitre longer than this many half-widths is cut short, so sharp corners
// do not throw spikes.
constexpr float kMitreLimit = 2.5f;

glm::vec2 Normal(glm::vec2 from, glm::vec2 to) {
  const glm::vec2 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length < 1e-6f) return {0.0f, 0.0f};
  return {-d.y / length, d.x / length};
}

// Offset of a joint between segments with normals n0 and n1, for half-width h.
glm::vec2 Mitre(glm::vec2 n0, glm::vec2 n1, float h) {
  glm::vec2 m = n0 + n1;
  const float length = std::sqrt(m.x * m.x + m.y * m.y);
  if (length < 1e-6f) return n1 * h;
  m /= length;
  const float cosine = m.x * n1.x + m.y * n1.y;
  const float reach = cosine > 1.0f / kMitreLimit ? h / cosine : h * kMitreLimit;
  return m * reach;
}

}  // namespace

int VertexBatch::Add(glm::vec2 p, SDL_Color color) {
  vertices_.push_back({{p.x, p.y}, color, {0.0f, 0.0f}});
  return static_cast<int>(vertices_.size() - 1);
}

void VertexBatch::Triangle(int a, int b, int c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

void VertexBatch::FillConvex(const glm::vec2* points, size_t count, SDL_Color color) {
  if (count < 3) return;
  const int first = Add(points[0], color);
  for (size_t i = 1; i < count; ++i) Add(points[i], color);
  for (size_t i = 1; i + 1 < count; ++i)
    Triangle(first, first + static_cast<int>(i), first + static_cast<int>(i) + 1);
}

void VertexBatch::Stroke(const glm::vec2* points, size_t count, bool closed, float width,
                         SDL_Color color) {
  if (count < 2) return;
  if (count == 2) closed = false;
  const float h = width * 0.5f;
  offsets_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const bool hasPrev = closed || i > 0;
    const bool hasNext = closed || i + 1 < count;
    const glm::vec2 p = points[i];
    const glm::vec2 prev = points[(i + count - 1) % count];
    const glm::vec2 next = points[(i + 1) % count];
    const glm::vec2 n0 = hasPrev ? Normal(prev, p) : Normal(p, next);
    const glm::vec2 n1 = hasNext ? Normal(p, next) : n0;
    offsets_[i] = Mitre(n0, n1, h);
  }
  const int first = static_cast<int>(vertices_.size());
  for (size_t i = 0; i < count; ++i) {
    Add(points[i] + offsets_[i], color);
    Add(points[i] - offsets_[i], color);
  }
  const size_t segments = closed ? count : count - 1;
  for (size_t i = 0; i < segments; ++i) {
    const int a = first + static_cast<int>(2 * i);
    const int b = first + static_cast<int>(2 * ((i + 1) % count));
    Triangle(a, a + 1, b);
    Triangle(b, a + 1, b + 1);
  }
}

void VertexBatch::Line(glm::vec2 a, glm::vec2 b, float width, SDL_Color color) {
  const glm::vec2 points[2] = {a, b};
  Stroke(points, 2, false, width, color);
}

void VertexBatch::Flush(SDL_Renderer* renderer) {
  if (indices_.empty()) return;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
}

}  // namespace platform::sdl
