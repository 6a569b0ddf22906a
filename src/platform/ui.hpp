// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Retained UI elements: rectangles in screen pixels (the object's world
// position is its centre, in pixels with y upward from the bottom left),
// images, buttons and texts whose mesh has one quad per character.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/resources.hpp"
#include "platform/utf8.hpp"

namespace pp {

// The size of a UI element in pixels; its centre is the object's position.
struct UiRect : Component {
  Vec2 size{100, 40};
};

struct UiImage : Component {
  std::string picture;  // a texture name the sdl backend draws
  Color color;
};

// A push button; a press that begins inside the rect of an active, interactable
// button runs onClick during that frame (after the start hooks, before the
// frame steps). Where buttons overlap, the one drawn last (last in depth-first
// creation order) takes the press. The scripted mode's `click` runs it at the
// same point.
struct UiButton : Component {
  std::function<void()> onClick;
  bool interactable = true;
  std::string icon;  // what the sdl backend draws on it ("hint", "pause", ...)
};

struct UiVertex {
  Vec3 position{0, 0, 0};
  Color color;
  Vec2 uv{0, 0};
};

// A text mesh: four vertices per character (newlines included) and six
// indices per character in the order corner 0, 1, 2, 2, 3, 0.
struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<int> indices;
  int vertexCount() const { return static_cast<int>(vertices.size()); }
  // The triangle stream: one vertex per index (six per character).
  void GetTriangleStream(std::vector<UiVertex>& out) const;
  void SetVertex(int i, const UiVertex& v) { vertices[static_cast<size_t>(i)] = v; }
  void Clear() { vertices.clear(), indices.clear(); }
};

enum class TextAnchor { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerCenter };

// A UI text. SetText marks the mesh dirty; the mesh is rebuilt (and every
// MeshModifier behaviour on the same object runs on it) before the frame is
// drawn, or at once through RebuildMesh.
class UiText : public Component {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  int fontSize = 32;
  Color color{0.2f, 0.15f, 0.1f, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool outline = false;  // draws a dark outline around the glyphs

  const UiMesh& mesh() const { return mesh_; }
  bool meshDirty() const { return dirty_; }
  // Asks for a rebuild after changing fontSize, alignment or the rect.
  void MarkDirty() { dirty_ = true; }
  void RebuildMesh();

 private:
  std::string text_;
  UiMesh mesh_;
  bool dirty_ = true;
};

// Glyph advance widths used to lay out text meshes. The headless default is a
// fixed 0.6 × font size per character; the sdl backend installs real metrics.
using GlyphAdvance = std::function<float(char32_t codepoint, int fontSize)>;
void SetGlyphAdvance(GlyphAdvance advance);
float GetGlyphAdvance(char32_t codepoint, int fontSize);

}  // namespace pp
