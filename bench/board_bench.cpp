// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The board's pair count on 12 x 11 boards at several fills, and a single
// link search on a sparse board. Boards are dealt like the game's (33 kinds,
// four tiles each, shuffled) and thinned by removing random pairs of a kind.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "board/make_cube.hpp"

namespace {

constexpr int kColumns = 12, kRows = 11;

// Fills the board's grids with a 12 x 11 deal thinned to `percent` of its
// tiles, always the same for one percentage.
void DealBoard(int percent) {
  std::mt19937 rng(1000u + static_cast<unsigned>(percent));
  std::vector<int> deck;
  for (int kind = 1; kind <= 33; ++kind) deck.insert(deck.end(), 4, kind);
  std::shuffle(deck.begin(), deck.end(), rng);
  MakeCube::childCubeObjIdx = {};
  MakeCube::childCubeObjType = {};
  MakeCube::DefMaxX = kColumns + 1;
  MakeCube::DefMaxY = kRows + 1;
  std::vector<std::pair<int, int>> cells;
  for (int y = 1; y <= kRows; ++y) {
    for (int x = 1; x <= kColumns; ++x) {
      MakeCube::childCubeObjIdx[x][y] = static_cast<int>(cells.size()) + 1;
      MakeCube::childCubeObjType[x][y] = deck[cells.size()];
      cells.emplace_back(x, y);
    }
  }
  int pairs = kColumns * kRows / 2;
  const int keep = pairs * percent / 100;
  std::uniform_int_distribution<int> anyKind(1, 33);
  while (pairs > keep) {
    const int kind = anyKind(rng);
    std::vector<std::pair<int, int>> ofKind;
    for (auto [x, y] : cells)
      if (MakeCube::childCubeObjIdx[x][y] > 0 && MakeCube::childCubeObjType[x][y] == kind)
        ofKind.emplace_back(x, y);
    if (ofKind.size() < 2) continue;
    std::shuffle(ofKind.begin(), ofKind.end(), rng);
    for (int i = 0; i < 2; ++i) {
      MakeCube::childCubeObjIdx[ofKind[i].first][ofKind[i].second] = -1;
      MakeCube::childCubeObjType[ofKind[i].first][ofKind[i].second] = 0;
    }
    --pairs;
  }
}

void BM_PairCount(benchmark::State& state) {
  DealBoard(static_cast<int>(state.range(0)));
  auto board = std::make_unique<MakeCube>();
  int pairs = 0;
  for (auto _ : state) {
    pairs = board->CheckEnPairAmount();
    benchmark::DoNotOptimize(pairs);
  }
  state.counters["pairs"] = pairs;
}
BENCHMARK(BM_PairCount)->ArgName("fill%")->Arg(100)->Arg(75)->Arg(50)->Arg(25)->Arg(10);

// Two tiles of one kind far apart on the 10 % board, linked through a path
// with two turns.
void BM_CaleMatchSparse(benchmark::State& state) {
  DealBoard(10);
  MakeCube::childCubeObjIdx[2][2] = 200;
  MakeCube::childCubeObjType[2][2] = 34;
  MakeCube::childCubeObjIdx[11][9] = 201;
  MakeCube::childCubeObjType[11][9] = 34;
  auto board = std::make_unique<MakeCube>();
  int result = 0;
  for (auto _ : state) {
    result = board->CaleMatch(9, 11, 2, 2);
    benchmark::DoNotOptimize(result);
  }
  state.counters["result"] = result;
}
BENCHMARK(BM_CaleMatchSparse);

}  // namespace

BENCHMARK_MAIN();
