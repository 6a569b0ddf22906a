// The real binary in the scripted mode as a child process: commands go to its
// stdin, its stdout comes back line by line, and it can be killed at any
// moment.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

extern char** environ;

namespace crash {

// A fresh directory, removed again at the end.
struct TempDir : pp::test::TempDir {
  TempDir() : pp::test::TempDir("pp-crash") {}
};

class GameProcess {
 public:
  // Starts `pairpath --headless --script - --data-dir DIR` with stderr dropped.
  explicit GameProcess(const std::string& dataDir) {
    // A game that has stopped must not take the test down with its pipe.
    signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    if (pipe(in) != 0) return;
    if (pipe(out) != 0) {
      close(in[0]);
      close(in[1]);
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<std::string> args = {PAIRPATH_BINARY, "--headless", "--seed",   "5",
                                     "--data-dir",    dataDir,      "--script", "-"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, PAIRPATH_BINARY, &actions, nullptr, argv.data(), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    toGame_ = in[1];
    fromGame_ = out[0];
  }
  ~GameProcess() {
    CloseInput();
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fromGame_ >= 0) close(fromGame_);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool running() const { return pid_ > 0; }

  void Send(const std::string& text) {
    size_t done = 0;
    while (toGame_ >= 0 && done < text.size()) {
      const ssize_t n = write(toGame_, text.data() + done, text.size() - done);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }
  // The end of the script: the game quits as `quit` does.
  void CloseInput() {
    if (toGame_ >= 0) close(toGame_);
    toGame_ = -1;
  }

  // The next line of output; false once the game has stopped writing.
  bool ReadLine(std::string& line) {
    line.clear();
    while (true) {
      const size_t nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return true;
      }
      char chunk[4096];
      const ssize_t n = read(fromGame_, chunk, sizeof chunk);
      if (n <= 0) return false;
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }
  // Sends one dump command and parses its answer; null when the game stopped.
  nlohmann::json Ask(const std::string& command) {
    Send(command + "\n");
    std::string line;
    if (!ReadLine(line)) return nullptr;
    return nlohmann::json::parse(line, nullptr, false);
  }

  // SIGKILL now; true when the game was still running (not exited by itself).
  bool Kill() {
    if (pid_ <= 0) return false;
    const bool alive = waitpid(pid_, nullptr, WNOHANG) == 0;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return alive;
  }
  // Waits for the game to end by itself; its exit status, -1 when killed.
  int Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int toGame_ = -1, fromGame_ = -1;
  std::string buffer_;
};

}  // namespace crash
