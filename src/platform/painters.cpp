// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/painters.hpp"

namespace pp {

void Painters::AddPicture(std::string name, PictureLook look) {
  pictures_[std::move(name)] = std::move(look);
}

const PictureLook* Painters::Picture(std::string_view name) const {
  auto it = pictures_.find(std::string(name));
  return it == pictures_.end() ? nullptr : &it->second;
}

// Tries the name's own painter, then the placeholder, then one that draws nothing, so the result
// can be called even when the look has no painter.
PaintPicture Painters::PainterOf(std::string_view name) const {
  if (const PictureLook* look = Picture(name); look && look->paint) return look->paint;
  if (placeholder_) return placeholder_;
  return [](TextPainter&, Canvas&) { return Slices{}; };
}

std::vector<std::string> Painters::PaintedAtStart() const {
  std::vector<std::string> names;
  for (const auto& [name, look] : pictures_)
    if (look.paintAtStart) names.push_back(name);
  return names;
}

void Painters::AddSound(std::string clip, SoundRecipe recipe) {
  sounds_[std::move(clip)] = std::move(recipe);
}

void Painters::Clear() {
  pictures_.clear();
  sounds_.clear();
  placeholder_ = nullptr;
}

}  // namespace pp
