// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The countdown bar and its marker, the time-up test, the HUD texts, the bonus prizes with
// their floating labels and the conversion of the time left into points after the last
// stage.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/countdown.hpp"
#include "platform/engine.hpp"
#include "play/play_script.hpp"
#include "play/scene_access.hpp"

namespace {

// Shares of the stage's time: below the first the clock hurries and the
// marker flashes, below the second it flashes faster, at the last the time
// is up.
constexpr float kHurryShare = 0.1f;
constexpr float kFastFlashShare = 0.05f;
constexpr float kTimeUpShare = 0.001f;

using M = MenuScriptState;

constexpr float kLabelLifetime = 3.0f;
constexpr float kLabelWidth = 300.0f, kLabelHeight = 100.0f;

struct Prize {
  const char* label;
  int seconds;  // time given back; 0 for the hint and reshuffle prizes
};
constexpr Prize kPrizes[6] = {{"+5", 5},   {"+10", 10}, {"+15", 15},
                              {"+20", 20}, {"+1", 0},   {"+1", 0}};

bool IsPrize(int rei) { return rei >= 0 && rei <= 5; }

// Label boxes are laid out for a 720 px wide screen.
float LabelScale() { return static_cast<float>(pp::ScreenWidth()) / 720.0f; }

// Takes the first free slot; a full pool skips the label.
template <size_t N>
void StartLabel(std::array<bool, N>& exist, std::array<float, N>& time, std::array<float, N>& x,
                std::array<float, N>& y, std::array<std::string, N>& text, float startX,
                float startY, const char* label) {
  for (size_t i = 0; i < N; ++i) {
    if (exist[i]) continue;
    x[i] = startX;
    y[i] = startY;
    // A new string moved in: GCC 12 at -O3 warns falsely (-Wrestrict, its bug
    // 105651) when a short literal is assigned over an existing string.
    text[i] = std::string(label);
    time[i] = kLabelLifetime;
    exist[i] = true;
    return;
  }
}

// Draws, lifts and expires the labels of one pool; `rise` is the share of the screen height
// per second that they rise. With `fade` a label fades over its last two thirds, so a
// stream of them reads as one rising trail rather than a pile.
template <size_t N>
void RunLabels(std::array<bool, N>& exist, std::array<float, N>& time, std::array<float, N>& x,
               std::array<float, N>& y, const std::array<std::string, N>& text,
               const pp::GuiStyle& style, float rise, float dtime, bool fade = false) {
  const float h = static_cast<float>(pp::ScreenHeight());
  pp::GuiStyle faded = style;
  for (size_t i = 0; i < N; ++i) {
    if (!exist[i] || !(time[i] > 0)) continue;
    pp::CountDown(time[i], dtime);
    faded.normal.textColor.a =
        style.normal.textColor.a *
        (fade ? std::clamp(time[i] / (kLabelLifetime * 0.66f), 0.0f, 1.0f) : 1.0f);
    // Centred on where it started (the rect's left edge is half its width to the left).
    pp::E().gui().Label(
        pp::Rect{x[i], y[i], kLabelWidth * LabelScale(), kLabelHeight * LabelScale()}, text[i],
        &faded);
    y[i] += h * -rise * dtime;
    if (time[i] <= 0) exist[i] = false;
  }
}

}  // namespace

void PlayScript::CreateLabelStyles() {
  // The prize label is big, bright and outlined, centred under (or above) what it rewards.
  ExtraObjsFont = pp::GuiStyle{};
  ExtraObjsFont.normal.textColor = labelLook.prize;
  ExtraObjsFont.fontSize = static_cast<int>(DevScale * static_cast<float>(labelLook.prizeSize));
  ExtraObjsFont.alignment = pp::TextAnchor::UpperCenter;
  ExtraTimerFont = pp::GuiStyle{};
  ExtraTimerFont.normal.textColor = labelLook.time;
  ExtraTimerFont.fontSize = static_cast<int>(DevScale * static_cast<float>(labelLook.timeSize));
  ExtraTimerFont.alignment = pp::TextAnchor::UpperCenter;
}

void PlayScript::UpdateProgressValue(float val, float dtime) {
  const float r = std::min((MaxDefTime - val) / MaxDefTime, 1.05f);
  if (pp::GameObject* bar = ProgressObject.Get()) {
    pp::Vec3 s = bar->localScale();
    s.x = r * kBarFullScale;
    bar->SetLocalScale(s);
  }

  UpdateSecondsLeft(MaxDefTime - val, r < kHurryShare && !PauseFlag);
  if (!PauseFlag) {
    // What the clock does next at a time of its own (the next second shown,
    // the hurry, the time up) is due then, however still the stage is. It
    // reads the run's time as it was before this frame's step: in the next
    // frame it reads this frame's end.
    const float left = MaxDefTime - val, next = left - dtime;
    for (const float at : {std::ceil(left) - 1, kHurryShare * MaxDefTime,
                           kFastFlashShare * MaxDefTime, kTimeUpShare * MaxDefTime})
      if (left > at) pp::NoteCountdown(std::max(next - at, 0.0f));
  }
  if (r <= kTimeUpShare) {  // time up, reported once and never over a cleared board
    if (FinalFlag == final_flag::kRunning) FinalFlag = final_flag::kTimeUp;
    return;
  }
  if (play::ending::FreezesMarker(GameOverType)) return;

  pp::Vec3 pos = CowOrgPas;
  if (pp::GameObject* hurry = ImageCowHurry.Get()) pos = hurry->position();
  // The marker rides the bar: with more time left than the stage allows (a
  // time prize) it waits at the bar's full end rather than run on over the
  // seconds beside it.
  pos.x = CowDestPos.x + std::min(r, 1.0f) * (CowOrgPas.x - CowDestPos.x);

  bool hurry = false, run = false, pause = false;
  if (PauseFlag) {
    pause = true;
    CowFlashTime = 0;
  } else if (r < kHurryShare) {
    const float period = r < kFastFlashShare ? 0.2f : 0.5f;
    CowFlashTime += dtime;
    if (CowFlashTime >= period) {
      CowFlashCount += 1;
      CowFlashTime = 0;
    }
    pp::NoteCountdown(period - CowFlashTime);  // the next flash
    const bool odd = CowFlashCount % 2 != 0;
    hurry = !odd;
    run = odd;
  } else {
    run = true;
    CowFlashTime = 0;
  }
  play::SetActive(ImageCowHurry, hurry);
  play::SetActive(ImageCowStart, run);
  play::SetActive(ImageCowPause, pause);
  for (const pp::ObjectRef& image : {ImageCowHurry, ImageCowStart, ImageCowPause})
    if (pp::GameObject* obj = image.Get()) obj->SetPosition(pos);
}

void PlayScript::UpdateValue() {
  play::SetText(TextLevel, SelLevelName);
  play::SetText(TextTiles, std::to_string(CardAmount));
  // The text named TextTime shows the run's score.
  play::SetText(TextTime, std::to_string(M::CurrentTotalScore));
}

void PlayScript::UpdateSecondsLeft(float secondsLeft, bool hurry) {
  // Whole seconds, rounded up, so the number reaches 0 only when the time is up.
  const int shown = secondsLeft > 0 ? static_cast<int>(std::ceil(secondsLeft)) : 0;
  play::SetText(TextSeconds, std::to_string(shown));
  const pp::Color color = hurry ? labelLook.secondsHurry : labelLook.seconds;
  if (pp::GameObject* obj = TextSeconds.Get())
    if (auto* t = obj->GetComponent<pp::UiText>(); t && t->color != color) {
      t->color = color;
      obj->MarkChanged();
    }
}

void PlayScript::ShowResults(const pp::ObjectRef& dialog, bool newBest) {
  pp::GameObject* root = dialog.Get();
  pp::GameObject* canvas = root ? root->FindChild(play::kCanvas) : nullptr;
  if (!canvas) return;
  // RecordScore keeps the best from before this run; a written record is the run's score.
  const int best = newBest ? M::CurrentTotalScore : RecordScore;
  auto set = [&](const char* name, const std::string& text) {
    if (pp::GameObject* obj = canvas->FindChild(name))
      if (auto* t = obj->GetComponent<pp::UiText>()) t->SetText(text);
  };
  set(play::kResultScore,
      pp::FormatText(pp::Tr("Score %s"), {std::to_string(M::CurrentTotalScore)}));
  set(play::kResultBest, pp::FormatText(pp::Tr("Best %s"), {std::to_string(best)}));
  if (pp::GameObject* mark = canvas->FindChild(play::kResultNewBest)) mark->SetActive(newBest);
}

void PlayScript::AddExtraProc(int rei) {
  if (!IsPrize(rei)) return;
  if (rei <= 3) {
    M::CurrentRunTime -= static_cast<float>(kPrizes[rei].seconds);
  } else if (rei == 4) {
    M::HintCount += 1;
    SetHintValue();
  } else {
    M::ReshuffleCount += 1;
    SetReshuffleValue();
  }
}

void PlayScript::CreateExtraObjs(int rei) {
  if (!IsPrize(rei)) return;
  const pp::ObjectRef& anchorRef = rei <= 3 ? ImageCowStart : rei == 4 ? PbHint : PbReshuffle;
  pp::GameObject* anchor = anchorRef.Get();
  if (!anchor) return;
  const float h = static_cast<float>(pp::ScreenHeight());
  // HUD positions are pixels with y upward; labels are drawn from the top. A time prize
  // starts under the clock marker and rises at most to its lower edge, so it never
  // covers the marker; a hint or reshuffle prize starts above its button.
  const float rise = 0.005f * h * kLabelLifetime, gap = 4 * LabelScale();
  const auto* rect = anchor->GetComponent<pp::UiRect>();
  const float half = rect ? 0.5f * rect->size.y * anchor->lossyScale().y : 0;
  const float textH = 1.4f * static_cast<float>(ExtraObjsFont.fontSize);
  const float anchorTop = h - anchor->position().y - half;
  ExtraObjsOrgPosX = anchor->position().x - 0.5f * kLabelWidth * LabelScale();
  ExtraObjsOrgPosY = rei <= 3 ? anchorTop + 2 * half + rise + gap : anchorTop - gap - textH;
  StartLabel(ExtraObjsExist, ExtraObjsTime, ExtraObjsPosX, ExtraObjsPosY, ExtraObjsString,
             ExtraObjsOrgPosX, ExtraObjsOrgPosY, kPrizes[rei].label);
}

void PlayScript::UpdateExtraObjs(float dtime) {
  RunLabels(ExtraObjsExist, ExtraObjsTime, ExtraObjsPosX, ExtraObjsPosY, ExtraObjsString,
            ExtraObjsFont, 0.005f, dtime);
}

void PlayScript::CreateExtraTimer(int /*rev*/) {
  const float h = static_cast<float>(pp::ScreenHeight());
  pp::Vec3 score{0, 0, 0};
  float half = 0;  // of the score's box, which holds a score of any length
  if (pp::GameObject* t = TextTime.Get()) {
    score = t->position();
    if (const auto* rect = t->GetComponent<pp::UiRect>())
      half = 0.5f * rect->size.x * std::abs(t->lossyScale().x);
  }
  // Beside the score, left of its box, so that a "+" rises past the score and
  // its heading, never over them, however many digits the score has.
  const float centreX = score.x - half - 0.6f * static_cast<float>(ExtraTimerFont.fontSize);
  ExtraTimerOrgPosX = centreX - 0.5f * kLabelWidth * LabelScale();
  ExtraTimerOrgPosY = h - score.y - 0.01f * h;
  StartLabel(ExtraTimerExist, ExtraTimerTime, ExtraTimerPosX, ExtraTimerPosY, ExtraTimerString,
             ExtraTimerOrgPosX, ExtraTimerOrgPosY, "+");
}

void PlayScript::UpdateExtraTimer(float dtime) {
  RunLabels(ExtraTimerExist, ExtraTimerTime, ExtraTimerPosX, ExtraTimerPosY, ExtraTimerString,
            ExtraTimerFont, 0.015f, dtime, /*fade=*/true);
}

bool PlayScript::ConvertTimeChunk() {
  if (MaxDefTime - M::CurrentRunTime > 5.0f) {
    if (ExtraTimerCount % 5 == 0) CreateExtraTimer(0);
    ExtraTimerCount += 1;
    M::CurrentTotalScore += 100;
    M::CurrentScore += 100;
    M::CurrentRunTime += 5.0f;
    return true;
  }
  M::CurrentRunTime = MaxDefTime;  // the bar is empty; a rest of 5 s or less is dropped
  return false;
}
