// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// A program run as a child process, for the tests that need the real binary (or
// a fresh copy of their own): lines go to its stdin, its stdout comes back line
// by line or whole, stderr goes to a file (or nowhere), and it can be killed
// at any moment. A child that has stopped never takes the test down with its
// pipe (SIGPIPE is ignored here); the child starts with SIGPIPE's default
// action, as a shell would start it. The pairpath binary itself:
// ScriptedGame, RunGame.
#pragma once

#include <sys/types.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pp::test {

struct ChildOptions {
  ChildOptions() = default;
  ChildOptions(std::string err, std::vector<std::string> environment)
      : stderrFile(std::move(err)), env(std::move(environment)) {}
  std::string stderrFile = "/dev/null";  // appended to
  std::vector<std::string> env;          // "NAME=value" over the test's own
  std::string stdoutFile;                // empty: a pipe the test reads
  bool stderrReaderGone = false;         // stderr: a pipe nobody reads (over stderrFile)
};

class ChildProcess {
 public:
  // Starts `program` with `args` (argv[1]...); running() is false when it could not.
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               const ChildOptions& options = {});
  // Kills the child when it is still running.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  void Send(const std::string& text);
  void SendLine(const std::string& line) { Send(line + "\n"); }
  // The end of the input (for the game: the end of its script, a quit).
  void CloseInput();
  // Stops reading the output: the child's stdout becomes a pipe nobody reads.
  void CloseOutput();

  // The next line of output; false once the child has stopped writing.
  bool ReadLine(std::string& line);
  // All the output to come, until the child closes it.
  std::string ReadAll();
  // Sends one command line and parses the line it answers; null when the
  // child stopped first (or did not answer with JSON).
  nlohmann::json Ask(const std::string& command);

  // Sends a signal (SIGTERM, SIGHUP, ...) and leaves the child to it.
  void Signal(int number);
  // SIGKILL now; true when the child was still running (not exited by itself).
  bool Kill();
  // Waits for the child to end by itself: its exit status, -1 when killed.
  int Wait();
  // The same without waiting: empty while the child runs.
  std::optional<int> TryWait();
  // Sends "quit", closes the input and waits: the exit status.
  int Quit();

 private:
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  std::string buffer_;
};

// pairpath --headless --seed SEED --data-dir DIR --script - and any further
// arguments (a screen shape: {"--size", "768x1024"}), driven line by line.
inline std::vector<std::string> ScriptedGameArgs(const std::string& dataDir, int seed,
                                                 const std::vector<std::string>& extra = {}) {
  std::vector<std::string> args = {
      "--headless", "--seed", std::to_string(seed), "--data-dir", dataDir, "--script", "-"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

#ifdef PAIRPATH_BINARY
class ScriptedGame : public ChildProcess {
 public:
  explicit ScriptedGame(const std::string& dataDir, int seed = 1,
                        const std::vector<std::string>& extra = {},
                        const ChildOptions& options = {})
      : ChildProcess(PAIRPATH_BINARY, ScriptedGameArgs(dataDir, seed, extra), options) {}
};
#endif

// One whole run of a program: its exit status (-1 when it did not exit
// normally) and what it wrote.
struct ProgramRun {
  int status = -1;
  std::string out, err;
};
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input = "");
#ifdef PAIRPATH_BINARY
inline ProgramRun RunGame(const std::vector<std::string>& args, const std::string& input = "") {
  return RunProgram(PAIRPATH_BINARY, args, input);
}
#endif

}  // namespace pp::test
