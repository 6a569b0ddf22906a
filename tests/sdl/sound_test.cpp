// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The window's sound: voices mixed into the device's frames, and a device
// that is there or not.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "look/look.hpp"
#include "platform/sdl/sound.hpp"

namespace pp::sdl {
namespace {

TEST(VoiceMixer, VoicesAddUpAtTheirVolumeEndOnTheirOwnAndClip) {
  const std::vector<std::int16_t> a(6, 1000), b(3, -400), loud(2, 30000);
  VoiceMixer mixer;
  ASSERT_TRUE(mixer.Start(&a, 0.5f));
  ASSERT_TRUE(mixer.Start(&b, 1.0f));
  std::vector<std::int16_t> out(4 * 2, 7);
  mixer.Mix(out.data(), 4, 2);
  // Both channels alike: 500 - 400 while b lasts, then a alone.
  EXPECT_EQ(out, (std::vector<std::int16_t>{100, 100, 100, 100, 100, 100, 500, 500}));
  EXPECT_EQ(mixer.playing(), 1);  // b is done
  mixer.Mix(out.data(), 4, 2);
  EXPECT_EQ(out, (std::vector<std::int16_t>{500, 500, 500, 500, 0, 0, 0, 0}));
  EXPECT_EQ(mixer.playing(), 0);
  // Loud voices clip instead of wrapping round; volume is kept within 0..1.
  mixer.Start(&loud, 1), mixer.Start(&loud, 3);
  std::vector<std::int16_t> mono(2);
  mixer.Mix(mono.data(), 2, 1);
  EXPECT_EQ(mono, (std::vector<std::int16_t>{32767, 32767}));
}

TEST(VoiceMixer, AtMostSixteenVoicesAndNoEmptyOnes) {
  const std::vector<std::int16_t> clip(100, 1), empty;
  VoiceMixer mixer;
  EXPECT_FALSE(mixer.Start(&empty, 1));
  EXPECT_FALSE(mixer.Start(nullptr, 1));
  for (int i = 0; i < VoiceMixer::kVoices; ++i) EXPECT_TRUE(mixer.Start(&clip, 1));
  EXPECT_FALSE(mixer.Start(&clip, 1));
  EXPECT_EQ(mixer.playing(), VoiceMixer::kVoices);
}

// The audio driver named for one test, and the one before restored.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    if (const char* was = std::getenv("SDL_AUDIODRIVER")) was_ = was, had_ = true;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (had_)
      setenv("SDL_AUDIODRIVER", was_.c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::string was_;
  bool had_ = false;
};

TEST(Sound, PlaysTheGamesClipsOnADevice) {
  AudioDriver driver("dummy");
  Painters painters;
  look::RegisterLook(painters);
  Sound sound;
  std::string error;
  ASSERT_TRUE(sound.Open(painters.sounds(), error)) << error;
  EXPECT_TRUE(sound.open());
  sound.Play("Paired", 0.5f);
  sound.Play("NoSuchClip", 1);  // nothing
}

TEST(Sound, NoDeviceIsSilenceWithAReason) {
  AudioDriver driver("no-such-driver");
  Sound sound;
  std::string error;
  EXPECT_FALSE(sound.Open(Sounds{}, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(sound.open());
  sound.Play("Paired", 1);  // no device opened: nothing happens
}

}  // namespace
}  // namespace pp::sdl
