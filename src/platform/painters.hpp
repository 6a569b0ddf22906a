// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// What the game registers so that a backend can show and play its resources:
// a painter per picture name (tile faces, buttons, backgrounds...) and a
// recipe per sound clip name. The engine knows none of the names; a backend
// asks for a name and gets the game's painter, or a neutral placeholder.
// Painters draw text through TextPainter, which the backend's fonts serve.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/canvas.hpp"

namespace pp {

// Pictures the engine itself asks for: a GUI button without a picture of
// its own, and the panel of the local advert service's preview.
inline constexpr std::string_view kPlainButtonPicture = "button_plain";
inline constexpr std::string_view kAdPanelPicture = "ad_panel";

// How a picture is stretched over a rectangle of another size: by nine
// slices (corners kept, edges and centre stretched) or as a whole.
struct Slices {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool any() const { return left || top || right || bottom; }
};

// Cjk draws the Mahjong tiles' characters; CjkSans and CjkBold draw Chinese
// text in the weight of the Sans and SansBold (or Serif bold) text around it.
enum class Face { Sans, SansBold, Serif, Cjk, Emoji, CjkSans, CjkBold };

struct TextStyle {
  int size = 24;  // pixels
  Face face = Face::Sans;
  Color color{0, 0, 0, 1};
  float outline = 0;  // pixels of dark outline; 0 for none
  Color outlineColor{0.12f, 0.08f, 0.05f, 0.9f};
  float shadow = 0;  // pixels of drop shadow offset; 0 for none
  Color shadowColor{0, 0, 0, 0.35f};
};

// Text and emoji for painters, served by the backend's fonts.
class TextPainter {
 public:
  virtual ~TextPainter() = default;
  // Draws text centred on (cx, cy), shrunk to fit maxWidth when given.
  virtual void DrawText(Canvas& dst, const std::u32string& text, TextStyle style, float cx,
                        float cy, float maxWidth = 0) = 0;
  // A colour emoji scaled into a square of `px` pixels (empty if there is no
  // emoji font or it lacks the code point).
  virtual Canvas Emoji(char32_t cp, int px) = 0;
};

// Paints a picture to fill `out` (of any size); returns the slices to use
// when the picture is later stretched to another size.
using PaintPicture = std::function<Slices(TextPainter& text, Canvas& out)>;

struct PictureLook {
  PaintPicture paint;
  // The size it is painted at when the scene gives none (0: the size shown).
  int width = 0, height = 0;
  // For a picture on a box that turns over (a tile face): painted ahead of
  // the turn, the same picture at another size standing in while a new size
  // is painted, and `standIn` (when named) before any size is ready.
  bool turns = false;
  std::string standIn;
  // For a picture on a box's face: the picture on the box's other face and
  // the colour of its sides, when the picture decides them (the tile set's).
  std::string back;
  bool hasEdge = false;
  Color edge;
  // Painted at the window's size while the start-up screen shows (the
  // menu's backdrop), so the menu need not wait for it.
  bool paintAtStart = false;
  // A soft picture with no edge to keep sharp (a felt of gradients and
  // blurred lights): as a backdrop it is painted at a quarter of its size
  // and drawn enlarged, which looks the same and keeps a sixteenth.
  bool soft = false;
  // A picture most of whose rows are one colour across (a sky and a sea of
  // gradients with a few sharp shapes): as a backdrop only the boxes where
  // its rows are not one colour are kept as pixels, the rest as a colour
  // per row, drawn pixel for pixel as the whole picture would be.
  bool plainRows = false;
};

// Mono 16-bit samples of a clip at `rate` Hz.
using SoundRecipe = std::function<std::vector<std::int16_t>(int rate)>;

class Painters {
 public:
  void AddPicture(std::string name, PictureLook look);
  // Null for a name nobody registered.
  const PictureLook* Picture(std::string_view name) const;
  // The painter of a name, or the placeholder for unknown names.
  PaintPicture PainterOf(std::string_view name) const;
  void SetPlaceholder(PaintPicture paint) { placeholder_ = std::move(paint); }
  // The names of pictures to paint while the start-up screen shows.
  std::vector<std::string> PaintedAtStart() const;

  void AddSound(std::string clip, SoundRecipe recipe);
  const std::unordered_map<std::string, SoundRecipe>& sounds() const { return sounds_; }

  void Clear();

 private:
  std::unordered_map<std::string, PictureLook> pictures_;
  std::unordered_map<std::string, SoundRecipe> sounds_;
  PaintPicture placeholder_;
};

}  // namespace pp
