#include "platform/sdl/renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/physics.hpp"

namespace pp::sdl {

namespace {

SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

Color Times(Color a, Color b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

std::uint64_t KeyOf(const GameObject& obj) {
  return (static_cast<std::uint64_t>(obj.slot()) << 32) | obj.generation();
}

// Light from above, a little from the top left of the screen.
const Vec3 kLight = glm::normalize(Vec3{-0.35f, 1.0f, 0.45f});

float Lit(Vec3 normal) { return 0.62f + 0.38f * std::max(0.0f, glm::dot(normal, kLight)); }

int LayerRank(const std::string& layer) {
  if (layer == "Background") return 0;
  if (layer == "Default" || layer.empty()) return 1;
  return 2;
}

// Groups inside a sorting layer, drawn in this order.
enum Group { kSprites = 0, kShadows, kMasks, kBoxes, kHints, kLines, kParticles };

std::uint32_t Hash32(std::uint32_t x) {
  x ^= x >> 16, x *= 0x7feb352d, x ^= x >> 15, x *= 0x846ca68b, x ^= x >> 16;
  return x;
}
float Unit(std::uint32_t seed) { return static_cast<float>(Hash32(seed) & 0xFFFFFF) / 16777215.0f; }

// The renderer's own small pictures: selection glow, hint ring, keyboard
// cursor and particle textures. White, tinted when drawn.
Painter FixedPicture(const std::string& name) {
  return [name](Fonts&) {
    Painted p{Canvas(96, 120), {}};
    Canvas& c = p.canvas;
    if (name == "mask_glow") {
      c.FillShape(
          0, 0, 96, 120,
          [](Vec2 q) {
            return SdRoundRect(q, {48, 60}, {36, 48}, 12) / 5;
          },
          Color{1, 1, 1, 1});
      c.FillRoundRect(14, 14, 68, 92, 11, Color{1, 1, 1, 1});
      p.slices = Slices{24, 24, 24, 24};
    } else if (name == "hint_ring") {
      c.FillShape(
          0, 0, 96, 120,
          [](Vec2 q) {
            return (std::abs(SdRoundRect(q, {48, 60}, {40, 52}, 13)) - 4) / 3;
          },
          Color{1, 1, 1, 0.6f});
      c.StrokeRoundRect(9, 9, 78, 102, 12, 5, Color{1, 1, 1, 1});
      c.FillRoundRect(12, 12, 72, 96, 10, Color{1, 1, 1, 0.16f});
      p.slices = Slices{26, 26, 26, 26};
    } else if (name == "cursor_ring") {
      c.StrokeRoundRect(4, 4, 88, 112, 16, 8, Color{1, 1, 1, 1});
      p.slices = Slices{24, 24, 24, 24};
    } else {
      c = Canvas(48, 48);
      if (name == "particle:bubble") {
        c.FillCircleGradient(24, 24, 21, Color{1, 1, 1, 0.05f}, Color{1, 1, 1, 0.35f});
        c.StrokeCircle(24, 24, 20, 2.5f, Color{1, 1, 1, 0.85f});
        c.FillEllipse(17, 16, 5, 3.5f, Color{1, 1, 1, 0.9f});
      } else if (name == "particle:sparkle") {
        c.FillCircleGradient(24, 24, 22, Color{1, 1, 1, 0.6f}, Color{1, 1, 1, 0});
        std::vector<Vec2> star;
        for (int i = 0; i < 8; ++i) {
          const float a = static_cast<float>(i) * 0.785398f, r = i % 2 ? 5.0f : 22.0f;
          star.push_back({24 + std::cos(a) * r, 24 + std::sin(a) * r});
        }
        c.FillPolygon(star, Color{1, 1, 1, 1});
      } else {
        c.FillCircleGradient(24, 24, 23, Color{1, 1, 1, 1}, Color{1, 1, 1, 0});
      }
    }
    return p;
  };
}

// The parts of a W x H picture around the box `hole` inside it: the rows
// above and below, and the two sides between them.
std::array<SDL_Rect, 4> Around(int W, int H, SDL_Rect hole) {
  const int x = hole.x, y = hole.y;
  return {SDL_Rect{0, 0, W, y}, SDL_Rect{0, y + hole.h, W, H - y - hole.h},
          SDL_Rect{0, y, x, hole.h}, SDL_Rect{x + hole.w, y, W - x - hole.w, hole.h}};
}

constexpr const char* kFixedPictures[] = {"mask_glow",    "hint_ring",       "cursor_ring",
                                          "particle:dot", "particle:bubble", "particle:sparkle"};

}  // namespace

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
  for (const char* name : kFixedPictures) art_.PrefetchCustom(name, FixedPicture(name));
}

// ---- primitives ---------------------------------------------------------------

void Renderer::Copy(std::vector<Item>& into, const CachedPicture* pic, SDL_FRect dst, Color mod,
                    SDL_BlendMode blend, double angle) {
  if (!pic || !pic->texture || dst.w <= 0 || dst.h <= 0 || mod.a <= 0.004f) return;
  // A picture painted for this size is copied pixel for pixel: a scaled
  // blit costs many times more in the software renderer.
  const bool exact = std::abs(dst.w - static_cast<float>(pic->width)) <= 1.5f &&
                     std::abs(dst.h - static_cast<float>(pic->height)) <= 1.5f;
  if (exact) {
    dst = SDL_FRect{std::round(dst.x + (dst.w - static_cast<float>(pic->width)) / 2),
                    std::round(dst.y + (dst.h - static_cast<float>(pic->height)) / 2),
                    static_cast<float>(pic->width), static_cast<float>(pic->height)};
  } else if (angle != 0) {
    // Turned and scaled (particles) as two triangles: the software renderer
    // would make a turned, scaled copy of the picture for every draw.
    const float a = static_cast<float>(angle * 3.14159265358979 / 180.0);
    const Vec2 c{dst.x + dst.w / 2, dst.y + dst.h / 2};
    const Vec2 ux = Vec2{std::cos(a), std::sin(a)} * (dst.w / 2);
    const Vec2 uy = Vec2{-std::sin(a), std::cos(a)} * (dst.h / 2);
    const Vec2 q[4] = {c - ux - uy, c + ux - uy, c + ux + uy, c - ux + uy};
    const Color cols[4] = {mod, mod, mod, mod};
    Quad(into, pic, q, cols);
    into.back().blend = blend;
    return;
  }
  // A turned picture at its own size (the windmill's fan) is a turned copy,
  // a quarter of what two textured triangles cost in software.
  if (pic->opaque && blend == SDL_BLENDMODE_BLEND && mod.a >= 0.999f && angle == 0)
    blend = SDL_BLENDMODE_NONE;
  Item it;
  it.kind = Item::Kind::Copy;
  it.texture = pic->texture;
  it.dst = dst;
  it.mod = ToSdl(mod);
  it.blend = blend;
  it.angle = angle;
  const SDL_Rect& s = pic->solid;
  const int W = pic->width, H = pic->height;
  if (partial_ && exact && angle == 0 && blend == SDL_BLENDMODE_BLEND && it.mod.a == 255 &&
      W * H >= 1024 && 2 * s.w * s.h >= W * H) {
    // Mostly opaque (a tile's back, a panel): the software renderer copies
    // the opaque middle without blending, four times quicker, and blends
    // only the edges around it.
    auto piece = [&](SDL_Rect src, SDL_BlendMode mode) {
      if (src.w <= 0 || src.h <= 0) return;
      Item p = it;
      p.src = src;
      p.blend = mode;
      p.dst = SDL_FRect{dst.x + static_cast<float>(src.x), dst.y + static_cast<float>(src.y),
                        static_cast<float>(src.w), static_cast<float>(src.h)};
      into.push_back(p);
    };
    piece(s, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& edge : Around(W, H, s)) piece(edge, SDL_BLENDMODE_BLEND);
    return;
  }
  into.push_back(it);
}

void Renderer::Quad(std::vector<Item>& into, const CachedPicture* pic, const Vec2 p[4],
                    const Color cols[4], Vec2 uv0, Vec2 uv1) {
  Item it;
  it.kind = Item::Kind::Geometry;
  it.texture = pic ? pic->texture : nullptr;
  it.firstVertex = static_cast<int>(vertices_.size());
  const Vec2 uv[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
  for (int k : {0, 1, 2, 2, 3, 0}) {
    SDL_Vertex v;
    v.position = SDL_FPoint{p[k].x, p[k].y};
    v.color = ToSdl(cols[k]);
    v.tex_coord = SDL_FPoint{uv[k].x, uv[k].y};
    vertices_.push_back(v);
  }
  it.vertexCount = 6;
  // Opaque flat triangles need no blending (much quicker in software).
  if (!it.texture && cols[0].a >= 0.999f && cols[1].a >= 0.999f && cols[2].a >= 0.999f &&
      cols[3].a >= 0.999f)
    it.blend = SDL_BLENDMODE_NONE;
  into.push_back(it);
}

bool Renderer::LevelQuad(std::vector<Item>& into, const CachedPicture* pic, const Vec2 q[4],
                         Color mod) {
  if (!partial_ || !pic->texture || std::abs(q[0].y - q[1].y) > 0.5f ||
      std::abs(q[3].y - q[2].y) > 0.5f)
    return false;
  const float top = (q[0].y + q[1].y) / 2, bottom = (q[3].y + q[2].y) / 2;
  if (bottom - top < 2 || q[1].x <= q[0].x || q[2].x <= q[3].x) return false;
  // A tile turning about the screen's horizontal axis keeps its top and
  // bottom edges level. Drawn as a few bands of rows, each a scaled copy
  // whose sides follow the slanted edges to within a pixel, it looks like
  // the textured triangles and costs a fraction of them in software.
  const float slant = std::max(std::abs(q[3].x - q[0].x), std::abs(q[2].x - q[1].x));
  const int y0 = static_cast<int>(std::lround(top)), y1 = static_cast<int>(std::lround(bottom));
  const int bands = std::clamp(static_cast<int>(std::ceil(slant / 1.5f)), 1, std::min(12, y1 - y0));
  const float H = static_cast<float>(pic->height);
  Item it;
  it.kind = Item::Kind::Copy;
  it.texture = pic->texture;
  it.mod = ToSdl(mod);
  it.blend = pic->opaque && it.mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  int srcDone = 0;
  for (int i = 0; i < bands; ++i) {
    const int ya = y0 + (y1 - y0) * i / bands, yb = y0 + (y1 - y0) * (i + 1) / bands;
    if (yb <= ya) continue;
    const float t = ((static_cast<float>(ya + yb)) / 2 - top) / (bottom - top);
    const float xl = q[0].x + (q[3].x - q[0].x) * t, xr = q[1].x + (q[2].x - q[1].x) * t;
    const int srcEnd = i + 1 == bands
                           ? pic->height
                           : std::clamp(static_cast<int>(std::lround(
                                            H * (static_cast<float>(yb) - top) / (bottom - top))),
                                        srcDone, pic->height);
    if (srcEnd <= srcDone) continue;
    it.src = SDL_Rect{0, srcDone, pic->width, srcEnd - srcDone};
    it.dst = SDL_FRect{std::round(xl), static_cast<float>(ya), std::round(xr) - std::round(xl),
                       static_cast<float>(yb - ya)};
    srcDone = srcEnd;
    if (it.dst.w >= 1) into.push_back(it);
  }
  return true;
}

void Renderer::CopyAround(std::vector<Item>& into, const CachedPicture* pic, SDL_FRect dst,
                          SDL_Rect hole) {
  if (!pic || !pic->texture) return;
  const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), pic->width, pic->height};
  SDL_Rect h;
  if (!partial_ || dst.w != static_cast<float>(pic->width) ||
      dst.h != static_cast<float>(pic->height) || !SDL_IntersectRect(&whole, &hole, &h))
    return Copy(into, pic, dst, Color{1, 1, 1, 1});
  // The parts around the hole, in the picture's pixels.
  for (const SDL_Rect& src :
       Around(pic->width, pic->height, SDL_Rect{h.x - whole.x, h.y - whole.y, h.w, h.h})) {
    if (src.w <= 0 || src.h <= 0) continue;
    Item it;
    it.kind = Item::Kind::Copy;
    it.texture = pic->texture;
    it.src = src;
    it.dst = SDL_FRect{dst.x + static_cast<float>(src.x), dst.y + static_cast<float>(src.y),
                       static_cast<float>(src.w), static_cast<float>(src.h)};
    it.blend = pic->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    into.push_back(it);
  }
}

void Renderer::NineSlice(std::vector<Item>& into, const CachedPicture* pic, SDL_FRect dst,
                         Color mod) {
  if (!pic || !pic->texture) return;
  const Slices s = pic->slices;
  if (!s.any()) return Copy(into, pic, dst, mod);
  // Corners keep their size (shrunk when the target is smaller than two).
  const float k = std::min({1.0f, dst.w / static_cast<float>(s.left + s.right),
                            dst.h / static_cast<float>(s.top + s.bottom)});
  const float xs[4] = {dst.x, dst.x + s.left * k, dst.x + dst.w - s.right * k, dst.x + dst.w};
  const float ys[4] = {dst.y, dst.y + s.top * k, dst.y + dst.h - s.bottom * k, dst.y + dst.h};
  const float W = static_cast<float>(pic->width), H = static_cast<float>(pic->height);
  const float us[4] = {0, s.left / W, 1 - s.right / W, 1};
  const float vs[4] = {0, s.top / H, 1 - s.bottom / H, 1};
  const Color cols[4] = {mod, mod, mod, mod};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      const Vec2 p[4] = {
          {xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}};
      Quad(into, pic, p, cols, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
    }
}

void Renderer::Segment(std::vector<Item>& into, Vec2 a, Vec2 b, float width, Color c) {
  Vec2 d = b - a;
  const float len = glm::length(d);
  if (len < 0.01f || width <= 0.05f) return;
  d /= len;
  const Vec2 n = Vec2{-d.y, d.x} * (width / 2);
  // Slightly past each end so joints close.
  a -= d * (width * 0.5f), b += d * (width * 0.5f);
  const Vec2 p[4] = {a + n, b + n, b - n, a - n};
  const Color cols[4] = {c, c, c, c};
  Quad(into, nullptr, p, cols);
}

// ---- world ----------------------------------------------------------------

void Renderer::AddBox(const GameObject& obj, const MeshRenderer& mr, const View& view,
                      std::vector<Sortable>& out, double time) {
  const std::string& mesh = mr.mesh;
  const Vec3 h = mr.size * 0.5f;
  auto W = [&](float x, float y, float z) { return obj.TransformPoint({x, y, z}); };
  const Vec3 centre = obj.TransformPoint({0, 0, 0});
  const Vec3 cc = view.ToCamera(centre);
  if (cc.z <= view.nearClip) return;
  const Material* mat = mr.materials.empty() ? nullptr : &mr.materials[0];
  const Color matColor = mat ? mat->color : Color{1, 1, 1, 1};
  const std::string picture = mat ? mat->name : std::string();

  // Projected corners of the box.
  Vec2 corner[8];
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (int i = 0; i < 8; ++i) {
    const Vec3 p = view.Project(W(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    corner[i] = {p.x, p.y};
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  if (maxX < 0 || maxY < 0 || minX > view.windowW || minY > view.windowH) return;
  const Vec3 scale = obj.lossyScale();

  // Pixel size of the +z face when it faces the camera squarely.
  const float faceDepth = std::max(view.nearClip, cc.z - h.z * std::abs(scale.z));
  const int faceW = std::max(
      1, static_cast<int>(std::lround(2 * h.x * std::abs(scale.x) * view.focal / faceDepth)));
  const int faceH = std::max(
      1, static_cast<int>(std::lround(2 * h.y * std::abs(scale.y) * view.focal / faceDepth)));

  auto faceVisible = [&](Vec3 localNormal, Vec3 faceCentreLocal) {
    const Vec3 n = obj.TransformDirection(localNormal);
    const Vec3 fc = obj.TransformPoint(faceCentreLocal);
    return glm::dot(n, fc - view.position) < 0;
  };
  const bool frontVisible = faceVisible({0, 0, 1}, {0, 0, h.z});
  const bool backVisible = faceVisible({0, 0, -1}, {0, 0, -h.z});
  // Texture corners TL, TR, BR, BL: the picture is upright along +y with its
  // right edge towards -x; the back reads upright once the box has turned
  // over about its x axis (as tiles and cards do), so a face-down box at
  // rest is a plain copy too.
  const Vec2 front[4] = {corner[7], corner[6], corner[4], corner[5]};
  const Vec2 back[4] = {corner[1], corner[0], corner[2], corner[3]};

  SDL_Rect hidden{0, 0, 0, 0};  // where the face covers whatever is under the box
  auto drawFace = [&](std::vector<Item>& into, const CachedPicture* pic, const Vec2 q[4],
                      Color mod) {
    if (!pic) return;
    const bool axisAligned = std::abs(q[0].y - q[1].y) < 0.3f && std::abs(q[2].y - q[3].y) < 0.3f &&
                             std::abs(q[0].x - q[3].x) < 0.3f && std::abs(q[1].x - q[2].x) < 0.3f &&
                             q[1].x > q[0].x && q[3].y > q[0].y;
    if (axisAligned) {
      Copy(into, pic, SDL_FRect{q[0].x, q[0].y, q[1].x - q[0].x, q[3].y - q[0].y}, mod);
      // Its opaque middle hides the box's own shadow there (a pixel in from
      // each side, for rounding).
      const SDL_Rect& m = pic->solid;
      if (mod.a >= 0.999f && m.w > 2 && m.h > 2)
        hidden = SDL_Rect{static_cast<int>(std::ceil(q[0].x)) + m.x + 1,
                          static_cast<int>(std::ceil(q[0].y)) + m.y + 1, m.w - 2, m.h - 2};
    } else if (!LevelQuad(into, pic, q, mod)) {
      const Color cols[4] = {mod, mod, mod, mod};
      Quad(into, pic, q, cols);
    }
  };

  Sortable s;
  s.layer = LayerRank(mr.sortingLayer);
  s.order = mr.sortingOrder;
  s.depth = cc.z;

  if (mesh == "Mask") {
    // A glow around the selected tile: the mask lies just under it.
    const float grow = 0.12f * (maxX - minX);
    const CachedPicture* glow = art_.Custom("mask_glow", FixedPicture("mask_glow"));
    s.group = kMasks;
    const float pulse = 0.85f + 0.15f * static_cast<float>(std::sin(time * 6.0));
    NineSlice(s.items, glow,
              SDL_FRect{minX - grow, minY - grow, maxX - minX + 2 * grow, maxY - minY + 2 * grow},
              WithAlpha(matColor, std::min(1.0f, matColor.a * pulse)));
    out.push_back(std::move(s));
    return;
  }
  if (mesh == "Hint") {
    const CachedPicture* ring = art_.Custom("hint_ring", FixedPicture("hint_ring"));
    s.group = kHints;
    const float pulse = 0.6f + 0.4f * static_cast<float>(0.5 + 0.5 * std::sin(time * 7.0));
    const Color c = Mix(matColor, Color{1, 1, 1, 1}, 0.25f);
    NineSlice(s.items, ring, SDL_FRect{minX, minY, maxX - minX, maxY - minY}, WithAlpha(c, pulse));
    out.push_back(std::move(s));
    return;
  }
  if (mesh == "Text") {
    s.group = kBoxes;
    const CachedPicture* pic = art_.Picture(picture, faceW, faceH);
    if (frontVisible) drawFace(s.items, pic, front, matColor);
    out.push_back(std::move(s));
    return;
  }

  const bool tile = mesh == "Tile";
  const bool card = mesh == "Card";
  const TileSet set = TileSetOf(picture);

  s.group = kBoxes;
  // Sides: for a tile an ivory layer under the face and a coloured back
  // layer; for a card a gold edge; anything else in its material colour.
  const Color ivory = TileIvory();
  const Color backCol = tile ? TileBackColor(set) : card ? Rgb(236, 190, 90) : matColor;
  const float split = tile ? h.z - 2 * h.z * 0.62f : -h.z;
  struct Side {
    Vec3 normal;
    int axis;  // 0: x side, 1: y side
    float sign;
  };
  const Side sides[4] = {
      {{1, 0, 0}, 0, 1}, {{-1, 0, 0}, 0, -1}, {{0, 1, 0}, 1, 1}, {{0, -1, 0}, 1, -1}};
  for (const Side& sd : sides) {
    const Vec3 fc = sd.axis == 0 ? Vec3{sd.sign * h.x, 0, 0} : Vec3{0, sd.sign * h.y, 0};
    if (!faceVisible(sd.normal, fc)) continue;
    const float lit = Lit(obj.TransformDirection(sd.normal));
    auto band = [&](float z0, float z1, Color col) {
      if (z1 - z0 <= 1e-5f) return;
      Vec3 a, b, c, d;
      if (sd.axis == 0) {
        a = {fc.x, h.y, z1}, b = {fc.x, -h.y, z1}, c = {fc.x, -h.y, z0}, d = {fc.x, h.y, z0};
      } else {
        a = {h.x, fc.y, z1}, b = {-h.x, fc.y, z1}, c = {-h.x, fc.y, z0}, d = {h.x, fc.y, z0};
      }
      Vec2 q[4];
      const Vec3 pts[4] = {a, b, c, d};
      for (int k = 0; k < 4; ++k) {
        const Vec3 pr = view.Project(obj.TransformPoint(pts[k]));
        q[k] = {pr.x, pr.y};
      }
      const Color top = Shade(WithAlpha(col, 1), lit),
                  bottom = Shade(WithAlpha(col, 1), lit * 0.86f);
      const Color cols[4] = {top, top, bottom, bottom};
      Quad(s.items, nullptr, q, cols);
    };
    if (tile) {
      band(split, h.z, ivory);
      band(-h.z, split, backCol);
    } else {
      band(-h.z, h.z, backCol);
    }
  }
  const Color faceMod = Shade(WithAlpha(matColor, 1), 1);
  if (frontVisible) {
    const CachedPicture* pic = set != TileSet::None ? art_.TileFace(picture, faceW, faceH)
                                                    : art_.Picture(picture, faceW, faceH);
    drawFace(s.items, pic, front, Times(faceMod, Color{1, 1, 1, matColor.a}));
  } else if (set != TileSet::None) {
    // Face down: paint the face ahead of the turn.
    art_.PrefetchTileFace(picture, faceW, faceH);
  }
  if (backVisible) {
    const CachedPicture* pic =
        card ? art_.Picture("card_back", faceW, faceH)
             : art_.TileBack(set == TileSet::None ? TileSet::Mahjong : set, faceW, faceH);
    drawFace(s.items, pic, back, Color{1, 1, 1, matColor.a});
  }
  // The soft shadow, drawn with every other shadow before any box.
  if (tile || card) {
    Sortable sh;
    sh.layer = s.layer;
    sh.group = kShadows;
    sh.depth = s.depth;
    // Painted at the size it is drawn (a scaled blit is slow), in steps of
    // an eighth of the box's size at rest: a turning box then needs only a
    // few sizes, painted once for every tile of its size, not a new one
    // every frame.
    const float bw = maxX - minX, bh = maxY - minY;
    auto stepped = [](float want, int rest) {
      const int step = std::max(4, rest / 8);
      return std::max(step, static_cast<int>(std::lround(want / static_cast<float>(step))) * step);
    };
    const int sw = stepped(bw * 1.24f, static_cast<int>(static_cast<float>(faceW) * 1.24f)),
              shh = stepped(bh * 1.2f, static_cast<int>(static_cast<float>(faceH) * 1.2f));
    const float cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    const CachedPicture* soft = art_.CustomSized("soft_shadow", sw, shh, [sw, shh](Fonts&) {
      Painted p{Canvas(sw, shh), {}};
      const float mx = static_cast<float>(sw) * 0.1f, my = static_cast<float>(shh) * 0.09f;
      const Vec2 centre{static_cast<float>(sw) / 2, static_cast<float>(shh) / 2};
      const Vec2 half{centre.x - mx * 1.5f, centre.y - my * 1.5f};
      const float soft = std::max(2.0f, mx * 1.4f);
      p.canvas.FillShape(
          0, 0, static_cast<float>(sw), static_cast<float>(shh),
          [&](Vec2 q) { return SdRoundRect(q, centre, half, mx) / soft; },
          Color{0.12f, 0.06f, 0.02f, 0.42f});
      return p;
    });
    // The colour is in the picture: a tinted blend takes a much slower
    // path in the software renderer, and there is a shadow under every tile.
    CopyAround(sh.items, soft,
               SDL_FRect{std::round(cx - static_cast<float>(sw) / 2 + bw * 0.05f),
                         std::round(cy - static_cast<float>(shh) / 2 + bh * 0.08f),
                         static_cast<float>(sw), static_cast<float>(shh)},
               hidden);
    out.push_back(std::move(sh));
  }

  out.push_back(std::move(s));
}

void Renderer::AddSprite(const GameObject& obj, const SpriteRenderer& sr, const View& view,
                         std::vector<Sortable>& out) {
  if (!sr.sprite) return;
  const Vec2 half = sr.sprite->size * 0.5f;
  const Vec3 tl = view.Project(obj.TransformPoint({-half.x, half.y, 0}));
  const Vec3 tr = view.Project(obj.TransformPoint({half.x, half.y, 0}));
  const Vec3 bl = view.Project(obj.TransformPoint({-half.x, -half.y, 0}));
  const Vec3 c = view.Project(obj.position());
  if (c.z <= view.nearClip) return;
  const float w = glm::length(Vec2{tr.x - tl.x, tr.y - tl.y});
  const float h = glm::length(Vec2{bl.x - tl.x, bl.y - tl.y});
  if (w < 1 || h < 1) return;
  // Rounded to half a degree, so a slow spin redraws only when it shows.
  const double angle =
      std::round(std::atan2(tr.y - tl.y, tr.x - tl.x) * 180.0 / 3.14159265358979 * 2) / 2;
  Sortable s;
  s.layer = LayerRank(sr.sortingLayer);
  s.group = kSprites;
  s.order = sr.sortingOrder;
  s.depth = c.z;
  const int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
  const SDL_Rect whole{static_cast<int>(std::lround(c.x - w / 2)),
                       static_cast<int>(std::lround(c.y - h / 2)), pw, ph};
  const SDL_Rect screen{0, 0, static_cast<int>(view.windowW), static_cast<int>(view.windowH)};
  SDL_Rect seen;
  if (angle == 0 && static_cast<long>(pw) * ph > static_cast<long>(screen.w) * screen.h &&
      SDL_IntersectRect(&whole, &screen, &seen) && !SDL_RectEquals(&whole, &seen)) {
    // A background reaching past the screen's edges (so it covers every
    // screen shape): only the part on screen is painted and kept.
    const CachedPicture* pic = art_.PicturePart(
        sr.sprite->name, pw, ph, SDL_Rect{seen.x - whole.x, seen.y - whole.y, seen.w, seen.h});
    Copy(s.items, pic,
         SDL_FRect{static_cast<float>(seen.x), static_cast<float>(seen.y),
                   static_cast<float>(seen.w), static_cast<float>(seen.h)},
         sr.color);
  } else {
    const CachedPicture* pic = art_.Picture(sr.sprite->name, pw, ph);
    Copy(s.items, pic, SDL_FRect{c.x - w / 2, c.y - h / 2, w, h}, sr.color, SDL_BLENDMODE_BLEND,
         angle);
  }
  out.push_back(std::move(s));
}

void Renderer::AddLine(const LineRenderer& lr, const View& view, std::vector<Sortable>& out) {
  const int n = std::min<int>(lr.positionCount, static_cast<int>(lr.positions.size()));
  if (n < 2 || (lr.startWidth <= 0 && lr.endWidth <= 0)) return;
  Sortable s;
  s.layer = 1;
  s.group = kLines;
  for (int i = 0; i + 1 < n; ++i) {
    const Vec3 a = view.Project(lr.positions[static_cast<size_t>(i)]);
    const Vec3 b = view.Project(lr.positions[static_cast<size_t>(i + 1)]);
    if (a.z <= view.nearClip || b.z <= view.nearClip) continue;
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    const float wWorld = lr.startWidth + (lr.endWidth - lr.startWidth) * t;
    const float px = wWorld * view.focal / ((a.z + b.z) / 2);
    const Vec2 pa{a.x, a.y}, pb{b.x, b.y};
    Segment(s.items, pa, pb, px * 2.2f, WithAlpha(lr.color, lr.color.a * 0.3f));
    Segment(s.items, pa, pb, px, lr.color);
    Segment(s.items, pa, pb, px * 0.35f, Mix(lr.color, Color{1, 1, 1, 1}, 0.7f));
  }
  out.push_back(std::move(s));
}

void Renderer::AddParticles(const GameObject& obj, const ParticleSystem& ps, const View& view,
                            double time, std::vector<Sortable>& out) {
  const std::uint64_t key = KeyOf(obj);
  auto [it, fresh] = particleStart_.try_emplace(key, time);
  const float age = std::max(ps.age, static_cast<float>(time - it->second));
  (void)fresh;
  const float life = std::max(0.05f, ps.startLifetime);
  if (age > life * 1.05f) return;
  const std::string& tex = ps.texture;
  const bool bubble = tex.find("Bubble") != std::string::npos;
  const bool sparkle =
      tex.find("Sparkle") != std::string::npos || tex.find("Star") != std::string::npos;
  const std::string kind = bubble    ? "particle:bubble"
                           : sparkle ? "particle:sparkle"
                                     : "particle:dot";
  const CachedPicture* pic = art_.Custom(kind, FixedPicture(kind));
  Sortable s;
  s.layer = LayerRank(ps.sortingLayer);
  s.group = kParticles;
  s.order = ps.sortingOrder;
  const Vec3 origin = obj.position();
  s.depth = view.ToCamera(origin).z;
  const std::uint32_t seed = static_cast<std::uint32_t>(key * 2654435761u);
  for (int i = 0; i < std::clamp(ps.burstCount, 0, 500); ++i) {
    const std::uint32_t k = seed + static_cast<std::uint32_t>(i) * 97u;
    const float lifeI = life * (0.6f + 0.4f * Unit(k + 1));
    if (age >= lifeI) continue;
    const float u = age / lifeI;
    // Directions over the upper hemisphere, spread out on the screen.
    const float theta = Unit(k + 2) * 6.2831853f, up = 0.2f + 0.8f * Unit(k + 3);
    const float flat = std::sqrt(std::max(0.0f, 1 - up * up));
    const Vec3 dir{std::cos(theta) * flat, up, std::sin(theta) * flat};
    const float speed = ps.startSpeed * (0.4f + 0.6f * Unit(k + 4));
    // Speed eases off over the lifetime; gravity pulls down world y.
    const float travel = speed * lifeI * (1 - (1 - u) * (1 - u)) / 2;
    const Vec3 pos = origin + dir * travel + Vec3{0, -0.5f * ps.gravity * age * age, 0};
    const Vec3 pr = view.Project(pos);
    if (pr.z <= view.nearClip) continue;
    const float size =
        ps.startSize * (0.6f + 0.6f * Unit(k + 5)) * (bubble ? 1.0f : 1.0f - 0.5f * u);
    const float px = size * view.focal / pr.z * 2;
    Color col = Mix(ps.startColor, ps.endColor, u);
    if (!bubble) col.a *= std::min(1.0f, (1 - u) * 3);
    Copy(s.items, pic, SDL_FRect{pr.x - px / 2, pr.y - px / 2, px, px}, col,
         bubble ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD,
         sparkle ? std::round(Unit(k + 6) * 90 + age * 120) : 0);
  }
  out.push_back(std::move(s));
}

void Renderer::CollectWorld(Engine& engine, const View& view, std::vector<Sortable>& out) {
  const double time = engine.time();
  std::uint64_t seq = 0;
  engine.world().ForEach([&](GameObject& obj) {
    if (!obj.activeInHierarchy()) return;
    const size_t before = out.size();
    if (auto* mr = obj.GetComponent<MeshRenderer>()) AddBox(obj, *mr, view, out, time);
    if (auto* sr = obj.GetComponent<SpriteRenderer>()) AddSprite(obj, *sr, view, out);
    if (auto* lr = obj.GetComponent<LineRenderer>()) AddLine(*lr, view, out);
    if (auto* ps = obj.GetComponent<ParticleSystem>()) AddParticles(obj, *ps, view, time, out);
    for (size_t i = before; i < out.size(); ++i) out[i].seq = seq++;
  });
}

void Renderer::AddCursor(const Overlay& o, const View& view, double time) {
  SDL_FRect r{};
  if (o.cursor.kind == KeyCursor::Kind::World) {
    if (!view.valid) return;
    const Vec3 c = o.cursor.centre;
    const float hx = o.cursor.size.x / 2, hz = o.cursor.size.y / 2;
    const Vec3 tl = view.Project(c + Vec3{-hx, 0.12f, hz});
    const Vec3 br = view.Project(c + Vec3{hx, 0.12f, -hz});
    r = SDL_FRect{std::min(tl.x, br.x) - 3, std::min(tl.y, br.y) - 3, std::abs(br.x - tl.x) + 6,
                  std::abs(br.y - tl.y) + 6};
  } else if (o.cursor.kind == KeyCursor::Kind::Screen) {
    const Rect& g = o.cursor.rect;
    r = fit_.Map(SDL_FRect{g.x, g.y, g.width, g.height});
    r = SDL_FRect{r.x - 4, r.y - 4, r.w + 8, r.h + 8};
  } else {
    return;
  }
  const CachedPicture* ring = art_.Custom("cursor_ring", FixedPicture("cursor_ring"));
  const float pulse = 0.75f + 0.25f * static_cast<float>(std::sin(time * 5.0));
  NineSlice(items_, ring, r, Color{0.2f, 0.6f, 1.0f, pulse});
}

// ---- frame ------------------------------------------------------------------

bool Renderer::Build(Engine& engine, int width, int height, const Overlay& overlay) {
  ++frame_;
  if (width != width_ || height != height_) fullNext_ = true;
  width_ = width, height_ = height;
  items_.clear();
  vertices_.clear();
  art_.BeginFrame(frame_);
  clear_ = kGround;
  GameObject* camObj = MainCamera();
  const int layoutW = engine.screenWidth() > 0 ? engine.screenWidth() : width;
  const int layoutH = engine.screenHeight() > 0 ? engine.screenHeight() : height;
  fit_ = MakeFit(width, height, layoutW, layoutH);
  View view;
  if (camObj) {
    view = MakeView(*camObj, layoutW, layoutH, fit_);
    if (auto* cam = camObj->GetComponent<Camera>()) clear_ = ToSdl(WithAlpha(cam->background, 1));
  }
  if (view.valid) {
    std::vector<Sortable> world;
    CollectWorld(engine, view, world);
    std::stable_sort(world.begin(), world.end(), [](const Sortable& a, const Sortable& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.group != b.group) return a.group < b.group;
      if (a.order != b.order) return a.order < b.order;
      if (a.group == kBoxes && std::abs(a.depth - b.depth) > 1e-4f) return a.depth > b.depth;
      return a.seq < b.seq;
    });
    for (Sortable& s : world)
      for (Item& it : s.items) items_.push_back(it);
    // A cell or card is framed under the UI, so a dialog covers it.
    if (overlay.cursor.kind == KeyCursor::Kind::World) AddCursor(overlay, view, engine.time());
  }
  CollectUi(engine, overlay);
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
  mix(reinterpret_cast<std::uintptr_t>(it.texture));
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
      // Turned about its centre it stays within the circle through its corners.
      mix(static_cast<std::uint64_t>(std::llround(it.angle * 16)));
      const float r = std::hypot(it.dst.w, it.dst.h) / 2, cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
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
    Sign(it);
    h = (h ^ it.sig) * 1099511628211ull;
  }
  return h ? h : 1;
}

std::vector<SDL_Rect> Renderer::DirtyAreas() const {
  std::vector<SDL_Rect> none;
  if (!partial_ || fullNext_ || shown_.empty() || clear_.r != shownClear_.r ||
      clear_.g != shownClear_.g || clear_.b != shownClear_.b)
    return none;
  // Items drawn last time and now cancel out; the rest mark their areas.
  std::unordered_map<std::uint64_t, int> count;
  for (const auto& [sig, box] : shown_) ++count[sig];
  std::vector<SDL_FRect> boxes;
  std::unordered_map<std::uint64_t, int> now;
  for (const Item& it : items_) {
    auto c = count.find(it.sig);
    if (c != count.end() && c->second > 0) {
      --c->second;
      ++now[it.sig];
    } else {
      boxes.push_back(it.bounds);
    }
  }
  for (const auto& [sig, box] : shown_) {
    auto n = now.find(sig);
    if (n != now.end() && n->second > 0)
      --n->second;
    else
      boxes.push_back(box);
  }
  // Merge into a few rectangles; a picture that changes over a good part of
  // the screen is painted whole (every area painted on its own walks the
  // whole list again, so beyond about a third of the screen that costs more).
  std::vector<SDL_Rect> rects;
  for (const SDL_FRect& b : boxes) {
    SDL_Rect r{static_cast<int>(std::floor(b.x)) - 2, static_cast<int>(std::floor(b.y)) - 2,
               static_cast<int>(std::ceil(b.w)) + 5, static_cast<int>(std::ceil(b.h)) + 5};
    SDL_Rect screen{0, 0, width_, height_};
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
  long area = 0;
  for (const SDL_Rect& r : rects) area += static_cast<long>(r.w) * r.h;
  if (area > static_cast<long>(width_) * height_ * 35 / 100) return none;
  if (rects.empty()) rects.push_back(SDL_Rect{0, 0, 0, 0});  // nothing to paint
  return rects;
}

void Renderer::Render() {
  const std::vector<SDL_Rect> dirty = DirtyAreas();
  if (dirty.empty()) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    DrawItems(nullptr);
  } else {
    for (const SDL_Rect& r : dirty) {
      if (r.w <= 0 || r.h <= 0) continue;
      SDL_RenderSetClipRect(sdl_, &r);
      DrawItems(&r);
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
  }
  shown_.clear();
  for (const Item& it : items_) shown_.emplace_back(it.sig, it.bounds);
  shownClear_ = clear_;
  fullNext_ = false;
  lastHash_ = builtHash_;
}

void Renderer::DrawItems(const SDL_Rect* clip) {
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, clear_.r, clear_.g, clear_.b, 255);
  if (clip)
    SDL_RenderFillRect(sdl_, clip);
  else
    SDL_RenderClear(sdl_);
  auto touches = [clip](const Item& it) {
    if (!clip) return true;
    const SDL_FRect& b = it.bounds;
    return b.x < static_cast<float>(clip->x + clip->w) && b.x + b.w > static_cast<float>(clip->x) &&
           b.y < static_cast<float>(clip->y + clip->h) && b.y + b.h > static_cast<float>(clip->y);
  };
  size_t i = 0;
  while (i < items_.size()) {
    const Item& it = items_[i];
    if (!touches(it)) {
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
