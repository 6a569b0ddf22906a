// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/sdl/soft_cover.hpp"

namespace pp::sdl::raster {

void Cover::Reset(const SDL_Rect& area) {
  area_ = area;
  cols_ = std::max(0, (area.w + kBlock - 1) / kBlock);
  rows_ = std::max(0, (area.h + kBlock - 1) / kBlock);
  blocks_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), -1);
  rowLast_.assign(static_cast<size_t>(rows_), -1);
  last_ = -1;
}

void Cover::Add(const SDL_Rect& rect, int index) {
  // The blocks wholly inside (a block the area's edge cuts by its part
  // within the area).
  const int x0 = rect.x - area_.x, y0 = rect.y - area_.y;
  const int x1 = x0 + rect.w, y1 = y0 + rect.h;
  // Starts round up and ends round down: in an area 20 wide, a rect from x = 3 to 20 gives c0 = 1
  // and c1 = 3, the last block being 4 pixels wide.
  const int c0 = x0 <= 0 ? 0 : (x0 + kBlock - 1) / kBlock;
  const int c1 = x1 >= area_.w ? cols_ : std::max(0, x1) / kBlock;
  const int r0 = y0 <= 0 ? 0 : (y0 + kBlock - 1) / kBlock;
  const int r1 = y1 >= area_.h ? rows_ : std::max(0, y1) / kBlock;
  if (c0 >= c1 || r0 >= r1) return;
  for (int r = r0; r < r1; ++r) {
    int* row = blocks_.data() + static_cast<size_t>(r) * static_cast<size_t>(cols_);
    // The maximum makes the order of Add calls irrelevant.
    for (int c = c0; c < c1; ++c) row[c] = std::max(row[c], index);
    rowLast_[static_cast<size_t>(r)] = std::max(rowLast_[static_cast<size_t>(r)], index);
  }
  last_ = std::max(last_, index);
}

void Cover::Runs(int row, int c0, int c1, int index, std::vector<int>& runs) const {
  runs.clear();
  if (rowLast_[static_cast<size_t>(row)] <= index) {  // nothing later covers any of the row
    runs.push_back(c0);
    runs.push_back(c1);
    return;
  }
  const int* blocks = blocks_.data() + static_cast<size_t>(row) * static_cast<size_t>(cols_);
  for (int c = c0; c < c1;) {
    while (c < c1 && blocks[c] > index) ++c;
    // Covered to the end; a wholly covered row leaves `runs` empty.
    if (c == c1) break;
    const int first = c;
    while (c < c1 && blocks[c] <= index) ++c;
    runs.push_back(first);
    runs.push_back(c);
  }
}

SDL_Rect Cover::Part(int c0, int c1, int r0, int r1, const SDL_Rect& within) const {
  const SDL_Rect blocks{area_.x + c0 * kBlock, area_.y + r0 * kBlock, (c1 - c0) * kBlock,
                        (r1 - r0) * kBlock};
  SDL_Rect part{0, 0, 0, 0};
  // Blocks can reach past `within`, so they are cut back to it.
  SDL_IntersectRect(&blocks, &within, &part);
  return part;
}

}  // namespace pp::sdl::raster
