// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The fuzz targets of fuzz_targets.hpp. Each input gets a fresh engine (so an
// input always does the same), frames of 1/30 s and a frame limit.
#include "fuzz/fuzz_targets.hpp"

#include <array>
#include <functional>
#include <memory>
#include <sstream>
#include <string_view>
#include <tuple>

#include "app/autoplay.hpp"
#include "app/dumps.hpp"
#include "app/invariants.hpp"
#include "app/script.hpp"
#include "board/make_cube.hpp"
#include "bonus/bonus_script.hpp"
#include "menu/menu_script.hpp"
#include "platform/ui.hpp"
#include "play/play_script.hpp"
#include "scenes/scenes.hpp"
#include "state/prefs_keys.hpp"
#include "support/test_engine.hpp"

namespace fuzz {

namespace {

// Frame limits below convert to game time through this: 400 frames are about 13.3 s, 600 frames 20
// s.
constexpr float kFrameTime = 1.0f / 30;
constexpr std::array<std::pair<int, int>, 4> kShapes{
    {{720, 1280}, {1080, 2340}, {768, 1024}, {1200, 1800}}};

// Casts an index for the standard containers. A negative index would turn into a huge one, so
// callers rule out -1 first.
size_t At(int i) { return static_cast<size_t>(i); }

// Reads an input front to back; past its end every byte is 0.
class Reader {
 public:
  // Keeps the pointer without copying, so the input must outlive the reader.
  Reader(const std::uint8_t* data, size_t size) : data_(data), size_(size) {}
  // Padding with 0 lets a target read its whole header from an input of any length; an empty input
  // is simply a header of zeros.
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  // Unlike Byte, this does not pad: near the end of the input the string comes back shorter than
  // `n`.
  std::string Bytes(size_t n) {
    std::string s;
    while (n-- > 0 && pos_ < size_) s += static_cast<char>(data_[pos_++]);
    return s;
  }
  std::int32_t Int32() {
    std::uint32_t v = 0;
    // The first byte is the highest, so FF FF FF FE gives -2. The shifting is done unsigned, and
    // the sign appears in the final cast.
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    return static_cast<std::int32_t>(v);
  }
  // The rest, split at '\n': at most `maxLines` lines of at most `maxLength` bytes.
  std::vector<std::string> Lines(size_t maxLines, size_t maxLength) {
    std::vector<std::string> lines;
    std::string line;
    // An overlong line is cut, not split: bytes past `maxLength` are read and dropped until the
    // next '\n'. Empty lines inside the input count towards `maxLines`.
    while (pos_ < size_ && lines.size() < maxLines) {
      const char c = static_cast<char>(data_[pos_++]);
      if (c == '\n') {
        lines.push_back(std::move(line));
        // After the move the content of `line` is unspecified, so it is cleared before it collects
        // again.
        line.clear();
      } else if (line.size() < maxLength) {
        line += c;
      }
    }
    // A last line without '\n' still counts, unless it is empty or the limit is already reached.
    if (!line.empty() && lines.size() < maxLines) lines.push_back(std::move(line));
    return lines;
  }

 private:
  const std::uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Whether a player could press this button now. A missing object, an inactive one, and one without
// an interactable button all count as no.
bool Usable(const pp::GameObject* obj) {
  if (obj == nullptr || !obj->activeInHierarchy()) return false;
  const auto* button = obj->GetComponent<pp::UiButton>();
  return button && button->interactable;
}

// A backend whose window closes after a number of frames: the game quits.
class FrameLimitBackend : public pp::HeadlessBackend {
 public:
  FrameLimitBackend(int limit, int width, int height)
      : HeadlessBackend(width, height, "English", kFrameTime), limit_(limit) {}
  bool PumpEvents(pp::InputState& input) override {
    // With a limit of 600 the first 600 calls go on to the base class; the 601st returns false
    // without asking it.
    return ++frames_ <= limit_ && HeadlessBackend::PumpEvents(input);
  }

 private:
  int limit_;
  int frames_ = 0;
};

// The game on one screen shape with its content, the invariants checked
// after every frame.
class Game {
 public:
  // The shape wraps round the four entries of kShapes, so a raw input byte will do. The seed stays
  // fixed unless a caller gives one, which keeps a run repeatable.
  Game(int shape, app::InvariantOptions options, std::uint32_t seed = 7)
      : test_(std::make_unique<pp::test::TestEngine>(
            std::make_unique<pp::HeadlessBackend>(
                kShapes[At(shape % 4)].first, kShapes[At(shape % 4)].second, "English", kFrameTime),
            seed)),
        checker_(options) {
    checker_.Attach(engine());
    RegisterGameContent(engine());
  }

  pp::Engine& engine() { return test_->engine(); }
  pp::World& world() { return engine().world(); }
  const pp::test::TestEngine& test() const { return *test_; }

  void Frame() {
    // After a quit this does nothing, so loops over frames need no check of their own.
    if (engine().quitDone()) return;
    engine().RunFrame();
    checker_.Check(engine());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Runs at most `maxFrames` frames and stops as soon as `done` holds, with no frame at all if it
  // holds already. A quit ends the wait with false. `done` may be called twice without a frame
  // between, so it must not change anything.
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      if (engine().quitDone()) return false;
      Frame();
    }
    return done();
  }

  // Looked up afresh on each call, because a press can change the scene between two frames. Null
  // means the present scene has no controller; callers must test for it.
  PlayScript* Controller() {
    pp::GameObject* obj = world().Find(play::kController);
    return obj ? obj->GetComponent<PlayScript>() : nullptr;
  }
  MakeCube* Board() {
    pp::GameObject* obj = world().Find(messages::kScripts);
    return obj ? obj->GetComponent<MakeCube>() : nullptr;
  }
  BonusScript* Bonus() {
    pp::GameObject* obj = world().Find(messages::kScripts);
    return obj ? obj->GetComponent<BonusScript>() : nullptr;
  }
  void Send(std::string_view message, const std::string& name) {
    pp::SendMessage(world().Find(messages::kScripts), message, name);
  }
  // A press at a point given by two bytes across the screen.
  void PressAt(std::uint8_t a, std::uint8_t b) {
    // 0 is the left or top edge of the range and 255 the full width or height; on a 720 wide
    // screen, 128 lands at about 361.
    engine().InjectPress(
        {static_cast<float>(a) / 255 * static_cast<float>(engine().screenWidth()),
         static_cast<float>(b) / 255 * static_cast<float>(engine().screenHeight())});
  }
  bool Click(const char* path) {
    pp::GameObject* obj = world().Find(path);
    // A button that cannot be pressed gets no click, and the caller learns it from the result.
    // After a click the callers run a frame so that the game can take it.
    if (!Usable(obj)) return false;
    engine().InjectClick(*obj);
    return true;
  }
  bool Playing() {
    const PlayScript* pc = Controller();
    return pc && pc->RunStep == play::kPlaying;
  }

  // Every target ends through this once its game exists, so that what the checker found in the
  // frames is reported along with the target's own findings.
  Problems Done(Problems extra = {}) {
    Problems all = checker_.failures();
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
  }

 private:
  // The engine is declared before the checker attached to it, so it is built first and destroyed
  // last.
  std::unique_ptr<pp::test::TestEngine> test_;
  app::InvariantChecker checker_;
};

// A real name cut short and followed by other bytes: "MJ:12:3:" + "9x".
std::string Mutate(std::string name, const std::string& op) {
  // op[0] has already served the caller as a selector and is skipped here. With fewer than two
  // bytes the real name goes through whole.
  if (op.size() < 2) return name;
  // The cut runs from 0 to the full length: for a name of 9 characters, op[1] = 28 gives 28 % 10 =
  // 8 characters kept. The unsigned cast gives the same cut whether or not char is signed.
  const size_t cut = static_cast<unsigned char>(op[1]) % (name.size() + 1);
  return name.substr(0, cut) + op.substr(2);
}

// The tile-name rule, read on its own: x after the second ':', y after the
// third, one or two digits each.
bool ReadTileName(std::string_view s, int& x, int& y) {
  const size_t c1 = s.find(':');
  const size_t c2 = c1 == s.npos ? s.npos : s.find(':', c1 + 1);
  const size_t c3 = c2 == s.npos ? s.npos : s.find(':', c2 + 1);
  if (c3 == s.npos) return false;
  auto digit = [&](size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
  auto read = [&](size_t i, int& out) {
    if (!digit(i)) return false;
    out = s[i] - '0';
    if (digit(i + 1)) out = out * 10 + (s[i + 1] - '0');
    return true;
  };
  // For "MJ:12:3:45" the colons stand at 2, 5 and 7, so x is read from 6 as 3 and y from 8 as 45.
  // Whatever follows the second digit is ignored. `x` may already be set when y fails, so callers
  // must go by the result.
  return read(c2 + 1, x) && read(c3 + 1, y);
}

}  // namespace

Problems TileNames(const std::uint8_t* data, size_t size) {
  Reader in(data, size);
  // The first four bytes are the header: shape, style, level and step. The rest of the input is
  // lines, each of them one action on the running stage.
  Game game(in.Byte(), {});
  // The stage starts as after a Next button.
  MenuScriptState::SelStyle = in.Byte() % 3;
  MenuScriptState::SelLevel = in.Byte() % 3;
  MenuScriptState::SelStep = in.Byte() % 5;
  MenuScriptState::HintCount = MenuScriptState::ReshuffleCount = 1;
  PlayScriptState::DirectNextPlay = true;
  game.world().LoadSceneNow(scene_names::kMainGame);
  // The header can only pick values within range, so a stage that does not start within the limit
  // is itself a finding.
  if (!game.RunUntil([&] { return game.Playing(); }, 400)) return game.Done({"no stage started"});

  Problems problems;
  for (const std::string& line : in.Lines(48, 64)) {
    // An earlier line may have pressed a button that leaves the stage. Then there is no board any
    // more and the remaining lines are dropped.
    MakeCube* board = game.Board();
    if (board == nullptr) break;
    const std::uint8_t op = line.empty() ? 0 : static_cast<std::uint8_t>(line[0]);
    const std::string text = line.empty() ? std::string() : line.substr(1);
    // The first byte holds two choices: the action in op % 4 and the frames afterwards in (op >>
    // 2) % 4. 'F' is 70, so it takes case 2 and then runs 1 + 17 % 4 = 2 frames.
    switch (op % 4) {
      case 0:
        game.Send(messages::kSeledObject, text);
        break;
      case 1: {
        // A real tile: one of the remembered pair, or any tile; maybe cut short.
        const std::uint8_t k = text.empty() ? 0 : static_cast<std::uint8_t>(text[0]);
        int x = -1, y = -1;
        // The top quarter of the byte range goes for the remembered pair, odd for its second tile
        // and even for its first, so that matches come up often. Without a remembered pair those
        // bytes pick from all tiles as well.
        if (k >= 0xC0 && board->enPairHitX1 >= 0) {
          x = k % 2 ? board->enPairHitX2 : board->enPairHitX1;
          y = k % 2 ? board->enPairHitY2 : board->enPairHitY1;
        } else {
          std::vector<std::pair<int, int>> tiles;
          // Tiles are gathered column by column, a fixed order, so the same byte picks the same
          // tile on the same board.
          for (int cx = 0; cx < 50; ++cx)
            for (int cy = 0; cy < 50; ++cy)
              if (MakeCube::childCubeObjIdx[At(cx)][At(cy)] > 0) tiles.emplace_back(cx, cy);
          if (!tiles.empty()) std::tie(x, y) = tiles[k % tiles.size()];
        }
        // The board has no tile left. This leaves the switch, not the loop, so the frames below
        // still run.
        if (x < 0) break;
        const int j = MakeCube::childCubeObjIdx[At(x)][At(y)];
        // Index 0 means an empty cell. It is tested again here because the remembered pair's
        // coordinates were not checked against the board above.
        const pp::GameObject* tile = j > 0 ? MakeCube::childCubeObj[At(j)].Get() : nullptr;
        if (tile) game.Send(messages::kSeledObject, Mutate(tile->name(), text));
        break;
      }
      case 2: {
        // Kept to show that a refused name leaves the touched location as it was.
        const int oldX = board->TouchLocXR, oldY = board->TouchLocYR;
        int x = 0, y = 0;
        const bool form = ReadTileName(text, x, y);
        const bool onBoard = form && x <= MakeCube::DefMaxX && y <= MakeCube::DefMaxY;
        const bool taken = board->GetTouchedIndexXY(text);
        // An accepted name must be well formed, give the same x and y as ReadTileName, and stay
        // inside the 50 by 50 grids. A refused one must be malformed or off the board. So
        // "MJ:12:3:4" has to be taken as 3, 4, if that lies on the board.
        const bool ok =
            taken ? form && board->TouchLocXR == x && board->TouchLocYR == y && x < 50 && y < 50
                  : !onBoard && board->TouchLocXR == oldX && board->TouchLocYR == oldY;
        if (!ok) problems.push_back("GetTouchedIndexXY misreads \"" + text + "\"");
        break;
      }
      default:
        // Bytes the line does not have default to 128, about the middle of the screen.
        game.PressAt(text.empty() ? 128 : static_cast<std::uint8_t>(text[0]),
                     text.size() < 2 ? 128 : static_cast<std::uint8_t>(text[1]));
        break;
    }
    game.Frames(1 + (op >> 2) % 4);
  }
  return game.Done(problems);
}

Problems CardNames(const std::uint8_t* data, size_t size) {
  Reader in(data, size);
  Game game(in.Byte(), {});
  // A stored run with one pair left, continued from the menu: one match and
  // the bonus round opens.
  pp::Prefs& prefs = game.engine().prefs();
  const int level = in.Byte() % 3;
  prefs.SetInt(keys::RdProgressCleanFlag, 2);
  prefs.SetInt(keys::SelNewStep, 0);
  prefs.SetInt(keys::RdStyle, in.Byte() % 3);
  prefs.SetInt(keys::RdLevel, level);
  // Steps 0 to 3 leave out step 4, the last stage, because the target needs a next stage in which
  // the prize is granted.
  prefs.SetInt(keys::RdStep, in.Byte() % 4);
  prefs.SetInt(keys::RdHint, 1);
  prefs.SetInt(keys::RdReshuffle, 1);
  // A stored cell is '0' plus its kind, so this gives kinds 1 to 34, '1' to 'R'; an input byte of
  // 9 makes ':', kind 10.
  const char kind = static_cast<char>('1' + in.Byte() % 34);
  // Sixteen rows of sixteen cells, all empty but row 1, where the pair lies side by side in
  // columns 1 and 2. Those are the cells tapped below.
  for (int y = 0; y < 16; ++y)
    prefs.SetString(
        keys::RdTabDefBufPrefix + std::to_string(y),
        y == 1 ? std::string("0") + kind + kind + std::string(13, '0') : std::string(16, '0'));
  MenuScriptState::SelContinueFlag = true;
  game.world().LoadSceneNow(scene_names::kMainGame);
  if (!game.RunUntil([&] { return game.Playing(); }, 400)) return game.Done({"no stage started"});

  for (int x : {1, 2}) {
    // Each tap waits until both timers have run out, the second one also after whatever the first
    // tap set going.
    const bool ready = game.RunUntil(
        [&] {
          const PlayScript* pc = game.Controller();
          return pc && pc->CheckRayTime < 0 && MakeCube::BusyTime <= 0;
        },
        60);
    pp::Vec2 p;
    if (!ready || !CellScreenPoint(x, 1, p)) return game.Done({"the pair cannot be tapped"});
    game.engine().InjectPress(p);
    game.Frame();
  }
  const bool round = game.RunUntil(
      [&] {
        const PlayScript* pc = game.Controller();
        const BonusScript* bonus = game.Bonus();
        return pc && bonus && pc->RunStep == play::kAwaitChoice && bonus->BusyTime <= 0;
      },
      400);
  if (!round) return game.Done({"no bonus round after the last pair"});
  // Marks this very scene by its controller. Later a different controller, or an empty reference,
  // shows that the game has moved on.
  const pp::ObjectRef scene(&game.Controller()->gameObject());

  for (const std::string& line : in.Lines(16, 64)) {
    const std::uint8_t op = line.empty() ? 0 : static_cast<std::uint8_t>(line[0]);
    const std::string text = line.empty() ? std::string() : line.substr(1);
    switch (op % 3) {
      case 0:
        game.Send(messages::kBonusSeledObject, text);
        break;
      case 1: {
        // The first byte picks one of four card slots and, as in TileNames, Mutate then skips it
        // and takes the cut from the second.
        const size_t i = text.empty() ? 0 : static_cast<std::uint8_t>(text[0]) % 4;
        if (const pp::GameObject* card = BonusScript::childCubeObj[i].Get())
          game.Send(messages::kBonusSeledObject, Mutate(card->name(), text));
        break;
      }
      default:
        game.PressAt(text.empty() ? 128 : static_cast<std::uint8_t>(text[0]),
                     text.size() < 2 ? 128 : static_cast<std::uint8_t>(text[1]));
        break;
    }
    game.Frames(1 + (op >> 2) % 3);
  }
  // Read before Next is pressed, since the prize value is expected to be back at -1 once the next
  // stage runs.
  const bool chosen = PlayScriptState::SeledBonusFlag;
  const int prize = PlayScriptState::SeledBonusValue;

  // Next: the prize, if it is one, is granted when the next stage's clock
  // starts. A press may have hit Home or Next already (the scene is another
  // one then): then there is no grant to look at.
  const bool next = game.RunUntil(
      [&] {
        const PlayScript* pc = game.Controller();
        return !pc || pp::ObjectRef(&pc->gameObject()) != scene || Usable(pc->MidGroupPbNext.Get());
      },
      600);
  if (!next) {
    const PlayScript* pc = game.Controller();
    return game.Done({"no Next button after the bonus round (step " +
                      std::to_string(pc ? pc->RunStep : -1) + ", scene " +
                      game.world().activeScene() + ")"});
  }
  // Leaving by another way is no fault of the game: the target then ends with just the checker's
  // findings.
  if (!scene || !game.Click(play::kMidPassPbNext)) return game.Done();
  game.Frame();
  if (!game.RunUntil([&] { return game.Playing(); }, 400)) return game.Done({"no next stage"});
  Problems problems;
  const bool timePrize = chosen && prize >= 0 && prize <= 3;
  // Checked in both directions: a chosen prize of 0 to 3 must leave the run time below zero, and
  // anything else must not. Prize 2 with a time of 5 is reported, and so is prize 7 with a time of
  // -5.
  if (timePrize != (MenuScriptState::CurrentRunTime < 0))
    problems.push_back("prize " + std::to_string(prize) + " left the stage time at " +
                       std::to_string(MenuScriptState::CurrentRunTime));
  if (PlayScriptState::SeledBonusValue != -1)
    problems.push_back("the prize was not cleared when the clock started");
  // Ten more frames let the checker look at the stage after the grant.
  game.Frames(10);
  return game.Done(problems);
}

Problems StoredProgress(const std::uint8_t* data, size_t size) {
  Reader in(data, size);
  // These two checks are off because the store is filled with values and types that do not fit
  // together.
  Game game(in.Byte(), app::InvariantOptions{.gameData = false, .cleanLog = false});
  pp::Prefs& prefs = game.engine().prefs();

  // Each key absent, a telling value, any value, or of the wrong type.
  static constexpr std::int32_t kTelling[] = {0, 1, 2,  3,    4,    5,      -1,        -2,
                                              6, 9, 10, 1999, 2000, 999999, INT32_MIN, INT32_MAX};
  const std::string intKeys[] = {keys::RdProgressCleanFlag,
                                 keys::SelNewStep,
                                 keys::RdLevel,
                                 keys::RdStyle,
                                 keys::RdStep,
                                 keys::RdScore,
                                 keys::RdTotal,
                                 keys::RdHint,
                                 keys::RdReshuffle,
                                 keys::SelSoundFlag,
                                 std::string(keys::RecordCountPrefix) + "0",
                                 std::string(keys::RecordCountPrefix) + "1",
                                 std::string(keys::RecordCountPrefix) + "2",
                                 std::string(keys::RecordScorePrefix) + "0",
                                 std::string(keys::RecordScorePrefix) + "1",
                                 std::string(keys::RecordScorePrefix) + "2"};
  for (const std::string& key : intKeys) {
    // An exhausted input reads 0 and takes the default, so a short input leaves the later keys
    // absent. The bytes 01 0B store kTelling[11], which is 1999.
    switch (in.Byte() % 4) {
      case 1:
        prefs.SetInt(key, kTelling[in.Byte() % 16]);
        break;
      case 2:
        prefs.SetInt(key, in.Int32());
        break;
      case 3:
        // Up to 23 bytes of text under a key that otherwise holds an integer.
        prefs.SetString(key, in.Bytes(in.Byte() % 24));
        break;
      default:
        break;
    }
  }
  // Rows: absent, sixteen characters of the stored alphabet (mostly empty
  // cells), any bytes, or an integer.
  for (int y = 0; y < 16; ++y) {
    const std::string key = keys::RdTabDefBufPrefix + std::to_string(y);
    switch (in.Byte() % 4) {
      case 1: {
        std::string row;
        for (int x = 0; x < 16; ++x) {
          const std::uint8_t b = in.Byte();
          // Half of the byte values give an empty cell outright. The others spread over '0' to
          // 'R': 200 % 35 = 25 gives 'I', while 140 % 35 = 0 is empty again.
          row += b < 128 ? '0' : static_cast<char>('0' + b % 35);
        }
        prefs.SetString(key, row);
        break;
      }
      case 2:
        // From 0 to 39 bytes, so the row may be shorter or longer than the sixteen cells of a
        // whole one.
        prefs.SetString(key, in.Bytes(in.Byte() % 40));
        break;
      case 3:
        prefs.SetInt(key, in.Int32());
        break;
      default:
        break;
    }
  }
  // One byte steers the rest: bit 0 picks Hard or Easy for a new run, bit 2 picks closing or Home
  // at the end, and the whole value seeds the player.
  const std::uint8_t how = in.Byte();

  // Launch; continue when the menu offers it, else a new run.
  game.world().LoadSceneNow("Start");
  // The menu script is found by its type among all behaviours, and the wait ends once it has
  // reached step 1.
  const bool menu = game.RunUntil(
      [&] {
        const MenuScript* m = nullptr;
        game.world().ForEachBehaviour([&](pp::Behaviour& b) {
          if (!m) m = dynamic_cast<MenuScript*>(&b);
        });
        return m && m->RunStep == 1;
      },
      120);
  if (!menu) return game.Done({"the menu did not come up"});
  // Click fails when Continue is not offered. The frame between the two other clicks lets the
  // first take effect before the level button is looked up.
  if (!game.Click(MenuScript::kPbContinue)) {
    game.Click(MenuScript::kPbPlaySummer);
    game.Frame();
    game.Click(how % 2 ? MenuScript::kPbHard : MenuScript::kPbEasy);
  }
  game.Frame();
  // The result is not used: a run that did not get into play is sorted out by the scene test
  // further down.
  game.RunUntil([&] { return game.Playing() || game.engine().quitDone(); }, 400);

  // Play a little, then leave by Home or by closing the window: both store
  // the board, which must read back as it stood.
  app::AutoPlayer player(app::AutoplayConfig{.seed = how});
  for (int i = 0; i < 150 && !game.engine().quitDone(); ++i) {
    player.BeforeFrame(game.engine());
    game.Frame();
  }
  Problems problems;
  if (game.world().activeScene() != scene_names::kMainGame || game.engine().quitDone())
    return game.Done(problems);
  // A copy, because the board is static and leaving the stage may change it before the comparison.
  const Grid50 grid = MakeCube::childCubeObjType;
  // Only entries added from here on tell whether leaving stored the board; an earlier store must
  // not count.
  const size_t logBefore = game.test().log().size();
  if (how & 4) {
    game.engine().Quit();
  } else if (game.Click(play::kPbHome)) {
    game.Frame();
  }
  bool stored = false;
  for (size_t i = logBefore; i < game.test().log().size(); ++i)
    stored = stored || game.test().log()[i].text.starts_with("WriteProgress");
  // Leaving does not store at every moment, and Home may not be usable. Without a store there is
  // nothing to compare.
  if (!stored) return game.Done(problems);
  for (int y = 0; y < 16; ++y) {
    // Rows are stored by y with x running along the text, while the grid is indexed x first. The
    // 16 by 16 corner is compared, and the break keeps it to one problem per row.
    const std::array<int, 16> row =
        DecodeRow(prefs.GetString(keys::RdTabDefBufPrefix + std::to_string(y)));
    for (int x = 0; x < 16; ++x)
      if (row[At(x)] != grid[At(x)][At(y)]) {
        problems.push_back("stored row " + std::to_string(y) + " does not read back");
        break;
      }
  }
  return game.Done(problems);
}

Problems ScriptLines(const std::uint8_t* data, size_t size) {
  Reader in(data, size);
  const auto [w, h] = kShapes[At(in.Byte() % 4)];
  // This target uses the engine without Game, so no invariants are checked. The limit of 600
  // frames spans all lines together, and keeps a line such as "frames 100000" from running on.
  pp::test::TestEngine test(std::make_unique<FrameLimitBackend>(600, w, h));
  std::ostringstream out, err;
  app::ScriptedMode mode(test.engine(), out, err);
  RegisterGameContent(test.engine());
  test.world().LoadSceneNow("Start");

  Problems problems;
  int number = 0;
  for (const std::string& line : in.Lines(40, 300)) {
    const size_t errBefore = err.str().size();
    const app::StepResult result = mode.RunLine(++number, line);
    // The output is not looked at, so it is dropped after each line. The error text is kept, and
    // `errBefore` marks where the present line's part begins.
    out.str("");
    if (result == app::StepResult::kQuit) break;
    const bool failed = result == app::StepResult::kMalformed || result == app::StepResult::kFailed;
    const std::string said = err.str().substr(errBefore);
    if (failed != said.starts_with("line " + std::to_string(number) + ": "))
      problems.push_back("line " + std::to_string(number) + " ended without its message: " + line);
  }
  // When the script has not quit by itself, the game is quit here, so that leaving is run for
  // these inputs too.
  if (!test.engine().quitDone()) test.engine().Quit();
  return problems;
}

}  // namespace fuzz
