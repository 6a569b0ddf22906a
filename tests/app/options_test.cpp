// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The command line: every option's good and bad values, the combinations that
// are refused, and what the real binary prints and returns for them.
#include "app/options.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "app_test_support.hpp"
#include "look/help_text.hpp"

namespace {

using app::CommandLineAction;
using app::Options;
using app::ParseCommandLine;

// One accepted command line and the expectations on the options it yields; a field that check
// leaves out is not verified.
struct GoodCase {
  std::vector<std::string> args;
  std::function<void(const Options&)> check;
};

TEST(CommandLine, GoodOptionsSetTheirFields) {
  const GoodCase cases[] = {
      {{},
       [](const Options& o) {
         EXPECT_FALSE(o.headless);
         EXPECT_EQ(o.width, 0);
         EXPECT_EQ(o.renderer, "auto");
         EXPECT_FALSE(o.seed.has_value());
         EXPECT_EQ(o.screenWidth, 720);
         EXPECT_EQ(o.screenHeight, 1280);
       }},
      {{"--size", "540x960", "--fullscreen"},
       [](const Options& o) {
         EXPECT_EQ(o.width, 540);
         EXPECT_EQ(o.height, 960);
         EXPECT_TRUE(o.fullscreen);
       }},
      {{"--data-dir=/tmp/x", "--seed", "4294967295", "--language", "ChineseSimplified", "--mute"},
       [](const Options& o) {
         EXPECT_EQ(o.dataDir, "/tmp/x");
         EXPECT_EQ(o.seed, 4294967295u);
         EXPECT_EQ(o.language, "ChineseSimplified");
         EXPECT_TRUE(o.mute);
       }},
      {{"--ads", "preview", "--renderer", "software", "--frame-stats", "--screenshot", "a.png",
        "--frames", "3"},
       [](const Options& o) {
         EXPECT_TRUE(o.adsPreview);
         EXPECT_EQ(o.renderer, "software");
         EXPECT_TRUE(o.frameStats);
         EXPECT_EQ(o.screenshotFile, "a.png");
         EXPECT_EQ(o.frames, 3);
       }},
      {{"--headless", "--script", "-", "--screen", "1080x2340"},
       [](const Options& o) {
         EXPECT_TRUE(o.headless);
         EXPECT_EQ(o.scriptFile, "-");
         EXPECT_EQ(o.screenWidth, 1080);
         EXPECT_EQ(o.screenHeight, 2340);
       }},
      {{"--headless", "--frames", "10"}, [](const Options& o) { EXPECT_EQ(o.frames, 10); }},
      {{"--renderer", "gpu"}, [](const Options& o) { EXPECT_EQ(o.renderer, "gpu"); }},
      {{"--script", "s.txt", "--frame-stats", "--frame-log", "f.txt"},
       [](const Options& o) {
         EXPECT_FALSE(o.headless);
         EXPECT_TRUE(o.frameStats);
         EXPECT_EQ(o.frameLog, "f.txt");
       }},
      {{"--screenshot", "a.png", "--script", "s.txt", "--size", "720x1280"},
       [](const Options& o) {
         EXPECT_FALSE(o.headless);
         EXPECT_EQ(o.scriptFile, "s.txt");
         EXPECT_EQ(o.screenshotFile, "a.png");
       }},
      {{"--ad-banner-id", "b", "--ad-interstitial-id", "i", "--ad-app-id", "a"},
       [](const Options& o) {
         EXPECT_EQ(o.adBannerId, "b");
         EXPECT_EQ(o.adInterstitialId, "i");
         EXPECT_EQ(o.adAppId, "a");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    auto parsed = ParseCommandLine(c.args);
    ASSERT_EQ(parsed.action, CommandLineAction::kRun) << parsed.error;
    c.check(parsed.options);
  }
}

// Covers unknown options, stray words, missing or malformed values, numbers out of range and
// refused combinations. For example, 4294967296 is one above the largest seed, and --headless
// takes exactly one of --script and --frames.
TEST(CommandLine, BadOptionsAndValuesAreErrors) {
  const std::vector<std::string> cases[] = {
      {"--bogus"},
      {"-x"},
      {"stray"},
      {"--size", "720"},
      {"--size", "0x100"},
      {"--size", "12x34x"},
      {"--size"},
      {"--seed", "-1"},
      {"--seed", "4294967296"},
      {"--seed", "12a"},
      {"--frames", "0"},
      {"--ads", "real"},
      {"--renderer", "opengl"},
      {"--data-dir", ""},
      {"--mute=yes"},
      {"--headless"},  // needs --script or --frames
      {"--headless", "--script", "-", "--frames", "3"},
      {"--headless", "--frames", "3", "--screenshot", "a.png"},
      {"--headless", "--script", "-", "--screen", "720 1280"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    auto parsed = ParseCommandLine(args);
    EXPECT_EQ(parsed.action, CommandLineAction::kError);
    EXPECT_FALSE(parsed.error.empty());
  }
}

// A mistake anywhere on the line is reported, also beside --help or --version;
// the first of those two is answered when the rest is sound.
TEST(CommandLine, HelpAndVersionAnswerOnlyASoundLine) {
  const std::pair<std::vector<std::string>, CommandLineAction> cases[] = {
      {{"--bogus", "--help"}, CommandLineAction::kError},
      {{"--mute", "--help", "--bogus"}, CommandLineAction::kError},
      {{"--version", "--bogus"}, CommandLineAction::kError},
      {{"--version", "--seed", "x"}, CommandLineAction::kError},
      {{"--version"}, CommandLineAction::kVersion},
      {{"--mute", "--help", "--version"}, CommandLineAction::kHelp},
      {{"--version", "--help"}, CommandLineAction::kVersion},
      // Options that do not go together are no mistake when only help is asked for.
      {{"--headless", "--help"}, CommandLineAction::kHelp},
  };
  for (const auto& [args, action] : cases)
    EXPECT_EQ(ParseCommandLine(args).action, action) << testing::PrintToString(args);
}

// The seed is an optional, so an explicit 77 can be told from no seed at all, which becomes 1 in a
// headless run.
TEST(CommandLine, RunsWithoutAWindowDefaultToSeedOne) {
  Options headless;
  headless.headless = true;
  EXPECT_EQ(app::DefaultSeed(headless), 1u);
  headless.seed = 77;
  EXPECT_EQ(app::DefaultSeed(headless), 77u);
}

TEST(CommandLine, BinaryPrintsHelpVersionAndUsageWithExitCodes) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* out;  // expected in stdout
    const char* err;  // expected in stderr
  };
  const Case cases[] = {
      {{"--help"}, 0, "--headless", ""},
      {{"--version"}, 0, "pairpath 1.", ""},
      {{"--bogus"}, 2, "", "unknown option --bogus"},
      {{"--version", "--bogus"}, 2, "", "unknown option --bogus"},
      {{"--seed", "x"}, 2, "", "usage: pairpath"},
      {{"--headless", "--script", "/nonexistent/script.txt"}, 2, "", "cannot read the script"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    auto run = apptest::RunBinary(c.args, "");
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
}

}  // namespace

namespace {

TEST(Usage, HelpListsTheKeysOfTheWindow) {
  const std::string text = app::UsageText();
  for (const look::KeyHelp& k : look::kKeyHelp) {
    EXPECT_NE(text.find(k.keys), std::string::npos) << k.keys;
    EXPECT_NE(text.find(k.action), std::string::npos) << k.action;
  }
  // Escape is the menu's back key; in a stage it does nothing, P pauses.
  const size_t esc = text.find("\n  Esc ");
  ASSERT_NE(esc, std::string::npos);
  const std::string line = text.substr(esc + 1, text.find('\n', esc + 1) - esc - 1);
  EXPECT_NE(line.find("quit"), std::string::npos) << line;
  EXPECT_EQ(line.find("pause"), std::string::npos) << line;
}

}  // namespace
