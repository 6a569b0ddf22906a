#include "scenes/keyboard_play.hpp"

#include "board/make_cube.hpp"
#include "scenes/scenes.hpp"

namespace {

class BoardKeys : public pp::KeyboardPlay {
 public:
  bool Board(pp::Engine& engine, int& columns, int& rows) override {
    const MakeCube* board = Find(engine);
    if (!board || MakeCube::DefMaxX < 2 || MakeCube::DefMaxY < 2) return false;
    columns = MakeCube::DefMaxX - 1;
    rows = MakeCube::DefMaxY - 1;
    return true;
  }
  pp::Vec3 CellCentre(pp::Engine& engine, int column, int row) override {
    const MakeCube* board = Find(engine);
    return board ? board->CellPosition(column, row) : pp::Vec3{0, 0, 0};
  }
  pp::Vec2 CellSize(pp::Engine& engine) override {
    const MakeCube* board = Find(engine);
    return board ? pp::Vec2{board->MasterStepX, board->MasterStepY} : pp::Vec2{0, 0};
  }
  void PressKey(pp::Engine& engine, char key) override {
    // Pause and start share one place; whichever is shown is pressed.
    const char* paths[] = {"MenuGroup/Canvas/pb_hint", "MenuGroup/Canvas/pb_reshuffle",
                           "MenuGroup/Canvas/pb_pause", "MenuGroup/Canvas/pb_start"};
    int first = key == 'H' ? 0 : key == 'R' ? 1 : key == 'P' ? 2 : -1;
    if (first < 0 || !Find(engine)) return;
    for (int i = first; i < (key == 'P' ? 4 : first + 1); ++i) {
      pp::GameObject* button = engine.world().Find(paths[i]);
      if (button && button->activeInHierarchy() && button->GetComponent<pp::UiButton>()) {
        engine.InjectClick(*button);
        return;
      }
    }
  }

 private:
  static const MakeCube* Find(pp::Engine& engine) {
    if (engine.world().activeScene() != "MainGame") return nullptr;
    pp::GameObject* scripts = engine.world().Find(board_names::kScripts);
    return scripts ? scripts->GetComponent<MakeCube>() : nullptr;
  }
};

}  // namespace

std::shared_ptr<pp::KeyboardPlay> MakeKeyboardPlay() { return std::make_shared<BoardKeys>(); }
