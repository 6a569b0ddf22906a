// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Self-play on the four screen shapes with faults mixed in, the invariants
// checked after every frame; and the --autoplay command line.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "soak/soak_session.hpp"
#include "soak/soak_support.hpp"

namespace {

struct Shape {
  int width, height;
};

const Shape kShapes[] = {{720, 1280}, {1080, 2340}, {768, 1024}, {1200, 1800}};

std::string Failures(const soak::SoakReport& r) {
  std::string text;
  for (const std::string& f : r.failures) text += "\n  " + f;
  return text;
}

void ExpectSound(const soak::SoakReport& r, int stages) {
  EXPECT_GE(r.play.stagesEnded(), stages);
  EXPECT_EQ(r.invariantsBroken, 0u) << Failures(r);
  EXPECT_EQ(r.play.pairsRefused, 0) << "the board counted pairs that it then refused to match";
  EXPECT_GT(r.faultsTotal(), 0);
  std::string store;
  for (const std::string& f : r.storeFailures) store += "\n  " + f;
  EXPECT_GT(r.storeChecks, 0);
  EXPECT_TRUE(r.storeFailures.empty()) << store;
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(r.play.stagesByStyle[static_cast<size_t>(i)], 0) << "tile set " << i;
    EXPECT_GT(r.play.stagesByLevel[static_cast<size_t>(i)], 0) << "difficulty " << i;
  }
}

class SoakTest : public ::testing::TestWithParam<int> {};

// 15 stages on each of the four shapes: 60 stages in the normal suite, in
// runs of one, two and five stages.
TEST_P(SoakTest, SelfPlayWithFaultsKeepsEveryInvariant) {
  const Shape shape = kShapes[GetParam()];
  soak::SoakConfig config;
  config.width = shape.width;
  config.height = shape.height;
  config.seed = 201 + static_cast<std::uint32_t>(GetParam());
  config.stages = 15;
  config.runLengths = {1, 2, 5};
  for (const Shape& s : kShapes) config.relaunchShapes.emplace_back(s.width, s.height);
  const soak::SoakReport r = soak::RunSoak(config);
  std::cout << "[soak] " << shape.width << "x" << shape.height << ": " << r.Describe() << std::endl;
  ExpectSound(r, config.stages);
}

INSTANTIATE_TEST_SUITE_P(FourScreens, SoakTest, ::testing::Range(0, 4));

// The long soak (CTest label "soak"): 500 stages on each shape.
TEST(LongSoak, DISABLED_TwoThousandStagesKeepEveryInvariant) {
  for (int i = 0; i < 4; ++i) {
    soak::SoakConfig config;
    config.width = kShapes[i].width;
    config.height = kShapes[i].height;
    config.seed = 9001 + static_cast<std::uint32_t>(i);
    config.stages = 500;
    for (const Shape& s : kShapes) config.relaunchShapes.emplace_back(s.width, s.height);
    const soak::SoakReport r = soak::RunSoak(config);
    std::cout << "[long soak] " << config.width << "x" << config.height << ": " << r.Describe()
              << std::endl;
    ExpectSound(r, config.stages);
  }
}

// ---- the command line ---------------------------------------------------------

TEST(AutoplayCommandLine, RunsNeedAutoplayAndAutoplayNoScript) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    int runs;
  };
  const Case cases[] = {
      {{"--headless", "--autoplay"}, true, -1},
      {{"--autoplay", "--runs", "3"}, true, 3},
      {{"--headless", "--autoplay", "--runs=2", "--seed", "4"}, true, 2},
      {{"--runs", "2"}, false, 0},
      {{"--autoplay", "--runs", "0"}, false, 0},
      {{"--headless", "--autoplay", "--script", "-"}, false, 0},
  };
  for (const Case& c : cases) {
    const app::ParsedCommandLine parsed = app::ParseCommandLine(c.args);
    EXPECT_EQ(parsed.action == app::CommandLineAction::kRun, c.ok) << c.args[0] << " " << c.args[1];
    if (c.ok) {
      EXPECT_TRUE(parsed.options.autoplay);
      EXPECT_EQ(parsed.options.runs, c.runs);
    }
  }
}

// The binary plays a whole run by itself, the same way for the same seed, and
// reports its figures with no invariant broken.
TEST(AutoplayBinary, SameSeedPlaysTheSameRun) {
  std::vector<soak::Run> runs;
  for (int i = 0; i < 2; ++i) {
    soak::TempDir dir;
    runs.push_back(soak::RunBinary(
        {"--headless", "--autoplay", "--runs", "1", "--seed", "9", "--data-dir", dir.path()}));
  }
  ASSERT_EQ(runs[0].status, 0) << runs[0].out << runs[0].err;
  EXPECT_NE(runs[0].out.find("autoplay: runs 1 (won 1, lost 0); stages 5 played (won 5, lost 0)"),
            std::string::npos)
      << runs[0].out;
  EXPECT_NE(runs[0].out.find(", 0 broken"), std::string::npos) << runs[0].out;
  EXPECT_EQ(runs[0].out, runs[1].out);
}

}  // namespace
