// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Resources registered by path: templates (prefab factories), materials,
// sprites, textures, sound clips. Loading a missing path returns empty.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math.hpp"

namespace pp {

class GameObject;

// A material is a name plus a colour; only the sdl backend turns the name into
// pixels. Renderers hold their own copies, so changing one renderer's colour
// does not change the resource.
struct Material {
  std::string name;
  Color color;
};

// A picture by name, with its size in pixels (the sdl backend draws it).
struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
};

// A sprite is a texture name, drawn at a size in world units.
struct Sprite {
  std::string name;
  Vec2 size{1, 1};
};

struct AudioClip {
  std::string name;
  float length = 0;  // seconds
};

// A template fills a freshly created root object (components, children).
// The engine names the root after the last part of the path and places it.
using TemplateBuild = std::function<void(GameObject& root)>;
struct Template {
  std::string path;
  TemplateBuild build;
};

class Resources {
 public:
  void AddTemplate(std::string path, TemplateBuild build);
  void AddMaterial(std::string path, Material material);
  void AddTexture(std::string path, Texture texture);
  void AddSprite(std::string path, Sprite sprite);
  void AddClip(std::string path, AudioClip clip);

  // Empty (nullptr) when nothing is registered under the path; never throws.
  const Template* LoadTemplate(std::string_view path) const;
  std::shared_ptr<const Material> LoadMaterial(std::string_view path) const;
  std::shared_ptr<const Texture> LoadTexture(std::string_view path) const;
  std::shared_ptr<const Sprite> LoadSprite(std::string_view path) const;
  std::shared_ptr<const AudioClip> LoadClip(std::string_view path) const;

  // Every registered material (the sdl backend pre-draws pictures from them).
  const std::unordered_map<std::string, std::shared_ptr<const Material>>& materials() const {
    return materials_;
  }
  const std::unordered_map<std::string, std::shared_ptr<const Texture>>& textures() const {
    return textures_;
  }
  const std::unordered_map<std::string, std::shared_ptr<const AudioClip>>& clips() const {
    return clips_;
  }

  void Clear();

 private:
  std::unordered_map<std::string, std::unique_ptr<Template>> templates_;
  std::unordered_map<std::string, std::shared_ptr<const Material>> materials_;
  std::unordered_map<std::string, std::shared_ptr<const Texture>> textures_;
  std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites_;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace pp
