// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/sdl/frame_stats.hpp"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace pp::sdl {

namespace {

const auto kLoaded = std::chrono::steady_clock::now();

// The process start in seconds since boot, from /proc/self/stat (field 22,
// in clock ticks); negative when unknown.
double StartSinceBoot() {
  std::ifstream in("/proc/self/stat");
  std::string line;
  if (!std::getline(in, line)) return -1;
  // The command name (field 2) may hold spaces; fields after it follow ')'.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  // Skipping two characters passes the parenthesis and the space after it, so the first word read
  // is field 3 and the loop ends holding field 22.
  std::istringstream rest(line.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22; ++i)
    if (!(rest >> field)) return -1;
  const long ticks = sysconf(_SC_CLK_TCK);
  return ticks > 0 ? std::stod(field) / static_cast<double>(ticks) : -1;
}

}  // namespace

double MillisecondsSinceProcessStart() {
  static const double start = StartSinceBoot();
  timespec now{};
  // The boot clock also counts time spent suspended, as the kernel's start time does, so the two
  // can be subtracted.
  if (start >= 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
    const double ms =
        (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - start) *
        1000.0;
    if (ms >= 0) return ms;
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLoaded)
      .count();
}

double ProcessCpuMilliseconds() {
  timespec now{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0) return 0;
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) * 1e-6;
}

FrameStats::~FrameStats() {
  if (log_) std::fclose(log_);
}

bool FrameStats::OpenLog(const std::string& path) {
  if (log_) std::fclose(log_);
  log_ = std::fopen(path.c_str(), "w");
  return log_ != nullptr;
}

void FrameStats::Frame(double wallMs, bool drawn, double cpuMs, const std::string& scene) {
  samples_.push_back(wallMs);
  (drawn ? drawn_ : skipped_)++;
  if (log_)
    std::fprintf(log_, "%zu %.3f %.3f %d %s\n", samples_.size(), wallMs, cpuMs, drawn ? 1 : 0,
                 scene.empty() ? "-" : scene.c_str());
}

double FrameStats::Percentile(double p) const {
  if (samples_.empty()) return 0;
  std::vector<double> s = samples_;
  std::sort(s.begin(), s.end());
  // Rounds to the nearest rank: for 600 samples, p99 gives 0.99 * 599 + 0.5 = 593.51, so index
  // 593.
  const size_t i = std::min(
      s.size() - 1, static_cast<size_t>(p / 100.0 * static_cast<double>(s.size() - 1) + 0.5));
  return s[i];
}

std::string FrameStats::Report() const {
  std::string out = "frame stats: ";
  if (!renderer_.empty()) out += "renderer " + renderer_ + ", ";
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "first frame %.1f ms after start, frame CPU median %.2f ms, p99 %.2f ms, "
                "max %.2f ms, %zu frames: %llu drawn, %llu skipped",
                firstFrameMs_, Percentile(50), Percentile(99), Percentile(100), samples_.size(),
                static_cast<unsigned long long>(drawn_), static_cast<unsigned long long>(skipped_));
  out += buf;
  if (notBuilt_ > 0) out += " (" + std::to_string(notBuilt_) + " not built)";
  if (builtInPart_ > 0) out += ", " + std::to_string(builtInPart_) + " built in part";
  // The slowest frames by number (from 1), to look into.
  std::vector<size_t> order(samples_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const size_t n = std::min<size_t>(3, order.size());
  // Sorts indices rather than samples, and only the first n places, since the rest are not
  // printed.
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), order.end(),
                    [this](size_t a, size_t b) { return samples_[a] > samples_[b]; });
  for (size_t k = 0; k < n; ++k) {
    std::snprintf(buf, sizeof buf, "%s%zu (%.2f ms)", k ? ", " : "; slowest frames ", order[k] + 1,
                  samples_[order[k]]);
    out += buf;
  }
  return out;
}

}  // namespace pp::sdl
