// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The "Modes" scene, built in code and laid out from the screen at build
// time, and the menu's round entry to it.
//
// Pictures it asks for (look/modes_look.hpp): button_modes, modes_button,
// modes_button_play, modes_button_back, modes_panel, modes_chip; and the
// menu's backdrop, menu_background.
#include <algorithm>
#include <string>

#include "look/modes_look.hpp"
#include "look/picture_names.hpp"
#include "menu/menu_script.hpp"
#include "modes/modes_page.hpp"
#include "modes/statistics.hpp"
#include "platform/engine.hpp"
#include "state/version.hpp"

namespace modes {

namespace {

namespace lk = look::modes;

// Where the page's objects go, from the screen's size.
struct Layout {
  float sw, sh;
  float Y(float fromTop) const { return sh * (1 - fromTop); }
  pp::Vec2 At(float x, float fromTop) const { return {x * sw, Y(fromTop)}; }
  // What sizes go by: the height, but no more than a 9:16 screen's of this
  // width, so a tall narrow screen keeps its lines within the width.
  float U() const { return std::min(sh, sw * 16.0f / 9.0f); }
  int Font(float ofHeight) const { return std::max(10, static_cast<int>(ofHeight * U())); }
  // A button's size: its share of the width, never taller than the row.
  pp::Vec2 ButtonSize(float ofWidth) const { return {ofWidth * sw, lk::kButtonH * U()}; }
};

using Handler = void (*)(ModesPage&);

void Bind(pp::GameObject& button, pp::ObjectRef page, Handler handler) {
  button.GetComponent<pp::UiButton>()->onClick = [page, handler] {
    if (pp::GameObject* obj = page.Get())
      if (auto* script = obj->GetComponent<ModesPage>()) handler(*script);
  };
}

pp::GameObject& AddText(pp::World& world, pp::GameObject& parent, std::string name, pp::Vec2 at,
                        pp::Vec2 size, int fontSize, pp::Color color,
                        pp::TextAnchor align = pp::TextAnchor::MiddleCenter) {
  pp::GameObject& obj = world.CreateObject(std::move(name), &parent);
  obj.SetLocalPosition({at.x, at.y, 0});
  obj.AddComponent<pp::UiRect>().size = size;
  auto& t = obj.AddComponent<pp::UiText>();
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = align;
  return obj;
}

pp::GameObject& AddImage(pp::World& world, pp::GameObject& parent, std::string name,
                         const char* picture, pp::Vec2 at, pp::Vec2 size) {
  pp::GameObject& obj = world.CreateObject(std::move(name), &parent);
  obj.SetLocalPosition({at.x, at.y, 0});
  obj.AddComponent<pp::UiRect>().size = size;
  obj.AddComponent<pp::UiImage>().picture = picture;
  return obj;
}

// A button with its text in the child "Label" (filled in by the page).
pp::GameObject& AddButton(pp::World& world, pp::GameObject& parent, std::string name,
                          const char* picture, pp::Vec2 at, pp::Vec2 size, pp::ObjectRef page,
                          Handler handler, float fontOfHeight = 0.4f) {
  pp::GameObject& obj = AddImage(world, parent, std::move(name), picture, at, size);
  obj.AddComponent<pp::UiButton>().icon = picture;
  Bind(obj, page, handler);
  pp::GameObject& label = world.CreateObject(kLabel, &obj);
  // Buttons with an icon keep its badge on the left clear.
  const bool badge = picture == lk::kButtonPlay || picture == lk::kButtonBack;
  label.SetLocalPosition({badge ? 0.4f * size.y : 0, 0, 0});
  label.AddComponent<pp::UiRect>().size = {size.x - (badge ? size.y : 0.2f * size.y), size.y};
  auto& t = label.AddComponent<pp::UiText>();
  t.fontSize = std::max(10, static_cast<int>(size.y * fontOfHeight));
  t.color = lk::kLabel;
  t.outline = true;
  return obj;
}

pp::GameObject& AddPage(pp::World& world, pp::GameObject& canvas, const pp::ScenePath& path) {
  pp::GameObject& page = world.CreateObject(path.name(), &canvas);
  page.SetActive(false);
  return page;
}

void BuildHub(pp::World& world, pp::GameObject& canvas, const Layout& l, pp::ObjectRef page) {
  pp::GameObject& hub = AddPage(world, canvas, kHub);
  const pp::Vec2 wideText{0.9f * l.sw, 1.6f * lk::kTextSize * l.U()};
  auto panel = [&](const char* name, float top, float bottom) {
    AddImage(world, hub, name, lk::kPanel, {0.5f * l.sw, l.Y(0.5f * (top + bottom))},
             {0.94f * l.sw, (bottom - top) * l.sh});
  };
  panel("DailyPanel", lk::kDailyPanelTop, lk::kDailyPanelBottom);
  panel("NumberPanel", lk::kNumberPanelTop, lk::kNumberPanelBottom);

  AddText(world, hub, kDailyTitle.name(), l.At(0.5f, lk::kDailyTitleY), wideText,
          l.Font(1.15f * lk::kTextSize), lk::kTitle);
  AddText(world, hub, kDailyKind.name(), l.At(0.5f, lk::kDailyKindY), wideText,
          l.Font(lk::kTextSize), lk::kInk);
  AddText(world, hub, kDailyStatus.name(), l.At(0.5f, lk::kDailyStatusY), wideText,
          l.Font(lk::kTextSize), lk::kInk);
  AddText(world, hub, kDailyStreak.name(), l.At(0.5f, lk::kDailyStreakY), wideText,
          l.Font(lk::kTextSize), lk::kSoftInk);
  AddButton(world, hub, kPbDailyPlay.name(), lk::kButtonPlay, l.At(0.5f, lk::kDailyPlayY),
            l.ButtonSize(0.5f), page, [](ModesPage& p) { p.OnPlayDaily(); });

  AddText(world, hub, kNumberTitle.name(), l.At(0.5f, lk::kNumberTitleY), wideText,
          l.Font(1.15f * lk::kTextSize), lk::kTitle);
  // Six digits, the leftmost first, with a step up above and down below.
  static constexpr Handler kUp[kDigits] = {
      [](ModesPage& p) { p.OnDigitStep(0, 1); }, [](ModesPage& p) { p.OnDigitStep(1, 1); },
      [](ModesPage& p) { p.OnDigitStep(2, 1); }, [](ModesPage& p) { p.OnDigitStep(3, 1); },
      [](ModesPage& p) { p.OnDigitStep(4, 1); }, [](ModesPage& p) { p.OnDigitStep(5, 1); }};
  static constexpr Handler kDown[kDigits] = {
      [](ModesPage& p) { p.OnDigitStep(0, -1); }, [](ModesPage& p) { p.OnDigitStep(1, -1); },
      [](ModesPage& p) { p.OnDigitStep(2, -1); }, [](ModesPage& p) { p.OnDigitStep(3, -1); },
      [](ModesPage& p) { p.OnDigitStep(4, -1); }, [](ModesPage& p) { p.OnDigitStep(5, -1); }};
  const float pitch = 0.135f;
  const pp::Vec2 step{lk::kStepW * l.sw, lk::kStepH * l.U()};
  for (int d = 0; d < kDigits; ++d) {
    const float x = 0.5f + (static_cast<float>(d) - 2.5f) * pitch;
    const std::string n = std::to_string(d);
    SetLabelText(AddButton(world, hub, kPbDigitUp + n, lk::kButton, l.At(x, lk::kDigitUpY), step,
                           page, kUp[d], 0.6f),
                 "+");
    AddText(world, hub, kDigitText + n, l.At(x, lk::kDigitY),
            {step.x, 1.3f * lk::kDigitSize * l.U()}, l.Font(lk::kDigitSize), lk::kInk);
    SetLabelText(AddButton(world, hub, kPbDigitDown + n, lk::kButton, l.At(x, lk::kDigitDownY),
                           step, page, kDown[d], 0.6f),
                 "-");
  }
  const pp::Vec2 third = l.ButtonSize(lk::kThirdW);
  AddButton(world, hub, kPbNumberSet.name(), lk::kButton, l.At(0.18f, lk::kNumberOptionsY), third,
            page, [](ModesPage& p) { p.OnCycleSet(); });
  AddButton(world, hub, kPbNumberLevel.name(), lk::kButton, l.At(0.5f, lk::kNumberOptionsY), third,
            page, [](ModesPage& p) { p.OnCycleLevel(); });
  AddButton(world, hub, kPbNumberPace.name(), lk::kButton, l.At(0.82f, lk::kNumberOptionsY), third,
            page, [](ModesPage& p) { p.OnCyclePace(); });
  AddButton(world, hub, kPbNumberPlay.name(), lk::kButtonPlay, l.At(0.5f, lk::kNumberPlayY),
            l.ButtonSize(lk::kWideW), page, [](ModesPage& p) { p.OnPlayNumbered(); });

  AddButton(world, hub, kPbRelaxed.name(), lk::kButtonPlay, l.At(0.5f, lk::kRelaxedY),
            l.ButtonSize(0.8f), page, [](ModesPage& p) { p.OnPlayRelaxed(); });
  AddButton(world, hub, kPbStatistics.name(), lk::kButton, l.At(0.18f, lk::kPagesY), third, page,
            [](ModesPage& p) { p.OnOpen(ModesPage::kPageStatistics); });
  AddButton(world, hub, kPbSettings.name(), lk::kButton, l.At(0.5f, lk::kPagesY), third, page,
            [](ModesPage& p) { p.OnOpen(ModesPage::kPageSettings); });
  AddButton(world, hub, kPbAbout.name(), lk::kButton, l.At(0.82f, lk::kPagesY), third, page,
            [](ModesPage& p) { p.OnOpen(ModesPage::kPageAbout); });
}

void BuildStatistics(pp::World& world, pp::GameObject& canvas, const Layout& l) {
  pp::GameObject& stats = AddPage(world, canvas, kStatistics);
  const int font = std::min(l.Font(lk::kSmallSize), static_cast<int>(0.04f * l.sw));
  const float columnX[4] = {0.24f, 0.57f, 0.74f, 0.91f};
  const float columnW[4] = {0.44f, 0.17f, 0.17f, 0.17f};
  int r = 0;
  for (const StatRow& row : StatRows()) {
    const float y = lk::kStatFirstY + lk::kStatStep * static_cast<float>(r);
    const bool heading = row.kind == StatRow::Kind::kHeading || row.kind == StatRow::Kind::kGroup;
    for (int c = 0; c < 4; ++c) {
      AddText(world, stats, kStatCell + std::to_string(r) + "_" + std::to_string(c),
              l.At(columnX[c], y), {columnW[c] * l.sw, lk::kStatStep * l.sh}, font,
              heading ? lk::kTitle : lk::kInk,
              c == 0 ? pp::TextAnchor::MiddleLeft : pp::TextAnchor::MiddleCenter);
    }
    ++r;
  }
  // The last 30 days, six to a row, today last.
  for (int i = 0; i < kCalendarDays; ++i) {
    const float x = 0.5f + (static_cast<float>(i % 6) - 2.5f) * 0.14f;
    const float y = lk::kCalendarTop + static_cast<float>(i / 6) * 1.2f * lk::kChipH;
    pp::GameObject& chip = AddImage(world, stats, kCalendarDay + std::to_string(i), lk::kChip,
                                    l.At(x, y), {lk::kChipW * l.sw, lk::kChipH * l.U()});
    AddText(world, chip, kLabel, {0, 0}, {lk::kChipW * l.sw, lk::kChipH * l.U()}, font, lk::kInk);
  }
  AddText(world, stats, "Legend", l.At(0.5f, lk::kLegendY), {0.94f * l.sw, lk::kStatStep * l.sh},
          font, lk::kSoftInk)
      .GetComponent<pp::UiText>()
      ->SetText(pp::Tr("Green: cleared · orange: played · grey: not played"));
}

void BuildSettings(pp::World& world, pp::GameObject& canvas, const Layout& l, pp::ObjectRef page) {
  pp::GameObject& settings = AddPage(world, canvas, kSettings);
  const pp::Vec2 wideText{0.9f * l.sw, 1.6f * lk::kTextSize * l.U()};
  auto heading = [&](const char* name, const char* text, float y) {
    AddText(world, settings, name, l.At(0.5f, y), wideText, l.Font(1.15f * lk::kTextSize),
            lk::kTitle)
        .GetComponent<pp::UiText>()
        ->SetText(pp::Tr(text));
  };
  heading("LanguageTitle", pp::TrId("Language"), lk::kLanguageTitleY);
  static constexpr Handler kLanguages[kLanguageCount] = {
      [](ModesPage& p) { p.OnLanguage(0); }, [](ModesPage& p) { p.OnLanguage(1); },
      [](ModesPage& p) { p.OnLanguage(2); }, [](ModesPage& p) { p.OnLanguage(3); }};
  for (int i = 0; i < kLanguageCount; ++i) {
    const float x = i % 2 == 0 ? 0.27f : 0.73f;
    const float y = i < 2 ? lk::kLanguageRow0Y : lk::kLanguageRow1Y;
    AddButton(world, settings, kPbLanguage + std::to_string(i), lk::kButton, l.At(x, y),
              l.ButtonSize(lk::kHalfW), page, kLanguages[i]);
  }
  heading("SoundTitle", pp::TrId("Sound"), lk::kSoundTitleY);
  AddButton(world, settings, kPbSound.name(), lk::kButton, l.At(0.5f, lk::kSoundY),
            l.ButtonSize(lk::kWideW), page, [](ModesPage& p) { p.OnSound(); });
  heading("MotionTitle", pp::TrId("Less motion"), lk::kMotionTitleY);
  AddText(world, settings, "MotionNote", l.At(0.5f, lk::kMotionNoteY), wideText,
          std::min(l.Font(lk::kSmallSize), static_cast<int>(0.034f * l.sw)), lk::kSoftInk)
      .GetComponent<pp::UiText>()
      ->SetText(pp::Tr("Tiles appear without turning; no particles."));
  AddButton(world, settings, kPbReduceMotion.name(), lk::kButton, l.At(0.5f, lk::kMotionY),
            l.ButtonSize(lk::kWideW), page, [](ModesPage& p) { p.OnReduceMotion(); });
}

// The fonts the game draws with, and their licences.
constexpr const char* kFontCredits[][2] = {
    {"DejaVu Sans, DejaVu Serif", "Bitstream Vera licence"},
    {"Droid Sans Fallback", "Apache License 2.0"},
    {"Noto Sans CJK", "SIL Open Font License 1.1"},
    {"Noto Color Emoji", "SIL Open Font License 1.1"},
};

void BuildAbout(pp::World& world, pp::GameObject& canvas, const Layout& l) {
  pp::GameObject& about = AddPage(world, canvas, kAbout);
  std::string text = pp::Tr("Pair Path") + "\n" +
                     pp::FormatText(pp::Tr("Version %s"), {std::string(version::kVersion)}) +
                     "\n\n" + pp::Tr("Licence: GPL-3.0-or-later") + "\n" +
                     pp::Tr(
                         "Free software: share it and change it\nunder the GNU General "
                         "Public License,\nversion 3 or any later version.") +
                     "\n\n" + pp::Tr("Fonts") + "\n";
  for (const auto& font : kFontCredits) text += std::string(font[0]) + "\n" + font[1] + "\n";
  const int font = std::min(l.Font(lk::kSmallSize), static_cast<int>(0.04f * l.sw));
  AddText(world, about, kAboutText.name(), l.At(0.5f, lk::kAboutY), {0.94f * l.sw, 0.7f * l.sh},
          font, lk::kInk)
      .GetComponent<pp::UiText>()
      ->SetText(text);
}

}  // namespace

void SetLabelText(pp::GameObject& button, const std::string& text) {
  if (pp::GameObject* label = button.FindChild(kLabel))
    if (auto* t = label->GetComponent<pp::UiText>()) t->SetText(text);
}

void BuildModesScene(pp::World& world) {
  const Layout l{static_cast<float>(pp::ScreenWidth()), static_cast<float>(pp::ScreenHeight())};
  pp::GameObject& group = world.CreateObject(kGroup.name());
  world.CreateObject("Camera", &group).AddComponent<pp::Camera>().background = {0.99f, 0.89f, 0.76f,
                                                                                1};
  pp::GameObject& canvas = world.CreateObject(kCanvas.name(), &group);
  AddImage(world, canvas, "Background", look::pic::kMenuBackground, {0.5f * l.sw, 0.5f * l.sh},
           {std::max(l.sw, static_cast<float>(pp::WindowWidth())), l.sh});
  AddText(world, canvas, kTitle.name(), l.At(0.5f, lk::kTitleY),
          {0.94f * l.sw, 1.5f * lk::kTitleSize * l.U()}, l.Font(lk::kTitleSize), lk::kTitle)
      .GetComponent<pp::UiText>()
      ->outline = false;

  pp::GameObject& controller = world.CreateObject(kController.name(), &group);
  pp::ObjectRef page = &controller;
  BuildHub(world, canvas, l, page);
  BuildStatistics(world, canvas, l);
  BuildSettings(world, canvas, l, page);
  BuildAbout(world, canvas, l);
  AddButton(world, canvas, kPbBack.name(), lk::kButtonBack, l.At(0.5f, lk::kBackY),
            l.ButtonSize(0.5f), page, [](ModesPage& p) { p.OnBack(); });
  controller.AddComponent<ModesPage>();
}

void AddModesEntry(pp::World& world) {
  pp::GameObject* canvas = world.Find(MenuScript::kCanvas);
  pp::GameObject* group = world.Find(MenuScript::kGroup);
  if (!canvas || !group) return;
  const float sw = static_cast<float>(pp::ScreenWidth());
  const float sh = static_cast<float>(pp::ScreenHeight());
  // The sound switch's size, in the opposite corner.
  const float side = std::min(lk::kEntrySide * sw, 0.08f * sh);
  pp::GameObject& button = world.CreateObject(kPbModes.name(), canvas);
  button.SetLocalPosition({0.75f * side, sh - 0.75f * side, 0});
  button.AddComponent<pp::UiRect>().size = {side, side};
  button.AddComponent<pp::UiImage>().picture = lk::kButtonModes;
  button.AddComponent<pp::UiButton>().icon = lk::kButtonModes;
  button.GetComponent<pp::UiButton>()->onClick = [] { ModesEntry::OnButtonModes(); };
  world.CreateObject(kModesEntry.name(), group).AddComponent<ModesEntry>();
}

}  // namespace modes
