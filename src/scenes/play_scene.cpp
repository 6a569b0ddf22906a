// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The play scene's own objects: the controller PlayScript, the HUD, the three end dialogs,
// the backgrounds and the end texts, and the resources the controller loads by path.
//
// Pictures drawn by name (UiImage.picture, UiButton.icon, sprite and material names):
//   hud_top, hud_bottom            the HUD's top and bottom bands
//   bar_track, bar                 the countdown bar's track and its fill
//   marker_run, marker_hurry,      the countdown marker: running, hurrying (flashes with
//   marker_pause                   marker_run), paused
//   clock                          the marker's destination at the bar's empty end
//   button_home, button_hint, button_reshuffle, button_pause, button_start
//   counter_badge                  behind the hint and reshuffle counters
//   dialog_stage_won, dialog_run_won, dialog_game_over
//   button_next, button_again
//   playback, playback3            the board's background (playback3 for the Summer set)
//   play_windmill, play_windmill_fan
//   text_gameover, text_new_record 3D end texts (a word kind of box)
//
// Layout conventions (for whoever draws the scene):
// - UI objects are in screen pixels with y upward; a UiRect is drawn at its size times the
//   object's lossy scale, centred on the object's world position, in creation order.
// - The countdown bar "bar_line" sits at the bar's left end and its horizontal scale is
//   813 x the fraction of time left. Its child "Fill" carries the picture, a UiRect one
//   813th of the bar's full width wide, placed half that to the right; so the fill spans
//   from the left end to fraction x full width, and the marker rides its right end.
// - Sprites are drawn at Sprite.size world units, facing the camera.
#include <algorithm>
#include <cmath>
#include <memory>

#include "look/look.hpp"
#include "look/picture_names.hpp"
#include "look/screen_looks.hpp"
#include "look/text_sizes.hpp"
#include "play/final_proc.hpp"
#include "play/play_script.hpp"
#include "play/text_proc.hpp"
#include "scenes/scenes.hpp"
#include "scenes/ui_build.hpp"
#include "state/tile_sets.hpp"

namespace {

constexpr const char* kNewRecordText = "Text/text_newrecord";

using scene_ui::Image;
using scene_ui::Layout;
using scene_ui::Text;
using scene_ui::Ui;

pp::GameObject& Button(pp::World& world, pp::GameObject& parent, std::string_view name,
                       pp::Vec2 centre, pp::Vec2 size, const char* icon, pp::ObjectRef controller,
                       void (PlayScript::*handler)()) {
  pp::GameObject& obj = Ui(world, parent, name, centre, size);
  scene_ui::PressCalls(obj, icon, controller, handler);
  return obj;
}

void BuildHud(pp::World& world, const Layout& l, pp::ObjectRef controller) {
  const float s = l.s;
  const look::PlayLook::Hud& k = look::kPlay.hud;
  pp::GameObject& group = world.CreateObject(play::kHud.name());
  pp::GameObject& canvas = world.CreateObject(play::kHudCanvas.name(), &group);

  // Top band: stage, tiles left and score, with the countdown bar below them.
  Image(world, canvas, "HudTop", {l.w / 2, l.h - k.topBand / 2 * s}, {l.w, k.topBand * s},
        look::pic::kHudTop);
  const float captionY = l.h - k.captionY * s, valueY = l.h - k.value.y * s;
  const pp::Vec2 valueSize = k.value.size * s, captionSize = k.captionSize * s;
  const float stageX = k.stageX * l.w, tilesX = k.tilesX * l.w, scoreX = k.scoreX * l.w;
  const int caption = static_cast<int>(look::kCaptionSize * s);
  Text(world, canvas, "CaptionLevel", {stageX, captionY}, captionSize, caption, pp::Tr("STAGE"));
  Text(world, canvas, "CaptionTiles", {tilesX, captionY}, captionSize, caption, pp::Tr("TILES"));
  Text(world, canvas, "CaptionScore", {scoreX, captionY}, captionSize, caption, pp::Tr("SCORE"));
  const int valueFont = int(k.value.fontSize * s);
  Text(world, canvas, play::kTextLevel.leaf(), {stageX, valueY}, valueSize, valueFont, "");
  Text(world, canvas, play::kTextTiles.leaf(), {tilesX, valueY}, valueSize, valueFont, "");
  Text(world, canvas, play::kTextTime.leaf(), {scoreX, valueY}, valueSize, valueFont, "");
  // Looked up by the controller and never written.
  Text(world, canvas, play::kTextBest.leaf(), {scoreX, valueY - k.best.y * s}, k.best.size * s,
       int(k.best.fontSize * s), "");

  // The bar leaves room on its right for the seconds left.
  const float barY = l.h - k.barY * s, barH = k.barHeight * s;
  const float barLeft = k.barLeft * l.w, barWidth = k.barWidth * l.w;
  Text(world, canvas, play::kTextSeconds.leaf(), {k.secondsX * l.w, barY},
       {k.secondsWidth * l.w, k.seconds.size.y * s}, int(k.seconds.fontSize * s), "");
  Image(world, canvas, "BarTrack", {barLeft + barWidth / 2, barY}, {barWidth, barH},
        look::pic::kBarTrack);
  pp::GameObject& bar = world.CreateObject(play::kBar.name(), &canvas);
  bar.SetPosition({barLeft, barY, 0});
  bar.SetLocalScale({PlayScript::kBarFullScale, 1, 1});
  const float unit = barWidth / PlayScript::kBarFullScale;
  pp::GameObject& fill = world.CreateObject("Fill", &bar);
  fill.SetLocalPosition({unit / 2, 0, 0});
  fill.AddComponent<pp::UiRect>().size = {unit, barH};
  fill.AddComponent<pp::UiImage>().picture = look::pic::kBar;

  // The marker runs from the full end (right) to the clock at the empty end (left).
  const pp::Vec2 markerSize{k.markerSide * s, k.markerSide * s};
  Image(world, canvas, play::kClockDes.leaf(), {barLeft, barY}, {k.clockSide * s, k.clockSide * s},
        look::pic::kClock);
  const pp::Vec2 full{barLeft + barWidth, barY};
  Image(world, canvas, play::kCowHurry.leaf(), full, markerSize, look::pic::kMarkerHurry);
  Image(world, canvas, play::kCowStart.leaf(), full, markerSize, look::pic::kMarkerRun);
  Image(world, canvas, play::kCowPause.leaf(), full, markerSize, look::pic::kMarkerPause);

  // Bottom band: home, hint, reshuffle, and pause or start in one place.
  const float buttonY = k.bottomBand / 2 * s;
  const pp::Vec2 buttonSize{k.buttonSide * s, k.buttonSide * s};
  Image(world, canvas, "HudBottom", {l.w / 2, buttonY}, {l.w, k.bottomBand * s},
        look::pic::kHudBottom);
  Button(world, canvas, play::kPbHome.leaf(), {k.homeX * l.w, buttonY}, buttonSize,
         look::pic::kButtonHome, controller, &PlayScript::OnButtonHome);
  pp::GameObject& hint =
      Button(world, canvas, play::kPbHint.leaf(), {k.hintX * l.w, buttonY}, buttonSize,
             look::pic::kButtonHint, controller, &PlayScript::OnHint);
  pp::GameObject& reshuffle =
      Button(world, canvas, play::kPbReshuffle.leaf(), {k.reshuffleX * l.w, buttonY}, buttonSize,
             look::pic::kButtonReshuffle, controller, &PlayScript::OnReshuffle);
  Button(world, canvas, play::kPbPause.leaf(), {k.pauseX * l.w, buttonY}, buttonSize,
         look::pic::kButtonPause, controller, &PlayScript::OnPause);
  Button(world, canvas, play::kPbStart.leaf(), {k.pauseX * l.w, buttonY}, buttonSize,
         look::pic::kButtonStart, controller, &PlayScript::OnStart);
  for (const auto& [b, counter] :
       {std::pair{&hint, play::kTextHint}, std::pair{&reshuffle, play::kTextReshuffle}}) {
    const pp::Vec2 corner{b->position().x + k.badgeOffset * s, b->position().y + k.badgeOffset * s};
    const pp::Vec2 badge{k.badgeSide * s, k.badgeSide * s};
    Image(world, *b, "Badge", corner, badge, look::pic::kCounterBadge);
    Text(world, *b, counter.leaf(), corner, badge, int(k.badgeFontSize * s), "").outline = true;
  }
}

// One end dialog: "<dialog>/Canvas" with a picture, a title and its buttons.
pp::GameObject& Dialog(pp::World& world, pp::GameObject& group, const pp::ScenePath& canvasPath,
                       pp::GameObject*& canvasOut) {
  pp::GameObject& dialog = world.CreateObject(canvasPath.parent().name(), &group);
  canvasOut = &world.CreateObject(canvasPath.name(), &dialog);
  return dialog;
}

// Where the bonus cards' top and bottom edges are seen, in pixels from the top
// of the screen: the cards fly to a row above the board's middle (1.35 row
// pitches plus the card row's shift by screen shape), 0.7 units tall, through
// the play camera straight above the board.
struct CardRow {
  float top, bottom;
};
CardRow CardRowFromTop(pp::World& world, const Layout& l) {
  const pp::GameObject* cam = world.Find(play::kMainCamera);
  if (cam == nullptr) return {l.h * 0.4f, l.h * 0.55f};
  const float rate = l.w / l.h;
  const float rowShift = rate >= 0.74f   ? -0.015f
                         : rate >= 0.63f ? 0.03f
                         : rate >= 0.51f ? 0.15f
                                         : 0.07f;
  const float zMiddle = rowShift + 1.35f * 0.375f, halfCard = 0.35f;
  const float fov = rate < 0.51f ? 54.0f : 60.0f;  // the controller narrows tall screens
  const float halfSeen = cam->position().y * std::tan(fov * 0.5f * 3.14159265f / 180.0f);
  auto fromTop = [&](float z) { return l.h / 2 - z / halfSeen * (l.h / 2); };
  return {fromTop(zMiddle + halfCard), fromTop(zMiddle - halfCard)};
}

void BuildDialogs(pp::World& world, const Layout& l, pp::ObjectRef controller) {
  const float s = l.s;
  const pp::Vec2 centre{l.w / 2, l.h / 2};
  const look::PlayLook::Hud& hud = look::kPlay.hud;
  const look::PlayLook::EndPanel& p = look::kPlay.endPanel;
  const look::PlayLook::StageWon& w = look::kPlay.stageWon;
  pp::GameObject& group = world.CreateObject(play::kDialogs.name());
  pp::GameObject* canvas = nullptr;

  // Run won and game over: a panel in the middle with Again and Home.
  struct Ending {
    pp::ScenePath canvas, again, home;
    const char* picture;
    const char* title;
  };
  for (const Ending& e :
       {Ending{play::kFinalPassCanvas, play::kFinalPassPbAgain, play::kFinalPassPbHome,
               look::pic::kDialogRunWon, pp::TrId("Run complete!")},
        Ending{play::kGameOverCanvas, play::kGameOverPbAgain, play::kGameOverPbHome,
               look::pic::kDialogGameOver, pp::TrId("Time is up")}}) {
    // Title in the panel's header strip, its emblem in the middle, then the run's score,
    // the best of the difficulty and the new-best mark, then the buttons. The panel sits
    // between the HUD bands, made smaller as a whole where they leave less room.
    const float room = l.h - (hud.topBand + hud.bottomBand + p.margin) * s;
    const float d = s * std::min(1.0f, room / (p.size.y * s));
    const pp::Vec2 at{centre.x, hud.bottomBand * s + p.margin / 2 * s + room / 2};
    auto line = [&](std::string_view name, const look::PlayLook::Text& t,
                    std::string text) -> pp::UiText& {
      return Text(world, *canvas, name, {at.x, at.y + t.y * d}, t.size * d, int(t.fontSize * d),
                  std::move(text));
    };
    Dialog(world, group, e.canvas, canvas);
    Image(world, *canvas, "Panel", at, p.size * d, e.picture);
    line("Title", p.title, pp::Tr(e.title));
    line(play::kResultScore, p.score, "");
    line(play::kResultBest, p.best, "").color = look::kPlay.dialogLine;
    pp::UiText& mark = line(play::kResultNewBest, p.newBest, pp::Tr("New best!"));
    mark.color = look::kPlay.newBest;
    mark.outline = true;
    mark.gameObject().SetActive(false);
    const float by = at.y + p.buttonsY * d;
    const pp::Vec2 endButton = p.buttonSize * d;
    Button(world, *canvas, e.again.leaf(), {at.x - p.buttonsApart * d, by}, endButton,
           look::pic::kButtonAgain, controller, &PlayScript::OnButtonAgain);
    Button(world, *canvas, e.home.leaf(), {at.x + p.buttonsApart * d, by}, endButton,
           look::pic::kButtonHome, controller, &PlayScript::OnButtonHome);
  }

  // Stage won: a banner above the board and buttons below it, so the bonus cards that fly
  // in over the emptied board stay in view.
  Dialog(world, group, play::kMidPassCanvas, canvas);
  // The ribbon stands between the HUD band and the cards with the prompt under
  // it; where a short screen leaves no room for both, the prompt goes under
  // the cards instead, never over the ribbon.
  const CardRow cards = CardRowFromTop(world, l);
  const float ribbonHalf = w.ribbon.y / 2 * s, promptH = w.prompt.size.y * s, gap = w.gap * s,
              hudBottom = hud.topBand * s;
  auto promptFits = [&](float fromTop) {
    return fromTop + ribbonHalf + gap + promptH + gap <= cards.top;
  };
  float ribbonFromTop = w.ribbonFromTop * s;
  if (!promptFits(ribbonFromTop))
    ribbonFromTop =
        std::max(hudBottom + ribbonHalf + gap, cards.top - 2 * gap - promptH - ribbonHalf);
  const bool promptAbove = promptFits(ribbonFromTop);
  if (!promptAbove) ribbonFromTop = std::min(ribbonFromTop, cards.top - gap - ribbonHalf);
  const pp::Vec2 bannerAt{centre.x, l.h - ribbonFromTop};
  Image(world, *canvas, "Banner", bannerAt, w.ribbon * s, look::pic::kDialogStageWon);
  Text(world, *canvas, "Title", {bannerAt.x, bannerAt.y + w.title.y * s}, w.title.size * s,
       int(w.title.fontSize * s), pp::Tr("Stage clear!"));
  const float promptFromTop = promptAbove ? ribbonFromTop + ribbonHalf + gap + promptH / 2
                                          : cards.bottom + 2 * gap + promptH / 2;
  pp::UiText& prompt = Text(world, *canvas, play::kMidPassPrompt.leaf(),
                            {bannerAt.x, l.h - promptFromTop}, {w.prompt.size.x * s, promptH},
                            int(w.prompt.fontSize * s), pp::Tr("Turn a card for a prize"));
  prompt.color = look::kPlay.onTable;
  prompt.outline = true;
  const float by = w.buttonsY * s;
  const pp::Vec2 buttonSize = w.buttonSize * s;
  Button(world, *canvas, play::kMidPassPbHome.leaf(), {centre.x - w.buttonsApart * s, by},
         buttonSize, look::pic::kButtonHome, controller, &PlayScript::OnButtonHome);
  Button(world, *canvas, play::kMidPassPbNext.leaf(), {centre.x + w.buttonsApart * s, by},
         buttonSize, look::pic::kButtonNext, controller, &PlayScript::OnButtonNext);
}

// How much wider than its sprite the board's background is drawn, so that it
// reaches the edges of a window wider than the screen.
float BackgroundStretch(pp::World& world, float spriteWidth, float depthBelowBoard) {
  const pp::GameObject* cam = world.Find(play::kMainCamera);
  const auto* camera = cam ? cam->GetComponent<pp::Camera>() : nullptr;
  if (!camera) return 1;
  const float windowAspect =
      static_cast<float>(pp::WindowWidth()) / static_cast<float>(pp::WindowHeight());
  const float halfSeen = (cam->position().y + depthBelowBoard) *
                         std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f) * windowAspect;
  return std::max(1.0f, 1.05f * 2 * halfSeen / spriteWidth);
}

void BuildBackground(pp::World& world) {
  pp::Resources& r = pp::E().resources();
  pp::GameObject& group = world.CreateObject(play::kBackgroundGroup.name());
  struct Piece {
    pp::ScenePath path;
    const char* sprite;
    pp::Vec3 at;
    int order;
  };
  for (const Piece& p :
       {Piece{play::kBackground, "Main/playback", look::kPlay.backgroundAt, 0},
        Piece{play::kWindmill, "Main/play_windmill", look::kPlay.windmillAt, 1},
        Piece{play::kWindmillFan, "Main/play_windmill_fan", look::kPlay.fanAt, 2}}) {
    pp::GameObject& obj = world.CreateObject(p.path.name(), &group);
    obj.SetPosition(p.at);
    obj.SetEulerAngles({90, 0, 0});  // faces the camera above; the fan spins about local z
    auto& sprite = obj.AddComponent<pp::SpriteRenderer>();
    sprite.sprite = r.LoadSprite(p.sprite);
    sprite.sortingLayer = "Background";
    sprite.sortingOrder = p.order;
    if (p.order == 0 && sprite.sprite)
      obj.SetLocalScale({BackgroundStretch(world, sprite.sprite->size.x, -p.at.y), 1, 1});
  }
}

void BuildEndTexts(pp::World& world) {
  pp::Resources& r = pp::E().resources();
  pp::GameObject& obj = world.CreateObject("EndTexts");
  obj.AddComponentWith<TextProc>([&](TextProc& t) {
    t.NewRecordObj = r.LoadTemplate(kNewRecordText);
    t.GemaOverObj = r.LoadTemplate(play::kGameOverText);
  });
  obj.AddComponent<FinalProc>();
}

void AddParticles(pp::Resources& r, const char* path, pp::ParticleSystem look) {
  r.AddTemplate(path,
                [look](pp::GameObject& root) { root.AddComponent<pp::ParticleSystem>(look); });
}

void AddText3D(pp::Resources& r, const char* path, const char* picture) {
  r.AddTemplate(path, [picture](pp::GameObject& root) {
    auto& mr = root.AddComponent<pp::MeshRenderer>();
    mr.kind = look::WordKind();
    mr.size = look::kPlay.endTextSize;
    mr.materials = {pp::Material{picture, pp::Color{}}};
    mr.sortingOrder = 20;
  });
}

}  // namespace

void RegisterPlayResources(pp::Resources& r) {
  const look::PlayLook& k = look::kPlay;
  r.AddSprite("Main/playback", pp::Sprite{look::pic::kPlayback, k.backgroundSize});
  for (const tile_sets::Row& set : tile_sets::kList)
    if (set.stageBackground)
      r.AddSprite(set.stageBackground, pp::Sprite{set.stagePicture, k.backgroundSize});
  r.AddSprite("Main/play_windmill", pp::Sprite{look::pic::kPlayWindmill, k.windmillSize});
  r.AddSprite("Main/play_windmill_fan", pp::Sprite{look::pic::kPlayWindmillFan, k.fanSize});

  pp::ParticleSystem confetti;
  look::SetBurst(confetti, look::kPlay.confetti);
  look::SetParticles(confetti, look::Particles::Sparkles);
  confetti.sortingOrder = 30;
  AddParticles(r, play::kExpFinal1, confetti);
  confetti.startColor = look::kPlay.confettiOther;
  AddParticles(r, play::kExpFinal2, confetti);

  pp::ParticleSystem bubbles;
  look::SetBurst(bubbles, look::kPlay.bubbles);
  look::SetParticles(bubbles, look::Particles::Bubbles);
  bubbles.sortingOrder = 30;
  AddParticles(r, play::kFinalBubbles, bubbles);

  AddText3D(r, play::kGameOverText, look::pic::kTextGameover);
  AddText3D(r, kNewRecordText, look::pic::kTextNewRecord);
}

void BuildPlayBackground(pp::World& world) { BuildBackground(world); }

void BuildPlayHud(pp::World& world) {
  const float w = static_cast<float>(pp::ScreenWidth());
  const float h = static_cast<float>(pp::ScreenHeight());
  const Layout layout{w, h, w / 720.0f};

  // The controller comes after the board's behaviours, so its set-up runs after theirs.
  pp::GameObject& controllerObj = world.CreateObject(play::kController);
  controllerObj.AddComponentWith<PlayScript>([&](PlayScript& p) {
    // Touches are cast through the main camera itself, so they follow its field of view.
    p._camPlayer = world.Find(play::kMainCamera);
    p.skin.fontSize = static_cast<int>(static_cast<float>(look::kPlay.hudFontSize) * layout.s);
    p.skin.label.normal.textColor = look::kPlay.hudText;
    p.labelLook = {look::kPlay.prizeLabel,   look::kPlay.prizeFontSize, look::kPlay.timeLabel,
                   look::kPlay.timeFontSize, look::kPlay.seconds,       look::kPlay.secondsHurry};
  });
  const pp::ObjectRef controller(&controllerObj);

  BuildBackground(world);
  BuildHud(world, layout, controller);
  BuildDialogs(world, layout, controller);
  BuildEndTexts(world);
}
