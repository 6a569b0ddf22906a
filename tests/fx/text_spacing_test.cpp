// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Letter spacing on UI text meshes: each character at place k of its line
// moves right by k steps; newlines count as characters of their line.
#include "fx/text_spacing.hpp"

#include <string>
#include <vector>

#include "platform/ui.hpp"
#include "support/test_engine.hpp"

namespace {

using pp::test::TestEngine;

// x of every quad vertex of `text`, laid out by the engine with or without
// letter spacing.
std::vector<float> QuadXs(pp::World& world, const std::string& text, float spacing,
                          bool withSpacing) {
  // Each call makes its own object, so the plain and the spaced layout of a text don't affect each
  // other.
  pp::GameObject& obj = world.CreateObject("Text");
  auto& ui = obj.AddComponent<pp::UiText>();
  // Added before the rebuild, since the spacing acts on the mesh while it is being rebuilt.
  if (withSpacing) obj.AddComponent<TextSpacing>()._textSpacing = spacing;
  ui.SetText(text);
  ui.RebuildMesh();
  std::vector<float> xs;
  for (const pp::UiVertex& v : ui.mesh().vertices) xs.push_back(v.position.x);
  return xs;
}

TEST(LineTest, CoversSixStreamVerticesPerCharacter) {
  // Two triangles per character make six vertices, and the end index is inclusive: three
  // characters cover 0 to 17.
  const Line first(0, 3);
  EXPECT_EQ(first.StartVertexIndex(), 0);
  EXPECT_EQ(first.EndVertexIndex(), 17);
  EXPECT_EQ(first.VertexCount(), 18);
  // The next line starts one past the previous end, at 18; two characters take 12 vertices, so it
  // ends at 29.
  const Line next(first.EndVertexIndex() + 1, 2);
  EXPECT_EQ(next.StartVertexIndex(), 18);
  EXPECT_EQ(next.EndVertexIndex(), 29);
  EXPECT_EQ(next.VertexCount(), 12);
}

struct SpacingCase {
  std::string text;
  float spacing;
  std::vector<float> shifts;  // per character of the mesh, newlines included
};

class TextSpacingShiftTest : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(TextSpacingShiftTest, CharacterAtPlaceKOfItsLineMovesKSteps) {
  const SpacingCase& c = GetParam();
  TestEngine t;
  const std::vector<float> plain = QuadXs(t.world(), c.text, c.spacing, false);
  const std::vector<float> spaced = QuadXs(t.world(), c.text, c.spacing, true);
  // The mesh has four vertices per character, unlike the six of the stream. Both sizes must match
  // before the loop indexes into the lists.
  ASSERT_EQ(plain.size(), 4 * c.shifts.size());
  ASSERT_EQ(spaced.size(), plain.size());
  // i / 4 maps a vertex to its character: vertices 4 to 7 all take shifts[1].
  for (size_t i = 0; i < plain.size(); ++i)
    EXPECT_NEAR(spaced[i] - plain[i], c.shifts[i / 4], 1e-4f) << "vertex " << i;
}

// In "ab\ncd" the newline is at place 2 and moves 2 steps, then c starts again at 0. The last text
// has three characters of several bytes each, so its shifts show that characters are counted, not
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextSpacingShiftTest,
    ::testing::Values(SpacingCase{"abc", 1.0f, {0, 1, 2}},
                      SpacingCase{"ab\ncd", 1.0f, {0, 1, 2, 0, 1}},
                      SpacingCase{"abc\nd\nef", 2.5f, {0, 2.5f, 5, 7.5f, 0, 2.5f, 0, 2.5f}},
                      SpacingCase{"a\n", 3.0f, {0, 3}}, SpacingCase{"对对连", 4.0f, {0, 4, 8}}));

TEST(TextSpacingTest, MissingTextComponentLogsOnEveryRebuildAndLeavesTheMesh) {
  TestEngine t;
  pp::GameObject& obj = t.world().CreateObject("NoText");
  auto& spacing = obj.AddComponent<TextSpacing>();
  pp::UiMesh mesh;
  mesh.vertices.resize(4);
  // A mark away from zero, so that any shift of the vertices would show.
  mesh.vertices[1].position.x = 7;
  mesh.indices = {0, 1, 2, 2, 3, 0};
  const pp::UiMesh before = mesh;
  // Called twice, because the error is expected on each call and not just the first.
  spacing.ModifyMesh(mesh);
  spacing.ModifyMesh(mesh);
  int errors = 0;
  for (const pp::LogLine& line : t.log())
    errors += line.error && line.text == "Missing Text component";
  EXPECT_EQ(errors, 2);
  ASSERT_EQ(mesh.vertices.size(), before.vertices.size());
  EXPECT_EQ(mesh.vertices[1].position.x, 7);
  EXPECT_EQ(mesh.indices, before.indices);
}

TEST(TextSpacingTest, EmptyMeshOrDisabledEffectDoesNothingAndLogsNothing) {
  TestEngine t;
  pp::GameObject& bare = t.world().CreateObject("NoText");
  pp::UiMesh empty;
  // This object has no text component either, but an empty mesh must return before that is
  // noticed, so no error is logged.
  bare.AddComponent<TextSpacing>().ModifyMesh(empty);
  EXPECT_TRUE(empty.vertices.empty());

  pp::GameObject& obj = t.world().CreateObject("Text");
  auto& ui = obj.AddComponent<pp::UiText>();
  auto& spacing = obj.AddComponent<TextSpacing>();
  ui.SetText("");
  ui.RebuildMesh();
  EXPECT_TRUE(ui.mesh().vertices.empty());

  spacing.enabled = false;
  // With withSpacing false the spacing of 1 is not used; this is the plain layout to compare with.
  const std::vector<float> plain = QuadXs(t.world(), "abc", 1, false);
  ui.SetText("abc");
  ui.RebuildMesh();
  ASSERT_EQ(ui.mesh().vertices.size(), plain.size());
  // Compared exactly, since a disabled effect must not touch the positions at all.
  for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(ui.mesh().vertices[i].position.x, plain[i]);
  EXPECT_FALSE(t.Logged("Missing Text component"));
}

}  // namespace
