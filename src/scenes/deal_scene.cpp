// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The deal scene ("Deal"): the classic board with the controller DealPlay,
// a HUD of its own (the deal, tiles, score, the clock and the counts above;
// home, hint, reshuffle and pause, or in relaxed play undo, redo and restart,
// below) and the end panel with the deal, the result and the ways on.
#include <algorithm>
#include <string>

#include "look/deal_look.hpp"
#include "look/picture_names.hpp"
#include "look/screen_looks.hpp"
#include "look/text_sizes.hpp"
#include "modes/deal_play.hpp"
#include "modes/mode_names.hpp"
#include "scenes/scenes.hpp"
#include "scenes/ui_build.hpp"

namespace {

using modes::DealPlay;

using scene_ui::Image;
using scene_ui::Layout;
using scene_ui::Text;
using scene_ui::Ui;

void Button(pp::World& world, pp::GameObject& parent, const pp::ScenePath& path, pp::Vec2 centre,
            pp::Vec2 size, const char* picture, pp::ObjectRef controller,
            void (DealPlay::*handler)()) {
  pp::GameObject& obj = Image(world, parent, path.leaf(), centre, size, picture);
  scene_ui::PressCalls(obj, picture, controller, handler);
}

void BuildHud(pp::World& world, const Layout& l, pp::ObjectRef controller, bool relaxed) {
  const float s = l.s;
  pp::GameObject& group = world.CreateObject(modes::kHud.name());
  pp::GameObject& canvas = world.CreateObject(modes::kHudCanvas.name(), &group);

  Image(world, canvas, "HudTop", {l.w / 2, l.h - 85 * s}, {l.w, 170 * s}, look::pic::kHudTop);
  const float captionY = l.h - 24 * s, valueY = l.h - 58 * s;
  const pp::Vec2 captionSize{220 * s, 28 * s}, valueSize{220 * s, 44 * s};
  const int caption = static_cast<int>(look::kCaptionSize * s);
  auto px = [s](int size) { return static_cast<int>(static_cast<float>(size) * s); };
  const look::DealLook& k = look::kDeal;
  const float dealX = 0.17f * l.w, tilesX = 0.5f * l.w, scoreX = 0.83f * l.w;
  Text(world, canvas, "CaptionDeal", {dealX, captionY}, captionSize, caption, pp::Tr("DEAL"));
  Text(world, canvas, "CaptionTiles", {tilesX, captionY}, captionSize, caption, pp::Tr("TILES"));
  Text(world, canvas, "CaptionScore", {scoreX, captionY}, captionSize, caption, pp::Tr("SCORE"));
  Text(world, canvas, modes::kTextTitle.leaf(), {dealX, valueY}, valueSize, px(k.valueSize), "");
  Text(world, canvas, modes::kTextTiles.leaf(), {tilesX, valueY}, valueSize, px(k.countSize), "");
  Text(world, canvas, modes::kTextScore.leaf(), {scoreX, valueY}, valueSize, px(k.countSize), "");
  // The clock: time left (timed) or taken (relaxed); the counts under it.
  pp::UiText& clock = Text(world, canvas, modes::kTextClock.leaf(), {l.w / 2, l.h - 114 * s},
                           {300 * s, 44 * s}, px(k.clockSize), "");
  clock.color = k.clock;
  clock.outline = true;
  pp::UiText& counts = Text(world, canvas, modes::kTextCounts.leaf(), {l.w / 2, l.h - 150 * s},
                            {l.w * 0.96f, 30 * s}, px(k.countsSize), "");
  counts.color = k.clock;
  counts.outline = true;

  // The bottom band: six buttons in relaxed play, four in a timed deal.
  const float buttonY = 92 * s;
  Image(world, canvas, "HudBottom", {l.w / 2, buttonY}, {l.w, 184 * s}, look::pic::kHudBottom);
  struct Slot {
    const pp::ScenePath& path;
    const char* picture;
    void (DealPlay::*handler)();
  };
  std::vector<Slot> slots = {
      {modes::kPbHome, look::pic::kButtonHome, &DealPlay::OnHome},
      {modes::kPbHint, look::pic::kButtonHint, &DealPlay::OnHint},
      {modes::kPbReshuffle, look::pic::kButtonReshuffle, &DealPlay::OnReshuffle}};
  if (relaxed) {
    slots.push_back({modes::kPbUndo, look::pic::kButtonUndo, &DealPlay::OnUndo});
    slots.push_back({modes::kPbRedo, look::pic::kButtonRedo, &DealPlay::OnRedo});
    slots.push_back({modes::kPbRestart, look::pic::kButtonRestart, &DealPlay::OnRestart});
  } else {
    slots.push_back({modes::kPbPause, look::pic::kButtonPause, &DealPlay::OnPause});
  }
  const float pitch = l.w / static_cast<float>(slots.size());
  const float size = std::min(124 * s, pitch * 0.86f);
  for (size_t i = 0; i < slots.size(); ++i)
    Button(world, canvas, slots[i].path, {pitch * (static_cast<float>(i) + 0.5f), buttonY},
           {size, size}, slots[i].picture, controller, slots[i].handler);
}

void BuildEnd(pp::World& world, const Layout& l, pp::ObjectRef controller) {
  const float s = l.s;
  pp::GameObject& group = world.CreateObject(modes::kEnd.name());
  pp::GameObject& canvas = world.CreateObject(modes::kEndCanvas.name(), &group);
  // Between the HUD bands, made smaller as a whole where they leave less room.
  const float room = l.h - (170 + 184 + 16) * s;
  const float d = s * std::min(1.0f, room / (660 * s));
  const pp::Vec2 at{l.w / 2, 184 * s + 8 * s + room / 2};
  const look::DealLook& k = look::kDeal;
  auto px = [d](int size) { return static_cast<int>(static_cast<float>(size) * d); };
  Image(world, canvas, modes::kEndPanel.leaf(), at, {600 * d, 660 * d}, look::pic::kDialogRunWon);
  Text(world, canvas, modes::kEndTitle.leaf(), {at.x, at.y + 205 * d}, {560 * d, 80 * d},
       px(k.endTitleSize), "");
  pp::UiText& deal = Text(world, canvas, modes::kEndDeal.leaf(), {at.x, at.y - 58 * d},
                          {560 * d, 36 * d}, px(k.dealLineSize), "");
  deal.color = look::kPlay.dialogLine;
  Text(world, canvas, modes::kEndResult.leaf(), {at.x, at.y - 112 * d}, {560 * d, 68 * d},
       px(k.resultSize), "");
  pp::UiText& shared = Text(world, canvas, modes::kEndShared.leaf(), {at.x, at.y - 168 * d},
                            {560 * d, 32 * d}, px(k.copiedSize), "");
  shared.color = k.copied;
  // Share (the daily deal) or the next number share the first place.
  const float by = at.y - 232 * d;
  const pp::Vec2 button{176 * d, 92 * d};
  Button(world, canvas, modes::kEndPbShare, {at.x - 188 * d, by}, button, look::pic::kButtonShare,
         controller, &DealPlay::OnShare);
  Button(world, canvas, modes::kEndPbNext, {at.x - 188 * d, by}, button, look::pic::kButtonNext,
         controller, &DealPlay::OnNextDeal);
  Button(world, canvas, modes::kEndPbAgain, {at.x, by}, button, look::pic::kButtonAgain, controller,
         &DealPlay::OnAgain);
  Button(world, canvas, modes::kEndPbHome, {at.x + 188 * d, by}, button, look::pic::kButtonHome,
         controller, &DealPlay::OnHome);
}

}  // namespace

void BuildDealScene(pp::World& world) {
  BuildMainCamera(world);
  BuildBoardObjects(world);
  const float w = static_cast<float>(pp::ScreenWidth());
  const float h = static_cast<float>(pp::ScreenHeight());
  const Layout layout{w, h, w / 720.0f};
  // After the board's behaviours, so its set-up runs after theirs.
  pp::GameObject& controllerObj = world.CreateObject(modes::kDealController);
  controllerObj.AddComponent<DealPlay>();
  const pp::ObjectRef controller(&controllerObj);
  BuildPlayBackground(world);
  BuildHud(world, layout, controller, modes::Active().pace == modes::Pace::Relaxed);
  BuildEnd(world, layout, controller);
  AttachKeyboardPlay(world);
}
