// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/object.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/behaviour.hpp"
#include "platform/engine.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace pp {

namespace {

// The object's own matrix (translation, rotation, scale) relative to its parent.
glm::mat4 LocalMatrix(const GameObject& o) {
  // Points are scaled first, then rotated, then moved, since the rightmost factor applies first.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), o.localPosition());
  m *= glm::mat4_cast(o.localRotation());
  return glm::scale(m, o.localScale());
}

// A zero divisor leaves the value as it is, so a parent flattened on one axis does not put
// infinities or NaN into the child's scale.
Vec3 SafeDivide(Vec3 a, Vec3 b) {
  auto div = [](float x, float y) { return y == 0.0f ? x : x / y; };
  return Vec3(div(a.x, b.x), div(a.y, b.y), div(a.z, b.z));
}

}  // namespace

// ---- ObjectRef --------------------------------------------------------------

ObjectRef::ObjectRef(const GameObject* obj) {
  if (obj != nullptr) slot_ = obj->slot(), generation_ = obj->generation();
}

GameObject* ObjectRef::Get() const {
  // A handle can outlive the engine, so its existence is checked before the world is asked for.
  if (slot_ == 0 || !Engine::Exists()) return nullptr;
  return Engine::Get().world().Resolve(slot_, generation_);
}

// ---- GameObject ---------------------------------------------------------------

GameObject::GameObject(World& world, std::string name, std::uint32_t slot, std::uint32_t generation)
    : world_(&world), name_(std::move(name)), slot_(slot), generation_(generation) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  // Every stage asks this for every behaviour, and flags rarely change, so
  // the walk up the chain is kept until some flag or parent changes.
  if (activeEpoch_ == world_->activityEpoch_) return activeCached_;
  bool active = true;
  for (const GameObject* o = this; o != nullptr && active; o = o->parentObj_) active = o->active_;
  activeCached_ = active;
  activeEpoch_ = world_->activityEpoch_;
  return active;
}

void GameObject::SetActive(bool active) {
  // Returning early keeps every cached active state in the world valid.
  if (active_ == active) return;
  active_ = active;
  ++world_->activityEpoch_;
  Touch();
}

// The count is shared by the world's objects and grows with each change, so stamps of different
// objects can be compared.
void GameObject::Touch() { changedAt_ = ++world_->changes_; }

void GameObject::MarkChanged() { Touch(); }

std::uint64_t GameObject::lastChange() const {
  std::uint64_t at = changedAt_;
  for (const GameObject* p = parentObj_; p != nullptr; p = p->parentObj_)
    at = std::max(at, p->changedAt_);
  return at;
}

GameObject* GameObject::parent() const { return parentObj_; }

// Setting a transform to what it is changes nothing (a HUD marker set to its
// own pixel every frame leaves the frame unchanged).
void GameObject::SetLocalPosition(Vec3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  ++world_->transformEpoch_;
  Touch();
}

void GameObject::SetLocalRotation(Quat q) {
  // Compares components, so q and -q count as different although they are the same rotation.
  if (q == localRotation_) return;
  localRotation_ = q;
  ++world_->transformEpoch_;
  Touch();
}

void GameObject::SetLocalScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  ++world_->transformEpoch_;
  Touch();
}

const glm::mat4& GameObject::WorldMatrix() const {
  if (matrixEpoch_ != world_->transformEpoch_) {
    // The recursion refreshes outdated ancestors first, and each stores its own result for its
    // other children.
    worldMatrix_ = parentObj_ ? parentObj_->WorldMatrix() * LocalMatrix(*this) : LocalMatrix(*this);
    matrixEpoch_ = world_->transformEpoch_;
  }
  return worldMatrix_;
}

Vec3 GameObject::position() const {
  // The local position is already in the parent's space, so the parent's matrix applies, not this
  // object's own.
  return parentObj_ ? parentObj_->TransformPoint(localPosition_) : localPosition_;
}

Quat GameObject::rotation() const {
  Quat q = localRotation_;
  // Each ancestor multiplies on the left, giving root * ... * parent * local.
  for (const GameObject* p = parentObj_; p != nullptr; p = p->parentObj_) q = p->localRotation_ * q;
  return q;
}

Vec3 GameObject::lossyScale() const {
  Vec3 s = localScale_;
  for (const GameObject* p = parentObj_; p != nullptr; p = p->parentObj_) s *= p->localScale_;
  return s;
}

void GameObject::SetPosition(Vec3 world) {
  SetLocalPosition(
      parentObj_ ? Vec3(glm::inverse(parentObj_->WorldMatrix()) * glm::vec4(world, 1.0f)) : world);
}

void GameObject::SetRotation(Quat world) {
  // World rotation is parent * local, so the parent's inverse on the left leaves the local part.
  SetLocalRotation(parentObj_ ? glm::inverse(parentObj_->rotation()) * world : world);
}

void GameObject::Translate(Vec3 delta, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void GameObject::Rotate(Vec3 eulerDegrees, Space space) {
  const Quat r = EulerToQuat(eulerDegrees);
  // A factor on the right turns about the object's own axes, one on the left about the world's.
  SetRotation(space == Space::Self ? rotation() * r : r * rotation());
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
  return Vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

Vec3 GameObject::TransformDirection(Vec3 local) const { return rotation() * local; }

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parentObj_) return;
  if (parent != nullptr) {
    // An object cannot become its own ancestor, nor join another world.
    if (&parent->world() != world_) return;
    for (const GameObject* p = parent; p != nullptr; p = p->parentObj_)
      if (p == this) return;
  }
  // Read before the parent changes, as these values depend on the old chain.
  const Vec3 pos = position();
  const Quat rot = rotation();
  const Vec3 scale = lossyScale();

  const ObjectRef self(this);
  auto& oldList = parentObj_ ? parentObj_->children_ : world_->roots_;
  oldList.erase(std::remove(oldList.begin(), oldList.end(), self), oldList.end());
  parentObj_ = parent;
  parent_ = ObjectRef(parent);
  // Both epochs are bumped here because the setters below may be skipped or find nothing to
  // change, while the cached state of this object and its descendants still depends on the old
  // parent.
  ++world_->activityEpoch_;
  ++world_->transformEpoch_;
  Touch();
  (parent ? parent->children_ : world_->roots_).push_back(self);

  if (keepWorldPosition) {
    SetPosition(pos);
    SetRotation(rot);
    // Dividing by the parent's scale cancels it: world scale 3 under a parent of scale 2 becomes
    // local 1.5.
    SetLocalScale(parent ? SafeDivide(scale, parent->lossyScale()) : scale);
  }
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const ObjectRef& ref : children_) {
    // Handles that no longer resolve are passed over; among equal names the earliest in the list
    // wins.
    GameObject* c = world_->Live(ref);
    if (c != nullptr && c->name_ == name) return c;
  }
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner is set and the component stored before any hook runs, so Awake can use gameObject()
  // and find this component. In a world set apart, Awake is not called here.
  raw->owner_ = this;
  components_.push_back(std::move(c));
  Touch();
  if (auto* text = dynamic_cast<UiText*>(raw)) world_->OnTextAttached(text);
  if (auto* b = dynamic_cast<Behaviour*>(raw)) {
    behaviours_.push_back(b);
    world_->OnBehaviourAttached(b);
    if (!world_->apart()) b->Awake();
  }
}

}  // namespace pp
