// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The bonus round after a won stage: four face-down cards fly in over the
// empty board, the player turns one, and its prize (0..3: 5..20 s more time,
// 4: one more hint, 5: one more reshuffle) goes to the play controller
// through PlayScript::SeledBonusValue and SeledBonusFlag.
#pragma once

#include <array>
#include <span>
#include <string>

#include "platform/behaviour.hpp"
#include "state/shared_state.hpp"

class BonusScript : public pp::Behaviour, public BonusScriptState {
 public:
  static constexpr int kMaxCards = 5;  // size of the card arrays

  // When created: the card slots are empty.
  void Awake() override;
  // Before the first frame: the run's difficulty and the card row's shift for
  // the screen shape.
  void Start() override;
  // Once per frame: flight, turn of the chosen card, input guard.
  void Update() override;
  std::span<const pp::MessageEntry> Messages() const override;

  // Messages to "Scripts".
  void BonusStart1();
  void BonusSeledObject(std::string str);
  void HideBonusCard();

  void InitRandomCard(int rel);
  void CreateCube(int rel);
  void SetatupMoveToNewPos();
  void MoveToNewPos(float dtime);
  void UpdateRotateToForGround(float dtime);

  // The card row's vertical shift for a width / height ratio.
  static float ScreenOffsetFor(float rateWH);

  pp::Quat quatAng{1, 0, 0, 0};
  std::array<pp::Vec3, kMaxCards> childCubeObjNewPos{};
  std::array<float, kMaxCards> childCubeObjMoveTime{};
  float MasterStepX = 0.228f;
  float MasterStepY = 0.375f;
  float BusyTime = 0;
  float ScreenOffsetY = 0;
  float RateWH = 0;
  int MaxActCard = 4;
  std::array<int, 20> TabDefInit1{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 4, 4, 4, 5, 5};
  std::array<int, 23> TabDefInit2{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1,
                                  1, 1, 1, 2, 2, 2, 3, 4, 4, 5, 5};
  std::array<int, 27> TabDefInit3{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                                  1, 1, 1, 1, 1, 2, 2, 2, 3, 4, 4, 5, 5};
  std::array<std::string, 6> CardOrgName{"BonusCard01", "BonusCard02", "BonusCard03",
                                         "BonusCard04", "BonusCard10", "BonusCard20"};
  std::string SeledCardName;
  pp::ObjectRef SeledCardObject;
  float SeledDelayTime = 0;
  float SeledRotTime = 0;
  int SelLevel = 0;

 private:
  // The deck of a level: easy, medium, anything else hard.
  std::span<int> Deck(int rel);
  int DealtCards() const;
};
