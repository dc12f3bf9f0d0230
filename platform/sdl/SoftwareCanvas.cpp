/*
 * Records shapes and masks as commands, then paints them into a surface one strip of rows at a
 * time. Begin starts a picture, Shape and Mask add to it, and Paint sorts the commands into bands
 * before walking the bands from top to bottom. Within a band the commands run in recording order,
 * so later ones land over earlier ones. Paint leaves the recording in place; Begin is what empties
 * it.
 */
#include "platform/sdl/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/sdl/MaskBlit.h"
#include "platform/sdl/PolygonRaster.h"

namespace platform::sdl {

void SoftwareCanvas::Begin(std::optional<SDL_Color> clear) {
  clear_ = clear;
  points_.clear();
  commands_.clear();
}

void SoftwareCanvas::Shape(const SDL_FPoint* points, size_t firstRing, size_t secondRing,
                           SDL_Color color) {
  const size_t total = firstRing + secondRing;
  if (color.a == 0 || total < 3) return;
  Command c;
  // An index, not a pointer, because points_ may move its storage as later shapes are added.
  c.firstPoint = points_.size();
  c.ringSizes[0] = firstRing;
  c.ringSizes[1] = secondRing;
  c.color = color;
  float top = points[0].y, bottom = points[0].y;
  for (size_t i = 0; i < total; ++i) {
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
  }
  // Generous by a row each way; the filler clips exactly.
  c.top = static_cast<int>(std::floor(std::max(top, -1e6f))) - 1;
  c.bottom = static_cast<int>(std::ceil(std::min(bottom, 1e6f))) + 1;
  points_.insert(points_.end(), points, points + total);
  commands_.push_back(c);
}

void SoftwareCanvas::Mask(const SDL_Surface* mask, int x, int y, SDL_Color color) {
  if (!mask || color.a == 0) return;
  Command c;
  c.mask = mask;
  c.x = x;
  c.y = y;
  c.color = color;
  c.top = y;
  c.bottom = y + mask->h;
  commands_.push_back(c);
}

void SoftwareCanvas::Paint(SDL_Surface* target) {
  const bool lock = SDL_MUSTLOCK(target);
  if (lock && SDL_LockSurface(target) != 0) return;
  SortIntoBands(target->h);
  for (int band = 0; band * kBandRows < target->h; ++band) PaintBand(target, band);
  if (lock) SDL_UnlockSurface(target);
}

void SoftwareCanvas::SortIntoBands(int height) {
  const int bands = (height + kBandRows - 1) / kBandRows;
  // The bands a command reaches: [first, last), none when it is off the surface.
  const auto reach = [height](const Command& c, int& first, int& last) {
    // With 48-row bands, rows [40, 50) give first 0 and last 49 / 48 + 1 = 2, so bands 0 and 1.
    // Rows [40, 48) give last 1, band 0 alone.
    first = std::max(c.top, 0) / kBandRows;
    last =
        c.bottom <= 0 || c.top >= height ? first : (std::min(c.bottom, height) - 1) / kBandRows + 1;
  };
  // Counts go one slot late, so the running sum below turns slot b into band b's start: counts of
  // 2, 0 and 3 become 0, 2, 2, 5, the last being the total.
  bandStarts_.assign(static_cast<size_t>(bands) + 1, 0);
  int first = 0, last = 0;
  for (const Command& c : commands_) {
    reach(c, first, last);
    for (int b = first; b < last; ++b) ++bandStarts_[static_cast<size_t>(b) + 1];
  }
  for (size_t b = 1; b < bandStarts_.size(); ++b) bandStarts_[b] += bandStarts_[b - 1];
  bandCommands_.resize(bandStarts_.back());
  bandFill_.assign(bandStarts_.begin(), bandStarts_.end() - 1);
  // Placing commands by ascending index keeps each band's list in recording order. bandFill_
  // advances here so that bandStarts_ stays intact for PaintBand.
  for (uint32_t k = 0; k < commands_.size(); ++k) {
    reach(commands_[k], first, last);
    for (int b = first; b < last; ++b) bandCommands_[bandFill_[static_cast<size_t>(b)]++] = k;
  }
}

void SoftwareCanvas::PaintBand(SDL_Surface* target, int band) const {
  const int begin = band * kBandRows, end = std::min(target->h, begin + kBandRows);
  if (clear_) {
    // Opaque whatever the clear colour's alpha: red 16, green 32, blue 48 gives 0xFF102030.
    const uint32_t pixel = 0xFF000000u | (static_cast<uint32_t>(clear_->r) << 16) |
                           (static_cast<uint32_t>(clear_->g) << 8) | clear_->b;
    for (int y = begin; y < end; ++y) {
      auto* row =
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch);
      PolygonRaster::FillRow(row, target->w, pixel);
    }
  }
  const auto b = static_cast<size_t>(band);
  for (uint32_t k = bandStarts_[b]; k < bandStarts_[b + 1]; ++k) {
    const Command& c = commands_[bandCommands_[k]];
    if (c.mask) {
      BlendMask(target, c.mask, c.x, c.y, c.color, begin, end);
    } else {
      const size_t rings = c.ringSizes[1] > 0 ? 2 : 1;
      PolygonRaster::Fill(target, &points_[c.firstPoint], c.ringSizes, rings, c.color, begin, end);
    }
  }
}

}  // namespace platform::sdl
