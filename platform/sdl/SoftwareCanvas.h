#pragma once
// The software path's picture: drawing commands (filled shapes, tinted text
// masks) are recorded in order, then painted band by band, a few dozen rows
// at a time, each band cleared and given every command that reaches it (the
// commands are sorted into the bands they reach once, in order). A
// band fits in the CPU's cache, so the scattered short spans of a crowded
// picture stop waiting on memory, which is most of their cost otherwise.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::sdl {

class SoftwareCanvas {
 public:
  // Forgets the commands; the next picture starts as `clear`, or as what the
  // target already holds.
  void Begin(std::optional<SDL_Color> clear);
  // A shape of one or two rings of corners (PolygonRaster's winding rule).
  void Shape(const SDL_FPoint* points, size_t firstRing, size_t secondRing, SDL_Color color);
  // A text mask tinted `color` with its top-left at (x, y); it must stay
  // alive until Paint.
  void Mask(const SDL_Surface* mask, int x, int y, SDL_Color color);
  // Paints everything recorded into `target` (32-bit, PolygonRaster's layout).
  void Paint(SDL_Surface* target);

  size_t Commands() const { return commands_.size(); }

  static constexpr int kBandRows = 48;

 private:
  struct Command {
    size_t firstPoint = 0;
    size_t ringSizes[2] = {0, 0};
    const SDL_Surface* mask = nullptr;  // a mask command when set
    int x = 0, y = 0;                   // the mask's top-left
    SDL_Color color{};
    int top = 0, bottom = 0;  // rows it may touch, [top, bottom)
  };

  // Fills bandStarts_ and bandCommands_: band b's commands, in recording
  // order, are bandCommands_[bandStarts_[b], bandStarts_[b + 1]).
  void SortIntoBands(int height);
  void PaintBand(SDL_Surface* target, int band) const;

  std::optional<SDL_Color> clear_;
  std::vector<SDL_FPoint> points_;
  std::vector<Command> commands_;
  std::vector<uint32_t> bandStarts_;
  std::vector<uint32_t> bandCommands_;
  std::vector<uint32_t> bandFill_;  // scratch: where each band's next command goes
};

}  // namespace platform::sdl
