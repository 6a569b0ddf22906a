#include "platform/sdl/soft_raster.hpp"

#include <algorithm>
#include <cmath>

namespace pp::sdl::raster {

bool Target::Of(SDL_Surface* surface, const SDL_Rect* clip, Target& out) {
  if (!surface || !surface->pixels || !surface->format || SDL_MUSTLOCK(surface)) return false;
  const Uint32 f = surface->format->format;
  if (f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_RGB888) return false;
  out.pixels = static_cast<std::uint32_t*>(surface->pixels);
  out.pitch = surface->pitch / 4;
  out.width = surface->w, out.height = surface->h;
  out.alpha = f == SDL_PIXELFORMAT_ARGB8888;
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  if (!clip) {
    out.clip = whole;
  } else if (!SDL_IntersectRect(clip, &whole, &out.clip)) {
    out.clip = SDL_Rect{0, 0, 0, 0};
  }
  return true;
}

namespace {

struct Corner {
  float x, y;
  float c[3];
};

// One triangle, pixel centres inside it (on an edge counts), each channel
// interpolated from the corners as barycentric weights give it.
void FillTriangle(const Target& t, Corner p0, Corner p1, Corner p2) {
  double area = static_cast<double>(p1.x - p0.x) * (p2.y - p0.y) -
                static_cast<double>(p1.y - p0.y) * (p2.x - p0.x);
  if (std::abs(area) < 1e-6) return;
  if (area < 0) std::swap(p1, p2), area = -area;
  const Corner* v[3] = {&p0, &p1, &p2};
  // Edge i lies opposite corner i; its function is a[i] * x + b[i] at a row.
  double ea[3], ey[3], ex[3], vx[3], vy[3];
  for (int i = 0; i < 3; ++i) {
    const Corner& from = *v[(i + 1) % 3];
    const Corner& to = *v[(i + 2) % 3];
    ex[i] = to.x - from.x, ey[i] = to.y - from.y;
    vx[i] = from.x, vy[i] = from.y;
    ea[i] = -ey[i];
  }
  float dc[3];  // per channel, change per pixel along a row
  for (int k = 0; k < 3; ++k)
    dc[k] = static_cast<float>((ea[0] * p0.c[k] + ea[1] * p1.c[k] + ea[2] * p2.c[k]) / area);
  const float minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
  const int yTop = std::max(t.clip.y, static_cast<int>(std::floor(minY)));
  const int yEnd = std::min(t.clip.y + t.clip.h, static_cast<int>(std::ceil(maxY)));
  const int clipL = t.clip.x, clipR = t.clip.x + t.clip.w - 1;
  const std::uint32_t opaque = 0xFF000000u;
  for (int y = yTop; y < yEnd; ++y) {
    const double py = y + 0.5;
    double b[3];
    double lo = clipL, hi = clipR;
    bool empty = false;
    for (int i = 0; i < 3 && !empty; ++i) {
      b[i] = ex[i] * (py - vy[i]) + ey[i] * vx[i];
      // Inside: ea * (x + 0.5) + b >= 0.
      if (ea[i] > 0)
        lo = std::max(lo, std::ceil(-b[i] / ea[i] - 0.5));
      else if (ea[i] < 0)
        hi = std::min(hi, std::floor(-b[i] / ea[i] - 0.5));
      else if (b[i] < 0)
        empty = true;
    }
    if (empty || lo > hi) continue;
    const int x0 = static_cast<int>(lo), x1 = static_cast<int>(hi);
    const double px = x0 + 0.5;
    float c[3];
    for (int k = 0; k < 3; ++k) {
      const double w0 = ea[0] * px + b[0], w1 = ea[1] * px + b[1], w2 = ea[2] * px + b[2];
      // A hair up, so a plain colour stays exactly itself when truncated.
      c[k] = static_cast<float>((w0 * p0.c[k] + w1 * p1.c[k] + w2 * p2.c[k]) / area) + 0.002f;
    }
    std::uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch;
    for (int x = x0; x <= x1; ++x) {
      auto ch = [](float f) { return static_cast<std::uint32_t>(std::clamp(f, 0.0f, 255.0f)); };
      row[x] = opaque | (ch(c[0]) << 16) | (ch(c[1]) << 8) | ch(c[2]);
      c[0] += dc[0], c[1] += dc[1], c[2] += dc[2];
    }
  }
}

}  // namespace

void FillTriangles(const Target& target, const SDL_Vertex* vertices, int count) {
  if (target.clip.w <= 0 || target.clip.h <= 0) return;
  // SDL places the corners on whole pixels; so do these, or the sides
  // would reach a pixel past the faces drawn beside them.
  auto corner = [](const SDL_Vertex& v) {
    return Corner{std::floor(v.position.x),
                  std::floor(v.position.y),
                  {static_cast<float>(v.color.r), static_cast<float>(v.color.g),
                   static_cast<float>(v.color.b)}};
  };
  for (int i = 0; i + 2 < count; i += 3)
    FillTriangle(target, corner(vertices[i]), corner(vertices[i + 1]), corner(vertices[i + 2]));
}

void BlendTurned(const Target& t, const Source& s, const SDL_FRect& dst, double degrees,
                 SDL_Color mod) {
  if (!s.pixels || s.width <= 0 || s.height <= 0 || dst.w <= 0 || dst.h <= 0 || mod.a == 0) return;
  const double rad = degrees * 3.14159265358979323846 / 180.0;
  const float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
  const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
  const float ex = std::abs(cs) * dst.w / 2 + std::abs(sn) * dst.h / 2;
  const float ey = std::abs(sn) * dst.w / 2 + std::abs(cs) * dst.h / 2;
  const int x0 = std::max(t.clip.x, static_cast<int>(std::floor(cx - ex)));
  const int x1 = std::min(t.clip.x + t.clip.w, static_cast<int>(std::ceil(cx + ex)));
  const int y0 = std::max(t.clip.y, static_cast<int>(std::floor(cy - ey)));
  const int y1 = std::min(t.clip.y + t.clip.h, static_cast<int>(std::ceil(cy + ey)));
  // Source pixels per target pixel along each of the picture's axes.
  const float kx = static_cast<float>(s.width) / dst.w, ky = static_cast<float>(s.height) / dst.h;
  const std::uint32_t mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
  const bool tinted = mr != 255 || mg != 255 || mb != 255;
  for (int y = y0; y < y1; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - cy;
    float dx = static_cast<float>(x0) + 0.5f - cx;
    // The picture's own axes: turned back by the angle.
    float u = (cs * dx + sn * dy + dst.w / 2) * kx, v = (-sn * dx + cs * dy + dst.h / 2) * ky;
    const float du = cs * kx, dv = -sn * ky;
    std::uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch;
    for (int x = x0; x < x1; ++x, u += du, v += dv) {
      if (u < 0 || v < 0) continue;
      const int sx = static_cast<int>(u), sy = static_cast<int>(v);
      if (sx >= s.width || sy >= s.height) continue;
      const std::uint32_t p = s.pixels[static_cast<std::ptrdiff_t>(sy) * s.pitch + sx];
      std::uint32_t a = p >> 24;
      if (ma != 255) a = a * ma / 255;
      if (a == 0) continue;
      std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (tinted) r = r * mr / 255, g = g * mg / 255, b = b * mb / 255;
      const std::uint32_t d = row[x], na = 255 - a;
      const std::uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
      const std::uint32_t da = t.alpha ? (d >> 24) : 255;
      const std::uint32_t orr = (r * a + dr * na) / 255, og = (g * a + dg * na) / 255,
                          ob = (b * a + db * na) / 255, oa = a + da * na / 255;
      row[x] = (oa << 24) | (orr << 16) | (og << 8) | ob;
    }
  }
}

}  // namespace pp::sdl::raster
