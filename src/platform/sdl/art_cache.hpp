// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Pictures as SDL textures, painted once per name and size by the game's
// painters and kept while they are used. A worker thread paints pictures that are asked for ahead
// of time (the tile faces of a freshly dealt board, the emoji of every tile set), so the main loop
// seldom paints anything itself.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <SDL_rect.h>

#include "platform/painters.hpp"
#include "platform/sdl/fonts.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace pp::sdl {

struct Painted {
  Canvas canvas;
  Slices slices;
  SDL_Rect solid{0, 0, 0, 0};         // see CachedPicture
  std::vector<std::uint16_t> rows{};  // see CachedPicture
  std::vector<SDL_Rect> boxes{};      // see CachedPicture
};
// The largest box, inset alike from every edge, whose pixels are all fully
// opaque (empty when there is none).
SDL_Rect SolidInterior(const Canvas& canvas);
// Per row, where its pixels that are not fully clear begin and end: pairs
// [first, end), both 0 for a row all clear (none for a picture too wide).
std::vector<std::uint16_t> PaintedRows(const Canvas& canvas);
using Painter = std::function<Painted(Fonts&)>;
// The part `part` of a picture of w x h that `paint` paints, as a colour per
// row (a canvas one pixel wide: the row's first pixel) and the boxes (in the
// part's pixels, top to bottom, no two sharing a row) outside which every
// pixel of a row is that colour. Painted `band` rows at a time, so no more
// than a band of the part is ever held.
Painted PaintPlainRows(int w, int h, SDL_Rect part, const std::function<void(Canvas&)>& paint,
                       int band = 64);

// Paints canvases on its own thread with its own fonts. A browser page has no
// threads: there the queue is painted on the main loop by Step, a few
// milliseconds a frame, so no single frame pays for many pictures.
class ArtWorker {
 public:
  explicit ArtWorker(const FontFiles& files);
  ~ArtWorker();
  ArtWorker(const ArtWorker&) = delete;
  ArtWorker& operator=(const ArtWorker&) = delete;

  // Queues a picture unless it is queued, being painted or done already.
  void Enqueue(const std::string& key, Painter painter);
  // The finished picture of `key`: waits while the worker paints it, takes
  // it back from the queue (returns false, painter given back) when it has
  // not started, false when the key is unknown.
  bool Take(const std::string& key, Painted& out, Painter* notStarted);
  // The finished picture of `key` if it is ready now (never waits).
  bool TryTake(const std::string& key, Painted& out);
  // Every finished picture, taken at once (never waits).
  void TakeFinished(std::vector<std::pair<std::string, Painted>>& out);
  // Forgets every queued and finished picture.
  void Clear();
  // Forgets the queued and finished pictures whose key `stale` names, and
  // tells which they were (none of them is painted from now on).
  std::vector<std::string> Forget(const std::function<bool(const std::string&)>& stale);
  // Pictures are queued, being painted or finished and not yet taken.
  bool Busy();
  // Without a thread: paints queued pictures for about `ms` milliseconds
  // (at least one when any is queued). Does nothing when a thread paints.
  void Step(double ms);
  // Closes the worker's open faces (Fonts::CloseFaces) and gives the heaps'
  // free pages back, on its own thread before it paints again.
  void GiveBackMemory();

 private:
  void Run();
  void PaintNext(Fonts& fonts, std::unique_lock<std::mutex>& lock);
  const FontFiles& files_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::pair<std::string, Painter>> queue_;
  std::unordered_map<std::string, Painted> finished_;
  std::string busyKey_;
  bool stop_ = false;
  bool giveBack_ = false;
  std::unique_ptr<Fonts> ownFonts_;  // without a thread
  std::thread thread_;
};

struct CachedPicture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  Slices slices;
  bool opaque = false;  // every pixel fully opaque: drawn without blending
  // An inner box of fully opaque pixels (a tile face inside its rounded
  // corners): the software renderer copies it without blending.
  SDL_Rect solid{0, 0, 0, 0};
  // Where each row's pixels that are not clear begin and end (see
  // PaintedRows; empty for an opaque picture): blending skips the rest, a
  // soft shadow's clear surround, a label's empty ends.
  std::vector<std::uint16_t> rows{};
  // For a picture kept as its rows' colours (see PaintPlainRows): where its
  // rows are not one colour.
  std::vector<SDL_Rect> boxes{};
  std::uint64_t lastUsed = 0;
  // The scene (see ArtCache::SceneChanged) that last used or asked for it.
  std::uint64_t scene = 0;
  // With the software renderer, the texture's own pixels (ARGB, straight
  // alpha), for drawing that SDL does slowly; null otherwise.
  const std::uint32_t* pixels = nullptr;
  int pitch = 0;  // in pixels
  // Unique to this picture for the cache's lifetime (a texture's address is
  // reused once it is freed), so a draw list can tell two pictures apart.
  std::uint64_t id = 0;
};

class ArtCache {
 public:
  // Pictures (and the pictures parts are cut from) are painted at most this
  // wide and tall.
  static constexpr int kLargestSide = 4096;

  ArtCache(SDL_Renderer* renderer, const FontFiles& files, bool useWorker);
  ~ArtCache();
  ArtCache(const ArtCache&) = delete;
  ArtCache& operator=(const ArtCache&) = delete;

  Fonts& fonts() { return fonts_; }
  // Where pictures are painted from (the engine's painters); until it is
  // set every picture is blank.
  void SetPainters(const Painters* painters) { painters_ = painters; }
  const Painters* painters() const { return painters_; }
  // Marks the start of a frame (for dropping pictures that are not used)
  // and moves pictures the worker has finished into textures, a few rows
  // at a time, so no frame pays for a whole big upload.
  void BeginFrame(std::uint64_t frame);
  void EndFrame();
  // Another scene is shown from now on. Its first built frame asks for what
  // it shows; from the next on, the big pictures only the scenes before it
  // used are dropped (the menu's backdrop and buttons while a stage is
  // played), and those still on their way are no longer painted or
  // uploaded. They are painted again if a later scene asks for them.
  void SceneChanged();

  // A picture by name at w x h pixels. Large pictures are painted by the
  // worker: they are null until ready (a frame or a few), then appear.
  const CachedPicture* Picture(const std::string& name, int w, int h);
  // Only the part `part` (in the picture's pixels) of the picture at w x h:
  // a background larger than the screen keeps just what is seen.
  const CachedPicture* PicturePart(const std::string& name, int w, int h, SDL_Rect part);
  void PrefetchPart(const std::string& name, int w, int h, SDL_Rect part);
  // The part `part` of the picture at w x h as its rows' colours and the
  // boxes where they are not one colour (see PaintPlainRows), painted by
  // the worker; the boxes are then asked for as parts. `PrefetchPlainRows`
  // only queues it, or gives it when it is kept already.
  const CachedPicture* PlainRows(const std::string& name, int w, int h, SDL_Rect part);
  const CachedPicture* PrefetchPlainRows(const std::string& name, int w, int h, SDL_Rect part);
  // Queues a picture for the worker ahead of its first use.
  void Prefetch(const std::string& name, int w, int h);
  // While on, every picture asked for that is not ready is only queued for
  // the worker (and null): a scene not shown yet asks for its pictures.
  void SetAheadOnly(bool on) { aheadOnly_ = on; }
  // While on, a picture that would be painted at once on this thread is
  // painted by the worker instead (null and counted missing until it is
  // ready): a scene that is held back until its pictures are ready then
  // waits for them without stalling its frames.
  void SetHeld(bool on) { held_ = on; }
  // A picture on a box that turns over (a tile's face): painted by the
  // worker, the same picture at another size, or else `standIn`, showing
  // until it is ready. `PrefetchTurning` only queues it.
  const CachedPicture* Turning(const std::string& name, int w, int h, const std::string& standIn);
  void PrefetchTurning(const std::string& name, int w, int h);
  // A turning box's other face (a tile's back): painted now only for the
  // first of its name, another size standing in meanwhile.
  const CachedPicture* TurningBack(const std::string& name, int w, int h);
  // Any picture made by `painter`, cached under `key`; or only queued.
  const CachedPicture* Custom(const std::string& key, const Painter& painter);
  // A picture of `family` made by `painter` at w x h: painted by the worker,
  // the family's last size standing in until it is ready (painted at once
  // only for the first of its family). For pictures whose size changes from
  // frame to frame, such as the shadow of a turning tile.
  const CachedPicture* CustomSized(const std::string& family, int w, int h, const Painter& painter);
  void PrefetchCustom(const std::string& key, const Painter& painter);

  // A glyph (white, to be tinted), or grown into its outline or thin halo.
  enum class GlyphKind { Fill, Outline, Halo };
  const CachedPicture* Glyph(char32_t cp, int size, GlyphKind kind, bool bold = false);

  std::size_t pictureCount() const { return cache_.size(); }
  // Pixels of the largest picture kept.
  long largestPicture() const;
  // Bytes of the pictures kept, and the most they should take: beyond it the
  // pictures not used lately go first (0: no limit but time).
  std::size_t bytes() const { return bytes_; }
  void SetMemoryBudget(std::size_t bytes) { memoryBudget_ = bytes; }
  // Pictures asked for this frame that were not ready yet.
  int misses() const { return misses_; }
  // Gives back the pages of the font files (see ReleaseFontPages), the open
  // faces (Fonts::CloseFaces) and the painters' freed heap memory once no
  // picture has been kept for a while and none is on its way; true when it
  // did. A window calls it once a frame, built or not.
  bool GiveBackMemoryWhenQuiet();
  // Pictures are still being painted or uploaded (so the frames to come may
  // show more than this one).
  bool Busy() const { return !pending_.empty() || (worker_ && worker_->Busy()); }

 private:
  enum class Mode { Now, Later, Ahead };  // paint now; worker, null until ready; only queue
  // A finished picture on its way into a texture, a band of rows per frame.
  struct Pending {
    Painted painted;
    CachedPicture pic;
    bool created = false;
    int rowsDone = 0;
  };
  // `family` (the key without its size), when given, lets the family's last
  // picture stand in while this one is painted.
  const CachedPicture* Obtain(const std::string& key, const Painter& painter, Mode mode,
                              const std::string& family = {});
  // By the worker, a stand-in meanwhile; painted now when there is none.
  const CachedPicture* Soon(const std::string& key, const std::string& family,
                            const Painter& painter);
  void Remember(const std::string& family, const std::string& key);
  // Creates the texture and uploads rows while this frame's budget lasts
  // (all of them when `all`); true when the picture is complete.
  bool Advance(Pending& pending, bool all);
  // Moves a pending picture into the cache once it is complete.
  const CachedPicture* Finish(const std::string& key, bool all);
  // Takes pictures the worker finished and spends the frame's upload budget.
  void Pump();
  // A painted picture on its way into the cache (into its texture, unless
  // it was painted there).
  void Arrive(const std::string& key, Painted&& painted);
  // With the software renderer, a big picture the worker paints is painted
  // straight into its texture's pixels, the texture made when the picture
  // is first queued: no canvas of the same size beside it and no rows to
  // upload. The pixels for `key` at w x h (null: painted into a canvas of
  // its own); the texture waits in targets_ until the picture arrives.
  // Textures are made within the frame's upload budget, as uploads are:
  // past it, `wait` (when given) is set and the picture is asked for again
  // next frame, else it is painted into a canvas of its own.
  std::uint32_t* Into(const std::string& key, int w, int h, bool* wait = nullptr);
  // A picture whose texture waits for a later frame: missing for now.
  const CachedPicture* Waiting(const std::string& key);
  // A texture painted into that no picture will arrive in any more.
  void DropTarget(const std::string& key);
  // Keeps a finished picture; drops one (its texture freed).
  CachedPicture& Store(const std::string& key, const CachedPicture& pic);
  // Marks a kept picture used in this frame.
  void Use(CachedPicture& pic);
  // The scene that last asked for a picture not kept yet.
  std::uint64_t AskedIn(const std::string& key) const;
  // Drops the big pictures and forgets those on their way that no scene
  // since the last change has asked for (see SceneChanged).
  void LeaveOldScenes();
  // In a new scene's first frames, big pictures of earlier scenes are kept
  // that LeaveOldScenes will drop.
  bool LeavingOldScenes() const;
  std::unordered_map<std::string, CachedPicture>::iterator Drop(
      std::unordered_map<std::string, CachedPicture>::iterator it);
  // Drops pictures not used lately, least lately used first, until the
  // cache is within its memory budget with room for `incoming` bytes.
  void KeepWithinBudget(std::size_t incoming = 0);

  // A painter of `name` at w x h, looked up when it paints (into `into`
  // when given, see Into).
  Painter PainterFor(const std::string& name, int w, int h, std::uint32_t* into = nullptr) const;
  const CachedPicture* Part(const std::string& name, int w, int h, SDL_Rect part, Mode mode);
  const CachedPicture* Rows(const std::string& name, int w, int h, SDL_Rect part, Mode mode);

  SDL_Renderer* renderer_;
  const Painters* painters_ = nullptr;
  Fonts fonts_;
  std::unique_ptr<ArtWorker> worker_;
  std::unordered_map<std::string, CachedPicture> cache_;
  std::unordered_map<std::string, Pending> pending_;
  std::unordered_map<std::string, SDL_Texture*> targets_;      // see Into
  std::unordered_map<std::string, std::string> lastOfFamily_;  // family -> key
  // Pictures asked for and not kept yet: the scene that last asked.
  std::unordered_map<std::string, std::uint64_t> asked_;
  // The scene shown, the frame before its first, and whether pictures of
  // earlier scenes may be kept (until its first frames are over).
  std::uint64_t scene_ = 1, sceneStart_ = 0;
  bool oldScenesKept_ = false;
  long budget_ = 0;  // pixels that may still be uploaded this frame
  std::size_t bytes_ = 0, memoryBudget_ = 0, checkedBytes_ = 0;
  std::uint64_t nextId_ = 1;
  bool software_ = false;
  bool aheadOnly_ = false;
  bool held_ = false;
  int misses_ = 0;
  std::uint64_t frame_ = 0;
  // A picture was kept since the font files' pages were last given back, and
  // when the last one was.
  bool storedSinceRelease_ = false;
  std::chrono::steady_clock::time_point lastStored_;
};

}  // namespace pp::sdl
