/*
 * Collects filled polygons and stroked lines and draws them together when flushed. FillPolygon and
 * Stroke append corners to shared lists, plus a piece that marks its own run of them. Flush either
 * hands each piece's outline to a software canvas or cuts all the pieces into triangles for a
 * single SDL call, then empties the lists. Pieces are drawn in the order they were added.
 */
#include "platform/sdl/VertexBatch.h"

#include <cmath>

namespace platform::sdl {
namespace {

// A mitre longer than this many half-widths is cut short, so sharp corners
// do not throw spikes.
constexpr float kMitreLimit = 2.5f;

// The segment's direction turned a quarter: (0, 0) to (10, 0) gives (0, 1). Coinciding points give
// zero instead of dividing by zero.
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
  // A right-angled corner has cosine 0.707, so the joint reaches 1.41 h and both edges keep their
  // full width. From cosine 0.4 down, the reach stays at 2.5 h.
  const float reach = cosine > 1.0f / kMitreLimit ? h / cosine : h * kMitreLimit;
  return m * reach;
}

}  // namespace

int VertexBatch::Add(glm::vec2 p, SDL_Color color) {
  vertices_.push_back({{p.x, p.y}, color, {0.0f, 0.0f}});
  return static_cast<int>(vertices_.size() - 1);
}

void VertexBatch::FillPolygon(const glm::vec2* points, size_t count, SDL_Color color) {
  if (count < 3 || color.a == 0) return;
  pieces_.push_back(
      {Kind::Polygon, static_cast<int>(ring_.size()), static_cast<int>(count), color});
  for (size_t i = 0; i < count; ++i) ring_.push_back(Add(points[i], color));
}

void VertexBatch::Stroke(const glm::vec2* points, size_t count, bool closed, float width,
                         SDL_Color color) {
  if (count < 2 || color.a == 0) return;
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
    // At an open end both normals are equal, so the offset is plain h and the line ends square.
    const glm::vec2 n1 = hasNext ? Normal(p, next) : n0;
    offsets_[i] = Mitre(n0, n1, h);
  }
  pieces_.push_back({closed ? Kind::ClosedStroke : Kind::OpenStroke, static_cast<int>(ring_.size()),
                     static_cast<int>(count), color});
  for (size_t i = 0; i < count; ++i) ring_.push_back(Add(points[i] + offsets_[i], color));
  // Coming back along the other side makes an open stroke one continuous outline. Point i's second
  // corner thus sits at 2 * count - 1 - i, which Triangulate relies on.
  for (size_t i = count; i-- > 0;) ring_.push_back(Add(points[i] - offsets_[i], color));
}

void VertexBatch::Flush() {
  if (pieces_.empty()) return;
  if (canvas_) {
    Record();
  } else {
    DrawWithSdl();
  }
  vertices_.clear();
  ring_.clear();
  pieces_.clear();
}

void VertexBatch::Triangulate(const Piece& piece) {
  const int* corners = &ring_[piece.first];
  const int n = piece.points;
  if (piece.kind == Kind::Polygon) {
    for (int i = 1; i + 1 < n; ++i)
      triangles_.insert(triangles_.end(), {corners[0], corners[i], corners[i + 1]});
    return;
  }
  // A quad per segment, between the two sides' offsets.
  const int segments = piece.kind == Kind::ClosedStroke ? n : n - 1;
  for (int i = 0; i < segments; ++i) {
    const int j = (i + 1) % n;
    // With three points, segment 0 takes corners 0, 1, 4 and 5.
    const int a = corners[i], b = corners[j], c = corners[2 * n - 1 - j],
              d = corners[2 * n - 1 - i];
    triangles_.insert(triangles_.end(), {a, d, b, b, d, c});
  }
}

void VertexBatch::DrawWithSdl() {
  triangles_.clear();
  for (const Piece& piece : pieces_) Triangulate(piece);
  drawn_ += triangles_.size() / 3;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     triangles_.data(), static_cast<int>(triangles_.size()));
}

void VertexBatch::Record() {
  for (const Piece& piece : pieces_) {
    const int* ring = &ring_[piece.first];
    const size_t n = static_cast<size_t>(piece.points);
    const size_t count = piece.kind == Kind::Polygon ? n : 2 * n;
    corners_.clear();
    for (size_t i = 0; i < count; ++i) corners_.push_back(vertices_[ring[i]].position);
    if (piece.kind == Kind::ClosedStroke) {
      // The two sides run in opposite directions, so their windings cancel inside the loop and its
      // middle stays unfilled.
      canvas_->Shape(corners_.data(), n, n, piece.color);
      drawn_ += 2 * n;
    } else {
      canvas_->Shape(corners_.data(), count, 0, piece.color);
      // Matches the triangles DrawWithSdl would count: an open stroke of 3 points has 6 corners
      // and adds 4.
      drawn_ += count - 2;
    }
  }
}

}  // namespace platform::sdl
