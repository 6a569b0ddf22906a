// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Letter spacing for a UI text: moves the glyphs of each line apart, so that
// the character at place k of a line shifts right by k * _textSpacing.
#pragma once

#include <vector>

#include "platform/behaviour.hpp"
#include "platform/ui.hpp"

// One text line's range in the triangle stream, six vertices per character.
class Line {
 public:
  Line(int startVertexIndex, int length)
      : _startVertexIndex(startVertexIndex),
        _endVertexIndex(startVertexIndex + 6 * length - 1),
        _vertexCount(6 * length) {}

  int StartVertexIndex() const { return _startVertexIndex; }
  int EndVertexIndex() const { return _endVertexIndex; }  // inclusive
  int VertexCount() const { return _vertexCount; }

 private:
  int _startVertexIndex;
  int _endVertexIndex;
  int _vertexCount;
};

class TextSpacing : public pp::Behaviour, public pp::MeshModifier {
 public:
  // Runs whenever the UI text on this object rebuilds its mesh.
  void ModifyMesh(pp::UiMesh& mesh) override;

  // Extra horizontal offset per character, in the text's local units.
  float _textSpacing = 1.0f;

 private:
  std::vector<pp::UiVertex> stream_;  // reused between rebuilds
};
