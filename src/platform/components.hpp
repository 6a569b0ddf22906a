// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Components the engine knows: render data (drawn only by the sdl backend),
// colliders, cameras, audio sources and particle systems. They are plain data;
// the game sets fields, the backends read them. A drawn field written once
// the object is in the world is announced with GameObject::MarkChanged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/resources.hpp"

namespace pp {

// How a box is drawn; the game fills it in for each kind of box it shows.
struct MeshKind {
  enum class Shape {
    Box,    // sides, the material's picture on +z, a back picture on -z
    Front,  // only the material's picture on +z (a word standing in the scene)
    Halo,   // instead of the box, a picture around its outline on screen
  };
  Shape shape = Shape::Box;
  // Box: the front `frontLayer` of the depth is a band of `frontColor`, the
  // rest of the sides are the material picture's edge colour, else
  // `sideColor` when `hasSideColor`, else the material's colour.
  float frontLayer = 0;
  Color frontColor;
  bool hasSideColor = false;
  Color sideColor;
  // The picture on -z when the material's picture names none.
  std::string backPicture;
  // A soft shadow under the box.
  bool shadow = false;
  // Halo: a nine-sliced picture over the outline, grown by `grow` of its
  // width on every side, drawn under the boxes of its layer or `above`
  // them. Its colour is the material's mixed `whiten` towards white; its
  // opacity pulses as base + amplitude * (offset + scale * sin(rate * time)),
  // times the material's own when `keepAlpha` (at most 1).
  std::string haloPicture;
  float grow = 0;
  bool above = false;
  float whiten = 0;
  float pulseBase = 1, pulseAmplitude = 0;
  double pulseOffset = 0, pulseScale = 1, pulseRate = 0;
  bool keepAlpha = false;
};

// A box mesh (tiles, masks, hint markers, cards, 3D texts) drawn as `kind`
// says; `size` is the box in local units before the object's scale. The
// picture of materials[0] is drawn on the face whose outward normal is local
// +z, upright with local +y, and its right edge towards local -x.
struct MeshRenderer : Component {
  MeshKind kind;
  Vec3 size{1, 1, 1};
  std::vector<Material> materials;  // the renderer's material list
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
};

// A flat picture in the world, facing the camera of its scene.
struct SpriteRenderer : Component {
  std::shared_ptr<const Sprite> sprite;
  Color color;
  std::string sortingLayer = "Default";  // "Background" draws first
  int sortingOrder = 0;
};

// How a line strip glows, in measures of the strip itself: a wide faint halo
// drawn under it and a thin light core over it. A width of 0 leaves that
// part out. The defaults are a soft glow any strip has unless told otherwise;
// the game's link line sets its own from its look.
struct LineGlow {
  float haloWidth = 2.2f;   // the halo's width, times the strip's
  float haloAlpha = 0.3f;   // the halo's opacity, times the strip colour's
  float coreWidth = 0.35f;  // the core's width, times the strip's
  float coreWhite = 0.7f;   // how far the core's colour goes towards white, 0..1
};

// A polyline with a start and an end width (world units).
struct LineRenderer : Component {
  int positionCount = 0;
  std::vector<Vec3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color color;
  LineGlow glow;
  // Both mark the object changed (see GameObject::MarkChanged).
  void SetPositionCount(int n);
  void SetPosition(int i, Vec3 p);
};

// A box collider in local space (centre and size), hit by ray casts while the
// object is active.
struct BoxCollider : Component {
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};
};

// A perspective camera looking along its local +z with local +y up.
struct Camera : Component {
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  Color background{0.2f, 0.2f, 0.25f, 1};
  int depth = 0;
};

// Particle effect data: the backend emits `burstCount` particles at start,
// each living `startLifetime` seconds, drawn with the picture `texture`.
// Particles add their light unless `blended`, shrink and fade out over their
// life when `fades`, and turn when `spins`.
struct ParticleSystem : Component {
  float startLifetime = 1;
  float startSpeed = 1;
  float startSize = 0.1f;
  Color startColor;
  Color endColor{1, 1, 1, 0};
  int burstCount = 20;
  float gravity = 0;
  std::string texture;
  bool blended = false;
  bool fades = true;
  bool spins = false;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  float age = 0;  // seconds since the object started
};

// Plays one-shot clips on behalf of its object.
struct AudioSource : Component {
  float volume = 1;
  // Plays the clip once at volume * volumeScale. A null clip plays nothing.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);
};

}  // namespace pp
