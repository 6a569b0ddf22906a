// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/world.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/engine.hpp"
#include "platform/ui.hpp"

namespace pp {

namespace {

void ReportError(const std::string& line) {
  if (Engine::Exists())
    Engine::Get().LogError(line);
  else
    std::fprintf(stderr, "error: %s\n", line.c_str());
}

// Timed destroys count float frame times; this much short of the delay is
// taken as the delay reached (30 frames of 1/60 s are half a second).
constexpr float kTimedDestroySlack = 1e-5f;

}  // namespace

World::World() { slots_.emplace_back(); }  // slot 0 stays empty: it marks an empty handle

World::~World() { DestroyAll(); }

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.obj = std::make_unique<GameObject>(*this, std::move(name), slot, s.generation);
  GameObject& obj = *s.obj;
  obj.creationIndex_ = nextCreationIndex_++;
  ++activityEpoch_;  // a new object may sit where a freed one was
  obj.changedAt_ = ++changes_;
  if (parent != nullptr && &parent->world() == this) {
    obj.parentObj_ = parent;
    obj.parent_ = ObjectRef(parent);
    parent->children_.push_back(ObjectRef(&obj));
  } else {
    roots_.push_back(ObjectRef(&obj));
  }
  return obj;
}

GameObject* World::Instantiate(const Template* tmpl, Vec3 position, Quat rotation) {
  if (tmpl == nullptr) return nullptr;
  const size_t cut = tmpl->path.rfind('/');
  GameObject& root =
      CreateObject(cut == std::string::npos ? tmpl->path : tmpl->path.substr(cut + 1));
  const ObjectRef ref(&root);
  if (tmpl->build) tmpl->build(root);
  GameObject* obj = Live(ref);  // a template could in principle destroy what it built
  if (obj == nullptr) return nullptr;
  obj->SetPosition(position);
  obj->SetRotation(rotation);
  return obj;
}

void World::Destroy(GameObject* obj) {
  if (obj == nullptr || obj->destroyRequested_ || Live(ObjectRef(obj)) != obj) return;
  obj->destroyRequested_ = true;
  pendingDestroy_.push_back(ObjectRef(obj));
}

void World::Destroy(GameObject* obj, float delaySeconds) {
  if (obj == nullptr || Live(ObjectRef(obj)) != obj) return;
  if (delaySeconds <= 0) {
    Destroy(obj);
    return;
  }
  timedDestroy_.push_back(Timed{ObjectRef(obj), delaySeconds, frameOpen_});
}

void World::DontDestroyOnLoad(GameObject* obj) {
  if (obj == nullptr) return;
  // A load keeps or drops whole root trees, so only a root's mark counts.
  if (obj->parentObj_ != nullptr)
    ReportError("DontDestroyOnLoad on \"" + obj->name() +
                "\", which is not a root; it goes with its root");
  obj->persistent_ = true;
}

GameObject* World::Resolve(std::uint32_t slot, std::uint32_t generation) const {
  if (slot == 0 || slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[slot];
  return s.generation == generation ? s.obj.get() : nullptr;
}

GameObject* World::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  if (path.find('/') == std::string_view::npos) {
    // Bare name: depth first through every object, in creation order.
    GameObject* found = nullptr;
    auto search = [&](auto&& self, const std::vector<ObjectRef>& list) -> bool {
      for (const ObjectRef& ref : list) {
        GameObject* o = Live(ref);
        if (o == nullptr) continue;
        if (o->name_ == path) {
          found = o;
          return true;
        }
        if (self(self, o->children_)) return true;
      }
      return false;
    };
    search(search, roots_);
    return found;
  }

  if (path.front() == '/') path.remove_prefix(1);
  const size_t cut = path.find('/');
  const std::string_view rootName = path.substr(0, cut);
  GameObject* cur = nullptr;
  for (const ObjectRef& ref : roots_) {
    GameObject* o = Live(ref);
    if (o != nullptr && o->name_ == rootName) {
      cur = o;
      break;
    }
  }
  if (cur == nullptr) return nullptr;
  std::string_view rest = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
  while (!rest.empty()) {
    const size_t next = rest.find('/');
    cur = cur->FindChild(rest.substr(0, next));
    if (cur == nullptr) return nullptr;
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
  }
  return cur;
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const ObjectRef& ref : roots_)
    if (GameObject* o = Live(ref)) out.push_back(o);
  return out;
}

void World::ForEachFrom(GameObject& obj, const std::function<void(GameObject&)>& f) const {
  const ObjectRef self(&obj);
  f(obj);
  // f may destroy or re-parent; walk by index and re-resolve every step.
  for (size_t i = 0;; ++i) {
    GameObject* o = Live(self);
    if (o == nullptr || i >= o->children_.size()) break;
    if (GameObject* c = Live(o->children_[i])) ForEachFrom(*c, f);
  }
}

void World::ForEach(const std::function<void(GameObject&)>& f) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    if (GameObject* o = Live(roots_[i])) ForEachFrom(*o, f);
}

size_t World::objectCount() const {
  size_t n = 0;
  for (const Slot& s : slots_) n += s.obj != nullptr;
  return n;
}

// ---- scenes -------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) {
  for (auto& [n, b] : scenes_) {
    if (n == name) {
      b = std::move(builder);
      return;
    }
  }
  scenes_.emplace_back(std::move(name), std::move(builder));
}

bool World::HasScene(std::string_view name) const {
  return std::any_of(scenes_.begin(), scenes_.end(),
                     [&](const auto& s) { return s.first == name; });
}

bool World::BuildApart(std::string_view name, World& into) const {
  for (const auto& [n, builder] : scenes_)
    if (n == name) {
      into.apart_ = true;
      if (builder) builder(into);
      return true;
    }
  return false;
}

void World::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    ReportError("unknown scene \"" + std::string(name) + "\"; nothing loaded");
    return;
  }
  pendingScene_ = std::string(name);
  hasPendingScene_ = true;
}

bool World::LoadSceneNow(std::string_view name) {
  SceneBuilder builder;
  for (const auto& [n, b] : scenes_)
    if (n == name) builder = b;  // a copy: the builder may register scenes
  if (!HasScene(name)) {
    ReportError("unknown scene \"" + std::string(name) + "\"; nothing loaded");
    return false;
  }
  for (GameObject* root : Roots())
    if (!root->persistent_ && Live(ObjectRef(root)) == root) DestroyNow(root);
  activeScene_ = std::string(name);
  if (builder) builder(*this);
  return true;
}

bool World::RunPendingSceneLoad() {
  if (!hasPendingScene_) return false;
  hasPendingScene_ = false;
  const std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  return LoadSceneNow(name);
}

// ---- behaviours -----------------------------------------------------------------

void World::OnBehaviourAttached(Behaviour* b) {
  b->listIndex_ = behaviours_.size();
  behaviours_.push_back(b);
  pendingStart_.push_back(b);
}

void World::OnTextAttached(UiText* text) { texts_.push_back(text); }

void World::CompactBehaviours() {
  if (!behavioursHaveGaps_ || walking_ > 0) return;
  behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr),
                    behaviours_.end());
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->listIndex_ = i;
  behavioursHaveGaps_ = false;
}

void World::BeginFrame() { frameOpen_ = true; }

void World::RunStartHooks() {
  CompactBehaviours();
  // Behaviours attached while these Start hooks run wait for the next frame.
  startBatch_.swap(pendingStart_);
  pendingStart_.clear();
  std::vector<Behaviour*> waiting;
  for (size_t i = 0; i < startBatch_.size(); ++i) {
    Behaviour* b = startBatch_[i];
    if (b == nullptr) continue;  // destroyed meanwhile
    if (!b->enabled || !b->gameObject().activeInHierarchy()) {
      waiting.push_back(b);  // starts at the first start stage where it is active
      continue;
    }
    b->started_ = true;
    b->Start();
  }
  startBatch_.clear();
  if (!waiting.empty()) pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());
}

namespace {

// Walks the behaviour list for one stage. A scene attaches an object's
// behaviours together, so the owner's activity is asked once per run of
// them; any change of a flag, a parent or the set of objects bumps the
// epoch and forces a fresh answer.
template <class Hook>
void RunStage(const std::vector<Behaviour*>& list, const std::uint64_t& epoch, Hook hook) {
  const GameObject* lastOwner = nullptr;
  std::uint64_t lastEpoch = 0;
  bool lastActive = false;
  // Behaviours added meanwhile have not started, so the growing end is harmless.
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (b == nullptr || !b->enabled) continue;
    const GameObject* owner = &b->gameObject();
    if (owner != lastOwner || epoch != lastEpoch) {
      lastOwner = owner;
      lastEpoch = epoch;
      lastActive = owner->activeInHierarchy();
    }
    if (lastActive) hook(*b);
  }
}

}  // namespace

void World::RunUpdate() {
  CompactBehaviours();
  ++walking_;
  RunStage(behaviours_, activityEpoch_, [](Behaviour& b) {
    if (b.started_) b.Update();
  });
  --walking_;
}

void World::RunGui() {
  CompactBehaviours();
  ++walking_;
  RunStage(behaviours_, activityEpoch_, [](Behaviour& b) {
    if (b.started_) b.OnGUI();
  });
  --walking_;
}

// A behaviour whose Start never ran has set nothing up: asking it to store
// its state would store blanks (a scene loaded in the frame of the quit).
void World::RunQuitHooks() {
  ++walking_;
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b != nullptr && b->started_) b->OnApplicationQuit();
  --walking_;
}

void World::ForEachBehaviour(const std::function<void(Behaviour&)>& f) const {
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]) f(*b);
}

void World::RebuildDirtyTexts() {
  for (size_t i = 0; i < texts_.size(); ++i) {
    UiText* t = texts_[i];
    if (t->meshDirty() && t->gameObject().activeInHierarchy()) t->RebuildMesh();
  }
}

// ---- destroying -------------------------------------------------------------------

double World::nextTimedDestroy() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const Timed& t : timedDestroy_)
    soonest = std::min(soonest, static_cast<double>(t.remaining));
  return soonest;
}

void World::FlushDestroys(float dt) {
  frameOpen_ = false;
  for (size_t i = 0; i < timedDestroy_.size();) {
    Timed& t = timedDestroy_[i];
    if (t.countsFromNextFrame) {
      t.countsFromNextFrame = false;
    } else {
      t.remaining -= dt;
    }
    GameObject* o = Live(t.obj);
    if (o == nullptr || t.remaining <= kTimedDestroySlack) {
      if (o != nullptr) Destroy(o);
      timedDestroy_.erase(timedDestroy_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // A destructor may ask for more destroys; take them in rounds.
  while (!pendingDestroy_.empty()) {
    std::vector<ObjectRef> batch;
    batch.swap(pendingDestroy_);
    for (const ObjectRef& ref : batch)
      if (GameObject* o = Live(ref)) DestroyNow(o);
  }
  CompactBehaviours();
}

void World::DestroyNow(GameObject* obj) {
  // Children first, so nothing is ever left pointing at a freed parent. Each
  // child's DestroyNow takes it out of this list.
  while (!obj->children_.empty()) {
    if (GameObject* c = Live(obj->children_.back()))
      DestroyNow(c);
    else
      obj->children_.pop_back();
  }
  const ObjectRef self(obj);
  auto& list = obj->parentObj_ ? obj->parentObj_->children_ : roots_;
  list.erase(std::remove(list.begin(), list.end(), self), list.end());

  for (Behaviour* b : obj->behaviours_) {
    if (b->listIndex_ < behaviours_.size() && behaviours_[b->listIndex_] == b) {
      behaviours_[b->listIndex_] = nullptr;
      behavioursHaveGaps_ = true;
    }
    std::replace(pendingStart_.begin(), pendingStart_.end(), b, static_cast<Behaviour*>(nullptr));
    std::replace(startBatch_.begin(), startBatch_.end(), b, static_cast<Behaviour*>(nullptr));
  }
  if (!texts_.empty()) {
    texts_.erase(std::remove_if(texts_.begin(), texts_.end(),
                                [obj](UiText* t) { return &t->gameObject() == obj; }),
                 texts_.end());
  }

  ++activityEpoch_;
  ++changes_;
  // Free the slot before the components go, so handles already read empty
  // inside their destructors.
  Slot& s = slots_[obj->slot_];
  std::unique_ptr<GameObject> owned = std::move(s.obj);
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  freeSlots_.push_back(obj->slot_);
  owned.reset();
  pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr),
                      pendingStart_.end());
}

void World::DestroyAll() {
  while (!roots_.empty()) {
    GameObject* o = Live(roots_.back());
    if (o == nullptr) {
      roots_.pop_back();
      continue;
    }
    DestroyNow(o);
  }
  pendingDestroy_.clear();
  timedDestroy_.clear();
  CompactBehaviours();
}

}  // namespace pp
