// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// A big picture kept as a colour per row and the boxes where its rows are
// not one colour (see PaintPlainRows): a sky and sea of gradients as tall as
// the window keeps a few wave lines as pixels, not the whole screen.
#include <algorithm>

#include "platform/sdl/art_cache.hpp"

namespace pp::sdl {

namespace {

// Where a row's pixels differ from its first: [first, end), both 0 when
// none does.
struct Span {
  int first = 0, end = 0;
  bool empty() const { return first == end; }
};

Span OddPixels(const std::uint32_t* row, int width) {
  const std::uint32_t colour = row[0];
  int first = 1;
  while (first < width && row[first] == colour) ++first;
  if (first == width) return Span{};
  int end = width;
  while (row[end - 1] == colour) --end;
  return Span{first, end};
}

// The rows' spans joined into boxes top to bottom. A box takes the next row
// while it stays within half as much again as the pixels its rows need, so
// a round shape is kept as a few boxes rather than one square.
std::vector<SDL_Rect> Boxes(const std::vector<Span>& spans) {
  std::vector<SDL_Rect> boxes;
  SDL_Rect box{0, 0, 0, 0};
  long needed = 0;
  auto close = [&] {
    if (box.w > 0) boxes.push_back(box);
    box = SDL_Rect{0, 0, 0, 0}, needed = 0;
  };
  for (int y = 0; y < static_cast<int>(spans.size()); ++y) {
    const Span s = spans[static_cast<size_t>(y)];
    if (s.empty()) {
      close();
      continue;
    }
    if (box.w > 0) {
      const int x0 = std::min(box.x, s.first), x1 = std::max(box.x + box.w, s.end);
      const long area = static_cast<long>(x1 - x0) * (box.h + 1);
      if (area * 2 <= (needed + s.end - s.first) * 3) {
        box.x = x0, box.w = x1 - x0, ++box.h;
        needed += s.end - s.first;
        continue;
      }
      close();
    }
    box = SDL_Rect{s.first, y, s.end - s.first, 1};
    needed = s.end - s.first;
  }
  close();
  return boxes;
}

}  // namespace

Painted PaintPlainRows(int w, int h, SDL_Rect part, const std::function<void(Canvas&)>& paint,
                       int band) {
  const SDL_Rect whole{0, 0, std::max(0, w), std::max(0, h)};
  Painted out;
  if (!SDL_IntersectRect(&part, &whole, &part)) return out;
  band = std::max(1, band);
  out.canvas = Canvas(1, part.h);
  std::vector<Span> spans(static_cast<size_t>(part.h));
  for (int y = 0; y < part.h; y += band) {
    const int rows = std::min(band, part.h - y);
    Canvas c = Canvas::Part(w, h, part.x, part.y + y, part.w, rows);
    paint(c);
    for (int r = 0; r < rows; ++r) {
      const std::uint32_t* row = c.data() + static_cast<std::ptrdiff_t>(r) * part.w;
      out.canvas.data()[y + r] = row[0];
      spans[static_cast<size_t>(y + r)] = OddPixels(row, part.w);
    }
  }
  out.boxes = Boxes(spans);
  return out;
}

}  // namespace pp::sdl
