// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The real game quit at the awkward moments (in the frame of a scene change, before a
// deal, during a won last stage's time conversion and in the frame its board empties) and
// launched again at another screen shape each time. After every launch the stored run, if
// one is offered, must continue into a stage that can be cleared, with its stored board
// whole, and every won run must have written its record.
#include <map>
#include <string>
#include <vector>

#include "crash/game_process.hpp"

namespace {

using nlohmann::json;

int Int(const json& v) { return v.is_number_integer() ? v.get<int>() : 0; }

json Get(crash::GameProcess& game, const std::string& key) {
  const json j = game.Ask("prefs get " + key);
  return j.is_object() && j.contains(key) ? j[key] : json();
}

// A won last stage waiting in the store: a hard run at stage 5 with one pair left.
std::string StoreLastStage() {
  std::string s =
      "prefs set RdProgressCleanFlag int 2\nprefs set SelNewStep int 0\nprefs set RdLevel int 2\n"
      "prefs set RdStyle int 1\nprefs set RdStep int 4\nprefs set RdTotal int 8000\n"
      "prefs set RdColumns int 10\nprefs set RdRows int 11\n";
  for (int y = 0; y < 16; ++y)
    s += "prefs set RdTabDefBuf" + std::to_string(y) + " string " +
         (y == 1 ? "0110000000000000" : "0000000000000000") + "\n";
  return s;
}

constexpr const char* kClearLastStage =
    "click MenuGroup/Canvas/PbContinue\nframes 1\nuntil PlayScript.RunStep == 1008 10\n"
    "tap-cell 1 1\nframes 8\ntap-cell 2 1\nframes 1\n";

struct Launch {
  const char* shape;
  std::string script;  // from launch to the quit (the end of the script quits)
  int wonRuns;         // hard runs won so far, after this launch
};

class QuitMoments : public ::testing::Test {
 protected:
  // What the launched game finds, checked the way a player would: the records, and a
  // Continue that gives a stage with its stored board and a pair to link.
  void ExpectPlayableStore(const char* shape, int wonRuns) {
    SCOPED_TRACE(shape);
    crash::GameProcess game(dir_.path(), {"--screen", shape});
    EXPECT_EQ(Int(Get(game, "RecordCount2")), wonRuns);
    const int flag = Int(Get(game, "RdProgressCleanFlag"));
    const int newStep = Int(Get(game, "SelNewStep")), step = Int(Get(game, "RdStep"));
    std::vector<std::string> rows;
    for (int y = 0; y < 16; ++y) {
      const json r = Get(game, "RdTabDefBuf" + std::to_string(y));
      rows.push_back(r.is_string() ? r.get<std::string>() : "");
    }
    if (flag != 2 || (newStep == 1 && step > 4)) return;
    game.Send(
        "until scene == Menu 5\nframes 2\nclick MenuGroup/Canvas/PbContinue\nframes 1\n"
        "until PlayScript.RunStep == 1008 10\n");
    const json s = game.Ask("dump state");
    ASSERT_TRUE(s.is_object());
    EXPECT_GT(s.value("PlayScript.CardAmount", 0), 0);
    EXPECT_GT(s.value("PlayScript.enPairAmounmt", 0), 0);
    EXPECT_EQ(s.value("PlayScript.FinalFlag", -1), 0);
    const json kinds = game.Ask("dump board")["kinds"];
    std::map<int, int> perKind;
    int tiles = 0;
    for (size_t y = 0; y < kinds.size(); ++y)
      for (size_t x = 0; x < kinds[y].size(); ++x) {
        const int k = kinds[y][x].get<int>();
        if (k == 0) continue;
        ++tiles, ++perKind[k];
        if (newStep == 0 && y < 16 && x < 16) {
          EXPECT_EQ(k, rows[y].size() > x ? rows[y][x] - '0' : 0) << "cell " << x << "," << y;
        }
      }
    EXPECT_EQ(tiles, s.value("PlayScript.CardAmount", 0));
    for (auto [k, n] : perKind) EXPECT_EQ(n % 2, 0) << "kind " << k;
  }

  crash::TempDir dir_;
};

TEST_F(QuitMoments, EveryRelaunchAtAnotherShapeFindsAPlayableRunAndEveryRecord) {
  const Launch launches[] = {
      // A medium run stored by Home, then a quit right after Continue loads the stage.
      {"720x1280",
       "until scene == Menu 5\nframes 2\nclick MenuGroup/Canvas/PbPlayAnimal\nframes 2\n"
       "click MenuGroup/Canvas/PbMedium\nframes 1\nuntil PlayScript.RunStep == 1008 10\n"
       "frames 30\nclick MenuGroup/Canvas/pb_home\nframes 2\n"
       "click MenuGroup/Canvas/PbContinue\nframes 1\nquit\n",
       0},
      // Home before the deal, then the back key in the frame of Continue.
      {"768x1024",
       "until scene == Menu 5\nframes 2\nclick MenuGroup/Canvas/PbContinue\nframes 1\n"
       "click MenuGroup/Canvas/pb_home\nframes 2\nframes 5\nback\n"
       "click MenuGroup/Canvas/PbContinue\nframes 1\n",
       0},
      // A quit after Easy loads its first stage, then a new medium run quit mid-stage.
      {"1080x2340",
       "until scene == Menu 5\nframes 2\nclick MenuGroup/Canvas/PbPlaySummer\nframes 2\n"
       "click MenuGroup/Canvas/PbEasy\nframes 1\nquit\n",
       0},
      // The last stage won; a quit during its time conversion.
      {"1200x1800",
       StoreLastStage() + "until scene == Menu 5\nframes 2\n" + kClearLastStage +
           "until PlayScript.RunStep == 12002 10\nframes 10\nquit\n",
       1},
      // Again: Home in the frame its board empties.
      {"720x1280",
       StoreLastStage() + "until scene == Menu 5\nframes 2\n" + kClearLastStage +
           "click MenuGroup/Canvas/pb_home\nframes 2\n",
       2},
      // A medium run at one shape, Home, and a quit; continued at another below.
      {"1080x2340",
       "until scene == Menu 5\nframes 2\nclick MenuGroup/Canvas/PbPlayMahjong\nframes 2\n"
       "click MenuGroup/Canvas/PbHard\nframes 1\nuntil PlayScript.RunStep == 1008 10\n"
       "frames 30\nclick MenuGroup/Canvas/pb_home\nframes 2\n",
       2},
  };
  const char* next[] = {"768x1024", "1080x2340", "1200x1800", "720x1280", "768x1024", "1200x1800"};
  for (size_t i = 0; i < std::size(launches); ++i) {
    SCOPED_TRACE("launch " + std::to_string(i));
    {
      crash::GameProcess game(dir_.path(), {"--screen", launches[i].shape});
      game.Send(launches[i].script);
      game.CloseInput();
      EXPECT_EQ(game.Wait(), 0);
    }
    ExpectPlayableStore(next[i], launches[i].wonRuns);
  }
}

}  // namespace
