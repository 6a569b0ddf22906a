// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The start-up scene and the menu scene.
//
// Pictures the menu asks the window to draw, by name:
//   menu_background   the whole-screen backdrop of the menu
//   help              the help page (texture "Menu/help", 640 x 900)
//   button_mahjong, button_animal, button_summer   the three tile sets
//   button_help, button_continue
//   button_easy, button_medium, button_hard, button_home
//   button_sound_on   shown while sound is on (tapping it switches sound off)
//   button_sound_off  shown while sound is off
#include <algorithm>
#include <string>

#include "fx/text_spacing.hpp"
#include "look/picture_names.hpp"
#include "look/screen_looks.hpp"
#include "look/text_sizes.hpp"
#include "menu/menu_script.hpp"
#include "menu/start_script.hpp"
#include "modes/modes_page.hpp"
#include "scenes/scenes.hpp"
#include "state/shared_names.hpp"
#include "state/tile_sets.hpp"

namespace {

constexpr const char* kHelpTexture = "Menu/help";

// A button that reaches the menu through the menu object's handle, so a click
// after the menu has gone does nothing.
template <class F>
void Bind(pp::UiButton& button, pp::ObjectRef menu, F handler) {
  button.onClick = [menu, handler] {
    if (pp::GameObject* obj = menu.Get())
      if (auto* script = obj->GetComponent<MenuScript>()) handler(*script);
  };
}

pp::GameObject& AddButton(pp::World& world, pp::GameObject& canvas, std::string_view name,
                          const char* picture, const char* label, pp::Vec2 centre, pp::Vec2 size) {
  pp::GameObject& obj = world.CreateObject(std::string(name), &canvas);
  obj.SetLocalPosition({centre.x, centre.y, 0});
  obj.AddComponent<pp::UiRect>().size = size;
  obj.AddComponent<pp::UiImage>().picture = picture;
  obj.AddComponent<pp::UiButton>().icon = picture;
  if (label != nullptr && label[0] != '\0') {
    pp::GameObject& text = world.CreateObject("Label", &obj);
    auto& t = text.AddComponent<pp::UiText>();
    t.fontSize =
        std::max(look::kMenu.smallestFont, static_cast<int>(size.y * look::kMenu.labelFont));
    t.color = look::kMenu.label;
    t.outline = true;
    t.SetText(pp::Tr(label));
  }
  return obj;
}

pp::GameObject& AddTitle(pp::World& world, pp::GameObject& canvas, std::string_view name,
                         const char* text, pp::Vec2 centre, int fontSize) {
  const float spacing = look::kMenu.titleSpacing * static_cast<float>(fontSize);
  // The spacing pushes every letter but the first to the right; the title
  // starts left by half of that so that it stays centred.
  const float spread = spacing * static_cast<float>(pp::DecodeUtf8(text).size() - 1);
  pp::GameObject& obj = world.CreateObject(std::string(name), &canvas);
  obj.SetLocalPosition({centre.x - 0.5f * spread, centre.y, 0});
  obj.AddComponent<pp::UiRect>().size = {look::kMenu.textWidth * 2 * centre.x,
                                         look::kMenu.titleBoxHeight * static_cast<float>(fontSize)};
  auto& t = obj.AddComponent<pp::UiText>();
  t.fontSize = fontSize;
  t.color = look::kMenu.title;
  t.outline = true;
  t.SetText(text);
  obj.AddComponent<TextSpacing>()._textSpacing = spacing;
  return obj;
}

int TitleSize(float sw, float sh) {
  const look::MenuLook& k = look::kMenu;
  return std::max(k.titleSmallest,
                  static_cast<int>(std::min(sw * k.titleOfWidth, sh * k.titleOfHeight)));
}
pp::Vec2 TitleAt(float sw, float sh) {
  return {look::kMenu.titleAt.x * sw, look::kMenu.titleAt.y * sh};
}

// The English (or other language's) title, or the Chinese one. The Chinese
// title comes from the chosen Chinese catalog (simplified or traditional);
// any other catalog may translate the other title.
std::string TitleText(bool zh) {
  const bool chinese = pp::E().translations().chosen().starts_with("zh");
  if (zh) return chinese ? pp::Tr("Pair Path") : "对对连";
  return chinese ? "Pair Path" : pp::Tr("Pair Path");
}

}  // namespace

void RegisterMenuResources(pp::Resources& resources) {
  resources.AddTexture(kHelpTexture, pp::Texture{look::pic::kHelp, 640, 900});
}

void BuildStartScene(pp::World& world) {
  world.CreateObject("StartScript").AddComponent<StartScript>();
  // The first picture a player sees is the game's: the title in the device
  // language, where the menu then shows it, on the warm colour of the top of
  // the menu's backdrop. A plain colour costs nothing to paint, so this is
  // on screen in the first frames; the menu's backdrop is painted meanwhile.
  pp::GameObject& group = world.CreateObject("StartGroup");
  world.CreateObject("Camera", &group).AddComponent<pp::Camera>().background =
      look::kMenu.startBackground;
  pp::GameObject& canvas = world.CreateObject("Canvas", &group);
  const float sw = static_cast<float>(pp::ScreenWidth());
  const float sh = static_cast<float>(pp::ScreenHeight());
  const int titleSize = TitleSize(sw, sh);
  const pp::Vec2 titleAt = TitleAt(sw, sh);
  const bool chinese = StartScript::NormaliseLanguage(pp::E().DeviceLanguage()) == "Chinese";
  AddTitle(world, canvas, "Title", TitleText(chinese).c_str(), titleAt, titleSize);
  // The menu comes next: its pictures are painted while this shows.
  pp::E().PaintSceneAhead(scene_names::kMenu);
}

void BuildMenuScene(pp::World& world) {
  const float sw = static_cast<float>(pp::ScreenWidth());
  const float sh = static_cast<float>(pp::ScreenHeight());
  const look::MenuLook& k = look::kMenu;
  pp::GameObject& group = world.CreateObject(MenuScript::kGroup.name());
  pp::GameObject& canvas = world.CreateObject(MenuScript::kCanvas.name(), &group);

  // The backdrop fills the whole window, beyond the screen in a wide one.
  pp::GameObject& background = world.CreateObject("Background", &canvas);
  background.SetLocalPosition({0.5f * sw, 0.5f * sh, 0});
  background.AddComponent<pp::UiRect>().size = {std::max(sw, static_cast<float>(pp::WindowWidth())),
                                                sh};
  background.AddComponent<pp::UiImage>().picture = look::pic::kMenuBackground;

  // Both titles active: the menu keeps the one of the device language.
  const int titleSize = TitleSize(sw, sh);
  const pp::Vec2 titleAt = TitleAt(sw, sh);
  AddTitle(world, canvas, MenuScript::kTitleEn.leaf(), TitleText(false).c_str(), titleAt,
           titleSize);
  AddTitle(world, canvas, MenuScript::kTitleZh.leaf(), TitleText(true).c_str(), titleAt, titleSize);

  // Buttons stacked down the middle; the difficulty page reuses the slots.
  const pp::Vec2 size{std::min(k.buttonMostWidth * sw, k.buttonAspect * k.buttonHeight * sh),
                      k.buttonHeight * sh};
  const float step = k.slotStep * sh;
  auto slot = [&](int i) {
    return pp::Vec2{0.5f * sw, k.firstSlot * sh - step * static_cast<float>(i)};
  };
  struct ButtonRow {
    pp::ScenePath path;
    const char* picture;
    const char* label;
    int slot;
    void (*handler)(MenuScript&);
  };
  // The first page: a button per tile set (tile_sets::kList), in its order,
  // then these.
  constexpr int kSets = tile_sets::kCount;
  const ButtonRow buttons[] = {
      {MenuScript::kPbContinue, look::pic::kButtonContinue, pp::TrId("Continue"), kSets,
       [](MenuScript& m) { m.OnButtonContinue(); }},
      {MenuScript::kPbHelp, look::pic::kButtonHelp, pp::TrId("Help"), kSets + 1,
       [](MenuScript& m) { m.OnButtonHelp(); }},
      {MenuScript::kPbEasy, look::pic::kButtonEasy, pp::TrId("Easy"), 0,
       [](MenuScript& m) { m.OnButtonEasy(); }},
      {MenuScript::kPbMedium, look::pic::kButtonMedium, pp::TrId("Medium"), 1,
       [](MenuScript& m) { m.OnButtonMedium(); }},
      {MenuScript::kPbHard, look::pic::kButtonHard, pp::TrId("Hard"), 2,
       [](MenuScript& m) { m.OnButtonHard(); }},
      {MenuScript::kPbHome, look::pic::kButtonHome, pp::TrId("Back"), 4,
       [](MenuScript& m) { m.OnButtonHome(); }},
  };

  // The controller sits on the group; the buttons bind to it by handle.
  pp::GameObject& menuObj = world.CreateObject(MenuScript::kController.name(), &group);
  pp::ObjectRef menu = &menuObj;
  for (const tile_sets::Row& row : tile_sets::kList) {
    const int set = tile_sets::NumberOf(row.set);
    pp::GameObject& b =
        AddButton(world, canvas, row.button, row.buttonPicture, row.name, slot(set), size);
    Bind(*b.GetComponent<pp::UiButton>(), menu, [set](MenuScript& m) { m.OnButtonPlaySet(set); });
  }
  for (const ButtonRow& s : buttons) {
    pp::GameObject& b =
        AddButton(world, canvas, s.path.leaf(), s.picture, s.label, slot(s.slot), size);
    Bind(*b.GetComponent<pp::UiButton>(), menu, s.handler);
  }
  // Continue says which run it resumes, in a second line the menu fills in.
  if (pp::GameObject* b = canvas.FindChild("PbContinue")) {
    if (pp::GameObject* label = b->FindChild("Label")) {
      label->SetLocalPosition({0, k.continueUp * size.y, 0});
      label->GetComponent<pp::UiText>()->fontSize =
          std::max(k.smallestFont, static_cast<int>(size.y * k.continueFont));
    }
    pp::GameObject& run = world.CreateObject(MenuScript::kRunText, b);
    run.SetLocalPosition({0, -k.sublineDown * size.y, 0});
    auto& t = run.AddComponent<pp::UiText>();
    t.fontSize = std::max(k.sublineSmallest, static_cast<int>(size.y * k.sublineFont));
    t.color = look::kMenu.subline;
    t.outline = true;
  }
  // The difficulty page's heading: the tile set chosen, above Easy.
  pp::GameObject& tileSet = world.CreateObject("TextTileSet", &canvas);
  tileSet.SetLocalPosition({0.5f * sw, k.firstSlot * sh + k.headingAbove * step, 0});
  tileSet.AddComponent<pp::UiRect>().size = {k.textWidth * sw, k.headingHeight * size.y};
  auto& heading = tileSet.AddComponent<pp::UiText>();
  heading.fontSize = std::max(k.smallestFont, static_cast<int>(size.y * k.headingFont));
  heading.color = look::kMenu.title;
  heading.outline = true;
  heading.alignment = pp::TextAnchor::MiddleCenter;
  tileSet.SetActive(false);

  // The difficulty page's records, one line per difficulty (the records are
  // kept per difficulty, whatever the tile set), in the room between Hard and
  // Back, at the size of the play HUD's captions.
  pp::GameObject& records = world.CreateObject(MenuScript::kRecords.name(), &canvas);
  const int recordSize = static_cast<int>(look::kCaptionSize * sw / 720);
  const float pitch = look::kCaptionLinePitch * static_cast<float>(recordSize);
  const float roomTop = slot(2).y - size.y / 2, roomBottom = slot(4).y + size.y / 2;
  for (int level = 0; level < 3; ++level) {
    const pp::ScenePath& path = MenuScript::kRecordLines[level];
    pp::GameObject& line = world.CreateObject(path.name(), &records);
    line.SetLocalPosition(
        {0.5f * sw, (roomTop + roomBottom) / 2 + pitch * static_cast<float>(1 - level), 0});
    line.AddComponent<pp::UiRect>().size = {k.textWidth * sw, pitch};
    auto& t = line.AddComponent<pp::UiText>();
    t.fontSize = recordSize;
    t.color = heading.color;
    t.outline = true;
    t.alignment = pp::TextAnchor::MiddleCenter;
  }
  records.SetActive(false);

  // The sound switch in the top right corner; the button shown while sound
  // is on passes 1 (switch off), the other 2 (switch on).
  const float side = std::min(k.soundOfWidth * sw, k.soundOfHeight * sh);
  const pp::Vec2 corner{sw - k.soundInset * side, sh - k.soundInset * side};
  pp::GameObject& on = AddButton(world, canvas, MenuScript::kPbSoundOn.leaf(),
                                 look::pic::kButtonSoundOn, nullptr, corner, {side, side});
  Bind(*on.GetComponent<pp::UiButton>(), menu, [](MenuScript& m) { m.OnButtonSound(1); });
  pp::GameObject& off = AddButton(world, canvas, MenuScript::kPbSoundOff.leaf(),
                                  look::pic::kButtonSoundOff, nullptr, corner, {side, side});
  Bind(*off.GetComponent<pp::UiButton>(), menu, [](MenuScript& m) { m.OnButtonSound(2); });

  // The entry to the page beside the classic game, in the corner opposite
  // the sound switch.
  modes::AddModesEntry(world);
  AttachKeyboardPlay(world);
  menuObj.AddComponentWith<MenuScript>(
      [&](MenuScript& m) { m.myGUI_Dialog_Help = pp::E().resources().LoadTexture(kHelpTexture); });
}
