// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "modes/deal_generator.hpp"

#include <utility>

#include "modes/deal_date.hpp"

namespace modes {

namespace {

// Each kind of seed has its own stream: a day's deal is never a numbered one.
constexpr std::uint64_t kNumberedStream = 0x50504e756d626572ull;  // "PPNumber"
constexpr std::uint64_t kDailyStream = 0x50504461696c7921ull;     // "PPDaily!"
constexpr int kKinds = 34;
constexpr int kMaxTries = 64;

std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
  DealRandom r(a ^ (b * 0x9e3779b97f4a7c15ull));
  return r.Next();
}

// The kinds as the classic first stage deals them: whole runs of a shuffled
// kind list, six of each kind on easy and medium boards, four on hard ones;
// then the tiles shuffled over the cells. A board without any linkable pair
// is shuffled again (the board would otherwise re-deal it with the game's own
// random source).
DealBoard Deal(DealRandom& r, int level) {
  const BoardSize size = DealSize(level);
  const int tiles = size.columns * size.rows;
  std::array<int, kKinds> kinds{};
  for (int i = 0; i < kKinds; ++i) kinds[static_cast<size_t>(i)] = i + 1;
  for (int i = kKinds - 1; i > 0; --i)
    std::swap(kinds[static_cast<size_t>(i)], kinds[static_cast<size_t>(r.Below(i + 1))]);
  const int copies = level == 2 ? 4 : 6;
  std::array<int, 132> list{};
  for (int pos = 0; pos < tiles; ++pos)
    list[static_cast<size_t>(pos)] = kinds[static_cast<size_t>((pos / copies) % kKinds)];

  DealBoard b;
  b.columns = size.columns;
  b.rows = size.rows;
  board::CellGrid index{};
  for (int attempt = 0; attempt < kMaxTries; ++attempt) {
    for (int i = tiles - 1; i > 0; --i)
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(r.Below(i + 1))]);
    for (int pos = 0; pos < tiles; ++pos) {
      const int x = 1 + pos % size.columns, y = 1 + pos / size.columns;
      b.kind[static_cast<size_t>(x)][static_cast<size_t>(y)] = list[static_cast<size_t>(pos)];
      index[static_cast<size_t>(x)][static_cast<size_t>(y)] = pos + 1;
    }
    if (board::CountPairs(index, b.kind, size.columns + 1, size.rows + 1).amount > 0) break;
  }
  return b;
}

}  // namespace

int SetIndex(tile_sets::TileSet set) { return tile_sets::NumberOf(set); }

std::uint64_t DealRandom::Next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

int DealRandom::Below(int n) {
  if (n <= 0) return 0;
  return static_cast<int>((Next() >> 11) % static_cast<std::uint64_t>(n));
}

BoardSize DealSize(int level) {
  switch (level) {
    case 1:
      return {12, 10};
    case 2:
      return {12, 11};
    default:
      return {8, 8};
  }
}

DealBoard NumberedDeal(int number, DealKind kind) {
  const std::uint64_t key = static_cast<std::uint64_t>(number) * 16 +
                            static_cast<std::uint64_t>(SetIndex(kind.set)) * 4 +
                            static_cast<std::uint64_t>(kind.level);
  DealRandom r(Mix(kNumberedStream, key));
  return Deal(r, kind.level);
}

// A day's stream: its first draws give the set and the difficulty, the
// rest the board. A further tile set changes the days' deals from then on.
static DealRandom DailyStream(pp::LocalDate date, DealKind& kind) {
  DealRandom r(Mix(kDailyStream, static_cast<std::uint64_t>(DayNumber(date))));
  kind.set = tile_sets::kList[r.Below(tile_sets::kCount)].set;
  kind.level = r.Below(3);
  return r;
}

DealKind DailyKind(pp::LocalDate date) {
  DealKind kind;
  DailyStream(date, kind);
  return kind;
}

DealBoard DailyBoard(pp::LocalDate date) {
  DealKind kind;
  DealRandom r = DailyStream(date, kind);
  return Deal(r, kind.level);
}

DailyDeal DailyDealOf(pp::LocalDate date) { return {date, DailyKind(date)}; }

}  // namespace modes
