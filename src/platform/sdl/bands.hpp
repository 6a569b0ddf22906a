// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// A few threads that share one job: the window's picture drawn in bands of
// rows, each thread (the caller too) taking the next band not yet taken, so
// a band of many tiles does not hold up the others. In a browser page (no
// threads) the caller draws every band in turn.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pp::sdl {

class Bands {
 public:
  // `threads` drawing at once: threads - 1 of its own (none for one).
  explicit Bands(int threads);
  ~Bands();
  Bands(const Bands&) = delete;
  Bands& operator=(const Bands&) = delete;

  int threads() const { return threads_; }
  // Calls job(0) .. job(bands - 1), each once, on whichever thread is free,
  // and returns when all are done.
  void Run(int bands, const std::function<void(int band)>& job);

  // The threads worth drawing with on this machine (its cores, at most four).
  static int Useful();

 private:
  void Serve();
  // Takes and runs bands of the current round until none is left.
  void Work();
  // Keeps the threads off the core the caller runs on, or (`off` false) lets
  // them run on it again (see Run).
  void KeepOffCallersCore(bool off);
  int threads_;
  int bands_ = 0;
  std::atomic<int> next_{0};
  std::mutex mutex_;
  std::condition_variable start_, done_;
  const std::function<void(int)>* job_ = nullptr;
  std::uint64_t round_ = 0;
  int running_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_list_;
  // The threads' ids as the system knows them (0 until each has started),
  // and the caller's core they are kept off (-1: none; only Linux is told
  // where threads may run).
  std::vector<std::atomic<long>> ids_;
  [[maybe_unused]] int keptOff_ = -1;
};

}  // namespace pp::sdl
