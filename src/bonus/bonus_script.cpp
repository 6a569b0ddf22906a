// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "bonus/bonus_script.hpp"
#include "platform/countdown.hpp"

#include <algorithm>
#include <utility>

#include "platform/engine.hpp"
#include "state/shared_names.hpp"

namespace {

constexpr const char* kCardPathPrefix = "Bonus/";
constexpr float kGuardTime = 1.0f;  // no choice sooner after the deal
constexpr float kFlightTime = 0.5f;
constexpr float kFlightSpeed = 5.0f;  // units per second
constexpr float kTurnDelay = 0.3f;    // from the touch to the turn
constexpr float kTurnTime = 0.5f;
constexpr float kTurnSpeed = 320.0f;  // degrees per second
const pp::Vec3 kBackUp{90, 180, 0};   // Euler angles showing the back
const pp::Vec3 kFaceUp{270, 180, 0};  // and the face
const pp::Vec3 kCardScale{1.75f, 1.75f, 0.6f};

}  // namespace

std::span<const pp::MessageEntry> BonusScript::Messages() const {
  static const pp::MessageEntry kMessages[] = {
      pp::Handle<&BonusScript::BonusStart1>(messages::kBonusStart1),
      pp::Handle<&BonusScript::BonusSeledObject>(messages::kBonusSeledObject),
      pp::Handle<&BonusScript::HideBonusCard>(messages::kHideBonusCard),
  };
  return kMessages;
}

void BonusScript::Awake() {
  childCubeObj.fill({});
  childCubeObjNewPos.fill(pp::Vec3(0));
  childCubeObjMoveTime.fill(0);
}

// Bounds are tested from the widest screen down, so their order matters: 768 x 1024 gives 0.75 and
// -0.015, 1080 x 1920 gives 0.5625 and 0.15, 1080 x 2400 gives 0.45 and 0.07.
float BonusScript::ScreenOffsetFor(float rateWH) {
  if (rateWH >= 0.74f) return -0.015f;
  if (rateWH >= 0.63f) return 0.03f;
  if (rateWH >= 0.51f) return 0.15f;
  return 0.07f;  // the tallest screens
}

void BonusScript::Start() {
  SelLevel = MenuScriptState::SelLevel;
  RateWH = static_cast<float>(pp::ScreenWidth()) / static_cast<float>(pp::ScreenHeight());
  ScreenOffsetY = ScreenOffsetFor(RateWH);
}

// MaxActCard is open to change from outside, so the loops use this clamped count to stay within
// the card arrays.
int BonusScript::DealtCards() const { return std::clamp(MaxActCard, 0, kMaxCards); }

// The span refers to the member array itself, so swaps made through it last. Harder decks hold a
// larger share of prize 0: 8 of 20, 10 of 23, 13 of 27.
std::span<int> BonusScript::Deck(int rel) {
  if (rel == 0) return TabDefInit1;
  if (rel == 1) return TabDefInit2;
  return TabDefInit3;
}

void BonusScript::BonusStart1() {
  // The copy made before the first frame may predate the play controller's
  // restore of a continued run; by the deal the run's difficulty is settled.
  SelLevel = MenuScriptState::SelLevel;
  pp::Log("BounsStart1 ....... ");
  SeledFlag = false;
  SeledCardOpened = false;
  BusyTime = kGuardTime;
  InitRandomCard(SelLevel);
  CreateCube(SelLevel);
  SetatupMoveToNewPos();
}

void BonusScript::InitRandomCard(int rel) {
  std::span<int> deck = Deck(rel);
  const int swaps = rel == 0 ? 200 : rel == 1 ? 300 : 400;
  const int n = static_cast<int>(deck.size());
  // The deck keeps its order between rounds: each shuffle starts from the
  // previous one.
  for (int s = 0; s < swaps; ++s) {
    const int a = pp::RandomRange(n);
    const int b = pp::RandomRange(n);
    std::swap(deck[static_cast<size_t>(a)], deck[static_cast<size_t>(b)]);
  }
  pp::Log("InitRandomCard " + std::to_string(rel));
  for (int i = 0; i < 4; ++i)
    pp::Log("InitRandomCard " + std::to_string(i) + " " +
            std::to_string(deck[static_cast<size_t>(i)]));
}

void BonusScript::CreateCube(int rel) {
  std::span<int> deck = Deck(rel);
  pp::World& world = pp::TheWorld();
  const pp::Resources& resources = pp::E().resources();
  const pp::Vec3 start{-0.25f * MasterStepX, 0, ScreenOffsetY - 1.65f * MasterStepY};
  for (int i = 0; i < DealtCards(); ++i) {
    const size_t slot = static_cast<size_t>(i);
    const int v = deck[slot];
    const std::string path = kCardPathPrefix + CardOrgName[static_cast<size_t>(v)];
    quatAng = pp::EulerToQuat(kBackUp);
    pp::GameObject* card = world.Instantiate(resources.LoadTemplate(path), start, quatAng);
    childCubeObj[slot] = card;
    if (card == nullptr) {
      pp::LogError("Missing bonus card template " + path);
    } else {
      card->SetLocalScale(kCardScale);
      // Level 1, slot 2 and prize 4 give Bonus_1_2_4. The prize must stay a single digit at the
      // end, because only the final character is read back.
      card->SetName("Bonus_" + std::to_string(rel) + "_" + std::to_string(i) + "_" +
                    std::to_string(v));
    }
    // With four cards the factor is 3.75, 1.25, -1.25 and -3.75, a row centred on x = 0 with slot
    // 0 at the largest x, 0.855.
    const float x =
        MasterStepX * (0.5f * (5.0f * static_cast<float>(MaxActCard - i) - 5.0f - 9.5f) + 1.0f);
    childCubeObjNewPos[slot] = pp::Vec3(x, 0, 1.35f * MasterStepY + ScreenOffsetY);
  }
}

void BonusScript::SetatupMoveToNewPos() {
  for (int i = 0; i < DealtCards(); ++i) childCubeObjMoveTime[static_cast<size_t>(i)] = kFlightTime;
}

void BonusScript::MoveToNewPos(float dtime) {
  for (int i = 0; i < DealtCards(); ++i) {
    const size_t slot = static_cast<size_t>(i);
    if (childCubeObjMoveTime[slot] <= 0) continue;
    pp::CountDown(childCubeObjMoveTime[slot], dtime);
    // In 0.5 s at 5 units per second a card can cover 2.5 units. With four cards and the default
    // steps the longest way is about 1.45, so they land before the timer ends and MoveTowards
    // holds them at the target.
    if (pp::GameObject* card = childCubeObj[slot].Get())
      card->SetPosition(
          pp::MoveTowards(card->position(), childCubeObjNewPos[slot], kFlightSpeed * dtime));
  }
}

void BonusScript::UpdateRotateToForGround(float dtime) {
  if (SeledDelayTime > 0) {
    pp::CountDown(SeledDelayTime, dtime);
    // The turn itself begins on the next frame, as this one returns below.
    if (SeledDelayTime <= 0) SeledRotTime = kTurnTime;
    return;
  }
  if (SeledRotTime <= 0) return;
  pp::CountDown(SeledRotTime, dtime);
  pp::GameObject* card = SeledCardObject.Get();
  if (card != nullptr) {
    const float pitch = card->eulerAngles().x;
    // The pitch goes from 90 down through 0 and on towards 270. The turn time allows about 160 of
    // those 180 degrees; setting the exact angles at the end closes the gap.
    if (pitch > 270 || pitch < 91) card->Rotate({-kTurnSpeed * dtime, 0, 0}, pp::Space::Self);
  }
  if (SeledRotTime <= 0) {
    if (card != nullptr) card->SetEulerAngles(kFaceUp);
    SeledCardOpened = true;
  }
}

void BonusScript::Update() {
  const float dt = pp::DeltaTime();
  MoveToNewPos(dt);
  UpdateRotateToForGround(dt);
  if (BusyTime > 0) pp::CountDown(BusyTime, dt);
}

void BonusScript::BonusSeledObject(std::string str) {
  // One choice per deal, none while the cards settle. A name without a last
  // character holds no prize and is not a choice.
  if (SeledFlag || BusyTime > 0 || str.empty()) return;
  SeledFlag = true;
  pp::Log(std::string(messages::kBonusSeledObject) + " " + str);
  SeledCardName = str;
  // If no object has this name, the timers still run and the prize still counts; only the visible
  // turn is missing.
  SeledCardObject = pp::TheWorld().Find(str);
  SeledDelayTime = kTurnDelay;
  // The prize is the name's last character; the controller ignores anything
  // outside 0..5.
  const int value = static_cast<unsigned char>(str.back()) - '0';
  PlayScriptState::SeledBonusValue = value;
  pp::Log("SeledBonusVale " + std::to_string(value));
  PlayScriptState::SeledBonusFlag = true;
}

void BonusScript::HideBonusCard() {
  for (int i = 0; i < DealtCards(); ++i)
    if (pp::GameObject* card = childCubeObj[static_cast<size_t>(i)].Get()) card->SetActive(false);
}
