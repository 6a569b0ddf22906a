// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The scene graph: object storage, lookup, instancing, deferred destroy and
// scene loading. One World lives in the Engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/resources.hpp"

namespace pp {

using SceneBuilder = std::function<void(World& world)>;
class UiText;

class World {
 public:
  World();
  ~World();

  // A new active root object (its components come after).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // A new object built by the template at a world position and rotation,
  // named after the last part of the template's path. Null template -> null.
  GameObject* Instantiate(const Template* tmpl, Vec3 position, Quat rotation);

  // Destroy at the end of this frame (after the GUI pass); children go too.
  void Destroy(GameObject* obj);
  // Destroy in the first frame in which `delaySeconds` have passed.
  void Destroy(GameObject* obj, float delaySeconds);
  // Keep the object (and its children) across scene loads. Only roots can be
  // kept; asking it of a child logs an error line.
  void DontDestroyOnLoad(GameObject* obj);

  // "A/B/C": root A, its child B, its child C. A bare name is the first match
  // depth first, in creation order. Inactive objects are found too.
  GameObject* Find(std::string_view pathOrName) const;
  GameObject* Resolve(std::uint32_t slot, std::uint32_t generation) const;

  // Roots in creation order (live objects only, destroy-requested included).
  std::vector<GameObject*> Roots() const;
  // Calls f for every live object, depth first in creation order.
  void ForEach(const std::function<void(GameObject&)>& f) const;
  size_t objectCount() const;

  // Scenes are built by registered builders. LoadScene is deferred to the end
  // of the frame: every object not kept by DontDestroyOnLoad is destroyed,
  // then the builder runs.
  void RegisterScene(std::string name, SceneBuilder builder);
  void LoadScene(std::string_view name);
  bool HasScene(std::string_view name) const;
  const std::string& activeScene() const { return activeScene_; }
  // Loads a scene at once (start of the application, tests).
  bool LoadSceneNow(std::string_view name);  // false for an unknown scene
  // Builds scene `name` into `into`, a world apart that never runs: its
  // behaviours get no Awake, nor any later hook. For a window that paints a
  // scene's pictures before it loads. False for an unknown scene.
  bool BuildApart(std::string_view name, World& into) const;
  bool apart() const { return apart_; }

  // ---- frame stages, called by the Engine in this order ------------------
  // Opens a frame: timed destroys requested from here on start counting with
  // the next frame (this frame's time had already passed when they were asked).
  void BeginFrame();
  void RunStartHooks();  // behaviours attached since their last chance, in order
  void RunUpdate();
  void RunGui();
  void FlushDestroys(float dt);  // deferred and timed destroys
  // Seconds until the first timed destroy is due (infinity when none waits).
  double nextTimedDestroy() const;
  bool scenePending() const { return hasPendingScene_; }
  // Loads the scene asked for this frame, if any; true when one was loaded.
  bool RunPendingSceneLoad();
  void RunQuitHooks();
  // Rebuilds the mesh of every dirty UI text on an active object.
  void RebuildDirtyTexts();
  // Destroys every object at once, persistent ones too (engine shutdown).
  void DestroyAll();
  // Every live behaviour, in attach order (for the stages and tools).
  void ForEachBehaviour(const std::function<void(Behaviour&)>& f) const;

  // A count that grows with every change a picture of the world may show: an
  // object made or destroyed, a component attached, a transform, active flag
  // or parent changed, a UI text set or rebuilt, a line's points set, and
  // GameObject::MarkChanged. Each object keeps the count of its own last
  // change (GameObject::lastChange). While it stands still (and the GUI pass
  // draws the same) a window need not build its frame again.
  std::uint64_t changes() const { return changes_; }

 private:
  friend class GameObject;
  void OnBehaviourAttached(Behaviour* b);
  void DestroyNow(GameObject* obj);
  void OnTextAttached(UiText* text);
  GameObject* Live(const ObjectRef& ref) const { return Resolve(ref.slot_, ref.generation_); }
  void CompactBehaviours();
  void ForEachFrom(GameObject& obj, const std::function<void(GameObject&)>& f) const;

  struct Slot {
    std::unique_ptr<GameObject> obj;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<ObjectRef> roots_;
  std::vector<Behaviour*> behaviours_;  // attach order; null when gone
  std::vector<Behaviour*> pendingStart_;
  std::vector<Behaviour*> startBatch_;  // the start stage's share of pendingStart_
  std::vector<UiText*> texts_;
  bool behavioursHaveGaps_ = false;
  int walking_ = 0;  // > 0 while a stage walks behaviours_ (no compaction then)
  bool frameOpen_ = false;
  std::uint64_t activityEpoch_ = 1;   // see GameObject::activeInHierarchy
  std::uint64_t transformEpoch_ = 1;  // see GameObject::WorldMatrix
  std::uint64_t changes_ = 1;         // see changes()
  std::vector<ObjectRef> pendingDestroy_;
  struct Timed {
    ObjectRef obj;
    float remaining;
    bool countsFromNextFrame;
  };
  std::vector<Timed> timedDestroy_;
  std::vector<std::pair<std::string, SceneBuilder>> scenes_;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  std::string activeScene_;
  std::uint64_t nextCreationIndex_ = 1;
  bool apart_ = false;  // see BuildApart
};

}  // namespace pp
