// The synthesized clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/sdl/sound.hpp"

namespace pp::sdl {
namespace {

TEST(Sound, EveryBoardClipIsAudibleAndItsOwn) {
  std::vector<std::vector<std::int16_t>> clips;
  for (const char* name :
       {"Select", "Paired", "Reshuffle", "Start", "Good", "StageWon", "GameOver"}) {
    std::vector<std::int16_t> s = SynthesizeClip(name, 22050);
    ASSERT_FALSE(s.empty()) << name;
    int peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 3000) << name << " is too quiet";
    EXPECT_LT(s.size(), 22050u * 2) << name << " is too long";
    // It fades out rather than stopping with a click.
    EXPECT_LT(std::abs(static_cast<int>(s.back())), 2000) << name;
    for (const auto& other : clips) EXPECT_NE(other, s) << name;
    clips.push_back(std::move(s));
  }
  // The click is short, the fanfare long.
  EXPECT_LT(clips[0].size(), clips[5].size() / 8);
}

TEST(Sound, UnknownClipsAreSilent) {
  EXPECT_TRUE(SynthesizeClip("NoSuchClip", 22050).empty());
  Sound closed;
  closed.Play("Paired", 1);  // no device opened: nothing happens
  EXPECT_FALSE(closed.open());
}

}  // namespace
}  // namespace pp::sdl
