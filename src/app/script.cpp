// The scripted mode's driver: reading lines, finding their command, running it
// and turning the outcome into messages and an exit status.
#include "app/script.hpp"

#include <cassert>
#include <istream>
#include <ostream>

#include "app/script_commands.hpp"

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
  soundsSeen_ = engine_.sounds().size();
}

int ScriptedMode::Run(std::istream& in) {
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    switch (RunLine(number, line)) {
      case StepResult::kContinue:
        break;
      case StepResult::kQuit:
        return kScriptOk;
      case StepResult::kMalformed:
        return kScriptMalformed;
      case StepResult::kFailed:
        return kScriptFailed;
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
  StepResult result = found->run(*this, CommandCall{line, nameWords});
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
}

std::vector<pp::LogLine> ScriptedMode::TakeLog() {
  std::vector<pp::LogLine> lines;
  lines.swap(*log_);
  return lines;
}

std::vector<pp::SoundPlay> ScriptedMode::TakeSounds() {
  const auto& all = engine_.sounds();
  if (soundsSeen_ > all.size()) soundsSeen_ = 0;
  std::vector<pp::SoundPlay> plays(all.begin() + static_cast<std::ptrdiff_t>(soundsSeen_),
                                   all.end());
  soundsSeen_ = all.size();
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
