// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The renderer's frame: the view, building the draw list, its signature,
// the areas that changed, and drawing.
#include "platform/sdl/renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics.hpp"
#include "platform/sdl/renderer_parts.hpp"

namespace pp::sdl {

using parts::ToSdl;

Fit MakeFit(int windowW, int windowH, int layoutW, int layoutH) {
  Fit f;
  if (windowW <= 0 || windowH <= 0 || layoutW <= 0 || layoutH <= 0 ||
      (windowW == layoutW && windowH == layoutH))
    return f;
  f.scale = std::min(static_cast<float>(windowW) / static_cast<float>(layoutW),
                     static_cast<float>(windowH) / static_cast<float>(layoutH));
  f.x = std::round((static_cast<float>(windowW) - static_cast<float>(layoutW) * f.scale) / 2);
  f.y = std::round((static_cast<float>(windowH) - static_cast<float>(layoutH) * f.scale) / 2);
  return f;
}

Vec3 View::Project(Vec3 world) const {
  const Vec3 c = ToCamera(world);
  const float z = std::max(c.z, nearClip * 0.5f);
  return Vec3{x0 + width / 2 + c.x / z * focal, y0 + height / 2 - c.y / z * focal, c.z};
}

View MakeView(const GameObject& camera, int width, int height, const Fit& fit) {
  View v;
  const Camera* cam = camera.GetComponent<Camera>();
  if (!cam) return v;
  v.valid = true;
  v.position = camera.position();
  v.inverse = glm::conjugate(camera.rotation());
  v.x0 = fit.x, v.y0 = fit.y;
  v.width = static_cast<float>(width) * fit.scale;
  v.height = static_cast<float>(height) * fit.scale;
  v.windowW = v.width + 2 * fit.x;
  v.windowH = v.height + 2 * fit.y;
  v.focal = v.height / 2 / std::tan(glm::radians(std::clamp(cam->fieldOfView, 1.0f, 179.0f)) / 2);
  v.nearClip = cam->nearClip;
  return v;
}

Renderer::Renderer(SDL_Renderer* renderer, ArtCache& art) : sdl_(renderer), art_(art) {
  SDL_RendererInfo info;
  partial_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  art_.PrefetchCustom(parts::kCursorRing, parts::CursorRing());
}

bool Renderer::Build(Engine& engine, int width, int height, const Overlay& overlay) {
  ++frame_;
  nextChange_ = kNever;
  asForeseen_ = true;
  const Inputs inputs = InputsOf(engine, width, height);
  switch (Unchanged(engine, inputs, overlay)) {
    case Change::None:
      ++notBuiltInARow_, ++notBuilt_;
      return lastHash_ != builtHash_;
    case Change::InPart:
      // Still counted towards the next whole build (the safety net).
      ++notBuiltInARow_, ++builtInPart_;
      PutPatches();
      builtHash_ = Hash();
      return builtHash_ != lastHash_;
    case Change::Whole:
      break;
  }
  // Built whole, nothing is foreseen: which objects changed is not known.
  nextChange_ = kNever;
  asForeseen_ = false;
  notBuiltInARow_ = 0;
  mustBuild_ = false;
  built_ = inputs;
  builtGui_ = engine.gui().commands();
  checked_ = engine.world().changes();
  drawn_.clear();
  placed_.clear();
  timed_ = false;
  timedObjects_.clear();
  settleFrame_ = 0;
  if (width != width_ || height != height_) fullNext_ = true;
  width_ = width, height_ = height;
  items_.clear();
  vertices_.clear();
  painters_ = &engine.painters();
  art_.SetPainters(painters_);
  art_.BeginFrame(++artFrame_);
  clear_ = kGround;
  GameObject* camObj = MainCamera();
  const int layoutW = engine.screenWidth() > 0 ? engine.screenWidth() : width;
  const int layoutH = engine.screenHeight() > 0 ? engine.screenHeight() : height;
  fit_ = MakeFit(width, height, layoutW, layoutH);
  screen_ = SDL_Rect{static_cast<int>(fit_.x), static_cast<int>(fit_.y),
                     static_cast<int>(std::lround(static_cast<float>(layoutW) * fit_.scale)),
                     static_cast<int>(std::lround(static_cast<float>(layoutH) * fit_.scale))};
  View view;
  if (camObj) {
    view = MakeView(*camObj, layoutW, layoutH, fit_);
    if (auto* cam = camObj->GetComponent<Camera>()) clear_ = ToSdl(WithAlpha(cam->background, 1));
  }
  camera_ = camObj;
  view_ = view;
  if (view.valid) {
    ListWorld(engine, view);
    // A cell or card is framed under the UI, so a dialog covers it.
    if (overlay.cursor.kind == KeyCursor::Kind::World) AddCursor(overlay, view, engine.time());
  }
  CollectUi(engine.world(), static_cast<float>(engine.screenHeight()), overlay);
  CollectGui(engine, overlay);
  // A button is framed over everything.
  if (overlay.cursor.kind == KeyCursor::Kind::Screen) AddCursor(overlay, view, engine.time());
  // Forget particle systems and rect sizes of objects that are gone.
  if (frame_ % 300 == 0) {
    for (auto it = particleStart_.begin(); it != particleStart_.end();)
      it = engine.world().Resolve(static_cast<std::uint32_t>(it->first >> 32),
                                  static_cast<std::uint32_t>(it->first))
               ? std::next(it)
               : particleStart_.erase(it);
    for (auto it = sizes_.begin(); it != sizes_.end();)
      it = frame_ > it->second.seen + 300 ? sizes_.erase(it) : std::next(it);
    for (auto it = motion_.begin(); it != motion_.end();)
      it = frame_ > it->second.frame + 300 ? motion_.erase(it) : std::next(it);
  }
  art_.EndFrame();
  const std::uint64_t h = Hash();
  builtHash_ = h;
  return h != lastHash_;
}

void Renderer::Sign(Item& it) const {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  auto px = [](float v) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(v)));
  };
  auto col = [](SDL_Color c) {
    return static_cast<std::uint64_t>(c.r) | (static_cast<std::uint64_t>(c.g) << 8) |
           (static_cast<std::uint64_t>(c.b) << 16) | (static_cast<std::uint64_t>(c.a) << 24);
  };
  mix(static_cast<std::uint64_t>(it.kind));
  mix(it.picture);
  mix(col(it.mod));
  mix(static_cast<std::uint64_t>(it.blend));
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  if (it.kind == Item::Kind::Geometry) {
    for (int i = 0; i < it.vertexCount; ++i) {
      const SDL_Vertex& v = vertices_[static_cast<size_t>(it.firstVertex + i)];
      mix(px(v.position.x) * 65537 + px(v.position.y));
      mix(col(v.color));
      mix(px(v.tex_coord.x * 512) * 65537 + px(v.tex_coord.y * 512));
      x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
  } else {
    mix(px(it.dst.x) * 65537 + px(it.dst.y));
    mix(px(it.dst.w) * 65537 + px(it.dst.h));
    mix((static_cast<std::uint64_t>(it.src.x) << 48) ^
        (static_cast<std::uint64_t>(it.src.y) << 32) ^
        (static_cast<std::uint64_t>(it.src.w) << 16) ^ static_cast<std::uint32_t>(it.src.h));
    x0 = it.dst.x, y0 = it.dst.y, x1 = it.dst.x + it.dst.w, y1 = it.dst.y + it.dst.h;
    if (it.angle != 0) {
      // Turned about its centre it stays within the circle through its
      // corners, or the one its painted pixels reach (scaled as it is drawn,
      // a pixel more for sampling at the nearest pixel).
      mix(static_cast<std::uint64_t>(std::llround(it.angle * 16)));
      const float corners = std::hypot(it.dst.w, it.dst.h) / 2;
      const float scale = std::max(it.dst.w / static_cast<float>(std::max(1, it.source.width)),
                                   it.dst.h / static_cast<float>(std::max(1, it.source.height)));
      const float r = it.reach > 0 ? std::min(corners, it.reach * scale + 1) : corners;
      const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
      x0 = cx - r, y0 = cy - r, x1 = cx + r, y1 = cy + r;
    }
  }
  it.sig = h ? h : 1;
  it.bounds = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
}

std::uint64_t Renderer::Hash() {
  std::uint64_t h = 1469598103934665603ull;
  h = (h ^ (static_cast<std::uint64_t>(clear_.r) | (static_cast<std::uint64_t>(clear_.g) << 8) |
            (static_cast<std::uint64_t>(clear_.b) << 16))) *
      1099511628211ull;
  for (Item& it : items_) {
    if (it.sig == 0) Sign(it);  // the world's and the UI's are signed as collected
    h = (h ^ it.sig) * 1099511628211ull;
  }
  return h ? h : 1;
}

// The areas to paint are found in four phases: the items that differ from the
// picture shown (diff), a few rectangles that hold them (merge), each grown
// over the scaled items it cuts into (grow), and the whole screen when they
// add up to too much of it (threshold).
std::vector<SDL_Rect> Renderer::DirtyAreas() const {
  std::vector<SDL_Rect> none;
  if (!partial_ || fullNext_ || shown_.empty() || clear_.r != shownClear_.r ||
      clear_.g != shownClear_.g || clear_.b != shownClear_.b)
    return none;
  std::vector<SDL_Rect> rects = MergedAreas(ChangedBoxes());
  raster::Target direct;
  const bool straight = raster::Target::Of(DirectSurface(), nullptr, direct);
  GrowOverCutItems(rects, straight);
  if (PaintWhole(rects, straight)) return none;
  if (rects.empty()) rects.push_back(SDL_Rect{0, 0, 0, 0});  // nothing to paint
  return rects;
}

// Diff. Items drawn last time and now cancel out; the rest mark their areas,
// where they stand now and where they stood. Where they stand as they stood
// (the lists' common head and tail, and in lists as long item by item, as
// when a few objects change), the pixels are drawn from the same items in
// the same order.
std::vector<SDL_FRect> Renderer::ChangedBoxes() const {
  const size_t n = items_.size(), m = shown_.size();
  size_t head = 0, tail = 0;
  while (head < n && head < m && items_[head].sig == shown_[head].first) ++head;
  while (tail < n - head && tail < m - head &&
         items_[n - 1 - tail].sig == shown_[m - 1 - tail].first)
    ++tail;
  std::vector<SDL_FRect> boxes;
  constexpr size_t kMostInPlace = 32;
  if (n == m) {
    for (size_t i = head; i < n - tail && boxes.size() <= 2 * kMostInPlace; ++i)
      if (items_[i].sig != shown_[i].first) {
        boxes.push_back(items_[i].bounds);
        boxes.push_back(shown_[i].second);
      }
    if (boxes.size() <= 2 * kMostInPlace) return boxes;
  }
  // Moved along (a tile gone, the rest after it): matched by signature.
  boxes.clear();
  std::unordered_map<std::uint64_t, int> count;
  for (size_t i = head; i < m - tail; ++i) ++count[shown_[i].first];
  std::unordered_map<std::uint64_t, int> now;
  for (size_t i = head; i < n - tail; ++i) {
    const Item& it = items_[i];
    auto c = count.find(it.sig);
    if (c != count.end() && c->second > 0) {
      --c->second;
      ++now[it.sig];
    } else {
      boxes.push_back(it.bounds);
    }
  }
  for (size_t i = head; i < m - tail; ++i) {
    auto k = now.find(shown_[i].first);
    if (k != now.end() && k->second > 0)
      --k->second;
    else
      boxes.push_back(shown_[i].second);
  }
  return boxes;
}

// Merge. Each box, two pixels more all round for what its edges blend, joins
// the first rectangle their union does not make half as large again as both;
// beyond eight rectangles all become one.
std::vector<SDL_Rect> Renderer::MergedAreas(const std::vector<SDL_FRect>& boxes) const {
  std::vector<SDL_Rect> rects;
  const SDL_Rect screen{0, 0, width_, height_};
  for (const SDL_FRect& b : boxes) {
    SDL_Rect r{static_cast<int>(std::floor(b.x)) - 2, static_cast<int>(std::floor(b.y)) - 2,
               static_cast<int>(std::ceil(b.w)) + 5, static_cast<int>(std::ceil(b.h)) + 5};
    if (!SDL_IntersectRect(&r, &screen, &r)) continue;
    bool merged = false;
    for (SDL_Rect& m : rects) {
      SDL_Rect u;
      SDL_UnionRect(&m, &r, &u);
      if (static_cast<long>(u.w) * u.h <=
          (static_cast<long>(m.w) * m.h + static_cast<long>(r.w) * r.h) * 3 / 2) {
        m = u, merged = true;
        break;
      }
    }
    if (!merged) rects.push_back(r);
    if (rects.size() > 8) {
      SDL_Rect u = rects[0];
      for (const SDL_Rect& q : rects) SDL_UnionRect(&u, &q, &u);
      rects = {u};
    }
  }
  return rects;
}

// Grow. A scaled item a rectangle cuts into is painted whole: grown over it,
// the rectangle may reach others, so until none is cut. Our own scaled and
// turned copies (drawn directly) sample by the copy's place alone, so a cut
// one matches the whole and is left as it is.
void Renderer::GrowOverCutItems(std::vector<SDL_Rect>& rects, bool straight) const {
  const SDL_Rect screen{0, 0, width_, height_};
  for (bool grown = true; grown;) {
    grown = false;
    for (const Item& it : items_) {
      if (!it.scaled || (straight && it.kind == Item::Kind::Copy && Direct(it))) continue;
      // A copy to whole pixels paints just its box: grown over exactly that,
      // a rectangle does not cut into the copy beside it (a backdrop's cells).
      const SDL_FRect& f = it.bounds;
      const bool whole = it.kind == Item::Kind::Copy && it.angle == 0 && f.x == std::floor(f.x) &&
                         f.y == std::floor(f.y) && f.w == std::floor(f.w) && f.h == std::floor(f.h);
      const int m = whole ? 0 : 1;
      const SDL_Rect b{static_cast<int>(std::floor(f.x)) - m, static_cast<int>(std::floor(f.y)) - m,
                       static_cast<int>(std::ceil(f.w)) + 3 * m,
                       static_cast<int>(std::ceil(f.h)) + 3 * m};
      for (SDL_Rect& r : rects) {
        SDL_Rect cut, u;
        if (!SDL_IntersectRect(&r, &b, &cut) || SDL_RectEquals(&cut, &b)) continue;
        SDL_UnionRect(&r, &b, &u);
        if (!SDL_IntersectRect(&u, &screen, &u) || SDL_RectEquals(&u, &r)) continue;
        r = u, grown = true;
      }
    }
  }
}

// Threshold. Painted through SDL, every area walks the whole list again, so
// beyond about a third of the screen the whole costs less. Drawn directly, an
// area costs about its pixels, and only those are sent to the display: a
// deal's tiles sliding over half the screen repaint that half, not all.
bool Renderer::PaintWhole(const std::vector<SDL_Rect>& rects, bool straight) const {
  long area = 0;
  for (const SDL_Rect& r : rects) area += static_cast<long>(r.w) * r.h;
  const long wholeAbove = straight ? 75 : 35;  // percent of the screen
  return area > static_cast<long>(width_) * height_ * wholeAbove / 100;
}

void Renderer::Render() {
  const std::vector<SDL_Rect> dirty = DirtyAreas();
  painted_.clear();
  if (dirty.empty()) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    DrawItems(nullptr);
  } else {
    for (const SDL_Rect& r : dirty) {
      if (r.w <= 0 || r.h <= 0) continue;
      SDL_RenderSetClipRect(sdl_, &r);
      DrawItems(&r);
      painted_.push_back(r);
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
    if (painted_.empty()) painted_.push_back(SDL_Rect{0, 0, 0, 0});  // nothing
  }
  shown_.clear();
  for (const Item& it : items_) shown_.emplace_back(it.sig, it.bounds);
  shownClear_ = clear_;
  fullNext_ = false;
  lastHash_ = builtHash_;
}

bool Renderer::FirstItemsCover(const SDL_Rect& area) const {
  // The opaque copies the list starts with (a background, or its cells),
  // where they meet the area; they cover it when those parts, none over
  // another, add up to all of it.
  std::vector<SDL_Rect> parts;
  long covered = 0;
  for (const Item& it : items_) {
    if (it.kind != Item::Kind::Copy || it.blend != SDL_BLENDMODE_NONE || it.angle != 0 ||
        it.mod.a != 255)
      break;
    auto whole = [&it](float v) {
      return static_cast<int>(it.scaled ? v : static_cast<float>(std::lround(v)));
    };
    const SDL_Rect r{whole(it.dst.x), whole(it.dst.y), whole(it.dst.w), whole(it.dst.h)};
    SDL_Rect part;
    if (!SDL_IntersectRect(&r, &area, &part)) continue;
    for (const SDL_Rect& q : parts)
      if (SDL_HasIntersection(&q, &part)) return false;
    parts.push_back(part);
    covered += static_cast<long>(part.w) * part.h;
    if (covered >= static_cast<long>(area.w) * area.h) return true;
  }
  return false;
}

SDL_Surface* Renderer::DirectSurface() const {
  if (!partial_) return nullptr;
  SDL_Surface* s = surface_;
  if (!s) {
    SDL_Window* window = SDL_RenderGetWindow(sdl_);
    s = window ? SDL_GetWindowSurface(window) : nullptr;
  }
  return s && s->w == width_ && s->h == height_ ? s : nullptr;
}

void Renderer::DrawItems(const SDL_Rect* clip) {
  // An opaque background drawn first over all of the area makes clearing it
  // wasted work: at 1440 x 2560 that is about a millisecond a frame.
  const SDL_Rect area = clip ? *clip : SDL_Rect{0, 0, width_, height_};
  const bool clear = !FirstItemsCover(area);
  if (DrawAllDirect(area, clear)) return;
  if (clear) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, clear_.r, clear_.g, clear_.b, 255);
    if (clip)
      SDL_RenderFillRect(sdl_, clip);
    else
      SDL_RenderClear(sdl_);
  }
  auto touches = [clip](const Item& it) {
    if (!clip) return true;
    const SDL_FRect& b = it.bounds;
    return b.x < static_cast<float>(clip->x + clip->w) && b.x + b.w > static_cast<float>(clip->x) &&
           b.y < static_cast<float>(clip->y + clip->h) && b.y + b.h > static_cast<float>(clip->y);
  };
  // What SDL draws slowly goes straight into the surface, after SDL has
  // drawn what it was given before.
  raster::Target direct;
  const bool straight = raster::Target::Of(DirectSurface(), clip, direct);
  size_t i = 0;
  while (i < items_.size()) {
    const Item& it = items_[i];
    if (!touches(it)) {
      ++i;
      continue;
    }
    if (straight && Direct(it)) {
      SDL_RenderFlush(sdl_);
      DrawDirect(it, direct);
      ++i;
      continue;
    }
    if (it.kind == Item::Kind::Geometry) {
      // Consecutive quads of one texture and blend go in one call.
      size_t j = i + 1;
      int count = it.vertexCount;
      while (j < items_.size() && items_[j].kind == Item::Kind::Geometry &&
             items_[j].texture == it.texture && items_[j].blend == it.blend &&
             items_[j].firstVertex == it.firstVertex + count && touches(items_[j])) {
        count += items_[j].vertexCount;
        ++j;
      }
      // Untextured triangles blend by the renderer's draw mode.
      SDL_SetRenderDrawBlendMode(sdl_, it.blend);
      if (it.texture) {
        SDL_SetTextureBlendMode(it.texture, it.blend);
        SDL_SetTextureColorMod(it.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(it.texture, 255);
      }
      SDL_RenderGeometry(sdl_, it.texture, vertices_.data() + it.firstVertex, count, nullptr, 0);
      i = j;
      continue;
    }
    SDL_SetTextureBlendMode(it.texture, it.blend);
    SDL_SetTextureColorMod(it.texture, it.mod.r, it.mod.g, it.mod.b);
    SDL_SetTextureAlphaMod(it.texture, it.mod.a);
    if (it.angle != 0)
      SDL_RenderCopyExF(sdl_, it.texture, nullptr, &it.dst, it.angle, nullptr, SDL_FLIP_NONE);
    else
      SDL_RenderCopyF(sdl_, it.texture, it.src.w > 0 ? &it.src : nullptr, &it.dst);
    ++i;
  }
}

}  // namespace pp::sdl
