// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Running the real pairpath binary from tests, in a fresh data directory.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace apptest {

// A fresh directory, removed again at the end of the test.
struct TempDir : pp::test::TempDir {
  TempDir() : pp::test::TempDir("pp-app") {}
};

using Run = pp::test::ProgramRun;

// Runs pairpath with `args` and `input` on stdin.
inline Run RunBinary(const std::vector<std::string>& args, const std::string& input) {
  return pp::test::RunGame(args, input);
}

// Runs a script (given on stdin) headless with a data directory.
inline Run RunScript(const std::string& dataDir, const std::string& script,
                     std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"--headless", "--script", "-", "--data-dir", dataDir};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunBinary(args, script);
}

// The stdout lines of a run.
inline std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace apptest
