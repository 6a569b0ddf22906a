// Running the real pairpath binary from tests, in a fresh data directory.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace apptest {

// A fresh directory, removed again at the end of the test.
struct TempDir : pp::test::TempDir {
  TempDir() : pp::test::TempDir("pp-app") {}
};

struct Run {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out, err;
};

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs pairpath with `args` and `input` on stdin.
inline Run RunBinary(const std::vector<std::string>& args, const std::string& input) {
  TempDir io;
  std::ofstream(io.path() + "/in") << input;
  std::string command = "'" PAIRPATH_BINARY "'";
  for (const auto& a : args) {
    std::string quoted = "'";
    for (char c : a) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    command += " " + quoted + "'";
  }
  command += " <" + io.path() + "/in >" + io.path() + "/out 2>" + io.path() + "/err";
  int raw = std::system(command.c_str());
  Run run;
  if (raw != -1 && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  run.out = ReadAll(io.path() + "/out");
  run.err = ReadAll(io.path() + "/err");
  return run;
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
