// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/resources.hpp"

namespace pp {

namespace {

template <class T>
std::shared_ptr<const T> Lookup(const std::unordered_map<std::string, std::shared_ptr<const T>>& m,
                                std::string_view path) {
  // find adds no entry for a missing path, as operator[] would.
  auto it = m.find(std::string(path));
  return it == m.end() ? nullptr : it->second;
}

}  // namespace

void Resources::AddTemplate(std::string path, TemplateBuild build) {
  // The path is copied here because the next line moves it into the key.
  auto t = std::make_unique<Template>(Template{path, std::move(build)});
  templates_[std::move(path)] = std::move(t);
}

void Resources::AddMaterial(std::string path, Material material) {
  materials_[std::move(path)] = std::make_shared<const Material>(std::move(material));
}

void Resources::AddTexture(std::string path, Texture texture) {
  textures_[std::move(path)] = std::make_shared<const Texture>(std::move(texture));
}

void Resources::AddSprite(std::string path, Sprite sprite) {
  sprites_[std::move(path)] = std::make_shared<const Sprite>(std::move(sprite));
}

void Resources::AddClip(std::string path, AudioClip clip) {
  clips_[std::move(path)] = std::make_shared<const AudioClip>(std::move(clip));
}

// The pointer stays valid while other paths are added, but ends when this path is added again or
// Clear runs.
const Template* Resources::LoadTemplate(std::string_view path) const {
  auto it = templates_.find(std::string(path));
  return it == templates_.end() ? nullptr : it->second.get();
}

std::shared_ptr<const Material> Resources::LoadMaterial(std::string_view path) const {
  return Lookup(materials_, path);
}

std::shared_ptr<const Texture> Resources::LoadTexture(std::string_view path) const {
  return Lookup(textures_, path);
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) const {
  return Lookup(sprites_, path);
}

std::shared_ptr<const AudioClip> Resources::LoadClip(std::string_view path) const {
  return Lookup(clips_, path);
}

void Resources::Clear() {
  templates_.clear();
  materials_.clear();
  textures_.clear();
  sprites_.clear();
  clips_.clear();
}

}  // namespace pp
