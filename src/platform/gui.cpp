// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/gui.hpp"

#include "platform/engine.hpp"

namespace pp {

// The pointer is kept, not a copy, so the skin must live as long as calls in this pass use it.
void Gui::SetSkin(const GuiSkin* skin) { skin_ = skin; }

void Gui::BeginPass() {
  commands_.clear();
  skin_ = nullptr;
}

namespace {

GuiCommand MakeCommand(GuiCommand::Kind kind, Rect r, std::string text, const GuiSkin& skin,
                       const GuiStyle& style) {
  GuiCommand c;
  c.kind = kind;
  c.rect = r;
  c.text = std::move(text);
  c.style = style;
  if (c.style.fontSize <= 0) c.style.fontSize = skin.fontSize;  // resolved for the backends
  c.font = skin.font;
  return c;
}

}  // namespace

void Gui::Label(Rect r, std::string text, const GuiStyle* style) {
  const GuiSkin& skin = skin_ ? *skin_ : defaultSkin_;
  commands_.push_back(
      MakeCommand(GuiCommand::Kind::Label, r, std::move(text), skin, style ? *style : skin.label));
}

bool Gui::Button(Rect r, std::string text, const GuiStyle* style) {
  const GuiSkin& skin = skin_ ? *skin_ : defaultSkin_;
  commands_.push_back(MakeCommand(GuiCommand::Kind::Button, r, std::move(text), skin,
                                  style ? *style : skin.button));
  // The button is already recorded here, so without an engine it still appears among the commands
  // but never reads as pressed.
  if (!Engine::Exists()) return false;
  const Engine& e = Engine::Get();
  if (!e.input().pointerDown) return false;
  // Input is y-up from the bottom left; GUI rectangles are top-left based.
  const Vec2 p = e.input().pointerPosition;
  // On a screen 1280 high, a pointer y of 1200 becomes 80 from the top.
  return r.Contains(Vec2(p.x, static_cast<float>(e.screenHeight()) - p.y));
}

}  // namespace pp
