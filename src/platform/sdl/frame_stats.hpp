// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Frame statistics for --frame-stats: time from process start to the first
// frame on screen, the CPU time of each frame (step plus draw), and how many
// frames were drawn or skipped because nothing changed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace pp::sdl {

// Milliseconds since the process started (from the kernel's start time when
// it can be read, else since this library was loaded).
double MillisecondsSinceProcessStart();

class FrameStats {
 public:
  void FirstFrame(double msSinceStart) {
    if (firstFrameMs_ < 0) firstFrameMs_ = msSinceStart;
  }
  // Which renderer draws the frames ("software", "gpu (opengl)", ...).
  void SetRenderer(std::string name) { renderer_ = std::move(name); }
  // A frame's time from its step to the end of its draw (wall clock), and
  // the CPU time every thread of the process spent meanwhile; `scene` is the
  // scene it ran.
  void Frame(double wallMs, bool drawn, double cpuMs = 0, const std::string& scene = {});
  // From now on each frame is also written to `path`, one line a frame:
  // "frame wall_ms cpu_ms drawn scene" (frames from 1). False when the file
  // cannot be written.
  bool OpenLog(const std::string& path);
  ~FrameStats();
  // Of the skipped frames, those found unchanged without building them; and
  // the frames whose list was built by putting only the changed objects'
  // parts in the last one.
  void SetNotBuilt(std::uint64_t frames) { notBuilt_ = frames; }
  void SetBuiltInPart(std::uint64_t frames) { builtInPart_ = frames; }
  // One line: "frame stats: renderer software, first frame 41.0 ms after
  // start, frame CPU median 0.9 ms, p99 4.1 ms, max 9.8 ms, 600 frames: 212
  // drawn, 388 skipped (300 not built), 150 built in part; slowest frames
  // ...".
  std::string Report() const;

  double Percentile(double p) const;
  double firstFrameMs() const { return firstFrameMs_; }
  std::uint64_t drawn() const { return drawn_; }
  std::uint64_t skipped() const { return skipped_; }

 private:
  std::string renderer_;
  double firstFrameMs_ = -1;
  std::vector<double> samples_;
  std::uint64_t drawn_ = 0, skipped_ = 0, notBuilt_ = 0, builtInPart_ = 0;
  std::FILE* log_ = nullptr;
};

// CPU time the whole process has used, in milliseconds.
double ProcessCpuMilliseconds();

}  // namespace pp::sdl
