// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The immediate-mode GUI: one pass per frame (OnGUI hooks). Rectangles are in
// screen pixels with the origin at the top left. Labels and buttons are
// recorded as commands that the sdl backend draws over the scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/resources.hpp"
#include "platform/ui.hpp"

namespace pp {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // left, top, size
  bool Contains(Vec2 topLeftPoint) const {
    return topLeftPoint.x >= x && topLeftPoint.x < x + width && topLeftPoint.y >= y &&
           topLeftPoint.y < y + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct GuiStyleState {
  Color textColor{0, 0, 0, 1};
  std::shared_ptr<const Texture> background;
  friend bool operator==(const GuiStyleState&, const GuiStyleState&) = default;
};

struct GuiStyle {
  GuiStyleState normal;
  int fontSize = 0;  // 0: the skin's default
  TextAnchor alignment = TextAnchor::UpperLeft;
  friend bool operator==(const GuiStyle&, const GuiStyle&) = default;
};

struct GuiSkin {
  std::string font = "DejaVu Sans";
  int fontSize = 24;
  GuiStyle label;
  GuiStyle button;
};

struct GuiCommand {
  enum class Kind { Label, Button } kind = Kind::Label;
  Rect rect;
  std::string text;
  GuiStyle style;
  std::string font;
  friend bool operator==(const GuiCommand&, const GuiCommand&) = default;
};

class Gui {
 public:
  // Applies a skin for the rest of this pass; null restores the default.
  void SetSkin(const GuiSkin* skin);
  void Label(Rect r, std::string text, const GuiStyle* style = nullptr);
  // Draws a button; true when a press of the primary pointer began inside it
  // in this frame.
  bool Button(Rect r, std::string text, const GuiStyle* style = nullptr);

  // Engine side: the commands of the current pass, cleared at its start.
  void BeginPass();
  const std::vector<GuiCommand>& commands() const { return commands_; }

 private:
  GuiSkin defaultSkin_;
  const GuiSkin* skin_ = nullptr;
  std::vector<GuiCommand> commands_;
};

}  // namespace pp
