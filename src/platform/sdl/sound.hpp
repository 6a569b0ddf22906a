// The game's sounds, made from its recipes when the audio device opens and
// mixed into SDL's audio stream by one callback: each play is a one-shot
// voice with its volume scale.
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

  // Opens the device and makes the clips. False, with the reason, when there
  // is no device; the game then runs silent.
  bool Open(const Sounds& recipes, std::string& error);
  bool open() const { return device_ != 0; }
  // Plays a clip once; unknown names and a closed device play nothing.
  void Play(const std::string& name, float volume);

 private:
  static void Fill(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;
  int channels_ = 2;
  std::unordered_map<std::string, std::vector<std::int16_t>> clips_;  // mono, device rate
  VoiceMixer mixer_;  // used by the audio thread under the device's lock
};

}  // namespace pp::sdl
