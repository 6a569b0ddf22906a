// Triangles drawn straight into a surface: flat ones with colours blended
// between their corners, and textured ones (an affine map of a picture's
// part, tinted by their corners' colours), sampled at pixel centres.
#include <algorithm>
#include <cmath>

#include "platform/sdl/soft_raster.hpp"
#include "platform/sdl/soft_raster_pixels.hpp"

namespace pp::sdl::raster {

namespace {

// Up to six values per corner: red, green, blue, alpha, u, v.
constexpr int kValues = 6;
struct Corner {
  float x, y;
  float value[kValues];
};

// The rows of a triangle and, per row, the pixels whose centres lie inside
// (on an edge counts); and any value of its corners interpolated as
// barycentric weights give it, as a plane a * x + b * y + c.
class Rows {
 public:
  Rows(const Corner& p0, const Corner& p1, const Corner& p2, const SDL_Rect& clip)
      : v_{&p0, &p1, &p2} {
    area_ = static_cast<double>(p1.x - p0.x) * (p2.y - p0.y) -
            static_cast<double>(p1.y - p0.y) * (p2.x - p0.x);
    if (std::abs(area_) < 1e-6) return;
    if (area_ < 0) std::swap(v_[1], v_[2]), area_ = -area_;
    for (int i = 0; i < 3; ++i) {
      const Corner& from = *v_[(i + 1) % 3];
      const Corner& to = *v_[(i + 2) % 3];
      const double ex = to.x - from.x, ey = to.y - from.y;
      // Inside an edge going up, a pixel centre lies right of where it
      // crosses the row; going down, left of it; a level edge leaves whole
      // rows in or out.
      edge_[i] = Edge{from.x, from.y, ey != 0 ? ex / ey : 0, ex, ey < 0 ? 1 : ey > 0 ? -1 : 0};
      // Corner i's weight: (-ey * x + ex * y + ey * from.x - ex * from.y) / area.
      wa_[i] = -ey / area_, wb_[i] = ex / area_, wc_[i] = (ey * from.x - ex * from.y) / area_;
    }
    const float minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
    top_ = std::max(clip.y, static_cast<int>(std::floor(minY)));
    end_ = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY)));
    left_ = clip.x, right_ = clip.x + clip.w - 1;
  }
  int top() const { return top_; }
  int end() const { return end_; }
  // The pixels of row y inside, x0 .. x1; false when none.
  bool Span(int y, int& x0, int& x1) const {
    const double py = y + 0.5;
    double lo = left_, hi = right_;
    for (const Edge& g : edge_) {
      if (g.side == 0) {
        if (g.dx * (py - g.y) < 0) return false;
        continue;
      }
      const double cross = g.x + g.dxdy * (py - g.y) - 0.5;
      if (g.side > 0)
        lo = std::max(lo, std::ceil(cross));
      else
        hi = std::min(hi, std::floor(cross));
    }
    if (lo > hi) return false;
    x0 = static_cast<int>(lo), x1 = static_cast<int>(hi);
    return true;
  }
  // Value k at the centre of pixel (x, y), and its change per pixel along
  // the row.
  float At(int k, int x, int y) const {
    double s = 0;
    for (int i = 0; i < 3; ++i)
      s += (wa_[i] * (x + 0.5) + wb_[i] * (y + 0.5) + wc_[i]) * v_[i]->value[k];
    return static_cast<float>(s);
  }
  float Step(int k) const {
    return static_cast<float>(wa_[0] * v_[0]->value[k] + wa_[1] * v_[1]->value[k] +
                              wa_[2] * v_[2]->value[k]);
  }

 private:
  struct Edge {
    double x, y, dxdy, dx;
    int side;  // +1: a left bound, -1: a right bound, 0: level
  } edge_[3]{};
  const Corner* v_[3];
  double area_ = 0, wa_[3]{}, wb_[3]{}, wc_[3]{};
  int top_ = 0, end_ = 0, left_ = 0, right_ = -1;
};

std::uint32_t Channel(float f) { return static_cast<std::uint32_t>(std::clamp(f, 0.0f, 255.0f)); }

// Opaque and flat: the boxes' sides, many of them, so kept lean.
void FillOpaque(const Target& t, const Rows& rows) {
  const float dc[3] = {rows.Step(0), rows.Step(1), rows.Step(2)};
  for (int y = rows.top(); y < rows.end(); ++y) {
    int x0, x1;
    if (!rows.Span(y, x0, x1)) continue;
    // A hair up, so a plain colour stays exactly itself when truncated.
    float c[3] = {rows.At(0, x0, y) + 0.002f, rows.At(1, x0, y) + 0.002f,
                  rows.At(2, x0, y) + 0.002f};
    std::uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch;
    for (int x = x0; x <= x1; ++x) {
      row[x] = 0xFF000000u | (Channel(c[0]) << 16) | (Channel(c[1]) << 8) | Channel(c[2]);
      c[0] += dc[0], c[1] += dc[1], c[2] += dc[2];
    }
  }
}

// Anything else: blended, added, or textured (the picture sampled at the
// nearest pixel and tinted by the corners' colours).
void FillAny(const Target& t, const Rows& rows, SDL_BlendMode blend, const Source* tex) {
  const int n = tex ? 6 : 4;
  float dc[kValues];
  for (int k = 0; k < n; ++k) dc[k] = rows.Step(k);
  for (int y = rows.top(); y < rows.end(); ++y) {
    int x0, x1;
    if (!rows.Span(y, x0, x1)) continue;
    float c[kValues];
    for (int k = 0; k < n; ++k) c[k] = rows.At(k, x0, y) + (k < 4 ? 0.002f : 0.0f);
    std::uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch;
    for (int x = x0; x <= x1; ++x) {
      std::uint32_t p = 0xFF000000u | (Channel(c[0]) << 16) | (Channel(c[1]) << 8) | Channel(c[2]);
      std::uint32_t a = Channel(c[3]);
      if (tex) {
        const int sx = std::clamp(static_cast<int>(std::floor(c[4])), 0, tex->width - 1);
        const int sy = std::clamp(static_cast<int>(std::floor(c[5])), 0, tex->height - 1);
        const std::uint32_t s = tex->pixels[static_cast<std::ptrdiff_t>(sy) * tex->pitch + sx];
        p = Modulate(s,
                     SDL_Color{static_cast<Uint8>(Channel(c[0])), static_cast<Uint8>(Channel(c[1])),
                               static_cast<Uint8>(Channel(c[2])), static_cast<Uint8>(a)});
        a = p >> 24;
      }
      if (blend == SDL_BLENDMODE_NONE)
        row[x] = p | 0xFF000000u;
      else if (a != 0)
        row[x] = blend == SDL_BLENDMODE_ADD ? Add(p, a, row[x]) : Over(p, a, row[x]);
      for (int k = 0; k < n; ++k) c[k] += dc[k];
    }
  }
}

}  // namespace

bool DrawTriangles(const Target& target, const SDL_Vertex* vertices, int count, SDL_BlendMode blend,
                   const Source* texture) {
  if (!Drawable(blend, SDL_Color{255, 255, 255, 255}) || (texture && !texture->pixels))
    return false;
  if (target.clip.w <= 0 || target.clip.h <= 0) return true;
  // SDL places the corners on whole pixels; so do these, or the sides would
  // reach a pixel past the faces drawn beside them.
  auto corner = [texture](const SDL_Vertex& v) {
    Corner c{std::floor(v.position.x),
             std::floor(v.position.y),
             {static_cast<float>(v.color.r), static_cast<float>(v.color.g),
              static_cast<float>(v.color.b), static_cast<float>(v.color.a), 0, 0}};
    if (texture) {
      c.value[4] = v.tex_coord.x * static_cast<float>(texture->width);
      c.value[5] = v.tex_coord.y * static_cast<float>(texture->height);
    }
    return c;
  };
  for (int i = 0; i + 2 < count; i += 3) {
    const Corner a = corner(vertices[i]), b = corner(vertices[i + 1]), c = corner(vertices[i + 2]);
    const Rows rows(a, b, c, target.clip);
    if (!texture && blend == SDL_BLENDMODE_NONE)
      FillOpaque(target, rows);
    else
      FillAny(target, rows, blend, texture);
  }
  return true;
}

}  // namespace pp::sdl::raster
