// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Engine costs that the game pays every frame or every touch: an idle frame,
// a named message, a lookup by path, and a frame that saves progress.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"

namespace {

std::unique_ptr<pp::Engine> MakeEngine(std::unique_ptr<pp::Prefs> prefs = nullptr) {
  if (!prefs) prefs = std::make_unique<pp::Prefs>();
  auto e = std::make_unique<pp::Engine>(std::make_unique<pp::HeadlessBackend>(), std::move(prefs),
                                        12345);
  e->SetLogToStderr(false);
  return e;
}

struct Idle : pp::Behaviour {
  void Update() override {}
};

// 500 objects (roots with a child each) and `behaviours` idle behaviours,
// each object's attached together as a scene does it.
void IdleFrame(benchmark::State& state, int behaviours) {
  auto engine = MakeEngine();
  pp::World& w = engine->world();
  std::vector<pp::GameObject*> objects;
  for (int i = 0; i < 250; ++i) {
    pp::GameObject& root = w.CreateObject("Root" + std::to_string(i));
    objects.push_back(&root);
    objects.push_back(&w.CreateObject("Child", &root));
  }
  const int perObject = std::max(1, behaviours / static_cast<int>(objects.size()));
  for (int i = 0; i < behaviours; ++i)
    objects[static_cast<size_t>(i / perObject) % objects.size()]->AddComponent<Idle>();
  engine->RunFrame();  // the start hooks
  for (auto _ : state) engine->RunFrame();
  state.counters["behaviours"] = behaviours;
}

void BM_Frame500Objects10Behaviours(benchmark::State& state) { IdleFrame(state, 10); }
void BM_Frame500Objects10BehavioursEach(benchmark::State& state) { IdleFrame(state, 5000); }
BENCHMARK(BM_Frame500Objects10Behaviours);
BENCHMARK(BM_Frame500Objects10BehavioursEach);

struct Handler : pp::Behaviour {
  int hits = 0;
  void SeledObject(std::string) { ++hits; }
  void SetHint(int) {}
  void Start1() {}
  static constexpr pp::MessageEntry kMessages[] = {
      pp::Handle<&Handler::Start1>("Start1"), pp::Handle<&Handler::SetHint>("SetHint"),
      pp::Handle<&Handler::SeledObject>("SeledObject")};
  std::span<const pp::MessageEntry> Messages() const override { return kMessages; }
};

struct Bystander : pp::Behaviour {
  void Other() {}
  static constexpr pp::MessageEntry kMessages[] = {pp::Handle<&Bystander::Other>("BonusStart1"),
                                                   pp::Handle<&Bystander::Other>("HideBonusCard")};
  std::span<const pp::MessageEntry> Messages() const override { return kMessages; }
};

// Like the board's object: four behaviours, two of which handle the message.
void BM_SendMessageTo4Behaviours(benchmark::State& state) {
  auto engine = MakeEngine();
  pp::GameObject& scripts = engine->world().CreateObject("Scripts");
  scripts.AddComponent<Handler>();
  scripts.AddComponent<Bystander>();
  scripts.AddComponent<Handler>();
  scripts.AddComponent<Bystander>();
  const pp::ObjectRef target(&scripts);
  const pp::MessageArg arg = std::string("MJ:12:3:4");
  for (auto _ : state) pp::SendMessage(target, "SeledObject", arg);
  benchmark::DoNotOptimize(scripts.GetComponent<Handler>()->hits);
}
BENCHMARK(BM_SendMessageTo4Behaviours);

// 100 roots, each with 2 children holding a leaf: 500 objects; the path
// names the last root, so every root is looked at.
void BM_FindThreeLevelPath(benchmark::State& state) {
  auto engine = MakeEngine();
  pp::World& w = engine->world();
  for (int i = 0; i < 100; ++i) {
    pp::GameObject& root = w.CreateObject("Group" + std::to_string(i));
    for (int k = 0; k < 2; ++k)
      w.CreateObject("Leaf", &w.CreateObject("Canvas" + std::to_string(k), &root));
  }
  for (auto _ : state) benchmark::DoNotOptimize(w.Find("Group99/Canvas1/Leaf"));
  state.counters["objects"] = static_cast<double>(w.objectCount());
}
BENCHMARK(BM_FindThreeLevelPath);

// Writes 30 keys in a frame step; the frame's commit saves them to the file.
struct Saver : pp::Behaviour {
  int round = 0;
  void Update() override {
    ++round;
    pp::Prefs& p = pp::E().prefs();
    for (int k = 0; k < 30; ++k) p.SetInt("RdKey" + std::to_string(k), round + k);
  }
};

void BM_FrameCommitting30PrefsKeys(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("pairpath-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    auto engine = MakeEngine(pp::Prefs::OpenFile(dir.string()));
    engine->world().CreateObject("Saver").AddComponent<Saver>();
    engine->RunFrame();
    for (auto _ : state) engine->RunFrame();
    state.counters["persistent"] = engine->prefs().persistent();
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_FrameCommitting30PrefsKeys);

}  // namespace

BENCHMARK_MAIN();
