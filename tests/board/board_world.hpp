// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// A board on the headless engine for tests: a small scene with the main
// camera and the board's objects (no play controller), a fixed seed, reset
// shared state, and helpers to deal, lay out boards and touch tiles.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/draw_line_proc.hpp"
#include "board/make_cube.hpp"
#include "support/test_engine.hpp"

namespace board_test {

using Grid = std::vector<std::string>;

class BoardWorld {
 public:
  explicit BoardWorld(int width = 720, int height = 1280, std::uint32_t seed = 12345);

  pp::test::TestEngine& te() { return te_; }
  pp::Engine& engine() { return te_.engine(); }
  pp::World& world() { return te_.world(); }
  MakeCube& board() const;
  DrawLineProc& line() const;
  pp::GameObject& scripts() const;

  // A new deal ("Start1") of the given difficulty and stage.
  void Deal(int level = 0, int stage = 0, int style = 0);
  // A resumed board rebuilt from a layout ("StartContinue"): rows from row 1
  // upwards, one character per column from column 1; '.' is empty, 'A'..'Z'
  // are kinds 1..26 and 'a'..'h' kinds 27..34.
  void Resume(const Grid& rowsFromRow1, int level = 0, int stage = 0);
  // Runs frames until the first tile of the deal is face up (at most 10 s).
  void WaitReady(float dt = 1.0f / 64);
  void Frames(int n, float dt = 1.0f / 64) { te_.Frames(n, dt); }

  // The tile object in a cell (null when the cell is empty).
  pp::GameObject* Tile(int x, int y) const;
  // Sends "SeledObject" with the name of the tile in the cell.
  void Touch(int x, int y);
  void TouchName(const std::string& name);

  // Clip names played so far, in order.
  std::vector<std::string> Sounds() const;
  // The objects named `name` that are alive and not about to be destroyed.
  int CountLive(const std::string& name) const;

  static int KindOf(char c);

 private:
  mutable pp::test::TestEngine te_;
};

}  // namespace board_test
