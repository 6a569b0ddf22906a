// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Scene objects, their transforms and components, and weak handles to them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.hpp"

namespace pp {

class GameObject;
class World;

// A weak handle to a scene object. It reads as empty (Get() == nullptr) once the
// object has been destroyed, so it can be kept across frames; never keep a raw
// GameObject* across frames.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const GameObject* obj);  // NOLINT: implicit, a null pointer gives an empty handle

  GameObject* Get() const;
  GameObject* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { slot_ = 0, generation_ = 0; }
  friend bool operator==(const ObjectRef&, const ObjectRef&) = default;

 private:
  friend class World;       // resolves handles in its own storage
  std::uint32_t slot_ = 0;  // 0 is never a live slot
  std::uint32_t generation_ = 0;
};

// Base of everything attached to a GameObject. Components are owned by their
// object and destroyed with it.
class Component {
 public:
  virtual ~Component() = default;
  GameObject& gameObject() const { return *owner_; }
  // False until the component is attached (e.g. inside AddComponentWith's configure).
  bool hasOwner() const { return owner_ != nullptr; }

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

class Behaviour;

enum class Space { Self, World };

class GameObject {
 public:
  GameObject(World& world, std::string name, std::uint32_t slot, std::uint32_t generation);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // The object's own flag, and whether it and all its parents are active.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Destroy was requested (it happens at the end of the frame).
  bool destroyRequested() const { return destroyRequested_; }

  // Its components' drawn data was written directly (a colour, a material, a
  // sprite): the next frame is built again. Transforms, active flags, texts
  // and line points mark themselves (see World::changes).
  void MarkChanged();
  // The world's change count at the last change of this object or of one of
  // its parents (a parent's move moves it too).
  std::uint64_t lastChange() const;

  // ---- transform -------------------------------------------------------
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);

  Vec3 position() const;  // world position
  Quat rotation() const;  // world rotation
  Vec3 lossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }

  // Moves by `delta`; in Space::Self the delta is along the object's own axes
  // (rotation only, scale does not stretch it).
  void Translate(Vec3 delta, Space space = Space::Self);
  // Rotates by Euler angles; in Space::Self about the object's own axes.
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);

  // Local point -> world point (position, rotation and scale of the chain).
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 TransformDirection(Vec3 local) const;  // rotation only

  // Re-parents; with keepWorldPosition the world position, rotation and scale
  // stay as they were. nullptr makes it a root.
  void SetParent(GameObject* parent, bool keepWorldPosition = true);
  GameObject* parent() const;
  const std::vector<ObjectRef>& children() const { return children_; }
  // Direct child by name (inactive children included).
  GameObject* FindChild(std::string_view name) const;

  // ---- components --------------------------------------------------------
  // Adds a component; a Behaviour gets its Awake hook at once. `configure`,
  // when given, runs on the new component before Awake (the scene's values).
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T, class F>
  T& AddComponentWith(F&& configure) {
    auto owned = std::make_unique<T>();
    configure(*owned);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

  World& world() const { return *world_; }
  std::uint32_t slot() const { return slot_; }
  std::uint32_t generation() const { return generation_; }
  // Set-up order among siblings and scene objects (creation order).
  std::uint64_t creationIndex() const { return creationIndex_; }

 private:
  friend class World;
  void Attach(std::unique_ptr<Component> c);

  World* world_;
  std::string name_;
  std::uint32_t slot_;
  std::uint32_t generation_;
  std::uint64_t creationIndex_ = 0;
  bool active_ = true;
  bool destroyRequested_ = false;
  bool persistent_ = false;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  ObjectRef parent_;
  GameObject* parentObj_ = nullptr;  // same object as parent_; a child never outlives it
  // activeInHierarchy as last worked out, valid while the world's activity
  // epoch (bumped by every change of an active flag or a parent) is unchanged.
  mutable std::uint64_t activeEpoch_ = 0;
  mutable bool activeCached_ = false;
  // The local-to-world matrix as last worked out, valid while the world's
  // transform epoch (bumped by every change of a transform or a parent) is
  // unchanged: drawing a frame asks for it dozens of times per object.
  const glm::mat4& WorldMatrix() const;
  mutable std::uint64_t matrixEpoch_ = 0;
  std::uint64_t changedAt_ = 0;  // see lastChange
  void Touch();
  mutable glm::mat4 worldMatrix_{1.0f};
  std::vector<ObjectRef> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Behaviour*> behaviours_;
};

}  // namespace pp
