// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The scripted mode: the real game without a window, driven one command per
// line (docs/scripted-mode.md). Output is one JSON line per dump, flushed at
// once, so a program can drive the game through a pipe.
#pragma once

#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"

namespace app {

// Exit statuses of the driver.
inline constexpr int kScriptOk = 0;
inline constexpr int kScriptMalformed = 2;   // a line the driver cannot read
inline constexpr int kScriptFailed = 3;      // a command that could not be carried out
inline constexpr int kScriptOutputLost = 6;  // a dump could not be written (closed or full)

// A script line split into words. A word is a run of non-blank characters or
// a "double-quoted" run (which may hold blanks and '#'); a '#' at the start of
// a word begins a comment that runs to the end of the line.
struct ScriptWord {
  std::string text;
  bool quoted = false;
  size_t begin = 0, end = 0;  // in ScriptLine::text, quotes included
};
struct ScriptLine {
  std::string text;  // the line without its comment
  std::vector<ScriptWord> words;
  std::string error;  // what was expected, when the line cannot be split
};
ScriptLine SplitScriptLine(std::string_view line);

// The longest script line read (1 MB): a longer one is malformed.
inline constexpr size_t kScriptLineLimit = 1 << 20;
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Reads one line (without its '\n') of at most kScriptLineLimit bytes.
enum class ScriptRead { kLine, kEnd, kTooLong };
ScriptRead ReadScriptLine(std::istream& in, std::string& line);

enum class StepResult { kContinue, kMalformed, kFailed, kOutputLost, kQuit };

class ScriptedMode {
 public:
  // Starts capturing the engine's log for `dump log`; create it before the
  // game's content so that no line is missed. On the headless backend the
  // frame times are the script's; a window (a scripted screenshot) keeps its own.
  ScriptedMode(pp::Engine& engine, std::ostream& out, std::ostream& err);

  // Runs every line of `in`, then quits the game as `quit` does. Returns the
  // exit status; problems are reported on `err` as "line N: ...".
  int Run(std::istream& in);
  // Runs one line; `number` is used in messages.
  StepResult RunLine(int number, std::string_view line);

  // ---- for the commands -------------------------------------------------
  pp::Engine& engine() { return engine_; }
  // Writes one JSON line and flushes it. When it cannot be written (a reader
  // that has gone, a full disk) the command ends the script (kOutputLost).
  void Print(const nlohmann::json& value);
  // The log lines since the previous call.
  std::vector<pp::LogLine> TakeLog();
  // The one-shot plays since the previous call.
  std::vector<pp::SoundPlay> TakeSounds();
  // Runs one frame of `dt` seconds; false once the game has quit.
  bool Frame(float dt);
  // Why the command failed (set before returning StepResult::kFailed).
  void SetFailure(std::string message) { failure_ = std::move(message); }

 private:
  pp::Engine& engine_;
  pp::HeadlessBackend* headless_;  // null on a window
  std::ostream& out_;
  std::ostream& err_;
  std::shared_ptr<std::vector<pp::LogLine>> log_;
  std::uint64_t soundsSeen_ = 0;  // of the engine's soundsPlayed()
  std::string failure_;
  std::string outputLost_;  // why the last dump could not be written
};

// The frame time of the headless driver, unless a command gives another.
inline constexpr float kScriptFrameTime = 1.0f / 60.0f;

}  // namespace app
