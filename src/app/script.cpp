// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The scripted mode's driver: reading lines, finding their command, running it
// and turning the outcome into messages and an exit status.
#include "app/script.hpp"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>

#include "app/script_commands.hpp"
#include "platform/quit_signals.hpp"

namespace app {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The names of every command, for the message about an unknown one.
std::string CommandList() {
  std::string list;
  std::string_view last;
  for (const auto& c : ScriptCommands()) {
    std::string_view first = c.name.substr(0, c.name.find(' '));
    if (first == last) continue;
    if (!list.empty()) list += ", ";
    list += first;
    last = first;
  }
  return list;
}

}  // namespace

ScriptLine SplitScriptLine(std::string_view line) {
  ScriptLine out;
  size_t i = 0;
  size_t end = line.size();
  while (i < line.size()) {
    char c = line[i];
    if (IsBlank(c)) {
      ++i;
      continue;
    }
    if (c == '#') {
      end = i;
      break;
    }
    ScriptWord word;
    word.begin = i;
    if (c == '"') {
      size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        out.error = "a closing quote";
        break;
      }
      word.text = line.substr(i + 1, close - i - 1);
      word.quoted = true;
      i = close + 1;
      if (i < line.size() && !IsBlank(line[i])) {
        out.error = "a blank after the closing quote";
        break;
      }
    } else {
      while (i < line.size() && !IsBlank(line[i])) ++i;
      word.text = line.substr(word.begin, i - word.begin);
    }
    word.end = i;
    out.words.push_back(std::move(word));
  }
  out.text = line.substr(0, end);
  return out;
}

std::string CommandCall::Rest(size_t i) const {
  const ScriptWord& w = line.words[first + i];
  if (w.quoted && first + i + 1 == line.words.size()) return w.text;
  size_t end = line.text.size();
  while (end > w.begin && IsBlank(line.text[end - 1])) --end;
  return line.text.substr(w.begin, end - w.begin);
}

ScriptedMode::ScriptedMode(pp::Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine),
      headless_(dynamic_cast<pp::HeadlessBackend*>(&engine.backend())),
      out_(out),
      err_(err),
      log_(std::make_shared<std::vector<pp::LogLine>>()) {
  // The sink holds the buffer, not this driver: the engine may log after the
  // driver is gone.
  engine_.AddLogSink([log = log_](const pp::LogLine& line) { log->push_back(line); });
  soundsSeen_ = engine_.soundsPlayed();
}

ScriptRead ReadScriptLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr) return ScriptRead::kEnd;
  using Traits = std::streambuf::traits_type;
  for (int c = buffer->sbumpc(); c != Traits::eof(); c = buffer->sbumpc()) {
    if (c == '\n') return ScriptRead::kLine;
    // Past the bound the rest of the line is not even looked at: a file
    // without line ends (/dev/zero) must not fill the memory.
    if (line.size() >= kScriptLineLimit) return ScriptRead::kTooLong;
    line += Traits::to_char_type(c);
  }
  return line.empty() ? ScriptRead::kEnd : ScriptRead::kLine;
}

int ScriptedMode::Run(std::istream& in) {
  std::string line;
  for (int number = 1;; ++number) {
    const ScriptRead read = ReadScriptLine(in, line);
    if (read == ScriptRead::kEnd) break;
    if (read == ScriptRead::kTooLong) {
      err_ << "line " << number << ": the line is longer than " << kScriptLineLimit << " bytes"
           << std::endl;
      return kScriptMalformed;
    }
    // An editor may begin the file with a byte-order mark; it is not part of
    // the first command.
    if (number == 1 && line.starts_with(kUtf8ByteOrderMark))
      line.erase(0, kUtf8ByteOrderMark.size());
    const StepResult result = RunLine(number, line);
    // A quit signal ends the script where it is, as closing the window ends
    // play: the game has stored what it holds, and the rest is not waited for.
    if (pp::QuitSignalReceived() != 0) break;
    switch (result) {
      case StepResult::kContinue:
        break;
      case StepResult::kQuit:
        return kScriptOk;
      case StepResult::kMalformed:
        return kScriptMalformed;
      case StepResult::kFailed:
        return kScriptFailed;
      case StepResult::kOutputLost:
        return kScriptOutputLost;
    }
  }
  engine_.Quit();
  return kScriptOk;
}

StepResult ScriptedMode::RunLine(int number, std::string_view text) {
  const std::string where = "line " + std::to_string(number) + ": ";
  ScriptLine line = SplitScriptLine(text);
  if (!line.error.empty()) {
    err_ << where << "expected " << line.error << std::endl;
    return StepResult::kMalformed;
  }
  if (line.words.empty()) return StepResult::kContinue;

  // The longest name that matches: "dump state" before a lone "dump".
  const ScriptCommand* found = nullptr;
  size_t nameWords = 0;
  std::string alternatives;
  for (const auto& c : ScriptCommands()) {
    size_t space = c.name.find(' ');
    std::string_view first = c.name.substr(0, space);
    if (first != line.words[0].text) continue;
    if (space == std::string_view::npos) {
      found = &c;
      nameWords = 1;
      break;
    }
    if (!alternatives.empty()) alternatives += " or ";
    alternatives += c.usage;
    if (line.words.size() > 1 && c.name.substr(space + 1) == line.words[1].text) {
      found = &c;
      nameWords = 2;
      break;
    }
  }
  if (!found) {
    err_ << where << "expected "
         << (alternatives.empty() ? "a command (" + CommandList() + ")" : alternatives)
         << std::endl;
    return StepResult::kMalformed;
  }

  failure_.clear();
  outputLost_.clear();
  StepResult result = found->run(*this, CommandCall{line, nameWords});
  if (!outputLost_.empty()) {
    // Nobody reads the answers any more: the script ends here, and the game
    // leaves as at its end, storing what it holds.
    err_ << where << "the dump could not be written (" << outputLost_ << ")" << std::endl;
    return StepResult::kOutputLost;
  }
  if (result == StepResult::kMalformed) err_ << where << "expected " << found->usage << std::endl;
  if (result == StepResult::kFailed) {
    assert(!failure_.empty());
    err_ << where << failure_ << std::endl;
  }
  return result;
}

void ScriptedMode::Print(const nlohmann::json& value) {
  // Names and texts come from outside (scripts, saves); bytes that are not
  // UTF-8 are replaced instead of stopping the dump.
  out_ << value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
  if (!out_ && outputLost_.empty()) outputLost_ = std::strerror(errno);
}

std::vector<pp::LogLine> ScriptedMode::TakeLog() {
  std::vector<pp::LogLine> lines;
  lines.swap(*log_);
  return lines;
}

std::vector<pp::SoundPlay> ScriptedMode::TakeSounds() {
  // The engine keeps only its latest plays: those since the previous call
  // that it still holds (all of them unless more than its history came).
  const auto& kept = engine_.sounds();
  const std::uint64_t fresh = engine_.soundsPlayed() - soundsSeen_;
  const size_t n = static_cast<size_t>(std::min<std::uint64_t>(fresh, kept.size()));
  std::vector<pp::SoundPlay> plays(kept.end() - static_cast<std::ptrdiff_t>(n), kept.end());
  soundsSeen_ = engine_.soundsPlayed();
  return plays;
}

bool ScriptedMode::Frame(float dt) {
  if (engine_.quitDone()) return false;
  // A window (a scripted screenshot) keeps its own frame pacing.
  if (headless_) headless_->SetFrameTime(dt);
  bool running = engine_.RunFrame();
  if (headless_) headless_->SetFrameTime(kScriptFrameTime);
  return running;
}

}  // namespace app
