/*
 * Turns a frame record into pixels. World items pass through a View and screen items through their
 * rects and the UI scale; both end as polygons and strokes given to batch_, or as text pictures
 * from the cache. Text bypasses the batch, so DrawTexture flushes it first to keep the record's
 * painting order. Draw and DrawVeil share a frame: start the canvas or clear, draw, flush, then
 * paint the canvas if a raster target is set. points_ is scratch shared by the shapes, valid only
 * until the next one overwrites it.
 */
#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/VectorArt.h"

namespace platform::sdl {
namespace {

using engine::Color;

// The halo of an outline: this many times as wide, this faint.
constexpr float kGlowWidth = 2.4f, kGlowAlpha = 0.2f;
// Chords per quarter circle: a corner gives 7 points, both ends included, so a rounded rectangle
// has 28.
constexpr int kCornerSegments = 6;
// A glowing label's halo layers: its glyphs grown by 1, 2 and 3 thirtieths
// of the type size, each layer this faint.
constexpr int kHaloDivisor = 30;
// Where three layers overlap, an opaque colour adds up to about 1 - 0.84³ = 0.41, so the glow
// brightens towards the glyphs.
constexpr float kTextGlowAlpha = 0.16f;
// Outlines thinner than this vanish between pixels.
constexpr float kMinLinePixels = 1.0f;

Uint8 Channel(float v) {
  // The clamp comes before the narrowing: unclamped, 1.2 would become 306 and wrap to 50.
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Alpha multiplies too, so a half-transparent tint halves the opacity of what it colours.
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// The corners of a rounded rectangle, clockwise on screen.
void RoundedRect(const engine::PixelRect& rect, float radius, std::vector<glm::vec2>& out) {
  out.clear();
  const glm::vec2 lo = rect.min, hi = rect.Max();
  // At most half the shorter side, or the corner arcs would cross: a 100 × 20 rectangle asked for
  // radius 30 gets 10, and its short ends become half circles.
  radius = std::clamp(radius, 0.0f, std::min(rect.size.x, rect.size.y) * 0.5f);
  if (radius < 0.5f) {
    out.insert(out.end(), {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}});
    return;
  }
  // Top right, bottom right, bottom left, top left: the order must match the start angles below,
  // or the outline would cross itself.
  const glm::vec2 centers[4] = {{hi.x - radius, lo.y + radius},
                                {hi.x - radius, hi.y - radius},
                                {lo.x + radius, hi.y - radius},
                                {lo.x + radius, lo.y + radius}};
  const float quarter = std::numbers::pi_v<float> * 0.5f;
  for (int corner = 0; corner < 4; ++corner) {
    // With y pointing down, growing angles turn clockwise. Corner 0 runs from -90° (up) to 0°
    // (right), corner 1 from 0° to 90° (down), and so on.
    const float start = -quarter + quarter * static_cast<float>(corner);
    for (int k = 0; k <= kCornerSegments; ++k) {
      const float a = start + quarter * static_cast<float>(k) / kCornerSegments;
      out.push_back(centers[corner] + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
  }
}

WrapAlign ToWrap(engine::TextAlign align) {
  switch (align) {
    case engine::TextAlign::Start: return WrapAlign::Left;
    case engine::TextAlign::Center: return WrapAlign::Center;
    case engine::TextAlign::End: return WrapAlign::Right;
  }
  return WrapAlign::Center;
}

// Where a box of `extent` starts along one axis of [lo, lo + room].
float Place(engine::TextAlign align, float lo, float room, float extent) {
  // With lo 10, room 100 and extent 40 the results are 10, 40 and 70. A box larger than the room
  // overhangs: centred, an extent of 120 starts at 0.
  switch (align) {
    case engine::TextAlign::Start: return lo;
    case engine::TextAlign::Center: return lo + (room - extent) * 0.5f;
    case engine::TextAlign::End: return lo + room - extent;
  }
  return lo;
}

// Where `picture` starts inside `rect`, by `label`'s alignment.
glm::vec2 PlaceIn(const engine::TextItem& label, const engine::PixelRect& rect,
                  const TextTexture& picture) {
  return {Place(label.horizontal, rect.min.x, rect.size.x, static_cast<float>(picture.width)),
          Place(label.vertical, rect.min.y, rect.size.y, static_cast<float>(picture.height))};
}

}  // namespace

void SceneRenderer::Draw(const engine::FrameRecord& record, int width, int height) {
  // The batch's count runs on from picture to picture; the difference taken after the last Flush
  // is this picture's share. DrawVeil leaves triangles_ alone.
  const size_t drawnBefore = batch_.Drawn();
  SDL_Color clear = ToSdl(record.background);
  clear.a = 255;
  if (raster_) {
    canvas_.Begin(clear);
  } else {
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
  }

  // Without a usable camera only the UI is drawn; the size test also keeps the division below from
  // meeting zero.
  if (record.hasCamera && record.orthographicSize > 0) {
    // A height of 720 and an orthographic size of 5 give 72 pixels per unit, so world point (1, 1)
    // lands 72 pixels right of the centre and 72 above it.
    const View view{{width * 0.5f, height * 0.5f},
                    static_cast<float>(height) / (2.0f * record.orthographicSize),
                    {static_cast<float>(width), static_cast<float>(height)}};
    for (const engine::WorldItem& item : record.world) DrawWorldItem(record, item, view);
  }
  // A copy, so the UI is laid out for this output's size while the record stays untouched.
  engine::Screen screen = record.screen;
  screen.width = width;
  screen.height = height;
  for (const engine::ScreenItem& item : record.screenItems) DrawScreenItem(record, item, screen);
  // Shapes queued after the last text are still in the batch; they must be out before the canvas
  // is painted and the triangles are counted.
  Flush();
  if (raster_) canvas_.Paint(raster_);
  text_.EndPicture();
  triangles_ = batch_.Drawn() - drawnBefore;
}

void SceneRenderer::DrawVeil(const std::string& word, int width, int height) {
  if (raster_) canvas_.Begin(std::nullopt);  // over the picture already there
  const engine::PixelRect whole{{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
  engine::PanelStyle veil;
  veil.fill = {0.0f, 0.0f, 0.04f, 0.72f};
  // Makes DrawPanel stop after the fill, so no border runs round the picture.
  veil.outlineWidth = 0;
  DrawPanel(whole, veil, 1.0f, 0.0f);
  veilLabel_.owner = 0;  // no record's text: identities start at slot 1
  veilLabel_.text = word;
  veilLabel_.rect = engine::UiRect::FullScreen();
  veilLabel_.fontSize = 72;
  veilLabel_.color = {0.75f, 0.95f, 1.0f, 1.0f};
  engine::Screen screen;
  screen.width = width;
  screen.height = height;
  DrawLabel(veilLabel_, screen);
  Flush();
  if (raster_) canvas_.Paint(raster_);
}

void SceneRenderer::DrawWorldItem(const engine::FrameRecord& record,
                                  const engine::WorldItem& item, const View& view) {
  switch (item.kind) {
    case engine::DrawKind::Sprite:
    case engine::DrawKind::Mesh:
      if (item.art != engine::kNoArt)
        DrawArt(record.art->Art(item.art), item.toWorld, item.size, item.tint, view);
      break;
    case engine::DrawKind::Line: {
      // The width here is in world units, unlike a path's in DrawArt, which is a share of the
      // art's box.
      points_ = {view.Pixel(item.from.x, item.from.y), view.Pixel(item.to.x, item.to.y)};
      Outline(points_.data(), 2, false, item.width * view.pixelsPerUnit, ToSdl(item.tint));
      break;
    }
    case engine::DrawKind::Particles: DrawParticles(record, item, view); break;
    case engine::DrawKind::WorldText: {
      const engine::TextItem& text = record.Text(item.first);
      const int size = static_cast<int>(std::lround(text.fontSize * view.pixelsPerUnit));
      // The type size follows the camera's zoom. There is no box to wrap in, so the wrap width is
      // 0, a value DrawLabel keeps clear of with its minimum of 1.
      const TextTexture picture = text_.Get(text.owner, text.text, size, 0, WrapAlign::Center);
      const glm::vec2 center = view.Pixel(item.from.x, item.from.y);
      DrawTexture(picture, center - glm::vec2(picture.width, picture.height) * 0.5f, item.tint);
      break;
    }
    default: break;
  }
}

void SceneRenderer::DrawArt(const engine::VectorArt& art, const glm::mat4& toWorld, glm::vec2 size,
                            const Color& tint, const View& view) {
  // Only x and y of the world matter: the view looks straight down z.
  const glm::vec2 ax(toWorld[0][0], toWorld[0][1]), ay(toWorld[1][0], toWorld[1][1]);
  const glm::vec2 origin(toWorld[3][0], toWorld[3][1]);
  // Full lengths, z included: art turned out of the screen plane narrows through ax and ay, but
  // its lines keep their thickness.
  const float scaleX = std::sqrt(toWorld[0][0] * toWorld[0][0] + toWorld[0][1] * toWorld[0][1] +
                                 toWorld[0][2] * toWorld[0][2]);
  const float scaleY = std::sqrt(toWorld[1][0] * toWorld[1][0] + toWorld[1][1] * toWorld[1][1] +
                                 toWorld[1][2] * toWorld[1][2]);
  // Line widths are shares of the box's shorter side: a 2 × 1 box at scale 1 and 72 pixels per
  // unit gives 72, so a lineWidth of 0.05 draws 3.6 pixels.
  const float boxPixels =
      std::min(std::abs(size.x) * scaleX, std::abs(size.y) * scaleY) * view.pixelsPerUnit;
  for (const engine::VectorPath& path : art.paths) {
    const Color color = Times(path.color, tint);
    if (color.a <= 0.0f || path.points.empty()) continue;
    points_.clear();
    // Starts inside out, so the first point sets both bounds.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec2& q : path.points) {
      const glm::vec2 w = origin + ax * (q.x * size.x) + ay * (q.y * size.y);
      points_.push_back(view.Pixel(w.x, w.y));
      lo = glm::min(lo, points_.back());
      hi = glm::max(hi, points_.back());
    }
    // Off the picture (with room for a line's width and glow): nothing to do.
    const float margin = path.lineWidth * boxPixels * kGlowWidth + 2.0f;
    // Skips this path only; others of the same art may still be in view. The 2 pixels in the
    // margin cover thin lines that Outline widens.
    if (hi.x < -margin || hi.y < -margin || lo.x > view.size.x + margin ||
        lo.y > view.size.y + margin)
      continue;
    if (path.filled) {
      batch_.FillPolygon(points_.data(), points_.size(), ToSdl(color));
    } else {
      Outline(points_.data(), points_.size(), path.closed, path.lineWidth * boxPixels,
              ToSdl(color));
    }
  }
}

void SceneRenderer::DrawParticles(const engine::FrameRecord& record,
                                  const engine::WorldItem& item, const View& view) {
  const float half = item.width * 0.5f * view.pixelsPerUnit;
  for (uint32_t k = item.first; k < item.first + item.count; ++k) {
    const engine::ParticleItem& p = record.particles[k];
    // Runs from 1 at birth to 0 at the end of the duration. Without a duration it is 0, which
    // makes the particle fully transparent.
    const float life =
        item.duration > 0 ? std::clamp(1.0f - p.age / item.duration, 0.0f, 1.0f) : 0.0f;
    Color c = item.tint;
    c.a *= life;
    const glm::vec2 center = view.Pixel(p.position.x, p.position.y);
    // Shrinks to half size while fading: a half width of 8 pixels goes from 8 to 4, and never
    // below 1.
    const float r = std::max(1.0f, half * (0.5f + 0.5f * life));
    const glm::vec2 diamond[4] = {center + glm::vec2(0, -r), center + glm::vec2(r, 0),
                                  center + glm::vec2(0, r), center + glm::vec2(-r, 0)};
    batch_.FillPolygon(diamond, 4, ToSdl(c));
  }
}

void SceneRenderer::DrawScreenItem(const engine::FrameRecord& record,
                                   const engine::ScreenItem& item, const engine::Screen& screen) {
  const float scale = engine::UiScale(screen);
  switch (item.kind) {
    case engine::DrawKind::Panel:
    case engine::DrawKind::Button:
      DrawPanel(item.rect.Resolve(screen), item.style, scale, item.highlight);
      break;
    case engine::DrawKind::Label: DrawLabel(record.Text(item.text), screen); break;
    default: break;
  }
}

void SceneRenderer::DrawPanel(const engine::PixelRect& rect, const engine::PanelStyle& style,
                              float scale, float highlight) {
  // The fill and both strokes below read these corners, so nothing in between may reuse points_.
  RoundedRect(rect, style.cornerRadius * scale, points_);
  Color fill = style.fill;
  // At full highlight the fill moves 60% of the way to the outline's colour at alpha 0.6: a fill
  // alpha of 0.2 becomes 0.44.
  if (highlight > 0)
    fill = Mix(fill, {style.outline.r, style.outline.g, style.outline.b, 0.6f}, highlight * 0.6f);
  if (fill.a > 0) batch_.FillPolygon(points_.data(), points_.size(), ToSdl(fill));
  if (style.outlineWidth <= 0 || style.outline.a <= 0) return;
  const float width = std::max(kMinLinePixels, style.outlineWidth * scale);
  if (style.glow) {
    SDL_Color halo = ToSdl(style.outline);
    // A full highlight doubles the halo, from 0.2 to 0.4 for an opaque outline. It obeys the
    // panel's own glow flag; glow_ governs Outline alone.
    halo.a = Channel(style.outline.a * kGlowAlpha * (1.0f + highlight));
    batch_.Stroke(points_.data(), points_.size(), true, width * kGlowWidth * 1.5f, halo);
  }
  batch_.Stroke(points_.data(), points_.size(), true, width, ToSdl(style.outline));
}

void SceneRenderer::DrawLabel(const engine::TextItem& label, const engine::Screen& screen) {
  if (label.text.empty() || label.color.a <= 0) return;
  const float scale = engine::UiScale(screen);
  const engine::PixelRect rect = label.rect.Resolve(screen);
  const int size = static_cast<int>(std::lround(label.fontSize * scale));
  // Rounded down, so that wrapped lines never get more width than the rect has.
  const int wrap = static_cast<int>(std::floor(rect.size.x));
  const WrapAlign wrapAlign = ToWrap(label.horizontal);
  // A glow: the glyphs grown ever less, ever brighter, beneath the text, each
  // placed in the rect grown as much, and wrapped at its width: a line
  // grown by the halo at both ends breaks where the text's own line does.
  for (int layer = label.glow ? TextCache::kHaloLayers : 0; layer > 0; --layer) {
    // Size 72 gives halos of 7, 4 and 2 pixels for layers 3, 2 and 1. Integer division would give
    // 0 for small type, hence the minimum.
    const int halo = std::max(1, size * layer / kHaloDivisor);
    const TextTexture glow = text_.Get(label.owner, label.text, size, std::max(1, wrap + 2 * halo),
                                       wrapAlign, layer, halo);
    engine::PixelRect grown = rect;
    grown.min -= glm::vec2(static_cast<float>(halo));
    grown.size += glm::vec2(2.0f * static_cast<float>(halo));
    Color faint = label.color;
    faint.a *= kTextGlowAlpha;
    DrawTexture(glow, PlaceIn(label, grown, glow), faint);
  }
  const TextTexture picture =
      text_.Get(label.owner, label.text, size, std::max(1, wrap), wrapAlign);
  DrawTexture(picture, PlaceIn(label, rect, picture), label.color);
}

void SceneRenderer::DrawTexture(const TextTexture& picture, glm::vec2 topLeft, const Color& color) {
  if (!picture.texture && !picture.mask) return;
  // Shapes queued so far belong beneath this text; left in the batch, they would be painted over
  // it.
  Flush();
  const SDL_Color c = ToSdl(color);
  if (raster_) {
    // The corner is rounded before the mask's offset is added, so the picture lands on the same
    // whole pixels as in the texture path below.
    canvas_.Mask(picture.mask, static_cast<int>(std::lround(topLeft.x)) + picture.maskX,
                 static_cast<int>(std::lround(topLeft.y)) + picture.maskY, c);
    return;
  }
  if (!picture.texture) return;
  // SDL keeps both mods on the texture, so they are set before each copy; otherwise the last
  // colour used would stick.
  SDL_SetTextureColorMod(picture.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(picture.texture, c.a);
  // Whole pixels keep glyphs crisp.
  const SDL_Rect dst{static_cast<int>(std::lround(topLeft.x)),
                     static_cast<int>(std::lround(topLeft.y)), picture.width, picture.height};
  SDL_RenderCopy(renderer_, picture.texture, nullptr, &dst);
}

void SceneRenderer::Outline(const glm::vec2* points, size_t count, bool closed, float width,
                            SDL_Color color) {
  width = std::max(kMinLinePixels, width);
  // A halo reaching less than a pixel past the line would not read as glow.
  if (glow_ && width * (kGlowWidth - 1.0f) * 0.5f >= 1.0f) {
    // Reached from a width of about 1.43 pixels: 2 × 1.4 × 0.5 = 1.4 passes, while a line at the 1
    // pixel minimum gives 0.7 and stays plain.
    SDL_Color halo = color;
    halo.a = static_cast<Uint8>(color.a * kGlowAlpha);
    // Drawn before the line itself, which then covers the middle of the halo at full strength.
    batch_.Stroke(points, count, closed, width * kGlowWidth, halo);
  }
  batch_.Stroke(points, count, closed, width, color);
}

void SceneRenderer::Flush() { batch_.Flush(); }

}  // namespace platform::sdl
