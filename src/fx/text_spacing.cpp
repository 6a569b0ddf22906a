// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "fx/text_spacing.hpp"

#include <string>
#include <string_view>

#include "platform/engine.hpp"

namespace {

// Line lengths in characters (code points, as the mesh counts them), split at
// every newline; a trailing newline gives an empty last line.
std::vector<int> LineLengths(std::string_view text) {
  std::vector<int> lengths;
  size_t begin = 0;
  while (true) {
    size_t end = text.find('\n', begin);
    std::string_view part = text.substr(begin, end == std::string_view::npos ? end : end - begin);
    lengths.push_back(static_cast<int>(pp::DecodeUtf8(part).size()));
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  return lengths;
}

}  // namespace

void TextSpacing::ModifyMesh(pp::UiMesh& mesh) {
  if (!enabled || !gameObject().activeInHierarchy() || mesh.vertexCount() == 0) return;
  const pp::UiText* text = gameObject().GetComponent<pp::UiText>();
  if (text == nullptr) {
    pp::LogError("Missing Text component");
    return;
  }
  mesh.GetTriangleStream(stream_);

  // Every line but the last also owns its newline, which has its six stream
  // vertices like any other character; a single line counts one extra too.
  std::vector<int> lengths = LineLengths(text->text());
  const int n = static_cast<int>(lengths.size());
  std::vector<Line> lines;
  lines.reserve(lengths.size());
  lines.emplace_back(0, lengths[0] + 1);
  for (int i = 1; i < n - 1; ++i)
    lines.emplace_back(lines.back().EndVertexIndex() + 1, lengths[i] + 1);
  if (n >= 2) lines.emplace_back(lines.back().EndVertexIndex() + 1, lengths[n - 1]);

  const int streamSize = static_cast<int>(stream_.size());
  for (const Line& line : lines) {
    for (int j = line.StartVertexIndex() + 6; j <= line.EndVertexIndex(); ++j) {
      if (j < 0 || j >= streamSize) continue;
      const int k = (j - line.StartVertexIndex()) / 6;
      pp::UiVertex& v = stream_[static_cast<size_t>(j)];
      v.position.x += _textSpacing * static_cast<float>(k);
      // Stream corners 0, 1, 2, 2, 3, 0: the repeats (places 3 and 5) have no
      // quad vertex of their own.
      const int quad = (j / 6) * 4;
      int corner = -1;
      switch (j % 6) {
        case 0:
        case 1:
        case 2:
          corner = j % 6;
          break;
        case 4:
          corner = 3;
          break;
        default:
          break;
      }
      if (corner >= 0 && quad + corner < mesh.vertexCount()) mesh.SetVertex(quad + corner, v);
    }
  }
}
