// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The board: the behaviour on the play scene's object "Scripts" that owns the
// grid of tiles. It deals and rebuilds boards, applies the link rule, counts
// the linkable pairs, shows hints, reshuffles, turns selections into matches,
// runs the tiles' slides and turns, and closes the gaps matches leave.
//
// Split by concern: board_layout.cpp (sizes, positions, tile sets), deal.cpp
// (deals, masks, continue), link_search.cpp (the search on this board; the
// rule itself is link_rule.cpp), pair_count.cpp (pair count, hint, reshuffle,
// slide step), selection.cpp (touches and matches), frame_loop.cpp (frame
// step and tile turning), gravity.cpp (shifts); a match is planned as a record
// in move.cpp and applied in selection.cpp.
//
// Grids are 50 x 50, indexed [x][y]: x the column (world X), y the row
// (world Z). Tiles stand in x = 1..DefMaxX-1, y = 1..DefMaxY-1; column 0,
// row 0, column DefMaxX and row DefMaxY form the empty ring around them.
// childCubeObjIdx above 0 is a tile's object index; 0 and -1 are empty.
// Names that read oddly (CaleMatch with the row first, AudioDick, "cube" for
// a tile) keep the spelling the dumps and scripts use: docs/glossary.md.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "board/board_names.hpp"
#include "board/move.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "state/shared_state.hpp"
#include "state/tile_sets.hpp"

class MakeCube : public pp::Behaviour, public MakeCubeState {
 public:
  using Clip = std::shared_ptr<const pp::AudioClip>;
  template <class T>
  using PerTile = std::array<T, 500>;  // by object index; slot 0 is never used

  MakeCube();

  // ---- engine hooks ---------------------------------------------------------
  // Creation step: allocates the grids and per-tile arrays. Runs when the
  // object is built, before any start-up step of the scene.
  void Awake() override;
  // Start-up step: screen shape, scene objects, CleanMem. Runs before the
  // first frame, before the play controller's (which may load a layout).
  void Start() override;
  // Frame step, once per frame (frame_loop.cpp).
  void Update() override;
  std::span<const pp::MessageEntry> Messages() const override;

  // ---- layout and tile sets (board_layout.cpp) -----------------------------
  void SetLevel(int rel);
  void InitData(int rel, int rem);
  float CaleLocPointX(int rex) const;
  float CaleLocPointY(int rey) const;
  pp::Vec3 CellPosition(int x, int y) const;  // (CaleLocPointX(x), 0, CaleLocPointY(y))
  void ChangeMaterials(pp::GameObject* obj, int rem);

  // ---- deal, masks, continue (deal.cpp) ------------------------------------
  void Start1();
  void StartContinue();
  void CleanMem();
  void CreateCube(int rel);
  int ContinueCube(int rel);
  void CreateMaskCube();
  void RandomStartup(bool flag);
  void RandomStartupContinueMode(bool flag);
  // Up to ten re-deals (RandomStartup(flag)), stopping at the first that
  // leaves a linkable pair; the count goes to PlayScript's enPairAmounmt.
  void ReDealForAPair(bool flag);
  // After a deal or a rebuild: a board with two tiles of a kind but no
  // linkable pair is dealt again at once, face down.
  void ReDealIfStuck();
  // The board made to stand as `target` (undo, redo): tiles go, come back
  // and slide; the pair count follows at once, with no re-deal.
  void SetBoardTo(const board::Grids& target);
  // A continued board keeps the size it was stored with (a size the game
  // deals), laid out no larger than this screen's own board.
  void KeepStoredSize(int columns, int rows);

  // ---- link search (link_search.cpp) ----------------------------------------
  int CaleMatch(int sel2Y, int sel2X, int sel1Y, int sel1X);
  bool CheckCard2Line(int sel2Y, int sel2X, int y1, int x1);
  bool CheckSamedLineX(int y2, int x2, int y1, int x1);
  bool CheckSamedLineY(int y2, int x2, int y1, int x1);
  void CaleTrackPoint(int y2, int x2, int y1, int x1);
  void ClearLocChkTab(int flag);

  // ---- pair count, hint, reshuffle, slide (pair_count.cpp) ------------------
  int CheckEnPairAmount();
  void SetHint(int rei);
  void SetReshuffle(int rei);
  void MoveRandom();

  // ---- selection and matching (selection.cpp) -------------------------------
  void SeledObject(std::string str);
  // Reads the cell out of a tile name into TouchLocXR/TouchLocYR. False (and
  // nothing set) when the name has not the tile form or names a cell off the
  // board.
  bool GetTouchedIndexXY(std::string_view str);
  void DrawLine();
  void CreateExp(pp::Vec3 pos);
  void CreateExp1(pp::Vec3 pos);
  void CheckDrawLine();

  // ---- frame loop and turning (frame_loop.cpp) ------------------------------
  void UpdateRotateToForGround(float dtime);
  void UpdateRotateToBackGround(float dtime);
  void StartToBackground();
  void StartToForground();
  void ShowMaskCube0(pp::Vec3 pos);
  void HideMaskCube0(int rei);
  void HideMaskCube1(int rei);

  // ---- gravity shifts (gravity.cpp) -----------------------------------------
  // The line beyond the emptied cell (rex, rey) moves one cell towards it,
  // the way `slide` goes; the four below name the ways.
  void ShiftLineStartup(board::Slide slide, int rex, int rey);
  // The grids and bounds as they stand, for planning on.
  board::Grids GridsNow() const;
  void ShiftDownLineStartup(int rex, int rey);
  void ShiftUpLineStartup(int rex, int rey);
  void ShiftLeftLineStartup(int rex, int rey);
  void ShiftRightLineStartup(int rex, int rey);

  // ---- fields, in declared order --------------------------------------------
  Clip AudioPaired, AudioDick, AudioReshuffle, AudioFinal, AudioGameOver, AudioGood, AudioStart;
  bool SoundBusy = false;
  pp::Quat quatAng{1, 0, 0, 0};
  PerTile<pp::Vec3> childCubeObjOrgPos{};
  PerTile<pp::Vec3> childCubeObjNewPos{};
  PerTile<float> childCubeObjDistance{};
  pp::ObjectRef childCubeMask0, childCubeMask1;
  pp::ObjectRef childCubeHint0, childCubeHint1;
  // Kept for the record of the cells a search visited; the search itself
  // does not fill it (nothing in the game reads it, and tracing every walk
  // would cost more than the search).
  Grid50 LocChkTab{};
  PerTile<float> childCubeObjRotateTime{}, childCubeObjDelayTime{};
  PerTile<float> childCubeObjRotateBackTime{}, childCubeObjDelayBackTime{};
  float AllObjRotateTime = 0;
  int AllObjRotateCount = 0;
  pp::ObjectRef MjMastObject;
  float MasterStepX = 0.285f;
  float MasterStepY = 0.375f;
  float MasterStepZ = 0.187f;
  float MasterScale = 1.0f;
  int ExtDefMaxY = 0;
  float MoveTime = 0;
  int MoveType = static_cast<int>(board::Slide::Right);  // board::Slide, stage mod 5
  pp::ObjectRef CubeManager;
  pp::ObjectRef ScriptsManager;
  int enPairHitX1 = -1, enPairHitY1 = -1, enPairHitX2 = -1, enPairHitY2 = -1;
  int enPairSel1 = 0, enPairSel2 = 0;
  float PairIntervalTime = 0;
  float MoveSpeed = 0;
  int TouchType0 = 0, TouchType1 = 0;
  int TouchLocXR = 0, TouchLocYR = 0;
  int TouchLocX0 = 0, TouchLocY0 = 0;
  int TouchLocX1 = 0, TouchLocY1 = 0;
  std::string SeledName0, SeledName1;
  pp::ObjectRef SeledExpFinal;
  pp::Vec3 SeledPos0{0, 0, 0}, SeledPos1{0, 0, 0};
  float StartCheckEnPairAmountTime = 0;
  pp::Vec3 TrackPos0{0, 0, 0}, TrackPos1{0, 0, 0};
  int TrackPosCount = 0;
  bool PauseFlag = false;
  pp::ObjectRef SeledExp, SeledExp1;
  float ScreenOffsetY = 0;
  float RateWH = 0;
  float DrawLineTime = 0;  // set in the scene
  pp::ObjectRef childLinePoint0, childLinePoint1, childLineLine0, childLineLine1, childLineLine2;
  int SelLevel0 = 0;
  int SelStep = 0;
  int SelNewStep = 0;
  int SelStyle = 0;
  float StartRunTime = 0;
  int CardDefAmount = 0;
  std::array<int, 3> MaxCardStyle{34, 34, 34};
  // Each tile set's material names by kind, in the order of tile_sets::kList;
  // the three sets' own names stand for their rows.
  std::array<std::array<std::string, 34>, tile_sets::kCount> TabDefMaterialsNames;
  std::array<std::string, 34>& TabDefMaterialsMahjongName = TabDefMaterialsNames[0];
  std::array<std::string, 34>& TabDefMaterialsAnimalName = TabDefMaterialsNames[1];
  std::array<std::string, 34>& TabDefMaterialsSummerName = TabDefMaterialsNames[2];

  // A tile's name after its cell: "MJ:" + index + ":" + x + ":" + y.
  static std::string TileName(int index, int x, int y);

 private:
  // Plays a clip once on this object's audio source, only with sound on.
  void PlaySound(const Clip& clip);
  // The grids' side of a slide's steps, and each arriving tile sent sliding.
  void ApplySlide(std::span<const board::SlideStep> steps);
  // The match of the two selected tiles: planned from the grids, then applied
  // with its line, sound, score, effects and slide.
  board::Move PlanMatchOfSelection() const;
  void ApplyMatch(const board::Move& move);
  void Match();
  // Copies the run (difficulty, stage, kind of resume, tile set) from the menu's state.
  void CopyRun();
  // Creates one face-up tile and records it in the grids and arrays.
  void PlaceTile(const pp::Template* tmpl, int b, int x, int y, int k, pp::GameObject* parent);
};
