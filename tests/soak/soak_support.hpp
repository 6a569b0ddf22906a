// Small helpers of the soak tests: a temporary directory and a run of the real
// binary with its output captured.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace soak {

// A fresh directory, removed again at the end (named pp-soak-...).
struct TempDir : pp::test::TempDir {
  TempDir() : pp::test::TempDir("pp-soak") {}
};

struct Run {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out, err;
};

// Runs pairpath with `args` (no input), capturing stdout and stderr.
inline Run RunBinary(const std::vector<std::string>& args) {
  TempDir io;
  std::string command = "'" PAIRPATH_BINARY "'";
  for (const std::string& a : args) {
    std::string quoted = "'";
    for (char c : a) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    command += " " + quoted + "'";
  }
  command += " </dev/null >" + io.path() + "/out 2>" + io.path() + "/err";
  const int raw = std::system(command.c_str());
  Run run;
  if (raw != -1 && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  run.out = read(io.path() + "/out");
  run.err = read(io.path() + "/err");
  return run;
}

}  // namespace soak
