// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/sdl/art_cache.hpp"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace pp::sdl {

// ---- worker -------------------------------------------------------------

ArtWorker::ArtWorker(const FontFiles& files) : files_(files) {
#ifdef __EMSCRIPTEN__
  ownFonts_ = std::make_unique<Fonts>(files_);
#else
  thread_ = std::thread([this] { Run(); });
#endif
}

ArtWorker::~ArtWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ArtWorker::Enqueue(const std::string& key, Painter painter) {
  {
    std::lock_guard lock(mutex_);
    if (busyKey_ == key || finished_.count(key)) return;
    for (const auto& q : queue_)
      if (q.first == key) return;
    queue_.emplace_back(key, std::move(painter));
  }
  wake_.notify_one();
}

bool ArtWorker::Take(const std::string& key, Painted& out, Painter* notStarted) {
  std::unique_lock lock(mutex_);
  for (auto it = queue_.begin(); it != queue_.end(); ++it)
    if (it->first == key) {
      if (notStarted) *notStarted = std::move(it->second);
      queue_.erase(it);
      return false;
    }
  done_.wait(lock, [&] { return busyKey_ != key; });
  auto it = finished_.find(key);
  if (it == finished_.end()) return false;
  out = std::move(it->second);
  finished_.erase(it);
  return true;
}

bool ArtWorker::TryTake(const std::string& key, Painted& out) {
  std::lock_guard lock(mutex_);
  auto it = finished_.find(key);
  if (it == finished_.end()) return false;
  out = std::move(it->second);
  finished_.erase(it);
  return true;
}

void ArtWorker::TakeFinished(std::vector<std::pair<std::string, Painted>>& out) {
  std::lock_guard lock(mutex_);
  for (auto& [key, painted] : finished_) out.emplace_back(key, std::move(painted));
  finished_.clear();
}

std::vector<std::string> ArtWorker::Forget(const std::function<bool(const std::string&)>& stale) {
  std::vector<std::string> gone;
  auto forget = [&](auto& pictures) {
    for (auto it = pictures.begin(); it != pictures.end();)
      if (stale(it->first)) {
        gone.push_back(it->first);
        it = pictures.erase(it);
      } else {
        ++it;
      }
  };
  std::lock_guard lock(mutex_);
  forget(queue_);
  forget(finished_);
  return gone;
}

void ArtWorker::Clear() {
  std::unique_lock lock(mutex_);
  queue_.clear();
  done_.wait(lock, [&] { return busyKey_.empty(); });
  finished_.clear();
}

bool ArtWorker::Busy() {
  std::lock_guard lock(mutex_);
  return !queue_.empty() || !busyKey_.empty() || !finished_.empty();
}

void ArtWorker::PaintNext(Fonts& fonts, std::unique_lock<std::mutex>& lock) {
  auto [key, painter] = std::move(queue_.front());
  queue_.pop_front();
  busyKey_ = key;
  lock.unlock();
  Painted p = painter(fonts);
  p.solid = SolidInterior(p.canvas);
  p.rows = PaintedRows(p.canvas);
  lock.lock();
  finished_[key] = std::move(p);
  busyKey_.clear();
  done_.notify_all();
}

namespace {

void TrimHeaps() {
#if defined(__GLIBC__)
  // The painters' canvases below the big-buffer threshold come and go on the
  // heaps of the threads that paint them; the heaps keep what is freed, so a
  // long session's worth stays resident. Their free pages go back.
  malloc_trim(0);
#endif
}

}  // namespace

void ArtWorker::GiveBackMemory() {
  if (ownFonts_) {
    ownFonts_->CloseFaces();
    TrimHeaps();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    giveBack_ = true;
  }
  wake_.notify_one();
}

void ArtWorker::Run() {
  Fonts fonts(files_);
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || giveBack_ || !queue_.empty(); });
    if (stop_) return;
    if (giveBack_) {
      giveBack_ = false;
      lock.unlock();
      fonts.CloseFaces();
      TrimHeaps();
      lock.lock();
      continue;
    }
    PaintNext(fonts, lock);
  }
}

void ArtWorker::Step(double ms) {
  if (!ownFonts_) return;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  std::unique_lock lock(mutex_);
  while (!queue_.empty() &&
         std::chrono::duration<double, std::milli>(Clock::now() - start).count() < ms)
    PaintNext(*ownFonts_, lock);
}

std::vector<std::uint16_t> PaintedRows(const Canvas& c) {
  const int w = c.width(), h = c.height();
  std::vector<std::uint16_t> rows;
  if (w <= 0 || h <= 0 || w > 65535) return rows;
  rows.resize(static_cast<size_t>(h) * 2);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = c.data() + static_cast<size_t>(y) * w;
    int first = 0, end = w;
    while (first < end && (row[first] >> 24) == 0) ++first;
    while (end > first && (row[end - 1] >> 24) == 0) --end;
    if (first == end) first = end = 0;
    rows[static_cast<size_t>(y) * 2] = static_cast<std::uint16_t>(first);
    rows[static_cast<size_t>(y) * 2 + 1] = static_cast<std::uint16_t>(end);
  }
  return rows;
}

SDL_Rect SolidInterior(const Canvas& c) {
  const int w = c.width(), h = c.height();
  if (w <= 0 || h <= 0) return SDL_Rect{0, 0, 0, 0};
  const std::uint32_t* px = c.data();
  auto solid = [&](int x, int y) { return (px[static_cast<size_t>(y) * w + x] >> 24) == 255; };
  // Rings from the middle outwards: the first that is not all opaque bounds
  // the box.
  for (int k = (std::min(w, h) - 1) / 2; k >= 0; --k) {
    const int x0 = k, x1 = w - 1 - k, y0 = k, y1 = h - 1 - k;
    bool ok = true;
    for (int x = x0; x <= x1 && ok; ++x) ok = solid(x, y0) && solid(x, y1);
    for (int y = y0; y <= y1 && ok; ++y) ok = solid(x0, y) && solid(x1, y);
    if (!ok) {
      const int in = k + 1;
      return w - 2 * in > 0 && h - 2 * in > 0 ? SDL_Rect{in, in, w - 2 * in, h - 2 * in}
                                              : SDL_Rect{0, 0, 0, 0};
    }
  }
  return SDL_Rect{0, 0, w, h};
}

// ---- cache ----------------------------------------------------------------

namespace {

// Pixels that may go into textures per frame: about a millisecond of
// copying in the software renderer.
constexpr long kUploadBudget = 400000;
// Milliseconds of painting per frame where there is no worker thread.
constexpr double kPaintBudgetMs = 3.0;
// Finished pictures larger than this go up a band of rows per frame.
constexpr long kBandedPixels = 150000;
// A scene's first built frame asks for what it shows; once it has, what
// earlier scenes left behind may go, and its own big pictures then arrive.
constexpr std::uint64_t kSceneFirstFrames = 1;
// Pictures left behind by earlier scenes are dropped from this size up
// (pixels): a backdrop, a dialog, a big button. Smaller ones, such as the
// glyphs and tile faces that most scenes share, wait for the unused time.
constexpr long kLeftBehindPixels = 65536;

std::string SizeKey(const std::string& kind, const std::string& name, int w, int h) {
  return kind + ":" + name + ":" + std::to_string(w) + "x" + std::to_string(h);
}

std::string PartKey(const std::string& kind, const std::string& name, int w, int h, SDL_Rect part) {
  return SizeKey(kind, name, w, h) + "@" + std::to_string(part.x) + "," + std::to_string(part.y) +
         "," + std::to_string(part.w) + "x" + std::to_string(part.h);
}

}  // namespace

ArtCache::ArtCache(SDL_Renderer* renderer, const FontFiles& files, bool useWorker)
    : renderer_(renderer), fonts_(files) {
  if (useWorker) worker_ = std::make_unique<ArtWorker>(files);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

ArtCache::~ArtCache() {
  worker_.reset();
  for (auto& [key, texture] : targets_) SDL_DestroyTexture(texture);
  for (auto& [key, pic] : cache_)
    if (pic.texture) SDL_DestroyTexture(pic.texture);
  for (auto& [key, pending] : pending_)
    if (pending.pic.texture) SDL_DestroyTexture(pending.pic.texture);
}

const CachedPicture* ArtCache::Obtain(const std::string& key, const Painter& painter, Mode mode,
                                      const std::string& family) {
  if (auto it = cache_.find(key); it != cache_.end()) {
    Use(it->second);
    if (!family.empty()) Remember(family, key);
    return &it->second;
  }
  asked_[key] = scene_;
  if (aheadOnly_) {
    if (worker_ && !pending_.count(key)) worker_->Enqueue(key, painter);
    return nullptr;
  }
  if (!worker_) mode = mode == Mode::Ahead ? Mode::Ahead : Mode::Now;
  if (held_ && mode == Mode::Now) mode = Mode::Later;
  const CachedPicture* pic = nullptr;
  if (pending_.count(key)) {
    pic = Finish(key, mode == Mode::Now);
  } else {
    Painted p;
    bool painted = true;
    if (worker_ && worker_->TryTake(key, p)) {
      // Painted by the worker: on its way up.
    } else if (mode == Mode::Now) {
      Painter own;
      if (!worker_ || !worker_->Take(key, p, &own)) {
        p = painter(fonts_);
        p.solid = SolidInterior(p.canvas);
        p.rows = PaintedRows(p.canvas);
      }
    } else {
      if (worker_) worker_->Enqueue(key, painter);
      painted = false;
    }
    if (painted) {
      Arrive(key, std::move(p));
      pic = Finish(key, mode == Mode::Now);
    }
  }
  if (!family.empty()) {
    if (pic) {
      Remember(family, key);
    } else if (auto last = lastOfFamily_.find(family); last != lastOfFamily_.end()) {
      // The same picture painted for another size stands in, drawn scaled,
      // for the frame or two until this size is ready.
      if (auto it = cache_.find(last->second); it != cache_.end()) {
        if (mode == Mode::Later) ++misses_;
        Use(it->second);
        return &it->second;
      }
    }
  }
  if (!pic && mode == Mode::Later) ++misses_;
  return pic;
}

void ArtCache::Remember(const std::string& family, const std::string& key) {
  std::string& last = lastOfFamily_[family];
  if (last != key) last = key;
}

const CachedPicture* ArtCache::Soon(const std::string& key, const std::string& family,
                                    const Painter& painter) {
  if (const CachedPicture* pic = Obtain(key, painter, Mode::Later, family)) return pic;
  return Obtain(key, painter, Mode::Now, family);  // the first of its family
}

const CachedPicture* ArtCache::Finish(const std::string& key, bool all) {
  auto it = pending_.find(key);
  if (it == pending_.end()) return nullptr;
  Pending& pending = it->second;
  // Small pictures go up at once whatever the budget; big ones wait their
  // turn unless they are needed now.
  const long pixels = static_cast<long>(pending.painted.canvas.width()) *
                      static_cast<long>(pending.painted.canvas.height());
  if (!Advance(pending, all || pixels <= kBandedPixels)) return nullptr;
  CachedPicture& pic = Store(key, pending.pic);
  pending_.erase(it);
  return &pic;
}

bool ArtCache::Advance(Pending& pending, bool all) {
  CachedPicture& pic = pending.pic;
  const Canvas& canvas = pending.painted.canvas;
  if (!pending.created) {
    if (!all && budget_ <= 0) return false;
    pending.created = true;
    pic.slices = pending.painted.slices;
    pic.boxes = std::move(pending.painted.boxes);
    if (canvas.empty()) return true;
    pic.width = canvas.width();
    pic.height = canvas.height();
    // Creating the texture clears all of it, which costs about what an
    // upload of it does.
    budget_ -= static_cast<long>(pic.width) * pic.height;
    // Room is made before a big texture is made, not after: a scene's
    // backdrop then replaces the last scene's rather than joining it.
    const std::size_t incoming = static_cast<std::size_t>(pic.width) * pic.height * 4;
    if (memoryBudget_ > 0 && bytes_ + incoming > memoryBudget_) KeepWithinBudget(incoming);
    // A software renderer's streaming texture can be locked for its pixels
    // (no copy: they are the texture), which a static one cannot.
    pic.texture = SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_ARGB8888,
        software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, pic.width, pic.height);
    if (!pic.texture) return true;
    pic.opaque = true;
  }
  if (!pic.texture) return true;
  while (pending.rowsDone < pic.height) {
    if (!all && budget_ <= 0) return false;
    const int rows = all ? pic.height - pending.rowsDone
                         : static_cast<int>(std::clamp<long>(budget_ / pic.width, 1,
                                                             pic.height - pending.rowsDone));
    const SDL_Rect band{0, pending.rowsDone, pic.width, rows};
    const std::uint32_t* px = canvas.data() + static_cast<size_t>(pending.rowsDone) * pic.width;
    SDL_UpdateTexture(pic.texture, &band, px, pic.width * 4);
    for (size_t i = 0, n = static_cast<size_t>(rows) * pic.width; i < n && pic.opaque; ++i)
      pic.opaque = (px[i] >> 24) == 255;
    pending.rowsDone += rows;
    budget_ -= static_cast<long>(rows) * pic.width;
  }
  pic.solid = pic.opaque ? SDL_Rect{0, 0, pic.width, pic.height} : pending.painted.solid;
  if (!pic.opaque) pic.rows = std::move(pending.painted.rows);
  SDL_SetTextureBlendMode(pic.texture, pic.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // The software renderer scales a blended copy with linear filtering
  // through temporary surfaces, many times slower than sampling the nearest
  // pixel; its pictures are painted at their shown size anyway, and only
  // turning tiles and particles are drawn scaled.
  SDL_SetTextureScaleMode(pic.texture, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  void* pixels = nullptr;
  int pitch = 0;
  if (software_ && SDL_LockTexture(pic.texture, nullptr, &pixels, &pitch) == 0) {
    pic.pixels = static_cast<const std::uint32_t*>(pixels);
    pic.pitch = pitch / 4;
    SDL_UnlockTexture(pic.texture);
  }
  return true;
}

void ArtCache::Arrive(const std::string& key, Painted&& painted) {
  Pending& pending = pending_[key];
  pending.painted = std::move(painted);
  auto target = targets_.find(key);
  if (target == targets_.end()) return;
  // Painted into its texture already: the texture is only made ready to draw.
  const Canvas& canvas = pending.painted.canvas;
  CachedPicture& pic = pending.pic;
  pic.texture = target->second;
  targets_.erase(target);
  pending.created = true;
  pic.slices = pending.painted.slices;
  pic.width = canvas.width();
  pic.height = canvas.height();
  pending.rowsDone = pic.height;
  const SDL_Rect& solid = pending.painted.solid;
  pic.opaque = solid.x == 0 && solid.y == 0 && solid.w == pic.width && solid.h == pic.height;
}

std::uint32_t* ArtCache::Into(const std::string& key, int w, int h, bool* wait) {
  if (!software_ || !worker_ || static_cast<long>(w) * h <= kBandedPixels || cache_.count(key) ||
      pending_.count(key))
    return nullptr;
  SDL_Texture* texture = nullptr;
  if (auto it = targets_.find(key); it != targets_.end()) {
    texture = it->second;
  } else if (budget_ <= 0 || (wait && LeavingOldScenes())) {
    // A scene's first frame only asks for its big pictures: the textures
    // follow once the scenes before it have left theirs (at its end), so
    // two screens' backdrops are not held at once at a scene change.
    if (wait && !aheadOnly_) *wait = true;
    return nullptr;
  } else {
    // Room is made before the texture is, as for an upload (see Advance).
    const std::size_t incoming = static_cast<std::size_t>(w) * h * 4;
    if (memoryBudget_ > 0 && bytes_ + incoming > memoryBudget_) KeepWithinBudget(incoming);
    budget_ -= static_cast<long>(w) * h;  // made cleared, like an upload
    texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture) return nullptr;
    targets_[key] = texture;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
  SDL_UnlockTexture(texture);
  if (pitch == w * 4) return static_cast<std::uint32_t*>(pixels);
  DropTarget(key);  // rows not packed: painted apart and uploaded
  return nullptr;
}

const CachedPicture* ArtCache::Waiting(const std::string& key) {
  asked_[key] = scene_;
  ++misses_;
  return nullptr;
}

void ArtCache::DropTarget(const std::string& key) {
  if (auto it = targets_.find(key); it != targets_.end()) {
    SDL_DestroyTexture(it->second);
    targets_.erase(it);
  }
}

void ArtCache::BeginFrame(std::uint64_t frame) {
  frame_ = frame;
  budget_ = kUploadBudget;
  misses_ = 0;
  Pump();
}

void ArtCache::Pump() {
  if (worker_) {
    worker_->Step(kPaintBudgetMs);
    std::vector<std::pair<std::string, Painted>> done;
    worker_->TakeFinished(done);
    // (One that no scene asks for any more is not uploaded.)
    for (auto& [key, painted] : done)
      if (!cache_.count(key) && asked_.count(key))
        Arrive(key, std::move(painted));
      else
        DropTarget(key);
  }
  if (oldScenesKept_ && frame_ > sceneStart_ + kSceneFirstFrames) LeaveOldScenes();
  // Prefetched pictures go up ahead of their first use, within the budget.
  for (auto it = pending_.begin(); it != pending_.end() && budget_ > 0;) {
    if (Advance(it->second, false)) {
      Store(it->first, it->second.pic);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
}

CachedPicture& ArtCache::Store(const std::string& key, const CachedPicture& pic) {
  auto [it, fresh] = cache_.try_emplace(key);
  if (!fresh) Drop(it), it = cache_.try_emplace(key).first;
  it->second = pic;
  it->second.lastUsed = frame_;
  it->second.scene = AskedIn(key);
  asked_.erase(key);
  // (Asked for by an earlier scene: dropped at the next look.)
  if (it->second.scene < scene_) oldScenesKept_ = true;
  it->second.id = nextId_++;
  storedSinceRelease_ = true;
  lastStored_ = std::chrono::steady_clock::now();
  bytes_ += static_cast<std::size_t>(pic.width) * static_cast<std::size_t>(pic.height) * 4;
  return it->second;
}

void ArtCache::Use(CachedPicture& pic) {
  pic.lastUsed = frame_;
  pic.scene = scene_;
}

std::uint64_t ArtCache::AskedIn(const std::string& key) const {
  auto it = asked_.find(key);
  return it != asked_.end() ? it->second : scene_;
}

void ArtCache::SceneChanged() {
  ++scene_;
  sceneStart_ = frame_;
  oldScenesKept_ = true;
}

bool ArtCache::LeavingOldScenes() const {
  if (!oldScenesKept_ || frame_ > sceneStart_ + kSceneFirstFrames) return false;
  for (const auto& [key, pic] : cache_)
    if (pic.scene < scene_ && static_cast<long>(pic.width) * pic.height >= kLeftBehindPixels)
      return true;
  return false;
}

void ArtCache::LeaveOldScenes() {
  oldScenesKept_ = false;
  auto stale = [this](const std::string& key) { return AskedIn(key) < scene_; };
  if (worker_)
    for (const std::string& key : worker_->Forget(stale)) DropTarget(key);
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (!stale(it->first)) {
      ++it;
      continue;
    }
    if (it->second.pic.texture) SDL_DestroyTexture(it->second.pic.texture);
    asked_.erase(it->first);
    it = pending_.erase(it);
  }
  for (auto it = asked_.begin(); it != asked_.end();)
    it = it->second < scene_ ? asked_.erase(it) : std::next(it);
  for (auto it = cache_.begin(); it != cache_.end();) {
    const CachedPicture& pic = it->second;
    const bool big = static_cast<long>(pic.width) * pic.height >= kLeftBehindPixels;
    it = big && pic.scene < scene_ ? Drop(it) : std::next(it);
  }
}

std::unordered_map<std::string, CachedPicture>::iterator ArtCache::Drop(
    std::unordered_map<std::string, CachedPicture>::iterator it) {
  const CachedPicture& pic = it->second;
  if (pic.texture) SDL_DestroyTexture(pic.texture);
  bytes_ -= std::min(
      bytes_, static_cast<std::size_t>(pic.width) * static_cast<std::size_t>(pic.height) * 4);
  return cache_.erase(it);
}

void ArtCache::KeepWithinBudget(std::size_t incoming) {
  // A picture used in the last few frames may be on screen or about to be.
  constexpr std::uint64_t kSpareFrames = 3;
  using Entry = std::unordered_map<std::string, CachedPicture>::iterator;
  std::vector<Entry> idle;
  for (auto it = cache_.begin(); it != cache_.end(); ++it)
    if (it->second.lastUsed + kSpareFrames < frame_) idle.push_back(it);
  std::sort(idle.begin(), idle.end(),
            [](const Entry& a, const Entry& b) { return a->second.lastUsed < b->second.lastUsed; });
  for (const Entry& it : idle) {
    if (bytes_ + incoming <= memoryBudget_) break;
    Drop(it);
  }
  if (incoming == 0) checkedBytes_ = bytes_;
}

long ArtCache::largestPicture() const {
  long most = 0;
  for (const auto& [key, pic] : cache_)
    most = std::max(most, static_cast<long>(pic.width) * static_cast<long>(pic.height));
  return most;
}

bool ArtCache::GiveBackMemoryWhenQuiet() {
  // Once a burst of painting is over (a scene's pictures, a board's faces),
  // the pages of the font files it read are given back: half a second after
  // the last picture was kept, while nothing is on its way.
  constexpr auto kQuiet = std::chrono::milliseconds(500);
  if (!storedSinceRelease_ || Busy() || std::chrono::steady_clock::now() - lastStored_ < kQuiet)
    return false;
  ReleaseFontPages();
  fonts_.CloseFaces();
  // The worker closes its own faces and then trims every thread's heap.
  if (worker_)
    worker_->GiveBackMemory();
  else
    TrimHeaps();
  storedSinceRelease_ = false;
  return true;
}

void ArtCache::EndFrame() {
  // The scene's first frame has asked for what it shows: the big pictures
  // only earlier scenes used go before any of its own is made.
  if (oldScenesKept_ && frame_ >= sceneStart_ + kSceneFirstFrames) LeaveOldScenes();
  // (Checked again only once something new was kept: the pictures of the
  // frame itself may be more than the budget.)
  if (memoryBudget_ > 0 && bytes_ > memoryBudget_ && bytes_ != checkedBytes_) KeepWithinBudget();
  // Pictures unused for about ten seconds go (a scene that is left, a size
  // that is no longer shown); they are painted again if they come back.
  if (frame_ % 120 != 0) return;
  for (auto it = cache_.begin(); it != cache_.end();)
    it = frame_ > it->second.lastUsed + 600 ? Drop(it) : std::next(it);
}

Painter ArtCache::PainterFor(const std::string& name, int w, int h, std::uint32_t* into) const {
  return [painters = painters_, name, w, h, into](Fonts& f) {
    Painted p{into ? Canvas::Part(w, h, 0, 0, w, h, into) : Canvas(w, h), {}};
    if (painters && !p.canvas.empty()) p.slices = painters->PainterOf(name)(f, p.canvas);
    return p;
  };
}

const CachedPicture* ArtCache::Picture(const std::string& name, int w, int h) {
  w = std::clamp(w, 1, kLargestSide), h = std::clamp(h, 1, kLargestSide);
  // Big pictures (backgrounds, bands, dialogs) would stall a frame.
  const bool big = static_cast<long>(w) * h > 12000;
  const std::string key = SizeKey("pic", name, w, h);
  bool wait = false;
  std::uint32_t* into = big ? Into(key, w, h, &wait) : nullptr;
  if (wait) return Waiting(key);
  return Obtain(key, PainterFor(name, w, h, into), big ? Mode::Later : Mode::Now);
}

const CachedPicture* ArtCache::PicturePart(const std::string& name, int w, int h, SDL_Rect part) {
  return Part(name, w, h, part, Mode::Later);
}

void ArtCache::PrefetchPart(const std::string& name, int w, int h, SDL_Rect part) {
  Part(name, w, h, part, Mode::Ahead);
}

const CachedPicture* ArtCache::Part(const std::string& name, int w, int h, SDL_Rect part,
                                    Mode mode) {
  w = std::clamp(w, 1, kLargestSide), h = std::clamp(h, 1, kLargestSide);
  const std::string key = PartKey("pic", name, w, h, part);
  const SDL_Rect whole{0, 0, w, h};
  SDL_Rect box{0, 0, 0, 0};
  bool wait = false;
  std::uint32_t* into = SDL_IntersectRect(&part, &whole, &box)
                            ? Into(key, box.w, box.h, mode == Mode::Later ? &wait : nullptr)
                            : nullptr;
  if (wait) return Waiting(key);
  return Obtain(
      key,
      [painters = painters_, name, w, h, part, into](Fonts& f) {
        Painted p{Canvas::Part(w, h, part.x, part.y, part.w, part.h, into), {}};
        if (painters && !p.canvas.empty()) painters->PainterOf(name)(f, p.canvas);
        p.canvas.Detach();
        return p;
      },
      mode);
}

const CachedPicture* ArtCache::PlainRows(const std::string& name, int w, int h, SDL_Rect part) {
  return Rows(name, w, h, part, Mode::Later);
}

const CachedPicture* ArtCache::PrefetchPlainRows(const std::string& name, int w, int h,
                                                 SDL_Rect part) {
  return Rows(name, w, h, part, Mode::Ahead);
}

const CachedPicture* ArtCache::Rows(const std::string& name, int w, int h, SDL_Rect part,
                                    Mode mode) {
  w = std::clamp(w, 1, kLargestSide), h = std::clamp(h, 1, kLargestSide);
  return Obtain(
      PartKey("rows", name, w, h, part),
      [painters = painters_, name, w, h, part](Fonts& f) {
        return PaintPlainRows(w, h, part, [&](Canvas& c) {
          if (painters) painters->PainterOf(name)(f, c);
        });
      },
      mode);
}

void ArtCache::Prefetch(const std::string& name, int w, int h) {
  w = std::clamp(w, 1, kLargestSide), h = std::clamp(h, 1, kLargestSide);
  const std::string key = SizeKey("pic", name, w, h);
  Obtain(key, PainterFor(name, w, h, Into(key, w, h)), Mode::Ahead);
}

const CachedPicture* ArtCache::Turning(const std::string& name, int w, int h,
                                       const std::string& standIn) {
  w = std::clamp(w, 1, 1024), h = std::clamp(h, 1, 1024);
  // A face the worker has not finished yet shows at another size, or as
  // the stand-in, for a frame or two (it is mid-turn then), rather than
  // stalling the frame.
  if (const CachedPicture* face =
          Obtain(SizeKey("face", name, w, h), PainterFor(name, w, h), Mode::Later, "face:" + name))
    return face;
  if (standIn.empty()) return nullptr;
  return Soon(SizeKey("face", standIn, w, h), "face:" + standIn, PainterFor(standIn, w, h));
}

void ArtCache::PrefetchTurning(const std::string& name, int w, int h) {
  w = std::clamp(w, 1, 1024), h = std::clamp(h, 1, 1024);
  Obtain(SizeKey("face", name, w, h), PainterFor(name, w, h), Mode::Ahead);
}

const CachedPicture* ArtCache::TurningBack(const std::string& name, int w, int h) {
  w = std::clamp(w, 1, 1024), h = std::clamp(h, 1, 1024);
  return Soon(SizeKey("back", name, w, h), "back:" + name, PainterFor(name, w, h));
}

void ArtCache::PrefetchCustom(const std::string& key, const Painter& painter) {
  Obtain("custom:" + key, painter, Mode::Ahead);
}

const CachedPicture* ArtCache::Custom(const std::string& key, const Painter& painter) {
  return Obtain("custom:" + key, painter, Mode::Now);
}

const CachedPicture* ArtCache::CustomSized(const std::string& family, int w, int h,
                                           const Painter& painter) {
  return Soon(SizeKey("custom", family, w, h), "custom:" + family, painter);
}

const CachedPicture* ArtCache::Glyph(char32_t cp, int size, GlyphKind kind, bool bold) {
  size = std::clamp(size, 4, 400);
  const std::string key = "glyph:" + std::to_string(static_cast<std::uint32_t>(cp)) + ":" +
                          std::to_string(size) + ":" + std::to_string(static_cast<int>(kind)) +
                          (bold ? "b" : "");
  if (auto it = cache_.find(key); it != cache_.end()) {
    Use(it->second);
    return &it->second;
  }
  // With the worker, a new glyph shows a frame or two late rather than
  // stalling the frame that first needs it (a scene's first frame needs
  // dozens).
  Painter painter = [cp, size, kind, bold](Fonts& fonts) {
    Painted p;
    const Face face = bold ? Face::SansBold : Face::Sans;
    const bool emoji = fonts.FaceFor(Face::Sans, cp) == Face::Emoji;
    if (kind == GlyphKind::Fill || emoji) {
      p.canvas = fonts.Glyph(cp, size, face);
    } else {
      const int r = kind == GlyphKind::Halo ? std::max(1, size / 24) : std::max(2, size / 14);
      p.canvas = fonts.GlyphOutline(cp, size, face, r);
    }
    return p;
  };
  return Obtain(key, painter, Mode::Later);
}

}  // namespace pp::sdl
