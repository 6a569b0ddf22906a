// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// How the renderer tells that a frame would draw what the last one built
// drew, without building it: mid-stage the clock's bar and marker and the
// windmill's fan move a little every frame, but their pixels change only a
// few times a second. Only the objects changed since the last check (the
// world keeps each one's last change) are collected again and compared with
// what they put in the last list; when a few of them now look otherwise
// but sort where they did (the fan's next step, the bar, the seconds, a
// tile turning in place), their new parts take the old ones' places in
// that list instead of every object being collected and sorted again.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ads_local.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/renderer_parts.hpp"

namespace pp::sdl {

using parts::kBoxes;
using parts::KeyOf;
using parts::kSides;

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

Renderer::Change Renderer::Unchanged(Engine& engine, const Inputs& inputs, const Overlay& overlay) {
  // Now and then a frame is built all the same, so that a change nobody
  // marked shows within a second or so.
  constexpr int kMostNotBuilt = 60;
  // Nothing in the list may move with time but the parts of objects that
  // are collected again every frame (not the keyboard cursor, nor a rect
  // settling after its size changed), no picture may be on its way, and a
  // held pointer may press a button.
  if (mustBuild_ || timed_ || notBuiltInARow_ >= kMostNotBuilt ||
      (settleFrame_ != 0 && frame_ >= settleFrame_) || overlay.pointerHeld ||
      overlay.cursor.kind != KeyCursor::Kind::None || art_.misses() > 0 || art_.Busy() ||
      !(inputs == built_) || !(engine.gui().commands() == builtGui_))
    return Change::Whole;
  const std::uint64_t changes = engine.world().changes();
  if (changes == checked_ && timedObjects_.empty()) return Change::None;
  const Change change = ObjectsKeepTheirPixels(engine, overlay);
  if (change != Change::Whole) checked_ = changes;
  return change;
}

Renderer::Change Renderer::ObjectsKeepTheirPixels(Engine& engine, const Overlay& overlay) {
  // More changed objects than this, and building the list whole costs
  // about as little.
  constexpr size_t kMostPatches = 8;
  const GameObject* camera = camera_.Get();
  if (view_.valid && (camera == nullptr || camera->lastChange() > checked_)) return Change::Whole;
  const size_t items = items_.size(), vertices = vertices_.size();
  const double time = engine.time();
  const float screenH = static_cast<float>(engine.screenHeight());
  std::vector<Sortable> world;
  patches_.clear();
  // Those that move with time are collected again and found so again.
  std::vector<std::uint64_t> timed;
  timed.swap(timedObjects_);
  bool whole = false;
  size_t drawn = 0;
  engine.world().ForEach([&](GameObject& obj) {
    if (whole) return;
    const std::uint64_t key = KeyOf(obj);
    if (obj.lastChange() <= checked_ && std::find(timed.begin(), timed.end(), key) == timed.end()) {
      drawn += drawn_.count(key);
      return;
    }
    if (obj.GetComponent<Camera>() != nullptr) {  // a new or changed view
      whole = true;
      return;
    }
    world.clear();
    raw_.clear();
    sampling_ = true;
    if (view_.valid) CollectWorldObject(obj, view_, time, world);
    const size_t before = items_.size();
    CollectUiObject(obj, overlay, screenH);
    sampling_ = false;
    const ObjectSig sig{world.empty() ? 0 : SigOf(world, 0),
                        items_.size() > before ? SigOf(before) : 0};
    const auto it = drawn_.find(key);
    const bool differs = !(sig == (it == drawn_.end() ? ObjectSig{} : it->second.sig));
    nextChange_ = std::min(nextChange_, Foresee(key, time, differs));
    if (it == drawn_.end()) {  // drew nothing, and must still draw nothing
      whole = !(sig == ObjectSig{});
    } else if (!(it->second.sig == sig)) {
      // Its parts take their old ones' places when they sort as they did.
      whole = patches_.size() >= kMostPatches ||
              !SortAsBefore(world, it->second.firstPlaced, it->second.places) ||
              (it->second.uiCount == 0 && items_.size() > before);
      if (!whole)
        patches_.push_back(
            Patch{key, sig, std::move(world),
                  std::vector<Item>(items_.begin() + static_cast<long>(before), items_.end())});
      world = {};
    }
    items_.resize(before);
    drawn += it != drawn_.end();
  });
  items_.resize(items);
  // The patches' triangles stay (the next whole build clears them).
  if (whole || patches_.empty()) vertices_.resize(vertices);
  if (whole || drawn != drawn_.size()) return Change::Whole;
  return patches_.empty() ? Change::None : Change::InPart;
}

namespace {

// Seconds until the first of `now`'s values, moving on as it moved from
// `before` over the `seconds` since, crosses half a unit (where rounding
// turns it into another whole number).
double NextRounding(const std::vector<float>& before, const std::vector<float>& now,
                    double seconds) {
  double soonest = Renderer::kNever;
  for (size_t i = 0; i < now.size(); ++i) {
    const double v = now[i], moved = v - before[i];
    if (moved == 0) continue;
    const double rate = moved / seconds;
    const double edge = rate > 0 ? std::floor(v - 0.5) + 1.5 : std::ceil(v + 0.5) - 1.5;
    soonest = std::min(soonest, (edge - v) / rate);
  }
  return soonest;
}

}  // namespace

double Renderer::Foresee(std::uint64_t key, double time, bool changed) {
  // A change a little before its time (the frame's time is a sum of rounded
  // frame times) is still the one foreseen.
  constexpr double kEarly = 0.002;
  // How fast it moves is measured over a few frames: what the game moves
  // by the time of the frame before (the clock's marker) moves by uneven
  // steps from frame to frame.
  constexpr double kBaseline = 0.25;
  Motion& m = motion_[key];
  // Only an object sampled in every frame since tells how it moves now.
  const bool known = m.frame != 0 && m.frame + 1 == frame_ && m.values.size() == raw_.size();
  if (changed && (!known || time + kEarly < m.due)) asForeseen_ = false;
  // The speed is measured from a sample between one and two baselines old:
  // once the first is two old, the one taken a baseline after it stands in.
  if (!known) {
    m.from = raw_, m.fromTime = time, m.midTime = -1;
  } else if (time - m.fromTime > 2 * kBaseline && m.midTime >= 0) {
    m.from.swap(m.mid), m.fromTime = m.midTime, m.midTime = -1;
  }
  if (m.midTime < 0 && time - m.fromTime > kBaseline) m.mid = raw_, m.midTime = time;
  m.due =
      known && time > m.fromTime ? time + NextRounding(m.from, raw_, time - m.fromTime) : kNever;
  m.time = time, m.frame = frame_;
  m.values.swap(raw_);
  return m.due;
}

bool Renderer::SortAsBefore(const std::vector<Sortable>& now, std::uint32_t firstPlaced,
                            std::uint32_t places) const {
  if (now.size() != places) return false;
  for (size_t k = 0; k < now.size(); ++k) {
    const Sortable& s = now[k];
    const Placed& p = placed_[firstPlaced + k];
    // Boxes and their sides sort by depth too: the depth of their centre,
    // which stays as it was while a tile turns in place. A part that drew
    // nothing has no place of its own to fill.
    const bool byDepth = s.group == kBoxes || s.group == kSides;
    if (s.layer != p.layer || s.group != p.group || s.order != p.order ||
        (byDepth && s.depth != p.depth) || (p.count == 0 && !s.items.empty()))
      return false;
  }
  return true;
}

void Renderer::PutPatches() {
  // Each patch's items replace a run of items_: in place when the runs keep
  // their lengths, else items_ is put together again and every later run
  // moves along.
  struct Run {
    std::uint32_t start = 0, count = 0;
    std::vector<Item>* items = nullptr;
  };
  std::vector<Run> runs;
  for (Patch& p : patches_) {
    Drawn& d = drawn_[p.key];
    d.sig = p.sig;
    for (size_t k = 0; k < p.world.size(); ++k) {
      const Placed& pl = placed_[d.firstPlaced + k];
      runs.push_back(Run{pl.start, pl.count, &p.world[k].items});
    }
    if (d.uiCount > 0) runs.push_back(Run{d.uiStart, d.uiCount, &p.ui});
  }
  // A part that drew nothing (and still draws nothing) starts where the
  // run after it starts: it goes first.
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
    return a.start != b.start ? a.start < b.start : a.count < b.count;
  });
  bool sameLengths = true;
  for (const Run& r : runs) sameLengths = sameLengths && r.items->size() == r.count;
  if (sameLengths) {
    for (const Run& r : runs) std::copy(r.items->begin(), r.items->end(), items_.begin() + r.start);
    patches_.clear();
    return;
  }
  std::vector<Item> joined;
  joined.reserve(items_.size());
  std::uint32_t at = 0;
  for (const Run& r : runs) {
    joined.insert(joined.end(), items_.begin() + at, items_.begin() + r.start);
    joined.insert(joined.end(), r.items->begin(), r.items->end());
    at = r.start + r.count;
  }
  joined.insert(joined.end(), items_.begin() + at, items_.end());
  items_.swap(joined);
  // Where a run that started at `start` starts now.
  auto moved = [&runs](std::uint32_t start) {
    long shift = 0;
    for (const Run& r : runs) {
      if (r.start >= start) break;
      shift += static_cast<long>(r.items->size()) - static_cast<long>(r.count);
    }
    return static_cast<std::uint32_t>(static_cast<long>(start) + shift);
  };
  // The replaced runs take their new lengths, then every run its new start.
  for (Patch& p : patches_) {
    Drawn& d = drawn_[p.key];
    for (size_t k = 0; k < p.world.size(); ++k)
      placed_[d.firstPlaced + k].count = static_cast<std::uint32_t>(p.world[k].items.size());
    if (d.uiCount > 0) d.uiCount = static_cast<std::uint32_t>(p.ui.size());
  }
  for (Placed& pl : placed_) pl.start = moved(pl.start);
  for (auto& [key, d] : drawn_) d.uiStart = moved(d.uiStart);
  patches_.clear();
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
