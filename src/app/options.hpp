// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The command line of pairpath: what it asks for, parsed in one place so that
// main stays a straight read and tests can check every option.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  // The window.
  int width = 0, height = 0;  // 0: the backend picks a portrait size
  bool fullscreen = false;
  std::string renderer = "auto";  // "auto", "gpu" or "software"
  bool frameStats = false;
  std::string frameLog;     // each frame's times to this file (a window only)
  bool adsPreview = false;  // draw placeholder adverts
  std::string screenshotFile;
  // Frames to run before quitting; 0 runs until the player quits.
  int frames = 0;

  // Without a window: run a script ("-" reads stdin), or only `frames`.
  bool headless = false;
  std::string scriptFile;
  int screenWidth = 720, screenHeight = 1280;

  // Self-play (window or headless): the runs to play, -1 for the default
  // (1 without a window, no end in one).
  bool autoplay = false;
  int runs = -1;

  // A deal started at once instead of the menu: numbered (1..999999) at a
  // tile set and difficulty ("Mahjong", "Easy" unless given), timed or
  // relaxed; or today's daily deal. `date` sets the day the deals go by.
  int deal = 0;
  std::string tileSet, difficulty;
  bool relaxed = false;
  bool daily = false;
  std::string date;

  // Both.
  std::string dataDir;                // empty: the user's data directory
  std::optional<std::uint32_t> seed;  // empty: see DefaultSeed
  std::string language;               // empty: the device's ("English" headless)
  bool mute = false;
  std::optional<std::string> adAppId, adBannerId, adInterstitialId;
};

enum class CommandLineAction { kRun, kHelp, kVersion, kError };

struct ParsedCommandLine {
  CommandLineAction action = CommandLineAction::kRun;
  Options options;
  std::string error;  // for kError: what was wrong, one line
};

// Parses the arguments after the program name. Both "--seed 5" and
// "--seed=5" are accepted.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// The --help text (also printed after an error).
std::string UsageText();
std::string VersionText();

// Whether `path` can be written (it is opened for writing, and removed again
// when that created it); `why` says what stands in the way.
bool CanWriteFile(const std::string& path, std::string& why);

// Sets the day of --date, and has --deal or --daily start as the menu first
// opens.
void StartDealIfAsked(const Options& options);

// Runs without a window and without a human are repeatable (seed 1); play in a
// window gets a fresh seed.
std::uint32_t DefaultSeed(const Options& options);

}  // namespace app
