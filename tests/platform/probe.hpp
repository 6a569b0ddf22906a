// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Helpers for the engine's tests: a behaviour that writes its hooks to a
// journal, and a headless backend that writes its calls there too.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "support/temp_dir.hpp"

namespace pp::test {

struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  // Lines of one tag, in order ("A:Start", "A:Update", ...).
  std::vector<std::string> Of(const std::string& tag) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.rfind(tag + ":", 0) == 0) out.push_back(l);
    return out;
  }
};

// Writes "<tag>:<hook>" for each hook; the optional actions run inside them.
struct Probe : Behaviour {
  Journal* journal = nullptr;
  std::string tag;
  std::function<void(Probe&)> onStart, onUpdate, onGui, onQuit;

  void Awake() override { Write("Awake"); }
  void Start() override {
    Write("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Write("Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnGUI() override {
    Write("OnGUI");
    if (onGui) onGui(*this);
  }
  void OnApplicationQuit() override {
    Write("Quit");
    if (onQuit) onQuit(*this);
  }
  void Write(const char* hook) {
    if (journal) journal->Add(tag + ":" + hook);
  }
};

inline Probe& AddProbe(GameObject& obj, Journal& journal, std::string tag) {
  return obj.AddComponentWith<Probe>([&](Probe& p) {
    p.journal = &journal;
    p.tag = std::move(tag);
  });
}

// A headless backend that reports its calls and can report a closed window.
class RecordingBackend : public HeadlessBackend {
 public:
  explicit RecordingBackend(Journal* journal) : journal_(journal) {}
  bool PumpEvents(InputState& input) override {
    if (journal_) journal_->Add("backend:Pump");
    return HeadlessBackend::PumpEvents(input) && !windowClosed;
  }
  void Draw(Engine& e) override {
    if (journal_) journal_->Add("backend:Draw");
    if (onDraw) onDraw(e);
  }
  void PlayClip(const AudioClip& clip, float volume) override {
    played.push_back(clip.name + "@" + std::to_string(volume));
  }
  std::function<void(Engine&)> onDraw;
  bool windowClosed = false;
  std::vector<std::string> played;

 private:
  Journal* journal_;
};

// A fresh directory for a file-backed prefs store, removed afterwards. Declare
// it before the TestEngine that uses it.
struct ScratchDir : TempDir {
  ScratchDir() : TempDir("pp-platform") {}
};

}  // namespace pp::test
