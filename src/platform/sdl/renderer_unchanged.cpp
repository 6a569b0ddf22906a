// How the renderer tells that a frame would draw what the last one built
// drew, without building it: mid-stage the clock's bar and marker and the
// windmill's fan move a little every frame, but their pixels change only a
// few times a second. Only the objects changed since the last check (the
// world keeps each one's last change) are collected again and compared with
// what they put in the last list.
#include "platform/ads_local.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/renderer_parts.hpp"

namespace pp::sdl {

using parts::KeyOf;

namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 1099511628211ull; }

}  // namespace

Renderer::Inputs Renderer::InputsOf(Engine& engine, int width, int height) const {
  Inputs in;
  in.width = width, in.height = height;
  in.layoutW = engine.screenWidth(), in.layoutH = engine.screenHeight();
  if (const auto* ads = dynamic_cast<const LocalAdService*>(&engine.ads()); ads && ads->preview())
    in.banner = ads->bannerShowing(), in.interstitial = ads->interstitialShowing();
  return in;
}

bool Renderer::Unchanged(Engine& engine, const Inputs& inputs, const Overlay& overlay) {
  // Now and then a frame is built all the same, so that a change nobody
  // marked shows within a second or so.
  constexpr int kMostNotBuilt = 60;
  // Nothing in the list may move with time (a pulsing halo, particles, the
  // keyboard cursor, a rect settling after its size changed), no picture
  // may be on its way, and a held pointer may press a button.
  if (mustBuild_ || timed_ || notBuiltInARow_ >= kMostNotBuilt ||
      (settleFrame_ != 0 && frame_ >= settleFrame_) || overlay.pointerHeld ||
      overlay.cursor.kind != KeyCursor::Kind::None || art_.misses() > 0 || art_.Busy() ||
      !(inputs == built_) || !(engine.gui().commands() == builtGui_))
    return false;
  const std::uint64_t changes = engine.world().changes();
  if (changes != checked_ && !ObjectsKeepTheirPixels(engine, overlay)) return false;
  checked_ = changes;
  return true;
}

bool Renderer::ObjectsKeepTheirPixels(Engine& engine, const Overlay& overlay) {
  const GameObject* camera = camera_.Get();
  if (view_.valid && (camera == nullptr || camera->lastChange() > checked_)) return false;
  const size_t items = items_.size(), vertices = vertices_.size();
  const double time = engine.time();
  const float screenH = static_cast<float>(engine.screenHeight());
  std::vector<Sortable> world;
  bool same = true;
  size_t drawn = 0;
  engine.world().ForEach([&](GameObject& obj) {
    if (!same) return;
    const std::uint64_t key = KeyOf(obj);
    if (obj.lastChange() <= checked_) {
      drawn += objSigs_.count(key);
      return;
    }
    if (obj.GetComponent<Camera>() != nullptr) {  // a new or changed view
      same = false;
      return;
    }
    world.clear();
    if (view_.valid) CollectWorldObject(obj, view_, time, world);
    const size_t before = items_.size();
    CollectUiObject(obj, overlay, screenH);
    const ObjectSig sig{world.empty() ? 0 : SigOf(world, 0),
                        items_.size() > before ? SigOf(before) : 0};
    items_.resize(before);
    const auto it = objSigs_.find(key);
    if (sig == ObjectSig{}) {
      same = it == objSigs_.end();
      return;
    }
    same = it != objSigs_.end() && it->second == sig;
    ++drawn;
  });
  items_.resize(items);
  vertices_.resize(vertices);
  return same && drawn == objSigs_.size();
}

std::uint64_t Renderer::SigOf(std::vector<Sortable>& world, size_t from) {
  std::uint64_t h = 1469598103934665603ull;
  for (size_t i = from; i < world.size(); ++i) {
    Sortable& s = world[i];
    h = Mix(h, static_cast<std::uint64_t>(s.layer) * 131 + static_cast<std::uint64_t>(s.group));
    h = Mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(s.order)));
    for (Item& it : s.items) {
      Sign(it);
      h = Mix(h, it.sig);
    }
  }
  return h ? h : 1;
}

std::uint64_t Renderer::SigOf(size_t from) {
  std::uint64_t h = 1469598103934665603ull;
  for (size_t i = from; i < items_.size(); ++i) {
    Sign(items_[i]);
    h = Mix(h, items_[i].sig);
  }
  return h ? h : 1;
}

}  // namespace pp::sdl
