// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The class-level fields come from one table: a reset after play leaves them
// exactly as a fresh process starts with them, every field of every class.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/dumps.hpp"
#include "play/play_script.hpp"
#include "scenes/scenes.hpp"
#include "state/shared_state.hpp"
#include "support/child_process.hpp"
#include "support/test_engine.hpp"

namespace {

using nlohmann::json;

constexpr const char* kFreshDumpEnv = "PAIRPATH_TEST_FRESH_STATE";

// Run alone in a new copy of this program (see below): prints the fields as
// the process starts with them, before any engine or reset has touched them.
TEST(SharedStateFresh, PrintsTheFieldsOfANewProcess) {
  if (!std::getenv(kFreshDumpEnv)) GTEST_SKIP() << "runs in a child process";
  std::cout << "FRESH " << DumpSharedState().dump() << std::endl;
}

json FreshProcessState() {
  pp::test::ChildProcess child("/proc/self/exe",
                               {"--gtest_filter=SharedStateFresh.PrintsTheFieldsOfANewProcess"},
                               {"/dev/null", {std::string(kFreshDumpEnv) + "=1"}});
  for (std::string line; child.ReadLine(line);)
    if (line.starts_with("FRESH ")) return json::parse(line.substr(6), nullptr, false);
  return nullptr;
}

// The fields whose values differ (or that only one side has).
std::vector<std::string> Differing(const json& a, const json& b) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : a.items())
    if (!b.contains(key) || b[key] != value) keys.push_back(key);
  for (const auto& [key, value] : b.items())
    if (!a.contains(key)) keys.push_back(key);
  return keys;
}

TEST(SharedState, ResetAfterPlayDumpsAsAFreshProcess) {
  const json fresh = FreshProcessState();
  ASSERT_TRUE(fresh.is_object()) << "the child process printed no fields";
  {
    // Play a little of a real stage, then touch what play leaves alone.
    pp::test::TestEngine te;
    RegisterGameContent(te.engine());
    te.world().LoadSceneNow(scene_names::kMainGame);
    for (int i = 0; i < 600 && !PlayScriptState::ReadyRunFlag; ++i) te.Frames(1);
    te.Seconds(1);
    MenuScriptState::SelSoundFlag = false;
    MakeCubeState::TabDefInit.fill(7);
    StartScriptState::Langauge = "Chinese";
    ASSERT_FALSE(Differing(DumpSharedState(), fresh).empty()) << "play changed no field";
    ResetSharedState();
    EXPECT_EQ(Differing(DumpSharedState(), fresh), std::vector<std::string>{});
  }
  // The advert identifiers reset to the configured ones, the defaults here.
  EXPECT_EQ(DumpSharedState()["StartScript.APP_ID"], kDefaultAdAppId);
}

}  // namespace
