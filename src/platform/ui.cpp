// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/ui.hpp"

#include "platform/object.hpp"

namespace pp {

namespace {

GlyphAdvance& AdvanceHook() {
  static GlyphAdvance hook;
  return hook;
}

}  // namespace

void SetGlyphAdvance(GlyphAdvance advance) { AdvanceHook() = std::move(advance); }

float GetGlyphAdvance(char32_t codepoint, int fontSize) {
  if (const GlyphAdvance& hook = AdvanceHook()) return hook(codepoint, fontSize);
  return 0.6f * static_cast<float>(fontSize);
}

// An index outside the vertex list is skipped, so the stream can be shorter than the index list.
void UiMesh::GetTriangleStream(std::vector<UiVertex>& out) const {
  out.clear();
  out.reserve(indices.size());
  for (int index : indices)
    if (index >= 0 && static_cast<size_t>(index) < vertices.size())
      out.push_back(vertices[static_cast<size_t>(index)]);
}

void UiText::SetText(std::string text) {
  // Setting the same text again costs no rebuild and marks no change.
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
  if (hasOwner()) gameObject().MarkChanged();
}

void UiText::RebuildMesh() {
  // Cleared first, so a modifier that marks the text dirty during this rebuild gets another one.
  dirty_ = false;
  if (hasOwner()) gameObject().MarkChanged();
  mesh_.Clear();
  const std::u32string cps = DecodeUtf8(text_);
  const float size = static_cast<float>(fontSize);
  const float lineHeight = size * 1.2f;

  // Lines and their widths (a newline belongs to the line it ends).
  struct LineSpan {
    size_t begin, end;  // end excludes the newline
    float width;
  };
  std::vector<LineSpan> lines;
  {
    LineSpan cur{0, 0, 0};
    for (size_t i = 0; i < cps.size(); ++i) {
      if (cps[i] == U'\n') {
        cur.end = i;
        lines.push_back(cur);
        cur = LineSpan{i + 1, i + 1, 0};
      } else {
        cur.width += GetGlyphAdvance(cps[i], fontSize);
      }
    }
    // The last line has no newline to close it: "ab\nc" gives spans 0..2 and 3..4, and an empty
    // text still gives one empty line.
    cur.end = cps.size();
    lines.push_back(cur);
  }

  // The block is placed in the element's rect (zero-sized without a UiRect),
  // whose centre is the object's position: local (0, 0).
  Vec2 rect{0, 0};
  if (hasOwner())
    if (const auto* r = gameObject().GetComponent<UiRect>()) rect = r->size;
  const bool left = alignment == TextAnchor::UpperLeft || alignment == TextAnchor::MiddleLeft;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  float top;
  // Local y grows upward and top is the block's upper edge: two lines at font size 32 are 76.8
  // high, so a centred block starts at 38.4.
  switch (alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
      top = rect.y / 2;
      break;
    case TextAnchor::LowerCenter:
      top = -rect.y / 2 + blockHeight;
      break;
    default:
      top = blockHeight / 2;
      break;
  }

  mesh_.vertices.reserve(cps.size() * 4);
  mesh_.indices.reserve(cps.size() * 6);
  auto addQuad = [&](float x0, float x1, float y0, float y1) {
    const int base = static_cast<int>(mesh_.vertices.size());
    mesh_.vertices.push_back(UiVertex{Vec3(x0, y1, 0), color, Vec2(0, 1)});
    mesh_.vertices.push_back(UiVertex{Vec3(x1, y1, 0), color, Vec2(1, 1)});
    mesh_.vertices.push_back(UiVertex{Vec3(x1, y0, 0), color, Vec2(1, 0)});
    mesh_.vertices.push_back(UiVertex{Vec3(x0, y0, 0), color, Vec2(0, 0)});
    for (int k : {0, 1, 2, 2, 3, 0}) mesh_.indices.push_back(base + k);
  };
  for (size_t li = 0; li < lines.size(); ++li) {
    const LineSpan& line = lines[li];
    float pen = left ? -rect.x / 2 : -line.width / 2;
    // Glyph boxes are one font size tall, centred in their line.
    const float lineTop = top - lineHeight * static_cast<float>(li);
    const float y1 = lineTop - (lineHeight - size) / 2;
    const float y0 = y1 - size;
    for (size_t i = line.begin; i < line.end; ++i) {
      const float adv = GetGlyphAdvance(cps[i], fontSize);
      addQuad(pen, pen + adv, y0, y1);
      pen += adv;
    }
    // This zero-width quad keeps quad k, at vertices 4k to 4k+3, matched to code point k.
    if (li + 1 < lines.size()) addQuad(pen, pen, y0, y1);  // the newline itself
  }

  if (!hasOwner()) return;
  const auto& behaviours = gameObject().behaviours();
  for (size_t i = 0; i < behaviours.size(); ++i)
    if (auto* m = dynamic_cast<MeshModifier*>(behaviours[i])) m->ModifyMesh(mesh_);
}

}  // namespace pp
