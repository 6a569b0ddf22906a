// A few threads that share one job: the window's picture drawn in bands of
// rows, one band per thread, the caller drawing one of them itself. In a
// browser page (no threads) the caller draws every band in turn.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pp::sdl {

class Bands {
 public:
  // `count` bands, so count - 1 threads of its own (none for one band).
  explicit Bands(int count);
  ~Bands();
  Bands(const Bands&) = delete;
  Bands& operator=(const Bands&) = delete;

  int count() const { return count_; }
  // Calls job(0) .. job(count - 1), each once, and returns when all are done.
  void Run(const std::function<void(int band)>& job);

  // The bands worth drawing in on this machine (its cores, at most four).
  static int Useful();

 private:
  void Serve(int band);
  int count_;
  std::mutex mutex_;
  std::condition_variable start_, done_;
  const std::function<void(int)>* job_ = nullptr;
  std::uint64_t round_ = 0;
  int running_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace pp::sdl
