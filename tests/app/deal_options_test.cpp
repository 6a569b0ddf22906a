// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The command line's deals: --deal with its tile set, difficulty and pace,
// --daily and --date, the values and combinations refused, and a deal
// started at once by the real binary.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/options.hpp"
#include "app_test_support.hpp"
#include "support/temp_dir.hpp"

namespace {

using app::CommandLineAction;
using app::ParseCommandLine;

TEST(DealOptions, GoodValuesSetTheirFields) {
  const auto r = ParseCommandLine(std::vector<std::string>{"--deal", "999999", "--tile-set",
                                                           "Animal", "--difficulty=hard",
                                                           "--relaxed", "--date", "2028-02-29"});
  ASSERT_EQ(r.action, CommandLineAction::kRun) << r.error;
  EXPECT_EQ(r.options.deal, 999999);
  EXPECT_EQ(r.options.tileSet, "Animal");
  EXPECT_EQ(r.options.difficulty, "hard");
  EXPECT_TRUE(r.options.relaxed);
  EXPECT_EQ(r.options.date, "2028-02-29");
  const auto daily = ParseCommandLine(std::vector<std::string>{"--daily"});
  ASSERT_EQ(daily.action, CommandLineAction::kRun);
  EXPECT_TRUE(daily.options.daily);
}

TEST(DealOptions, BadValuesAndCombinationsAreRefused) {
  const std::vector<std::vector<std::string>> bad = {
      {"--deal", "0"},
      {"--deal", "1000000"},
      {"--deal", "12x"},
      {"--deal", "5", "--tile-set", "Flowers"},
      {"--deal", "5", "--difficulty", "extreme"},
      {"--date", "2027-02-29"},
      {"--date", "tomorrow"},
      {"--tile-set", "animal"},
      {"--relaxed"},
      {"--daily", "--deal", "4"},
      {"--autoplay", "--deal", "4"},
  };
  for (const auto& args : bad) {
    const auto r = ParseCommandLine(args);
    EXPECT_EQ(r.action, CommandLineAction::kError) << args[0] << " " << args.back();
    EXPECT_FALSE(r.error.empty());
  }
}

// --deal starts the deal as the menu first opens, at the set and difficulty
// given (Mahjong and Easy otherwise); --date sets the daily deal's day.
TEST(DealOptions, TheBinaryStartsTheDealAsked) {
  pp::test::TempDir dir;
  const std::string script =
      "until scene == Deal 5\nuntil DealPlay.phase == playing 10\ndump deal\n";
  const apptest::Run r =
      apptest::RunScript(dir.path(), script, {"--deal", "42", "--date", "2027-01-04"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = apptest::Lines(r.out);
  ASSERT_EQ(lines.size(), 1u);
  const auto deal = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(deal["date"], "2027-01-04");
  EXPECT_EQ(deal["today"]["set"], "Summer");
  EXPECT_EQ(deal["deal"]["number"], 42);
  EXPECT_EQ(deal["deal"]["set"], "Mahjong");
  EXPECT_EQ(deal["deal"]["level"], "Easy");
  EXPECT_EQ(deal["deal"]["pace"], "timed");
  EXPECT_EQ(deal["deal"]["board"].size(), 8u);
}

}  // namespace
