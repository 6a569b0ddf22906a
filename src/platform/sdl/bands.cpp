// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/sdl/bands.hpp"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#include <unistd.h>
#endif

namespace pp::sdl {

Bands::Bands(int threads) : threads_(std::max(1, threads)), ids_(threads_ - 1) {
#ifndef __EMSCRIPTEN__
  for (int i = 1; i < threads_; ++i)
    threads_list_.emplace_back([this, i] {
#if defined(__linux__)
      ids_[static_cast<size_t>(i - 1)] = static_cast<long>(gettid());
#endif
      Serve();
    });
#endif
}

Bands::~Bands() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  start_.notify_all();
  for (std::thread& t : threads_list_) t.join();
}

int Bands::Useful() {
#ifdef __EMSCRIPTEN__
  return 1;
#else
  unsigned cores = std::thread::hardware_concurrency();
#if defined(__linux__)
  // The cores this process may run on (a container or taskset may allow
  // fewer than the machine has): more threads than those only take turns.
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = static_cast<unsigned>(CPU_COUNT(&set));
#endif
  return static_cast<int>(std::clamp(cores, 1u, 4u));
#endif
}

void Bands::Work() {
  for (int band = next_.fetch_add(1); band < bands_; band = next_.fetch_add(1)) (*job_)(band);
}

// A thread woken by the caller is often put on the caller's own core (the
// system expects it to use what the caller left in the cache), where the two
// take turns instead of drawing at once; with the game held to two cores,
// about two rounds in three ran on one. So the threads may run anywhere the
// process may but on the core the caller is on, set again when it moves,
// until the caller has no band left to take.
void Bands::KeepOffCallersCore(bool off) {
#if defined(__linux__)
  const int cpu = off ? sched_getcpu() : -1;
  if ((off && cpu < 0) || cpu == keptOff_) return;
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0 || (off && !CPU_ISSET(cpu, &set))) return;
  if (off) CPU_CLR(cpu, &set);
  if (CPU_COUNT(&set) == 0) return;
  for (const std::atomic<long>& id : ids_)
    if (id == 0 || sched_setaffinity(static_cast<pid_t>(id.load()), sizeof set, &set) != 0) return;
  keptOff_ = cpu;
#else
  (void)off;
#endif
}

void Bands::Run(int bands, const std::function<void(int)>& job) {
  if (threads_list_.empty()) {
    for (int band = 0; band < bands; ++band) job(band);
    return;
  }
  KeepOffCallersCore(true);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = &job;
    bands_ = bands;
    next_ = 0;
    running_ = static_cast<int>(threads_list_.size());
    ++round_;
  }
  start_.notify_all();
  Work();
  std::unique_lock<std::mutex> lock(mutex_);
  if (running_ > 0) {
    // The caller only waits now: a thread still drawing may take its core
    // (one waiting there behind the art worker, say, would hold up the frame).
    lock.unlock();
    KeepOffCallersCore(false);
    lock.lock();
  }
  done_.wait(lock, [this] { return running_ == 0; });
  job_ = nullptr;
}

void Bands::Serve() {
  std::uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    start_.wait(lock, [&] { return stop_ || round_ != seen; });
    if (stop_) return;
    seen = round_;
    lock.unlock();
    Work();
    lock.lock();
    if (--running_ == 0) done_.notify_one();
  }
}

}  // namespace pp::sdl
