#include "platform/sdl/bands.hpp"

#include <algorithm>

namespace pp::sdl {

Bands::Bands(int count) : count_(std::max(1, count)) {
#ifndef __EMSCRIPTEN__
  for (int band = 1; band < count_; ++band) threads_.emplace_back([this, band] { Serve(band); });
#endif
}

Bands::~Bands() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  start_.notify_all();
  for (std::thread& t : threads_) t.join();
}

int Bands::Useful() {
#ifdef __EMSCRIPTEN__
  return 1;
#else
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
#endif
}

void Bands::Run(const std::function<void(int)>& job) {
  if (threads_.empty()) {
    for (int band = 0; band < count_; ++band) job(band);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = &job;
    running_ = static_cast<int>(threads_.size());
    ++round_;
  }
  start_.notify_all();
  job(0);
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return running_ == 0; });
  job_ = nullptr;
}

void Bands::Serve(int band) {
  std::uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    start_.wait(lock, [&] { return stop_ || round_ != seen; });
    if (stop_) return;
    seen = round_;
    const std::function<void(int)>* job = job_;
    lock.unlock();
    (*job)(band);
    lock.lock();
    if (--running_ == 0) done_.notify_one();
  }
}

}  // namespace pp::sdl
