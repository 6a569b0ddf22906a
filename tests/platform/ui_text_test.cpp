// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// UI text meshes: one quad per code point, layout, rebuilds and modifiers.
#include <gtest/gtest.h>

#include "support/test_engine.hpp"

namespace {

using pp::GameObject;
using pp::UiText;
using pp::test::TestEngine;

// Sets text on a UiText component, has its mesh built either by running frames or by calling
// RebuildMesh, and then reads positions and indices straight from the mesh. The modifier component
// below sits on the same object as the text, notes how many vertices it was handed and moves the
// first one, so its list of calls doubles as a count of rebuilds. The layout checks rely on the
// vertex order in a quad: vertex 0 is at the top left and vertex 1 on the right edge.
struct Modifier : pp::Behaviour, pp::MeshModifier {
  std::vector<std::string>* calls = nullptr;
  std::string tag;
  void ModifyMesh(pp::UiMesh& mesh) override {
    calls->push_back(tag + " " + std::to_string(mesh.vertexCount()));
    // Nudge the first vertex to show the change is kept.
    if (mesh.vertexCount() > 0) {
      pp::UiVertex v = mesh.vertices[0];
      v.position.x += 1000;
      mesh.SetVertex(0, v);
    }
  }
};

// The modifier keeps a pointer to the caller's list, so the list must still exist in any frame
// that rebuilds the mesh.
Modifier& AddModifier(GameObject& o, std::vector<std::string>& calls, std::string tag) {
  return o.AddComponentWith<Modifier>([&](Modifier& m) {
    m.calls = &calls;
    m.tag = std::move(tag);
  });
}

TEST(UiTextTest, EveryCodePointGetsAQuadAndNewlinesStartTheNextLine) {
  TestEngine t;
  std::vector<std::string> calls;
  GameObject& o = t.world().CreateObject("Text");
  UiText& text = o.AddComponent<UiText>();
  AddModifier(o, calls, "first");
  AddModifier(o, calls, "second");
  text.fontSize = 10;
  text.SetText("ab\nc");
  t.Frames(1);
  EXPECT_FALSE(text.meshDirty());
  const pp::UiMesh& m = text.mesh();
  // Four code points (a, b, the newline, c) give 4 x 4 vertices and 4 x 6 indices, so the newline
  // has a quad too.
  ASSERT_EQ(m.vertexCount(), 16);
  ASSERT_EQ(m.indices.size(), 24u);
  const int corners[6] = {0, 1, 2, 2, 3, 0};
  for (int q = 0; q < 4; ++q)
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(m.indices[static_cast<size_t>(q * 6 + k)], q * 4 + corners[k]);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 16", "second 16"}));
  // "ab" is 2 x 6 = 12 wide and centred, so it starts at -6; each modifier then adds 1000 to what
  // it finds.
  EXPECT_FLOAT_EQ(m.vertices[0].position.x, -6 + 2000);  // both modifiers' changes kept

  auto left = [&](int quad) { return m.vertices[static_cast<size_t>(quad * 4)].position.x; };
  auto right = [&](int quad) { return m.vertices[static_cast<size_t>(quad * 4 + 1)].position.x; };
  auto top = [&](int quad) { return m.vertices[static_cast<size_t>(quad * 4)].position.y; };
  // Measured on quad 1, because the modifiers have moved the left edge of quad 0.
  EXPECT_FLOAT_EQ(right(1) - left(1), 6);    // 0.6 x font size
  EXPECT_FLOAT_EQ(right(2), left(2));        // the newline has no width
  EXPECT_FLOAT_EQ(left(2), right(1));        // and sits where the line ends
  EXPECT_FLOAT_EQ(top(0) - top(3), 12);      // lines 1.2 x font size apart
  EXPECT_FLOAT_EQ(left(3), -3);              // "c" centred on its own
  // Tops 12 apart must then be 11 and -1: the last glyph ends at -1 - 10 = -11, mirroring the
  // first top.
  EXPECT_FLOAT_EQ(top(0) + top(3) - 10, 0);  // the block is centred vertically
}

TEST(UiTextTest, AlignmentPlacesTheBlockInTheRect) {
  struct Case {
    pp::TextAnchor anchor;
    float left, top;  // of the first glyph quad; "ab" at size 10 in a 100 x 40 rect
  };
  for (const Case& c :
       {Case{pp::TextAnchor::UpperLeft, -50, 19}, Case{pp::TextAnchor::UpperCenter, -6, 19},
        Case{pp::TextAnchor::MiddleLeft, -50, 5}, Case{pp::TextAnchor::MiddleCenter, -6, 5},
        Case{pp::TextAnchor::LowerCenter, -6, -9}}) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    TestEngine t;
    GameObject& o = t.world().CreateObject("Text");
    o.AddComponent<pp::UiRect>().size = {100, 40};
    UiText& text = o.AddComponent<UiText>();
    text.fontSize = 10;
    text.alignment = c.anchor;
    text.SetText("ab");
    text.RebuildMesh();
    EXPECT_FLOAT_EQ(text.mesh().vertices[0].position.x, c.left);
    EXPECT_FLOAT_EQ(text.mesh().vertices[0].position.y, c.top);
  }
}

TEST(UiTextTest, MeshesRebuildOnlyWhenDirtyAndOnlyOnActiveObjects) {
  TestEngine t;
  std::vector<std::string> calls;
  GameObject& o = t.world().CreateObject("Text");
  UiText& text = o.AddComponent<UiText>();
  AddModifier(o, calls, "m");
  text.SetText("hi");
  t.Frames(2);
  EXPECT_EQ(calls.size(), 1u);
  text.SetText("hi");  // unchanged
  t.Frames(1);
  EXPECT_EQ(calls.size(), 1u);
  o.SetActive(false);
  text.SetText("hey");
  t.Frames(1);
  // The frame passed over the inactive object, and the pending rebuild is kept for when it is
  // active again.
  EXPECT_TRUE(text.meshDirty());
  o.SetActive(true);
  t.Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"m 8", "m 12"}));
  text.fontSize = 50;
  // Writing fontSize is paired with MarkDirty here, since the text itself has not changed.
  text.MarkDirty();
  t.Frames(1);
  EXPECT_EQ(calls.size(), 3u);
}

TEST(UiTextTest, GlyphAdvancesComeFromTheInstalledMetrics) {
  TestEngine t;
  EXPECT_FLOAT_EQ(pp::GetGlyphAdvance(U'a', 20), 12);
  pp::SetGlyphAdvance([](char32_t c, int size) { return c == U'i' ? 1.0f : float(size); });
  UiText& text = t.world().CreateObject("T").AddComponent<UiText>();
  text.fontSize = 10;
  text.alignment = pp::TextAnchor::MiddleLeft;
  text.SetText("wi");
  text.RebuildMesh();
  EXPECT_FLOAT_EQ(text.mesh().vertices[5].position.x - text.mesh().vertices[4].position.x, 1);
  // The metrics are shared by the whole process, so the default of 0.6 x size has to be put back
  // for later tests.
  pp::SetGlyphAdvance(nullptr);
  EXPECT_FLOAT_EQ(pp::GetGlyphAdvance(U'i', 10), 6);
}

TEST(UiTextTest, TriangleStreamHasOneVertexPerIndex) {
  pp::UiMesh mesh;
  for (int i = 0; i < 4; ++i) {
    pp::UiVertex v;
    v.position.x = float(i);
    mesh.vertices.push_back(v);
  }
  mesh.indices = {0, 1, 2, 2, 3, 0, 7};  // a stray index is skipped
  // The output starts with one vertex in it; a size of 6 afterwards shows that old contents are
  // dropped.
  std::vector<pp::UiVertex> out{pp::UiVertex{}};
  mesh.GetTriangleStream(out);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[3].position.x, 2);
  EXPECT_EQ(out[5].position.x, 0);
}

}  // namespace
