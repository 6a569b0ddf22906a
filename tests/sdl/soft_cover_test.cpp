// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Items left out where a later opaque item covers them: the picture stays
// the same to the pixel, with fewer pixels painted.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/sdl/soft_cover.hpp"

namespace pp::test {
namespace {

struct Box {
  SDL_Rect rect;
  bool opaque;
  std::uint32_t value;
};

// Paints the boxes in order within `area` of a w x h picture (an opaque box
// replaces, another mixes with what is there), each only where `cover` (if
// any) leaves it visible; counts the pixels painted.
std::vector<std::uint32_t> Paint(const std::vector<Box>& boxes, int w, int h, SDL_Rect area,
                                 sdl::raster::Cover* cover, long& painted) {
  std::vector<std::uint32_t> px(static_cast<size_t>(w) * h, 7);
  auto fill = [&](const Box& b, const SDL_Rect& part) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&b.rect, &part, &r) || !SDL_IntersectRect(&r, &area, &r)) return;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        std::uint32_t& p = px[static_cast<size_t>(y) * w + x];
        p = b.opaque ? b.value : p * 31 + b.value;
        ++painted;
      }
  };
  if (cover) {
    cover->Reset(area);
    for (size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].opaque) cover->Add(boxes[i].rect, static_cast<int>(i));
  }
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (cover)
      cover->Visible(static_cast<int>(i), boxes[i].rect,
                     [&](const SDL_Rect& part) { fill(boxes[i], part); });
    else
      fill(boxes[i], area);
  }
  return px;
}

TEST(SoftCover, LeavingOutWhatIsCoveredKeepsThePicture) {
  // Areas of a picture not starting or ending on a block's edge, and
  // boxes anywhere (reaching out of the area too), many of them opaque.
  constexpr int kW = 150, kH = 120;
  std::mt19937 random(11);
  auto any = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
  long withCover = 0, without = 0;
  sdl::raster::Cover cover;
  for (int round = 0; round < 200; ++round) {
    const SDL_Rect area{any(0, 20), any(0, 20), any(1, 129), any(1, 99)};
    std::vector<Box> boxes;
    for (int i = any(1, 30); i > 0; --i)
      boxes.push_back(Box{SDL_Rect{any(-20, kW), any(-20, kH), any(0, 90), any(0, 70)},
                          any(0, 2) > 0, static_cast<std::uint32_t>(any(1, 1 << 30))});
    const auto plain = Paint(boxes, kW, kH, area, nullptr, without);
    const auto culled = Paint(boxes, kW, kH, area, &cover, withCover);
    ASSERT_EQ(plain, culled) << "round " << round;
  }
  EXPECT_LT(withCover, without * 9 / 10);
}

}  // namespace
}  // namespace pp::test
