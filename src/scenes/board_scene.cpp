// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The board's resources and the board's part of the play scene.
//
// Tile pictures are materials named after the picture ("mjpng_w1",
// "qapng_08", "Summer_15"); the look paints each by that name. Sounds are
// clips named after the last part of their path; the look synthesizes them.
#include <memory>
#include <string>

#include "board/draw_line_proc.hpp"
#include "board/make_cube.hpp"
#include "look/look.hpp"
#include "look/pictures.hpp"
#include "look/screen_looks.hpp"
#include "scenes/scenes.hpp"
#include "state/tile_sets.hpp"

namespace {

// The board's clips: registered under their paths, and handed to the board's
// fields by the same rows.
struct ClipSpec {
  const char* path;
  float length;
  MakeCube::Clip MakeCube::*field;
};
constexpr ClipSpec kClips[] = {
    {"Audio/Paired", 0.35f, &MakeCube::AudioPaired},
    {"Audio/Select", 0.12f, &MakeCube::AudioDick},
    {"Audio/Reshuffle", 0.6f, &MakeCube::AudioReshuffle},
    {"Audio/StageWon", 1.5f, &MakeCube::AudioFinal},
    {"Audio/GameOver", 1.5f, &MakeCube::AudioGameOver},
    {"Audio/Good", 0.5f, &MakeCube::AudioGood},
    {"Audio/Start", 0.8f, &MakeCube::AudioStart},
};

const pp::Vec3 kParked{8, 8, 8};  // off the board, where line strips wait

std::string LastPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void RegisterTileMaterials(pp::Resources& resources) {
  const auto board = std::make_unique<MakeCube>();  // its constructor builds the name tables
  const MakeCube& names = *board;
  for (size_t i = 0; i < tile_sets::kKinds; ++i)
    for (const tile_sets::Row& row : tile_sets::kList) {
      const std::string& name =
          names.TabDefMaterialsNames[static_cast<size_t>(tile_sets::NumberOf(row.set))][i];
      resources.AddMaterial(std::string(row.folder) + name, pp::Material{name, look::kWhite});
    }
}

}  // namespace

void RegisterBoardResources(pp::Resources& resources) {
  resources.AddTemplate(std::string(board_names::kTileTemplate), [](pp::GameObject& root) {
    auto& renderer = root.AddComponent<pp::MeshRenderer>();
    renderer.kind = look::TileKind();
    renderer.size = look::kBoard.tileSize;
    renderer.materials = {pp::Material{}};  // the picture slot
    root.AddComponent<pp::BoxCollider>().size = look::kBoard.tileSize;
  });
  // Masks and hint markers carry no collider: a touch can never hit them.
  resources.AddTemplate(std::string(board_names::kMaskTemplate), [](pp::GameObject& root) {
    auto& renderer = root.AddComponent<pp::MeshRenderer>();
    renderer.kind = look::MaskKind();
    renderer.size = look::kBoard.maskSize;
    renderer.materials = {pp::Material{"Mask", look::kBoard.maskColor}};
  });
  resources.AddTemplate(std::string(board_names::kHintTemplate), [](pp::GameObject& root) {
    auto& renderer = root.AddComponent<pp::MeshRenderer>();
    renderer.kind = look::HintKind();
    renderer.size = look::kBoard.hintSize;
    renderer.materials = {pp::Material{"Hint", look::kBoard.hintColor}};
  });
  resources.AddTemplate(std::string(board_names::kMatchEffect), [](pp::GameObject& root) {
    auto& particles = root.AddComponent<pp::ParticleSystem>();
    look::SetBurst(particles, look::kBoard.matchSparks);
    look::SetParticles(particles, look::Particles::Dots);
  });
  RegisterTileMaterials(resources);
  for (const ClipSpec& clip : kClips)
    resources.AddClip(clip.path, pp::AudioClip{LastPart(clip.path), clip.length});
}

pp::GameObject& BuildBoardObjects(pp::World& world) {
  const pp::Resources& resources = pp::E().resources();
  pp::GameObject& scripts = world.CreateObject(messages::kScripts);
  scripts.AddComponent<pp::AudioSource>();
  scripts.AddComponentWith<MakeCube>([&](MakeCube& board) {
    for (const ClipSpec& clip : kClips) board.*clip.field = resources.LoadClip(clip.path);
  });
  scripts.AddComponentWith<DrawLineProc>([](DrawLineProc& line) {
    line.LineWidthInc = look::kBoard.lineWidthStep;
    line.FullLineWidth = look::kBoard.lineWidth;
  });

  world.CreateObject(std::string(board_names::kMjMast));

  for (int k = 0; k < 4; ++k) {
    pp::GameObject& obj = world.CreateObject(std::string(board_names::kDrawLine[k]));
    auto& line = obj.AddComponent<pp::LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(0, kParked);
    line.SetPosition(1, kParked);
    line.startWidth = line.endWidth = 0;
    line.color = look::kBoard.lineColor;
    line.glow = look::kBoard.lineGlow;
  }
  return scripts;
}
