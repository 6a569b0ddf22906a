// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The game's sounds, made from its recipes when the audio device opens (or a
// few at a time after it, see MakeSome) and mixed into SDL's audio stream by
// one callback: each play is a one-shot voice with its volume scale.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/painters.hpp"

namespace pp::sdl {

// The recipes by clip name.
using Sounds = std::unordered_map<std::string, SoundRecipe>;

// Voices playing mono clips once, mixed into interleaved 16-bit frames.
class VoiceMixer {
 public:
  static constexpr int kVoices = 16;  // more at once are not started
  // Starts `clip` (kept alive by the caller while it plays) at `volume`
  // (0..1). False when every voice is busy.
  bool Start(const std::vector<std::int16_t>* clip, float volume);
  // Fills `frames` frames of `channels` samples each, every channel alike,
  // and moves the voices on; voices that reach their clip's end stop.
  void Mix(std::int16_t* out, int frames, int channels);
  int playing() const { return static_cast<int>(voices_.size()); }

 private:
  struct Voice {
    const std::vector<std::int16_t>* clip;
    size_t at;
    float volume;
  };
  std::vector<Voice> voices_;
  std::vector<float> sum_;
};

class Sound {
 public:
  Sound() = default;
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Opens the device and makes the clips; with `later` the clips are only
  // kept to be made by MakeSome. False, with the reason, when there is no
  // device; the game then runs silent.
  bool Open(const Sounds& recipes, std::string& error, bool later = false);
  bool open() const { return device_ != 0; }
  // Makes clips still to be made for about `ms` milliseconds (at least one).
  void MakeSome(double ms);
  bool allMade() const { return toMake_.empty(); }
  // Plays a clip once (made now if it is still to be made); unknown names
  // and a closed device play nothing.
  void Play(const std::string& name, float volume);

 private:
  static void Fill(void* self, std::uint8_t* stream, int bytes);
  void Make(Sounds::iterator recipe);

  std::uint32_t device_ = 0;
  int channels_ = 2;
  int rate_ = 44100;
  // Node-based: a playing voice keeps pointing at its clip while others are added.
  std::unordered_map<std::string, std::vector<std::int16_t>> clips_;  // mono, device rate
  Sounds toMake_;
  VoiceMixer mixer_;  // used by the audio thread under the device's lock
};

}  // namespace pp::sdl
