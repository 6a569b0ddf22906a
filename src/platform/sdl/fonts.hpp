// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Fonts found through fontconfig, opened with SDL_ttf, and text drawn into
// canvases. Each Fonts object keeps its own open faces, so the art worker and
// the main loop can each have one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/painters.hpp"
#include "platform/utf8.hpp"

typedef struct _TTF_Font TTF_Font;

namespace pp::sdl {

// Every Face (painters.hpp) has its own font file.
inline constexpr int kFaceCount = 7;

// Where each face lives on disk; found once per process.
struct FontFiles {
  std::string path[kFaceCount];
  int index[kFaceCount] = {};  // the face's number inside a font collection file
  bool found[kFaceCount] = {};
  std::vector<std::string> problems;  // one line per missing face
};
// Looks the faces up through fontconfig (the first call; later ones return
// what it found). Each missing face gives one error line naming the Debian
// package that provides it, passed to `logError` when one is given; the game
// then falls back to whatever fontconfig offers (or draws no text).
const FontFiles& FindFontFiles(const std::function<void(const std::string&)>& logError);
// Without a face that draws Latin letters every button would be blank: then
// one line naming the package to install, else empty.
std::string MissingTextFont(const FontFiles& files);

// Gives back the memory of the font files' pages read so far: they are read
// again (from the system's file cache) when a glyph needs them. A Chinese
// font touches a few megabytes to draw a handful of glyphs (the menu's
// Chinese title in an English game), which would otherwise stay for good.
// Safe while other threads draw text. Returns the bytes of the files.
std::size_t ReleaseFontPages();

// Serves the painters' text (TextPainter) too.
class Fonts : public TextPainter {
 public:
  explicit Fonts(const FontFiles& files) : files_(files) {}
  ~Fonts() override;
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The open font of `face` at `size` pixels, or null when it cannot be
  // opened. A face is open once (per outline) and set to the size each call
  // asks for: what an earlier call returned for the same face and outline
  // is at this call's size from now on.
  TTF_Font* Get(Face face, int size, int outline = 0);
  // The face that draws `cp` (the wanted one, else a fallback that has it).
  Face FaceFor(Face wanted, char32_t cp);
  // Closes every open face and forgets the emoji drawn so far. An open face
  // keeps FreeType's tables and SDL_ttf's glyph cache on the heap (a Chinese
  // one about 1.5 MB); they are opened again when text next needs them.
  void CloseFaces();
  // Faces open now.
  std::size_t openFaces() const { return open_.size(); }

  float Advance(char32_t cp, int size, Face face = Face::Sans);
  float Width(const std::u32string& text, int size, Face face = Face::Sans);
  int LineHeight(int size, Face face = Face::Sans);

  // One glyph as a white-on-transparent canvas sized to the line box of the
  // primary face (so glyphs of fallback faces share its baseline).
  Canvas Glyph(char32_t cp, int size, Face face = Face::Sans);
  // The glyph grown by `outline` pixels all round (FreeType's stroker), in a
  // canvas `outline` pixels larger on every side than Glyph's.
  Canvas GlyphOutline(char32_t cp, int size, Face face, int outline);
  // A colour emoji scaled into a square of `px` pixels (empty if the emoji
  // font is missing or lacks the code point).
  Canvas Emoji(char32_t cp, int px) override;
  // A single line of text with its outline and shadow (margins included).
  Canvas Text(const std::u32string& text, const TextStyle& style);
  // Draws text centred on (cx, cy), shrunk to fit maxWidth when given.
  void DrawText(Canvas& dst, const std::u32string& text, TextStyle style, float cx, float cy,
                float maxWidth = 0) override;

 private:
  const FontFiles& files_;
  struct OpenFace {
    TTF_Font* font = nullptr;
    int size = 0;  // the size it is set to
  };
  std::map<std::pair<int, int>, OpenFace> open_;  // (face, outline)
  // FaceFor's answers by (wanted face, code point): asking a fallback whether
  // it has a glyph opens it, so a closed one is not opened again just to ask.
  std::unordered_map<std::uint64_t, Face> faceOf_;
  // Where each emoji's painted pixels lie in its glyph at the font's size.
  struct PaintedBox {
    int x0, y0, x1, y1;
  };
  std::map<char32_t, PaintedBox> emoji_;
  std::unordered_map<std::uint64_t, float> advances_;  // (code point, size, face)
};

}  // namespace pp::sdl
