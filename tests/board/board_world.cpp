// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "board/board_world.hpp"

#include "scenes/scenes.hpp"

namespace board_test {

namespace {

constexpr const char* kScene = "BoardTest";

}  // namespace

BoardWorld::BoardWorld(int width, int height, std::uint32_t seed)
    : te_(width, height, "English", seed) {
  RegisterBoardResources(engine().resources());
  world().RegisterScene(kScene, [](pp::World& w) {
    BuildMainCamera(w);
    BuildBoardObjects(w);
  });
  world().LoadSceneNow(kScene);
  te_.Frames(1);  // the start-up steps
}

pp::GameObject& BoardWorld::scripts() const {
  pp::GameObject* s = te_.world().Find("Scripts");
  EXPECT_NE(s, nullptr);
  return *s;
}

MakeCube& BoardWorld::board() const { return *scripts().GetComponent<MakeCube>(); }
DrawLineProc& BoardWorld::line() const { return *scripts().GetComponent<DrawLineProc>(); }

void BoardWorld::Deal(int level, int stage, int style) {
  MenuScriptState::SelLevel = level;
  MenuScriptState::SelStep = stage;
  MenuScriptState::SelStyle = style;
  pp::SendMessage(&scripts(), "Start1", std::string());
}

int BoardWorld::KindOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  if (c >= 'a' && c <= 'h') return c - 'a' + 27;
  return 0;
}

void BoardWorld::Resume(const Grid& rowsFromRow1, int level, int stage) {
  MenuScriptState::SelLevel = level;
  MenuScriptState::SelStep = stage;
  MenuScriptState::SelNewStep = 0;
  // The grid is indexed column first and starts at 1 inside the ring, so a 'D' at r = 2, c = 2 is
  // stored in cell [3][3] as kind 4.
  for (size_t r = 0; r < rowsFromRow1.size(); ++r)
    for (size_t c = 0; c < rowsFromRow1[r].size(); ++c)
      MakeCube::childCubeObjType[c + 1][r + 1] = KindOf(rowsFromRow1[r][c]);
  pp::SendMessage(&scripts(), "StartContinue", std::string());
}

void BoardWorld::WaitReady(float dt) {
  // The bound is ten seconds of game time: 640 frames at the default 1/64.
  for (int i = 0; i < static_cast<int>(10 / dt) && !PlayScriptState::ReadyRunFlag; ++i)
    Frames(1, dt);
  ASSERT_TRUE(PlayScriptState::ReadyRunFlag);
}

pp::GameObject* BoardWorld::Tile(int x, int y) const {
  const int j = MakeCube::childCubeObjIdx[static_cast<size_t>(x)][static_cast<size_t>(y)];
  // An empty cell holds 0 or -1, so both count as no tile.
  return j > 0 ? MakeCube::childCubeObj[static_cast<size_t>(j)].Get() : nullptr;
}

void BoardWorld::Touch(int x, int y) {
  pp::GameObject* tile = Tile(x, y);
  ASSERT_NE(tile, nullptr) << "no tile in (" << x << "," << y << ")";
  TouchName(tile->name());
}

void BoardWorld::TouchName(const std::string& name) {
  pp::SendMessage(&scripts(), "SeledObject", name);
}

std::vector<std::string> BoardWorld::Sounds() const {
  std::vector<std::string> names;
  for (const pp::SoundPlay& s : te_.engine().sounds()) names.push_back(s.clip);
  return names;
}

int BoardWorld::CountLive(const std::string& name) const {
  int n = 0;
  te_.world().ForEach([&](pp::GameObject& obj) {
    if (obj.name() == name && !obj.destroyRequested()) ++n;
  });
  return n;
}

}  // namespace board_test
