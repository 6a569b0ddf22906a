// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "support/child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "support/temp_dir.hpp"

extern char** environ;

namespace pp::test {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const ChildOptions& options) {
  signal(SIGPIPE, SIG_IGN);
  int in[2], out[2];
  if (pipe(in) != 0) return;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  // A pipe whose reading end is closed as soon as the child has started.
  int gone[2] = {-1, -1};
  if (options.stderrReaderGone && pipe(gone) != 0) gone[0] = gone[1] = -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  if (options.stdoutFile.empty())
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, options.stdoutFile.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (gone[1] >= 0)
    posix_spawn_file_actions_adddup2(&actions, gone[1], 2);
  else
    posix_spawn_file_actions_addopen(&actions, 2, options.stderrFile.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
  for (int fd : {in[0], in[1], out[0], out[1], gone[0], gone[1]})
    if (fd >= 0) posix_spawn_file_actions_addclose(&actions, fd);
  // The test ignores SIGPIPE; the child must not inherit that.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // The child's own entries first: the first of a name is the one read.
  std::vector<std::string> envWords = options.env;
  std::vector<char*> env;
  for (std::string& e : envWords) env.push_back(e.data());
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(nullptr);
  if (posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), env.data()) != 0)
    pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  for (int fd : {in[0], out[1], gone[0], gone[1]})
    if (fd >= 0) close(fd);
  to_ = in[1];
  from_ = out[0];
}

ChildProcess::~ChildProcess() {
  CloseInput();
  Kill();
  CloseOutput();
}

void ChildProcess::Send(const std::string& text) {
  size_t done = 0;
  while (to_ >= 0 && done < text.size()) {
    // A write may take only part of the text, so the loop goes on from done.
    const ssize_t n = write(to_, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void ChildProcess::CloseInput() {
  if (to_ >= 0) close(to_);
  to_ = -1;
}

void ChildProcess::CloseOutput() {
  if (from_ >= 0) close(from_);
  from_ = -1;
  buffer_.clear();
}

bool ChildProcess::ReadLine(std::string& line) {
  line.clear();
  while (true) {
    const size_t nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return true;
    }
    char chunk[4096];
    const ssize_t n = from_ >= 0 ? read(from_, chunk, sizeof chunk) : 0;
    // A last line without a newline gives false but stays in buffer_, where ReadAll still finds
    // it.
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

std::string ChildProcess::ReadAll() {
  std::string all = std::move(buffer_);
  buffer_.clear();
  char chunk[4096];
  ssize_t n;
  while (from_ >= 0 && (n = read(from_, chunk, sizeof chunk)) > 0)
    all.append(chunk, static_cast<size_t>(n));
  return all;
}

nlohmann::json ChildProcess::Ask(const std::string& command) {
  SendLine(command);
  std::string line;
  if (!ReadLine(line)) return nullptr;
  return nlohmann::json::parse(line, nullptr, false);
}

void ChildProcess::Signal(int number) {
  if (pid_ > 0) kill(pid_, number);
}

bool ChildProcess::Kill() {
  if (pid_ <= 0) return false;
  // With WNOHANG, 0 means the child has not ended yet.
  const bool alive = waitpid(pid_, nullptr, WNOHANG) == 0;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  return alive;
}

int ChildProcess::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<int> ChildProcess::TryWait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ChildProcess::Quit() {
  SendLine("quit");
  CloseInput();
  return Wait();
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input) {
  TempDir io("pp-run");
  const std::string err = io.path() + "/err";
  ProgramRun run;
  {
    ChildProcess child(program, args, ChildOptions{err, {}});
    child.Send(input);
    child.CloseInput();
    // The input is closed first, so a program that reads to its end can finish. Reading comes
    // before Wait, because a child blocked on a full stdout pipe would never exit.
    run.out = child.ReadAll();
    run.status = child.Wait();
  }
  std::ifstream in(err, std::ios::binary);
  run.err = std::string(std::istreambuf_iterator<char>(in), {});
  return run;
}

}  // namespace pp::test
