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

namespace soak {

// A fresh directory, removed again at the end.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "pp-soak-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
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
