#include "platform/sdl/art_cache.hpp"

#include <SDL.h>

#include <cstdio>

namespace pp::sdl {

// ---- worker -------------------------------------------------------------

ArtWorker::ArtWorker(const FontFiles& files) : files_(files), thread_([this] { Run(); }) {}

ArtWorker::~ArtWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  thread_.join();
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

void ArtWorker::Clear() {
  std::unique_lock lock(mutex_);
  queue_.clear();
  done_.wait(lock, [&] { return busyKey_.empty(); });
  finished_.clear();
}

void ArtWorker::Run() {
  Fonts fonts(files_);
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    auto [key, painter] = std::move(queue_.front());
    queue_.pop_front();
    busyKey_ = key;
    lock.unlock();
    Painted p = painter(fonts);
    lock.lock();
    finished_[key] = std::move(p);
    busyKey_.clear();
    done_.notify_all();
  }
}

// ---- cache ----------------------------------------------------------------

namespace {

std::string SizeKey(const std::string& kind, const std::string& name, int w, int h) {
  return kind + ":" + name + ":" + std::to_string(w) + "x" + std::to_string(h);
}

}  // namespace

ArtCache::ArtCache(SDL_Renderer* renderer, const FontFiles& files, bool useWorker)
    : renderer_(renderer), fonts_(files) {
  if (useWorker) worker_ = std::make_unique<ArtWorker>(files);
}

ArtCache::~ArtCache() {
  worker_.reset();
  for (auto& [key, pic] : cache_)
    if (pic.texture) SDL_DestroyTexture(pic.texture);
}

CachedPicture ArtCache::Upload(const Painted& p) {
  CachedPicture pic;
  pic.slices = p.slices;
  if (p.canvas.empty()) return pic;
  pic.width = p.canvas.width();
  pic.height = p.canvas.height();
  pic.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  pic.width, pic.height);
  if (!pic.texture) return pic;
  SDL_UpdateTexture(pic.texture, nullptr, p.canvas.data(), pic.width * 4);
  pic.opaque = true;
  const std::uint32_t* px = p.canvas.data();
  for (size_t i = 0, n = static_cast<size_t>(pic.width) * static_cast<size_t>(pic.height);
       i < n && pic.opaque; ++i)
    pic.opaque = (px[i] >> 24) == 255;
  SDL_SetTextureBlendMode(pic.texture, pic.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeLinear);
  return pic;
}

const CachedPicture* ArtCache::Obtain(const std::string& key, const Painter& painter, Mode mode) {
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  if (!worker_) mode = mode == Mode::Ahead ? Mode::Ahead : Mode::Now;
  Painted p;
  if (worker_ && worker_->TryTake(key, p)) {
    // Painted by the worker: ready.
  } else if (mode == Mode::Now) {
    Painter own;
    if (!worker_ || !worker_->Take(key, p, &own)) p = painter(fonts_);
  } else {
    if (worker_) worker_->Enqueue(key, painter);
    return nullptr;
  }
  CachedPicture pic = Upload(p);
  pic.lastUsed = frame_;
  return &(cache_[key] = pic);
}

void ArtCache::EndFrame() {
  // Pictures unused for about ten seconds go (a scene that is left, a size
  // that is no longer shown); they are painted again if they come back.
  if (frame_ % 120 != 0) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ > it->second.lastUsed + 600) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

static Painter PicturePainter(const std::string& name, int w, int h) {
  return [name, w, h](Fonts& f) {
    Painted p{Canvas(w, h), {}};
    p.slices = DrawPicture(f, name, p.canvas);
    return p;
  };
}

const CachedPicture* ArtCache::Picture(const std::string& name, int w, int h) {
  w = std::clamp(w, 1, 4096), h = std::clamp(h, 1, 4096);
  // Big pictures (backgrounds, bands, dialogs) would stall a frame.
  const bool big = static_cast<long>(w) * h > 12000;
  return Obtain(SizeKey("pic", name, w, h), PicturePainter(name, w, h),
                big ? Mode::Later : Mode::Now);
}

void ArtCache::Prefetch(const std::string& name, int w, int h) {
  w = std::clamp(w, 1, 4096), h = std::clamp(h, 1, 4096);
  Obtain(SizeKey("pic", name, w, h), PicturePainter(name, w, h), Mode::Ahead);
}

static Painter FacePainter(const std::string& material, int w, int h) {
  return [material, w, h](Fonts& f) {
    Painted p{Canvas(w, h), {}};
    if (!DrawTileFace(f, material, p.canvas)) DrawPicture(f, material, p.canvas);
    return p;
  };
}

const CachedPicture* ArtCache::TileFace(const std::string& material, int w, int h) {
  w = std::clamp(w, 1, 1024), h = std::clamp(h, 1, 1024);
  // A face the worker has not finished yet shows as blank ivory for a frame
  // or two (it is mid-turn then), rather than stalling the frame.
  if (const CachedPicture* face =
          Obtain(SizeKey("face", material, w, h), FacePainter(material, w, h), Mode::Later))
    return face;
  return Obtain(SizeKey("face", "blank", w, h), FacePainter("mjpng_blank", w, h), Mode::Now);
}

void ArtCache::PrefetchTileFace(const std::string& material, int w, int h) {
  w = std::clamp(w, 1, 1024), h = std::clamp(h, 1, 1024);
  Obtain(SizeKey("face", material, w, h), FacePainter(material, w, h), Mode::Ahead);
}

const CachedPicture* ArtCache::TileBack(TileSet set, int w, int h) {
  w = std::clamp(w, 1, 1024), h = std::clamp(h, 1, 1024);
  return Obtain(
      SizeKey("back", std::to_string(static_cast<int>(set)), w, h),
      [set, w, h](Fonts&) {
        Painted p{Canvas(w, h), {}};
        DrawTileBack(set, p.canvas);
        return p;
      },
      Mode::Now);
}

const CachedPicture* ArtCache::Icon(const std::string& icon, int px) {
  px = std::clamp(px, 1, 1024);
  return Obtain(
      SizeKey("icon", icon, px, px),
      [icon, px](Fonts&) {
        Painted p{Canvas(px, px), {}};
        DrawIcon(icon, p.canvas, Color{1, 1, 1, 1});
        return p;
      },
      Mode::Now);
}

void ArtCache::PrefetchCustom(const std::string& key, const Painter& painter) {
  Obtain("custom:" + key, painter, Mode::Ahead);
}

const CachedPicture* ArtCache::Custom(const std::string& key, const Painter& painter) {
  return Obtain("custom:" + key, painter, Mode::Now);
}

const CachedPicture* ArtCache::Glyph(char32_t cp, int size, GlyphKind kind, bool bold) {
  size = std::clamp(size, 4, 400);
  const std::string key = "glyph:" + std::to_string(static_cast<std::uint32_t>(cp)) + ":" +
                          std::to_string(size) + ":" + std::to_string(static_cast<int>(kind)) +
                          (bold ? "b" : "");
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUsed = frame_;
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
