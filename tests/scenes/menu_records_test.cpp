// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The records on the difficulty page, in the real scenes: each line names its
// difficulty, reads at the size of the play HUD's captions on the same screen,
// and stands between the difficulty buttons and Back, inside the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "menu/menu_script.hpp"
#include "play/play_script.hpp"
#include "scenes/scenes.hpp"
#include "support/test_engine.hpp"

namespace {

struct Box {
  float left, top, right, bottom;  // screen pixels, y upward
};

Box BoxOf(const pp::GameObject& obj) {
  const auto* rect = obj.GetComponent<pp::UiRect>();
  const pp::Vec3 p = obj.position(), s = obj.lossyScale();
  const float w = rect ? rect->size.x * std::abs(s.x) : 0,
              h = rect ? rect->size.y * std::abs(s.y) : 0;
  return {p.x - w / 2, p.y + h / 2, p.x + w / 2, p.y - h / 2};
}

TEST(MenuRecords, EachLineNamesItsDifficultyAtTheSizeOfTheHudCaptions) {
  for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{1280, 800}, std::pair{1080, 2340},
                             std::pair{800, 600}, std::pair{768, 1024}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    pp::test::TestEngine t(w, h);
    RegisterGameContent(t.engine());
    t.engine().prefs().SetInt("RecordScore1", 2750);
    t.engine().prefs().SetInt("RecordCount1", 4);
    // The play HUD's captions on this screen.
    t.world().LoadSceneNow(scene_names::kMainGame);
    t.Frames(1);
    const int caption =
        t.world().Find("MenuGroup/Canvas/CaptionScore")->GetComponent<pp::UiText>()->fontSize;
    t.world().LoadSceneNow(scene_names::kMenu);
    t.Frames(1);
    pp::GameObject* records = t.world().Find(MenuScript::kRecords);
    ASSERT_NE(records, nullptr);
    EXPECT_FALSE(records->activeInHierarchy());  // the main page shows none
    t.engine().InjectClick(*t.world().Find(MenuScript::kPbPlayAnimal));
    t.Frames(1);
    EXPECT_TRUE(records->activeInHierarchy());

    const char* want[] = {"Easy: best 0 · won 0", "Medium: best 2750 · won 4",
                          "Hard: best 0 · won 0"};
    const Box hard = BoxOf(*t.world().Find(MenuScript::kPbHard));
    const Box back = BoxOf(*t.world().Find(MenuScript::kPbHome));
    float above = hard.bottom;
    for (int level = 0; level < 3; ++level) {
      pp::GameObject* line = t.world().Find(MenuScript::kRecordLines[level]);
      ASSERT_NE(line, nullptr) << level;
      const auto* text = line->GetComponent<pp::UiText>();
      EXPECT_EQ(text->text(), want[level]);
      EXPECT_EQ(text->fontSize, caption);
      // Top to bottom, under Hard and above Back, inside the screen.
      const Box b = BoxOf(*line);
      EXPECT_LE(b.top, above) << level;
      EXPECT_GE(b.bottom, back.top) << level;
      EXPECT_GE(b.left, 0);
      EXPECT_LE(b.right, static_cast<float>(t.engine().screenWidth()));
      EXPECT_GE(b.top - b.bottom, 1.2f * static_cast<float>(text->fontSize));
      above = b.bottom;
    }
  }
}

}  // namespace
