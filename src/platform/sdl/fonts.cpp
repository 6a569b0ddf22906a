// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/sdl/fonts.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>

namespace pp::sdl {

namespace {

// Opening and closing faces touches FreeType's shared library object, which
// is not safe from two threads at once; drawing with separate faces is.
std::mutex& FaceMutex() {
  static std::mutex m;
  return m;
}

// `pattern` is what fontconfig is asked for, `family` the name its answer must bear to count as
// found, and `package` is what the user is told to install.
struct FaceWanted {
  const char* pattern;
  const char* family;
  const char* package;
  const char* file;  // the package's file: the browser build packs it (cut) by this name
};
// Indexed by the value of Face, so the rows must stay in that enum's order. Rows that share a
// package must stay next to each other: the search compares a row's package only with the row
// before it when it reports what is missing.
constexpr FaceWanted kWanted[kFaceCount] = {
    {"DejaVu Sans", "DejaVu Sans", "fonts-dejavu-core", "DejaVuSans.ttf"},
    {"DejaVu Sans:bold", "DejaVu Sans", "fonts-dejavu-core", "DejaVuSans-Bold.ttf"},
    {"DejaVu Serif:bold", "DejaVu Serif", "fonts-dejavu-core", "DejaVuSerif-Bold.ttf"},
    {"Droid Sans Fallback", "Droid Sans Fallback", "fonts-droid-fallback",
     "DroidSansFallbackFull.ttf"},
    {"Noto Color Emoji", "Noto Color Emoji", "fonts-noto-color-emoji", "NotoColorEmoji.ttf"},
    {"Noto Sans CJK SC:regular", "Noto Sans CJK SC", "fonts-noto-cjk", "NotoSansCJKsc-Regular.otf"},
    {"Noto Sans CJK SC:bold", "Noto Sans CJK SC", "fonts-noto-cjk", "NotoSansCJKsc-Bold.otf"},
};

#ifdef __EMSCRIPTEN__
// The page's data holds the faces in one folder (scripts/web-fonts).
constexpr const char* kPackedFontDir = "/fonts/";
#endif

// A font file mapped into memory once per process. FreeType then reads
// glyphs straight from the mapping instead of seeking and reading the file
// for every glyph, and only the pages it touches take memory.
struct Mapped {
  const void* data = nullptr;
  size_t size = 0;
};
std::mutex& MapsMutex() {
  static std::mutex m;
  return m;
}
std::map<std::string, Mapped>& Maps() {
  static std::map<std::string, Mapped> maps;
  return maps;
}

// A failure is stored too, as an entry with null data, so a file that could not be mapped is not
// tried again. Mappings are never unmapped, which lets open fonts keep pointers into them.
Mapped MapFontFile(const std::string& path) {
  std::lock_guard lock(MapsMutex());
  std::map<std::string, Mapped>& maps = Maps();
  if (auto it = maps.find(path); it != maps.end()) return it->second;
  Mapped out;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
    void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) out = Mapped{p, static_cast<size_t>(st.st_size)};
  }
  // The mapping outlives the descriptor, so it can be closed at once.
  if (fd >= 0) close(fd);
  maps[path] = out;
  return out;
}

[[maybe_unused]] bool SameFamily(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) !=
        std::tolower(static_cast<unsigned char>(*b)))
      return false;
  // True only if both strings ended together: "Noto Sans" against "Noto Sans CJK SC" stops with
  // one at its end and the other at a space, and is false.
  return *a == *b;
}

// Takes ownership of the surface and frees it on every path. A null surface, as from a failed
// render, gives an empty canvas. Rows are copied one at a time because a surface's pitch may be
// longer than its width times four bytes, while the canvas rows lie back to back.
Canvas FromSurface(SDL_Surface* s) {
  if (!s) return {};
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!conv) return {};
  Canvas c(conv->w, conv->h);
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y)
    std::memcpy(c.data() + static_cast<size_t>(y) * static_cast<size_t>(conv->w),
                static_cast<const char*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch,
                static_cast<size_t>(conv->w) * 4);
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return c;
}

}  // namespace

// The search runs once per process, and later calls return the same result. The problems are kept
// with it, so each caller that passes `logError` hears them all, not just the first one.
const FontFiles& FindFontFiles(const std::function<void(const std::string&)>& logError) {
  static FontFiles files;
  static std::once_flag once;
  std::call_once(once, [] {
#ifdef __EMSCRIPTEN__
    for (int i = 0; i < kFaceCount; ++i) {
      files.path[i] = std::string(kPackedFontDir) + kWanted[i].file;
      struct stat st {};
      files.found[i] = stat(files.path[i].c_str(), &st) == 0;
      if (!files.found[i]) {
        files.problems.push_back("font " + files.path[i] + " is missing from the page's data");
        files.path[i].clear();
      }
    }
#else
    if (!FcInit()) {
      files.problems.push_back("fontconfig failed to start: no text will be drawn");
      return;
    }
    for (int i = 0; i < kFaceCount; ++i) {
      FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(kWanted[i].pattern));
      FcConfigSubstitute(nullptr, pat, FcMatchPattern);
      FcDefaultSubstitute(pat);
      FcResult result = FcResultNoMatch;
      FcPattern* match = FcFontMatch(nullptr, pat, &result);
      FcChar8* family = nullptr;
      FcChar8* file = nullptr;
      // Fontconfig answers with the nearest font it has, not only with the one asked for, hence
      // the family check below. `file` and `family` point into `match`, so they must be copied or
      // compared before it is destroyed. A text face with the wrong family keeps its path as a
      // substitute, though `found` stays false.
      if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        files.path[i] = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
          files.index[i] = index;
        FcPatternGetString(match, FC_FAMILY, 0, &family);
        files.found[i] =
            family && SameFamily(reinterpret_cast<const char*>(family), kWanted[i].family);
      }
      // One line per run of rows with the same package: with all three DejaVu faces missing, only
      // the first is reported.
      if (!files.found[i] && (i == 0 || !SameFamily(kWanted[i].package, kWanted[i - 1].package)))
        files.problems.push_back(std::string("font \"") + kWanted[i].family +
                                 "\" not found: install the package " + kWanted[i].package);
      // A stand-in for the emoji or the Chinese text faces would only hide the
      // fallback that has the glyphs.
      if (!files.found[i] && i >= static_cast<int>(Face::Emoji)) files.path[i].clear();
      if (match) FcPatternDestroy(match);
      FcPatternDestroy(pat);
    }
#endif
  });
  if (logError)
    for (const std::string& line : files.problems) logError(line);
  return files;
}

// An empty result means the game's text can be drawn. It opens the Sans file and looks for the
// letter A instead of relying on `found`, since a substitute font will do as well.
std::string MissingTextFont(const FontFiles& files) {
  const std::string& path = files.path[static_cast<int>(Face::Sans)];
  bool usable = false;
  if (!path.empty() && (TTF_WasInit() || TTF_Init() == 0)) {
    std::lock_guard lock(FaceMutex());
    if (TTF_Font* font =
            TTF_OpenFontIndex(path.c_str(), 16, files.index[static_cast<int>(Face::Sans)])) {
      usable = TTF_GlyphIsProvided32(font, 'A') != 0;
      TTF_CloseFont(font);
    }
  }
  if (usable) return {};
  return std::string("no font can draw the game's text: install the package ") + kWanted[0].package;
}

namespace {

// Gives back the pages of one font file (see ReleaseFontPages).
void ReleasePagesOf(const std::string& path) {
#ifndef __EMSCRIPTEN__  // a page's files live in its own memory
  std::lock_guard lock(MapsMutex());
  auto it = Maps().find(path);
  if (it != Maps().end() && it->second.data)
    madvise(const_cast<void*>(it->second.data), it->second.size, MADV_DONTNEED);
#else
  (void)path;
#endif
}

}  // namespace

// The count is the full size of the mapped files, not the memory that was really in use. The
// addresses stay valid, so faces open on them go on working and read their pages in again when
// needed.
std::size_t ReleaseFontPages() {
  std::lock_guard lock(MapsMutex());
  std::size_t bytes = 0;
  for (const auto& [path, file] : Maps()) {
    if (!file.data) continue;
#ifndef __EMSCRIPTEN__  // a page's files live in its own memory
    // A private read-only mapping is never written: its pages are the file's
    // own and come back from it unchanged.
    madvise(const_cast<void*>(file.data), file.size, MADV_DONTNEED);
#endif
    bytes += file.size;
  }
  return bytes;
}

Fonts::~Fonts() { CloseFaces(); }

void Fonts::CloseFaces() {
  std::lock_guard lock(FaceMutex());
  for (auto& [key, open] : open_)
    if (open.font) TTF_CloseFont(open.font);
  open_.clear();
  emoji_.clear();
}

TTF_Font* Fonts::Get(Face face, int size, int outline) {
  size = std::clamp(size, 4, 400);
  const int f = static_cast<int>(face);
  // The emoji font only has bitmaps at one size; it is scaled afterwards.
  if (face == Face::Emoji) size = 109, outline = 0;
  // One open face per file and outline, set to the size asked for: each
  // opened face carries FreeType's tables of its file (a Chinese one about
  // 1.5 MB), and the game asks for dozens of sizes.
  auto key = std::make_pair(f, outline);
  if (auto it = open_.find(key); it != open_.end()) {
    OpenFace& open = it->second;
    if (open.font && open.size != size && TTF_SetFontSize(open.font, size) == 0) open.size = size;
    return open.font;
  }
  TTF_Font* font = nullptr;
  if (!files_.path[f].empty()) {
    std::lock_guard lock(FaceMutex());
    if (TTF_WasInit() || TTF_Init() == 0) {
      const Mapped file = MapFontFile(files_.path[f]);
      const long index = files_.index[f];
      if (file.data)
        font = TTF_OpenFontIndexRW(SDL_RWFromConstMem(file.data, static_cast<int>(file.size)), 1,
                                   size, index);
      else
        font = TTF_OpenFontIndex(files_.path[f].c_str(), size, index);
    }
  }
  if (font && face != Face::Emoji) {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // Opening a face and loading its first glyph read 2-3 MB of a Chinese
    // file (what FreeType measures of the font once per open face and keeps
    // on the heap); the glyphs after it read a few pages each. So the pages
    // read so far are given back at once, rather than adding up over a
    // scene's painting until it is quiet (ReleaseFontPages).
    int advance = 0;
    TTF_GlyphMetrics32(font, 'A', nullptr, nullptr, nullptr, nullptr, &advance);
    ReleasePagesOf(files_.path[f]);
  }
  if (font && outline > 0) TTF_SetFontOutline(font, outline);
  open_[key] = OpenFace{font, size};
  return font;
}

// ASCII stays in the wanted face without a lookup. When no face has the character, the wanted face
// is stored as the answer, so the search is not repeated and its own missing-glyph mark may show.
Face Fonts::FaceFor(Face wanted, char32_t cp) {
  if (cp < 0x80) return wanted;
  // The face takes the low four bits: U+4E2D with face value 1 gives 0x4E2D1. More than sixteen
  // faces would make keys collide.
  const std::uint64_t key =
      (static_cast<std::uint64_t>(cp) << 4) | static_cast<std::uint64_t>(wanted);
  if (auto it = faceOf_.find(key); it != faceOf_.end()) return it->second;
  // Chinese text in the weight of the text it stands in; the tiles' face last.
  const bool bold = wanted == Face::SansBold || wanted == Face::Serif;
  const Face order[] = {wanted, Face::Sans, bold ? Face::CjkBold : Face::CjkSans, Face::Cjk,
                        Face::Emoji};
  Face found = wanted;
  for (Face f : order) {
    // Which characters a font has does not depend on the size, so one fixed size serves for the
    // question.
    TTF_Font* font = Get(f, 24);
    if (font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) {
      found = f;
      break;
    }
  }
  faceOf_.emplace(key, found);
  return found;
}

// Gives the pen's step in pixels. Without metrics it falls back to 0.6 of the size, so 20 gives
// 12; an emoji takes 1.15 of it, so 20 gives 23, which leaves some room around the square picture.
float Fonts::Advance(char32_t cp, int size, Face face) {
  if (cp == U'\n') return 0;
  // Every UI text is laid out with these, every time it changes.
  const std::uint64_t key = (static_cast<std::uint64_t>(cp) << 20) |
                            (static_cast<std::uint64_t>(std::clamp(size, 0, 0xFFFF)) << 4) |
                            static_cast<std::uint64_t>(face);
  if (auto it = advances_.find(key); it != advances_.end()) return it->second;
  const Face f = FaceFor(face, cp);
  float advance = 0.6f * static_cast<float>(size);
  int adv = 0;
  if (f == Face::Emoji) {
    advance = static_cast<float>(size) * 1.15f;
  } else if (TTF_Font* font = Get(f, size);
             font && TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), nullptr, nullptr, nullptr,
                                        nullptr, &adv) == 0) {
    advance = static_cast<float>(adv);
  }
  advances_.emplace(key, advance);
  return advance;
}

// Adds up the same advances that Text moves its pen by, so the measured and the drawn width agree.
// Line breaks count as nothing: the text is one line.
float Fonts::Width(const std::u32string& text, int size, Face face) {
  float w = 0;
  for (char32_t cp : text) w += Advance(cp, size, face);
  return w;
}

int Fonts::LineHeight(int size, Face face) {
  TTF_Font* font = Get(face, size);
  return font ? TTF_FontHeight(font) : size;
}

// The canvas is one advance wide and one line of the asked-for face high, whichever face supplies
// the glyph, so all glyphs of a line can be drawn at the same top. The glyph is rendered white for
// the caller to tint.
Canvas Fonts::Glyph(char32_t cp, int size, Face face) {
  const Face f = FaceFor(face, cp);
  TTF_Font* primary = Get(face, size);
  const int lineH = primary ? TTF_FontHeight(primary) : size;
  const int ascent = primary ? TTF_FontAscent(primary) : size * 4 / 5;
  const int w = std::max(1, static_cast<int>(std::ceil(Advance(cp, size, face))));
  Canvas out(w, std::max(1, lineH));
  if (cp == U' ' || cp == U'\n') return out;
  if (f == Face::Emoji) {
    Canvas e = Emoji(cp, size);
    out.Draw(e, (static_cast<float>(w) - static_cast<float>(e.width())) / 2,
             static_cast<float>(lineH - e.height()) / 2, static_cast<float>(e.width()),
             static_cast<float>(e.height()));
    return out;
  }
  TTF_Font* font = Get(f, size);
  if (!font) return out;
  Canvas g = FromSurface(
      TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255}));
  // A fallback face has its own ascent, so its glyph is moved until the baselines meet: with 22
  // for the asked-for face and 26 for the fallback, it goes up by 4.
  const int dy = f == face ? 0 : ascent - TTF_FontAscent(font);
  out.Draw(g, 0, static_cast<float>(dy), static_cast<float>(g.width()),
           static_cast<float>(g.height()));
  return out;
}

// Same box as Glyph with `outline` pixels more on each side, so a caller must place it that much
// further left and up. Spaces, line breaks and emoji give a blank canvas of that size.
Canvas Fonts::GlyphOutline(char32_t cp, int size, Face face, int outline) {
  outline = std::max(1, outline);
  const Face f = FaceFor(face, cp);
  TTF_Font* primary = Get(face, size);
  const int lineH = primary ? TTF_FontHeight(primary) : size;
  const int ascent = primary ? TTF_FontAscent(primary) : size * 4 / 5;
  const int w = std::max(1, static_cast<int>(std::ceil(Advance(cp, size, face))));
  Canvas out(w + 2 * outline, std::max(1, lineH) + 2 * outline);
  if (cp == U' ' || cp == U'\n' || f == Face::Emoji) return out;
  TTF_Font* font = Get(f, size, outline);
  TTF_Font* plain = Get(f, size);
  if (!font || !plain) return out;
  // The stroked glyph is drawn `outline` pixels further left and up than
  // the plain one, so it lines up with the canvas margin.
  Canvas g = FromSurface(
      TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255}));
  // The shift uses the plain face's ascent, so the ring moves exactly as far as the letter that
  // Glyph draws.
  const int dy = f == face ? 0 : ascent - TTF_FontAscent(plain);
  out.Draw(g, 0, static_cast<float>(dy), static_cast<float>(g.width()),
           static_cast<float>(g.height()));
  return out;
}

Canvas Fonts::Emoji(char32_t cp, int px) {
  if (px <= 0) return {};
  // The emoji at the font's one size is drawn again for each picture that
  // shows it: SDL_ttf keeps the glyph's pixels in its own cache already, so
  // a copy of our own for each of a tile set's 34 faces would hold them twice
  // (about 70 kB each, on every thread that paints). Only the painted box,
  // found once, is kept.
  Canvas n;
  if (TTF_Font* font = Get(Face::Emoji, 109);
      font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)))
    n = FromSurface(
        TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255}));
  if (n.empty()) return {};
  auto it = emoji_.find(cp);
  if (it == emoji_.end()) {
    // Trim to the painted box, then fit into the square keeping the aspect.
    int x0 = n.width(), y0 = n.height(), x1 = 0, y1 = 0;
    for (int y = 0; y < n.height(); ++y)
      for (int x = 0; x < n.width(); ++x)
        if (n.At(x, y).a > 0.02f)
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1),
          y1 = std::max(y1, y + 1);
    it = emoji_.emplace(cp, PaintedBox{x0, y0, x1, y1}).first;
  }
  const auto [x0, y0, x1, y1] = it->second;
  if (x1 <= x0 || y1 <= y0) return {};
  Canvas crop(x1 - x0, y1 - y0);
  crop.Draw(n, static_cast<float>(-x0), static_cast<float>(-y0), static_cast<float>(n.width()),
            static_cast<float>(n.height()));
  const float k =
      static_cast<float>(px) / static_cast<float>(std::max(crop.width(), crop.height()));
  const float w = static_cast<float>(crop.width()) * k, h = static_cast<float>(crop.height()) * k;
  Canvas out(px, px);
  out.Draw(crop, (static_cast<float>(px) - w) / 2, (static_cast<float>(px) - h) / 2, w, h);
  return out;
}

// Builds three layers of equal size and stacks them: shadow at the bottom, then the outline, then
// the coloured glyphs. The margin leaves room for the first two on every side; outline 2 and
// shadow 3 give 6.
Canvas Fonts::Text(const std::u32string& text, const TextStyle& st) {
  const int margin = static_cast<int>(std::ceil(st.outline + st.shadow)) + 1;
  const float width = Width(text, st.size, st.face);
  const int lineH = LineHeight(st.size, st.face);
  Canvas mask(static_cast<int>(std::ceil(width)) + 2 * margin, lineH + 2 * margin);
  Canvas colour(mask.width(), mask.height());
  float pen = static_cast<float>(margin);
  for (char32_t cp : text) {
    Canvas g = Glyph(cp, st.size, st.face);
    // Emoji are drawn with white instead of the text colour so they keep their own colours.
    const bool emoji = FaceFor(st.face, cp) == Face::Emoji;
    colour.Draw(g, pen, static_cast<float>(margin), static_cast<float>(g.width()),
                static_cast<float>(g.height()), emoji ? Color{1, 1, 1, 1} : st.color);
    mask.Draw(g, pen, static_cast<float>(margin), static_cast<float>(g.width()),
              static_cast<float>(g.height()));
    pen += Advance(cp, st.size, st.face);
  }
  Canvas out(mask.width(), mask.height());
  if (st.shadow > 0) out.Stamp(mask, st.shadow * 0.5f, st.shadow, st.shadowColor);
  if (st.outline > 0) {
    // Rounds to whole pixels but never to none: an outline of 0.3 still draws one pixel.
    const int o = std::max(1, static_cast<int>(std::lround(st.outline)));
    Canvas ring(mask.width(), mask.height());
    float x = static_cast<float>(margin);
    for (char32_t cp : text) {
      if (FaceFor(st.face, cp) != Face::Emoji) {
        Canvas g = GlyphOutline(cp, st.size, st.face, o);
        // Steps back by the ring's own margin: with the pen at 6 and o = 2 the canvas goes to 4,
        // and the letter inside it lands on 6 again.
        ring.Draw(g, x - static_cast<float>(o), static_cast<float>(margin - o),
                  static_cast<float>(g.width()), static_cast<float>(g.height()));
      }
      x += Advance(cp, st.size, st.face);
    }
    out.Stamp(ring, 0, 0, st.outlineColor);
  }
  out.Draw(colour, 0, 0, static_cast<float>(colour.width()), static_cast<float>(colour.height()));
  return out;
}

// `cx` and `cy` are the centre of the text, and a `maxWidth` of 0 or less means no limit. The
// style is a copy, so shrinking it does not reach the caller. Size 40 at a width of 300 with a
// limit of 150 becomes 20. The size stops at 6, so a very long text can still be wider than the
// limit, and the margin for outline and shadow is not counted.
void Fonts::DrawText(Canvas& dst, const std::u32string& text, TextStyle st, float cx, float cy,
                     float maxWidth) {
  if (maxWidth > 0) {
    const float w = Width(text, st.size, st.face);
    if (w > maxWidth)
      st.size = std::max(6, static_cast<int>(static_cast<float>(st.size) * maxWidth / w));
  }
  Canvas t = Text(text, st);
  // Rounded to whole pixels and drawn at its own size, so the glyphs are not resampled between
  // pixels: a canvas 101 wide centred on 200 starts at 150, not 149.5.
  dst.Draw(t, std::round(cx - static_cast<float>(t.width()) / 2),
           std::round(cy - static_cast<float>(t.height()) / 2), static_cast<float>(t.width()),
           static_cast<float>(t.height()));
}

}  // namespace pp::sdl
