// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// One-shot sounds: recorded always, played unless muted.
#include <gtest/gtest.h>

#include "platform/probe.hpp"
#include "support/test_engine.hpp"

namespace {

// Plays clips through an AudioSource and checks two records: the engine's own history of sounds
// and what reached the backend. The recorded volume is the source's volume times the scale of the
// call, so 0.5 times 0.5 gives 0.25. The frame stored is the number of frames run before the call.
// Muting cuts off the backend but not the history, and the history is trimmed while a separate
// total goes on counting.
TEST(AudioTest, OneShotsAreRecordedWithTheirVolumeAndFrameAndPlayedUnlessMuted) {
  auto backend = std::make_unique<pp::test::RecordingBackend>(nullptr);
  pp::test::RecordingBackend* b = backend.get();
  pp::test::TestEngine t(std::move(backend));
  auto clip = std::make_shared<const pp::AudioClip>(pp::AudioClip{"Paired", 0.3f});
  pp::AudioSource& source = t.world().CreateObject("Scripts").AddComponent<pp::AudioSource>();
  source.volume = 0.5f;
  t.Frames(2);
  source.PlayOneShot(clip, 0.5f);
  // A null clip is accepted and leaves no record, hence two sounds from three calls.
  source.PlayOneShot(nullptr);
  t.engine().SetMuted(true);
  t.Frames(1);
  source.PlayOneShot(clip);

  const auto& sounds = t.engine().sounds();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].clip, "Paired");
  EXPECT_FLOAT_EQ(sounds[0].volume, 0.25f);
  EXPECT_EQ(sounds[0].frame, 2u);
  EXPECT_FLOAT_EQ(sounds[1].volume, 0.5f);
  EXPECT_EQ(sounds[1].frame, 3u);
  // The first play got through although muting came before the next frame: mute is judged at the
  // call.
  EXPECT_EQ(b->played, std::vector<std::string>{"Paired@" + std::to_string(0.25f)});
}

// A long session keeps only the latest plays, counting every one.
TEST(AudioTest, TheRecordOfPlaysIsBounded) {
  pp::test::TestEngine t;
  auto clip = std::make_shared<const pp::AudioClip>(pp::AudioClip{"Paired", 1});
  pp::AudioSource& source = t.world().CreateObject("Scripts").AddComponent<pp::AudioSource>();
  const size_t plays = 3 * pp::Engine::kSoundHistory + 7;
  for (size_t i = 0; i < plays; ++i) {
    // The last play alone has volume 0.5, so it can be recognised at the back of the trimmed
    // history.
    source.PlayOneShot(clip, i == plays - 1 ? 0.5f : 1.0f);
    if (i % 100 == 0) t.Frames(1);
  }
  EXPECT_EQ(t.engine().sounds().size(), pp::Engine::kSoundHistory);
  EXPECT_EQ(t.engine().soundsPlayed(), plays);
  EXPECT_FLOAT_EQ(t.engine().sounds().back().volume, 0.5f);
}

}  // namespace
