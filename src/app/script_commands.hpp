// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The scripted mode's command table: every command's name, usage and handler
// in one place (script_commands.cpp). docs/scripted-mode.md describes them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/script.hpp"

namespace app {

// The arguments of one command: the words after its name.
struct CommandCall {
  const ScriptLine& line;
  size_t first;  // index of the first argument in line.words

  size_t count() const { return line.words.size() - first; }
  const std::string& operator[](size_t i) const { return line.words[first + i].text; }
  // The rest of the line from argument i on, as written; a lone quoted word
  // gives its text without the quotes (so "" is the empty string).
  std::string Rest(size_t i) const;
};

struct ScriptCommand {
  std::string_view name;   // one or two words: "frames", "dump state"
  std::string_view usage;  // printed as "line N: expected <usage>"
  // kMalformed for arguments that do not fit the usage; kFailed (after
  // ScriptedMode::SetFailure) for a command that cannot be carried out.
  StepResult (*run)(ScriptedMode& mode, const CommandCall& call);
};

std::span<const ScriptCommand> ScriptCommands();

}  // namespace app
