// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Turns the world and the GUI commands of a frame into a list of SDL draw
// calls: the 3D boxes projected through the main camera and painted back to
// front as their mesh kinds say, line strips, particles,
// sprites by sorting layer and order, then the UI canvas and the GUI pass on
// top. A frame whose list equals the previous one need not be drawn again.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/engine.hpp"
#include "platform/sdl/art_cache.hpp"
#include "platform/sdl/bands.hpp"
#include "platform/sdl/soft_cover.hpp"
#include "platform/sdl/soft_raster.hpp"

namespace pp::sdl {

// Where the player's pointer is (for pressed buttons) and the keyboard
// cursor's cell outline, in world units, when it is shown.
struct Overlay {
  bool pointerHeld = false;
  Vec2 pointer{0, 0};  // pixels, top left origin
  KeyCursor cursor;    // the game's keyboard cursor, if it shows one
};

// How a scene laid out for one screen size shows in a window of another (a
// window resized while the scene runs): scaled to fit and centred. The next
// scene is laid out for the window as it is then.
struct Fit {
  float scale = 1, x = 0, y = 0;
  Vec2 Map(Vec2 p) const { return {x + p.x * scale, y + p.y * scale}; }
  SDL_FRect Map(SDL_FRect r) const {
    return SDL_FRect{x + r.x * scale, y + r.y * scale, r.w * scale, r.h * scale};
  }
  Vec2 Unmap(Vec2 p) const { return {(p.x - x) / scale, (p.y - y) / scale}; }
};
Fit MakeFit(int windowW, int windowH, int layoutW, int layoutH);

// Screen projection of the main camera.
struct View {
  bool valid = false;
  Vec3 position{0, 0, 0};
  Quat inverse{1, 0, 0, 0};
  float focal = 1;              // pixels per unit at depth 1
  float x0 = 0, y0 = 0;         // where the scene's screen lies in the window
  float width = 0, height = 0;  // and its size there
  float windowW = 0, windowH = 0;
  float nearClip = 0.3f;
  // Camera space (x right, y up, z forward) of a world point.
  Vec3 ToCamera(Vec3 world) const { return inverse * (world - position); }
  // Window pixels (top left origin) and depth.
  Vec3 Project(Vec3 world) const;
};
// The projection for a scene laid out at width x height, shown through `fit`.
View MakeView(const GameObject& camera, int width, int height, const Fit& fit = {});

// The face UI texts of a font size are drawn in (bold but for the smallest).
inline Face UiFace(int size) { return size >= 18 ? Face::SansBold : Face::Sans; }

class Renderer {
 public:
  // What the screen is cleared to where no camera says otherwise.
  static constexpr SDL_Color kGround{40, 30, 24, 255};

  Renderer(SDL_Renderer* renderer, ArtCache& art);

  // Builds the frame's draw list. Returns true when it differs from the list
  // last drawn (so the frame must be drawn). A frame made from what the last
  // list was made from is not built again (see Unchanged).
  bool Build(Engine& engine, int width, int height, const Overlay& overlay);
  // Asks for the pictures and glyphs the UI of `world` (a scene built apart,
  // not shown) would draw on a screen `height` pixels tall, so that they are
  // painted before the scene loads.
  void PaintAhead(const World& world, int height);
  // Asks for the pictures and glyphs the UI of `root` (an object of the
  // scene on show) and of everything under it would draw once shown, on a
  // screen `height` pixels tall: a dialog still hidden is painted before it
  // opens.
  void PaintAhead(const GameObject& root, int height);
  // Frames Build found unchanged without building them.
  std::uint64_t framesNotBuilt() const { return notBuilt_; }
  // Frames built by putting only the changed objects' parts in the last
  // list (see Unchanged).
  std::uint64_t framesBuiltInPart() const { return builtInPart_; }
  // Pictures the last Build asked for that were still being painted.
  int missingPictures() const { return art_.misses(); }
  // Clears and draws the list (the caller presents).
  void Render();
  // The screen areas the last Render painted; empty when it painted all.
  const std::vector<SDL_Rect>& paintedAreas() const { return painted_; }
  // The surface a software renderer made by SDL_CreateSoftwareRenderer
  // draws into (a window's renderer draws into the window's surface, found
  // without this): what SDL draws slowly is then drawn into it directly.
  void SetSurface(SDL_Surface* surface) { surface_ = surface; }
  // Forces the next Build to report a change (after a resize or expose).
  void Invalidate() { lastHash_ = 0, fullNext_ = true, mustBuild_ = true, kept_.sig = 0; }

  std::size_t itemCount() const { return items_.size(); }
  // Areas painted from the pixels kept under a turning picture (see Kept).
  std::uint64_t areasFromKept() const { return fromKept_; }
  // When the picture is next due to change by itself, in the engine's
  // seconds (kNever when nothing on it moves steadily): foreseen from how
  // the objects that changed in the last two frames moved. The windmill's
  // fan turns half a degree, a step it is drawn in, every tenth of a second;
  // a window that knows it need not look in between.
  static constexpr double kNever = std::numeric_limits<double>::infinity();
  double nextChangeDue() const { return nextChange_; }
  // The last Build found nothing changed, or only changes that were due.
  bool changedAsForeseen() const { return asForeseen_; }
  // Queues the pictures a still picture `name` covering `whole` (window
  // pixels) will be drawn from, as the frames after the last one built
  // would draw it: a backdrop's parts, or the whole picture.
  void PrefetchBackdrop(const std::string& name, SDL_Rect whole);

 private:
  struct Item {
    enum class Kind { Copy, Geometry, Fill } kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    std::uint64_t picture = 0;  // the picture's id (a texture's address may be reused)
    SDL_Rect src{0, 0, 0, 0};   // part of the texture (none: all of it)
    SDL_FRect dst{0, 0, 0, 0};
    double angle = 0;
    // Turned: how far from its centre its painted pixels reach (0: as far
    // as its corners).
    float reach = 0;
    SDL_Color mod{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int firstVertex = 0, vertexCount = 0;
    SDL_FRect bounds{0, 0, 0, 0};  // screen area it paints
    std::uint64_t sig = 0;         // what it paints, rounded to pixels
    // Drawn scaled or as textured triangles: clipped, the software renderer
    // samples its picture a pixel off from the unclipped draw, so a partial
    // redraw paints such an item whole or not at all.
    bool scaled = false;
    raster::Source source;  // the picture's pixels, for a turned copy drawn directly
  };
  struct Sortable {
    int layer = 0;    // sorting layer rank
    int group = 0;    // within the layer: sprites, shadows, masks, boxes, ...
    int order = 0;    // sorting order
    float depth = 0;  // farther first
    std::uint64_t seq = 0;
    std::vector<Item> items;
  };
  // Where a part of the world's list went in the last list built: its sort
  // keys then and its items' place in items_.
  struct Placed {
    int layer = 0, group = 0, order = 0;
    float depth = 0;
    std::uint32_t start = 0, count = 0;
  };

  // A box projected on the screen.
  struct BoxOnScreen {
    Vec3 h{0, 0, 0};  // half its size, local units
    Vec2 corner[8];
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    float depth = 0;
    int faceW = 1, faceH = 1;  // pixel size of its +z face seen squarely
    bool frontVisible = false, backVisible = false;
  };

  // The world's parts in items_, sorted as they are drawn.
  void ListWorld(Engine& engine, const View& view);
  // World parts: of every object, and of one.
  void CollectWorld(Engine& engine, const View& view, std::vector<Sortable>& out);
  void CollectWorldObject(const GameObject& obj, const View& view, double time,
                          std::vector<Sortable>& out);
  // A box as its mesh kind says: a halo, a front face, or sides, faces and
  // a shadow.
  void AddBox(const GameObject& obj, const MeshRenderer& mr, const View& view,
              std::vector<Sortable>& out, double time);
  // False when the box is behind the camera or off the screen.
  bool ProjectBox(const GameObject& obj, const MeshRenderer& mr, const View& view,
                  BoxOnScreen& box) const;
  static bool FaceVisible(const GameObject& obj, const View& view, Vec3 localNormal,
                          Vec3 faceCentreLocal);
  // A face's picture on the quad; where its opaque middle lies when it is
  // drawn as a plain copy goes to `hidden`.
  void DrawFace(std::vector<Item>& into, const CachedPicture* pic, const Vec2 q[4], Color mod,
                SDL_Rect* hidden);
  const CachedPicture* BoxFace(const std::string& picture, const PictureLook* look,
                               const BoxOnScreen& box);
  void AddHalo(const MeshKind& kind, Color matColor, const BoxOnScreen& box, double time,
               Sortable& s);
  void AddSides(const GameObject& obj, const View& view, const BoxOnScreen& box,
                const MeshKind& kind, Color sideColor, Sortable& s);
  void AddShadow(const BoxOnScreen& box, SDL_Rect hidden, Sortable& shadow);
  void AddSprite(const GameObject& obj, const SpriteRenderer& sr, const View& view,
                 std::vector<Sortable>& out);
  void AddLine(const LineRenderer& lr, const View& view, std::vector<Sortable>& out);
  void AddParticles(const GameObject& obj, const ParticleSystem& ps, const View& view, double time,
                    std::vector<Sortable>& out);
  void AddCursor(const Overlay& overlay, const View& view, double time);
  // UI canvas and GUI commands.
  void CollectUi(const World& world, float screenH, const Overlay& overlay);
  void CollectUiObject(const GameObject& obj, const Overlay& overlay, float screenH);
  void AddUiPicture(const GameObject& obj, const std::string& name, SDL_FRect r, Color c);
  void AddText(const std::u32string& text, const UiMesh* mesh, Vec2 origin, float scale,
               int fontSize, Color color, bool outline, SDL_FRect box, TextAnchor anchor);
  void CollectGui(Engine& engine, const Overlay& overlay);
  void AddAdPreview(Engine& engine);

  // Primitives.
  void Copy(std::vector<Item>& into, const CachedPicture* pic, SDL_FRect dst, Color mod,
            SDL_BlendMode blend = SDL_BLENDMODE_BLEND, double angle = 0);
  void Quad(std::vector<Item>& into, const CachedPicture* pic, const Vec2 corners[4],
            const Color colors[4], Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});
  // A copy of `pic` drawn scaled (its src and dst set by the caller).
  static Item ScaledCopy(const CachedPicture& pic, Color mod);
  // A textured quad with level top and bottom edges as scaled copies of
  // bands of rows (software renderer only); false when it is not such a quad.
  bool LevelQuad(std::vector<Item>& into, const CachedPicture* pic, const Vec2 corners[4],
                 Color mod);
  // Where such a face surely covers whatever is under it (screen pixels).
  static SDL_Rect LevelQuadSolid(const CachedPicture* pic, const Vec2 corners[4]);
  // A 1:1 copy of `pic` at `dst` leaving out `hole` (screen pixels), which
  // something opaque drawn later covers: a shadow under its own tile.
  void CopyAround(std::vector<Item>& into, const CachedPicture* pic, SDL_FRect dst, SDL_Rect hole);
  void NineSlice(std::vector<Item>& into, const CachedPicture* pic, SDL_FRect dst, Color mod);
  // A picture `whole` covers (window pixels), a background reaching past the
  // scene's screen: what is seen of it on the screen is painted at full size,
  // the rest of the window from a smaller painting of it, drawn scaled.
  void Backdrop(std::vector<Item>& into, const std::string& name, SDL_Rect whole, Color mod);
  // The picture covers the scene's screen and reaches past it or past the
  // window (so it is drawn as a backdrop).
  bool IsBackdrop(SDL_Rect whole) const;
  // The pictures a backdrop is drawn from: a part of `name` painted at w x h
  // and where it goes in the window; beyond the screen each of its pixels
  // is `step` x `step` window pixels, its first at `at` (cut at the window).
  struct BackdropPart {
    int w = 0, h = 0;
    SDL_Rect part{0, 0, 0, 0}, dst{0, 0, 0, 0};
    int step = 1;
    SDL_Point at{0, 0};
  };
  std::vector<BackdropPart> BackdropParts(SDL_Rect whole, bool soft) const;
  // The picture is a soft one (painted small and drawn enlarged).
  bool Soft(const std::string& name) const;
  // Runs `collect` with the pictures it meets only asked for, then drops
  // the items it added: what both PaintAhead share.
  void AskAhead(const std::function<void()>& collect);
  // The picture is kept as its rows' colours and boxes (see PaintPlainRows).
  bool PlainRows(const std::string& name) const;
  // A backdrop's part is drawn from its rows' colours: at full size, within
  // the largest picture painted.
  static bool AsPlainRows(const BackdropPart& p);
  // A backdrop's part at full size drawn from its rows' colours, stretched
  // across, and its boxes: nothing until all of them are ready.
  void PlainRowsPart(std::vector<Item>& into, const std::string& name, const BackdropPart& p,
                     Color mod);
  void Segment(std::vector<Item>& into, Vec2 a, Vec2 b, float width, Color c);
  // How far from the picture's centre its pixels that are not clear reach,
  // in its own pixels (0 when its pixels are not at hand).
  float Reach(const CachedPicture& pic);
  // What a frame's list is made from besides the world and the GUI pass.
  struct Inputs {
    int width = 0, height = 0, layoutW = 0, layoutH = 0;
    bool banner = false, interstitial = false;  // advert previews shown
    friend bool operator==(const Inputs&, const Inputs&) = default;
  };
  Inputs InputsOf(Engine& engine, int width, int height) const;
  // Whether this frame's list is the last one built, that list with the
  // parts of a few changed objects put in their places, or must be built
  // whole (see renderer_unchanged.cpp).
  enum class Change { None, InPart, Whole };
  Change Unchanged(Engine& engine, const Inputs& inputs, const Overlay& overlay);
  Change ObjectsKeepTheirPixels(Engine& engine, const Overlay& overlay);
  // Whether an object's world parts, collected again, still sort where its
  // parts went in the last list (so they can take their places).
  bool SortAsBefore(const std::vector<Sortable>& now, std::uint32_t firstPlaced,
                    std::uint32_t places) const;
  // Puts the changed objects' parts (patches_) in place of their old ones.
  void PutPatches();
  // What an object put in a list: its world items from `from` on, or the
  // items_ from `from` on (0 when none).
  std::uint64_t SigOf(std::vector<Sortable>& world, size_t from);
  std::uint64_t SigOf(size_t from);
  // While a changed object is collected again, the values its pixels are
  // rounded from (places and sizes to whole pixels, a sprite's angle to half
  // degrees) are sampled; from the object's sample in the frame before,
  // when the first of them next rounds otherwise (kNever when none moves).
  // `changed`: its pixels changed now, which clears asForeseen_ unless the
  // change was due.
  void Sample(float value) {
    if (sampling_) raw_.push_back(value);
  }
  double Foresee(std::uint64_t key, double time, bool changed);
  // Of the whole list (signing the items not signed yet).
  std::uint64_t Hash();
  void Sign(Item& it) const;
  void DrawItems(const SDL_Rect* clip);
  // Where the software renderer draws, when its pixels can be drawn into
  // directly (null otherwise).
  SDL_Surface* DirectSurface() const;
  // The item can be drawn straight into the surface; draws it there, within
  // the target's clip.
  bool Direct(const Item& it) const;
  void DrawDirect(const Item& it, const raster::Target& target) const;
  // Draws the whole list within `area` (after clearing it) straight into
  // the surface, in bands on threads when the area is large; false, drawing
  // nothing, when an item there needs SDL.
  bool DrawAllDirect(const SDL_Rect& area, bool clear);
  // What lies under a turning picture (the windmill's fan) is the same at
  // each of its steps: the pixels the items before it paint in its area are
  // kept, and the next step in the same area over the same items starts
  // from them instead of painting those items again. `first`: where the
  // items over the kept pixels start, when they are drawn from them.
  struct Kept {
    SDL_Rect area{0, 0, 0, 0};
    std::uint64_t sig = 0;  // of the items under, the area and the clear (0: none kept)
    std::vector<std::uint32_t> pixels;
  };
  std::uint64_t KeptSig(const SDL_Rect& area, bool clear, size_t first) const;
  bool FromKept(const raster::Target& whole, bool clear, size_t& first);
  // Where the item surely paints every pixel, replacing what is there (an
  // opaque copy drawn directly); false when nowhere.
  static bool PaintsOver(const Item& it, SDL_Rect& rect);
  // What the opaque items of the list that meet the area being drawn
  // paint over, each with the first item that does; a face drawn in strips
  // counts as one rectangle.
  struct Covering {
    SDL_Rect rect;
    int first;
  };
  void FindCovers(std::vector<Covering>& out) const;
  // The opaque copies the list starts with cover all of `area` (window
  // pixels), so clearing it first would be wasted.
  bool FirstItemsCover(const SDL_Rect& area) const;
  // Screen areas that differ from the picture drawn last (empty: all of it).
  std::vector<SDL_Rect> DirtyAreas() const;
  // Its phases: the boxes of the items that differ, where they stand and
  // where they stood; the rectangles that hold the boxes; each rectangle
  // grown over the scaled items it cuts into (`straight`: drawn directly);
  // whether the rectangles cover so much that the whole costs less.
  std::vector<SDL_FRect> ChangedBoxes() const;
  std::vector<SDL_Rect> MergedAreas(const std::vector<SDL_FRect>& boxes) const;
  void GrowOverCutItems(std::vector<SDL_Rect>& rects, bool straight) const;
  bool PaintWhole(const std::vector<SDL_Rect>& rects, bool straight) const;

  SDL_Renderer* sdl_;
  ArtCache& art_;
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<Bands> bands_;  // made when a large area is first drawn
  // Of the list being drawn directly: what its opaque items cover, and
  // each item's bounds in whole pixels (empty where it misses the area).
  std::vector<Covering> covers_;
  std::vector<SDL_Rect> boxes_;
  Kept kept_;
  std::uint64_t fromKept_ = 0;
  const Painters* painters_ = nullptr;  // the engine's, while a frame is built
  SDL_Color clear_ = kGround;
  std::vector<Item> items_;
  std::vector<SDL_Vertex> vertices_;
  // What the screen shows now (the software renderer keeps its picture
  // between frames, so only the areas that change are painted again).
  bool partial_ = false;
  bool fullNext_ = true;
  int width_ = 0, height_ = 0;
  SDL_Color shownClear_{0, 0, 0, 0};
  std::vector<std::pair<std::uint64_t, SDL_FRect>> shown_;
  std::vector<SDL_Rect> painted_;
  Fit fit_;                      // the scene's layout in the window
  SDL_Rect screen_{0, 0, 0, 0};  // where the scene's screen lies in the window
  std::uint64_t lastHash_ = 0;   // of the list last drawn
  std::uint64_t builtHash_ = 0;  // of the list last built
  std::uint64_t frame_ = 0;
  std::uint64_t artFrame_ = 0;  // frames built (the art cache's frames)
  // What the last list was built from (see Unchanged): the inputs, the GUI
  // pass, the camera, the view, what each object put in it, and the world's
  // change count up to which every object is known to look as it did then.
  Inputs built_;
  std::vector<GuiCommand> builtGui_;
  ObjectRef camera_;
  View view_;
  struct ObjectSig {
    std::uint64_t world = 0, ui = 0;
    friend bool operator==(const ObjectSig&, const ObjectSig&) = default;
  };
  // What each object put in the list: its parts' signature, its world parts
  // (placed_ from firstPlaced on) and its UI items' place in items_.
  struct Drawn {
    ObjectSig sig;
    std::uint32_t firstPlaced = 0, places = 0;
    std::uint32_t uiStart = 0, uiCount = 0;
  };
  std::unordered_map<std::uint64_t, Drawn> drawn_;
  std::vector<Placed> placed_;  // by the part's seq
  // A changed object's parts collected again, to go in place of its old
  // ones: its world parts (in its own order) and its UI items.
  struct Patch {
    std::uint64_t key = 0;
    ObjectSig sig;
    std::vector<Sortable> world;
    std::vector<Item> ui;
  };
  std::vector<Patch> patches_;
  std::uint64_t checked_ = 0;
  bool mustBuild_ = true;
  bool timed_ = false;  // the last list moves with time apart from its objects (the cursor)
  // Objects whose parts move with time (a pulsing halo, particles): they are
  // collected again every frame. Whether the one being collected does.
  std::vector<std::uint64_t> timedObjects_;
  bool objectTimed_ = false;
  std::uint64_t settleFrame_ = 0;  // a rect's size settles then (0: none)
  int notBuiltInARow_ = 0;
  std::uint64_t notBuilt_ = 0, builtInPart_ = 0;
  // Per object: when its particle system was first seen, and the UI rect
  // sizes seen lately (animated sizes are drawn from fixed-size pictures).
  std::unordered_map<std::uint64_t, double> particleStart_;
  struct SizeSeen {
    float w = 0, h = 0;
    std::uint64_t changed = 0, seen = 0;
  };
  std::unordered_map<std::uint64_t, SizeSeen> sizes_;
  std::unordered_map<std::uint64_t, float> reach_;  // by picture id
  bool ahead_ = false;      // in PaintAhead: no object of the world shown is met
  bool hiddenToo_ = false;  // in PaintAhead of an object: hidden ones count as shown
  // Foresight (see Foresee): each sampled object's last sample, the one
  // being taken, and what the last Build foresaw.
  struct Motion {
    double time = 0;
    std::uint64_t frame = 0;  // the Build it was taken in
    std::vector<float> values;
    // Earlier samples of the same run of frames: what its speed is
    // measured from, and the one to take its place (none: time < 0).
    double fromTime = 0, midTime = -1;
    std::vector<float> from, mid;
    double due = kNever;  // when its pixels were to change next
  };
  std::unordered_map<std::uint64_t, Motion> motion_;
  std::vector<float> raw_;
  bool sampling_ = false;
  double nextChange_ = kNever;
  bool asForeseen_ = false;
};

}  // namespace pp::sdl
