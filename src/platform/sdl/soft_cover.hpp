// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Which parts of an area an opaque item drawn later paints over entirely, so
// that what lies under them need not be drawn at all: a whole frame is
// mostly painted several times over (the backdrop, then the bars, the
// tiles' faces). The area is kept in blocks of 8 x 8 pixels, each knowing
// the last item that covers it whole; an item is then drawn only in the
// blocks no later item covers. What is left out is painted over anyway, so
// the picture is the same to the pixel.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace pp::sdl::raster {

class Cover {
 public:
  static constexpr int kBlock = 8;

  // Forgets every cover; the blocks of `area` start at its top left.
  void Reset(const SDL_Rect& area);
  // The items from `index` on paint every pixel of `rect` (screen pixels),
  // replacing what is there.
  void Add(const SDL_Rect& rect, int index);
  // Calls draw(part) for the parts of `bounds` within the area that no item
  // after `index` covers, in a few rectangles (all of it in one when none is).
  template <class Draw>
  void Visible(int index, const SDL_Rect& bounds, Draw&& draw);

 private:
  // The runs of blocks [first, end) of block row `row`, columns c0 .. c1,
  // that no item after `index` covers.
  void Runs(int row, int c0, int c1, int index, std::vector<int>& runs) const;
  SDL_Rect Part(int c0, int c1, int r0, int r1, const SDL_Rect& within) const;

  SDL_Rect area_{0, 0, 0, 0};
  int cols_ = 0, rows_ = 0;
  int last_ = -1;  // the latest item that covers any block
  std::vector<int> blocks_;
  std::vector<int> rowLast_;  // per row of blocks, the latest item covering any
  std::vector<int> runs_, next_;
};

template <class Draw>
void Cover::Visible(int index, const SDL_Rect& bounds, Draw&& draw) {
  SDL_Rect b;
  if (!SDL_IntersectRect(&bounds, &area_, &b)) return;
  if (index >= last_) return draw(b);
  const int c0 = (b.x - area_.x) / kBlock, c1 = (b.x + b.w - area_.x + kBlock - 1) / kBlock;
  const int r0 = (b.y - area_.y) / kBlock, r1 = (b.y + b.h - area_.y + kBlock - 1) / kBlock;
  // Block rows with the same runs go out together, as one rectangle a run.
  int from = r0;
  Runs(r0, c0, c1, index, runs_);
  for (int r = r0 + 1; r <= r1; ++r) {
    if (r < r1) {
      Runs(r, c0, c1, index, next_);
      if (next_ == runs_) continue;
    }
    for (size_t i = 0; i + 1 < runs_.size(); i += 2) {
      const SDL_Rect part = Part(runs_[i], runs_[i + 1], from, r, b);
      if (part.w > 0 && part.h > 0) draw(part);
    }
    std::swap(runs_, next_);
    from = r;
  }
}

}  // namespace pp::sdl::raster
