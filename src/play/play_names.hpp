// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Names the play scene shares between its builder (scenes/play_scene.cpp), its
// controller, the keyboard glue, the autoplayer, the dumps and the invariants.
// Paths are put together from their parts, each part written once here; the
// builder names each object after its path's last part.
#pragma once

#include "platform/scene_path.hpp"

namespace play {
// The scene object that carries the controller.
inline constexpr const char* kController = "PlayController";
inline constexpr const char* kMainCamera = "Main Camera";

// The part under which the HUD and each dialog keep their pictures and buttons.
inline constexpr pp::ScenePath kCanvas{"Canvas"};

// The HUD: the top band's texts, bar and marker, the bottom band's buttons.
inline constexpr pp::ScenePath kHud{"MenuGroup"};
inline constexpr pp::ScenePath kHudCanvas = kHud / kCanvas;
inline constexpr pp::ScenePath kTextLevel = kHudCanvas / "TextLevel";
inline constexpr pp::ScenePath kTextTiles = kHudCanvas / "TextTiles";
inline constexpr pp::ScenePath kTextBest = kHudCanvas / "TextBest";
inline constexpr pp::ScenePath kTextTime = kHudCanvas / "TextTime";
// The seconds left, beside the countdown bar.
inline constexpr pp::ScenePath kTextSeconds = kHudCanvas / "TextSeconds";
inline constexpr pp::ScenePath kBar = kHudCanvas / "bar_line";
inline constexpr pp::ScenePath kPbHome = kHudCanvas / "pb_home";
inline constexpr pp::ScenePath kPbHint = kHudCanvas / "pb_hint";
inline constexpr pp::ScenePath kPbReshuffle = kHudCanvas / "pb_reshuffle";
inline constexpr pp::ScenePath kPbPause = kHudCanvas / "pb_pause";
inline constexpr pp::ScenePath kPbStart = kHudCanvas / "pb_start";
inline constexpr pp::ScenePath kCowHurry = kHudCanvas / "ImageCowHurry";
inline constexpr pp::ScenePath kCowStart = kHudCanvas / "ImageCowStart";
inline constexpr pp::ScenePath kCowPause = kHudCanvas / "ImageCowPause";
inline constexpr pp::ScenePath kClockDes = kHudCanvas / "Image_ClockDes";
// The counters on the hint and reshuffle buttons.
inline constexpr pp::ScenePath kTextHint = kPbHint / "Text";
inline constexpr pp::ScenePath kTextReshuffle = kPbReshuffle / "Text";

// The three end dialogs, each "<dialog>/Canvas" with its buttons.
inline constexpr pp::ScenePath kDialogs{"FinalGroup"};
inline constexpr pp::ScenePath kFinalPass = kDialogs / "FinalPass";  // run won
inline constexpr pp::ScenePath kMidPass = kDialogs / "MidPass";      // stage won
inline constexpr pp::ScenePath kGameOver = kDialogs / "GameOver";    // time up
inline constexpr pp::ScenePath kFinalPassCanvas = kFinalPass / kCanvas;
inline constexpr pp::ScenePath kMidPassCanvas = kMidPass / kCanvas;
inline constexpr pp::ScenePath kGameOverCanvas = kGameOver / kCanvas;
inline constexpr pp::ScenePath kFinalPassPbAgain = kFinalPassCanvas / "PbAgain";
inline constexpr pp::ScenePath kFinalPassPbHome = kFinalPassCanvas / "PbHome";
inline constexpr pp::ScenePath kMidPassPbNext = kMidPassCanvas / "PbNext";
inline constexpr pp::ScenePath kMidPassPbHome = kMidPassCanvas / "PbHome";
inline constexpr pp::ScenePath kMidPassPrompt = kMidPassCanvas / "Prompt";
inline constexpr pp::ScenePath kGameOverPbAgain = kGameOverCanvas / "PbAgain";
inline constexpr pp::ScenePath kGameOverPbHome = kGameOverCanvas / "PbHome";
// In the run-won and game-over dialogs' canvas: the run's score, the best of its
// difficulty, and the mark shown when the run set a new best.
inline constexpr pp::ScenePath kResultScore{"Score"};
inline constexpr pp::ScenePath kResultBest{"Best"};
inline constexpr pp::ScenePath kResultNewBest{"NewBest"};

// The board's background and the windmill.
inline constexpr pp::ScenePath kBackgroundGroup{"Background"};
inline constexpr pp::ScenePath kBackground = kBackgroundGroup / "playback";
inline constexpr pp::ScenePath kWindmill = kBackgroundGroup / "play_windmail";
inline constexpr pp::ScenePath kWindmillFan = kBackgroundGroup / "play_windmail_fan";

// Resources.
inline constexpr const char* kExpFinal1 = "Particles/MyParticlesD2";
inline constexpr const char* kExpFinal2 = "Particles/MyParticlesD3";
inline constexpr const char* kFinalBubbles = "Particles/MyFinalBubbles";
inline constexpr const char* kGameOverText = "Text/text_gameover";

// Messages among the end texts (TextProc, FinalProc).
inline constexpr const char* kMsgCreateGameOver = "CreateGameOver";
inline constexpr const char* kMsgDestroyGameOver = "DestroyGameOver";
inline constexpr const char* kMsgCreateNewRecord = "CreateNewRecord";
inline constexpr const char* kMsgCreateFinalTime = "CreateFinalTime";
}  // namespace play
