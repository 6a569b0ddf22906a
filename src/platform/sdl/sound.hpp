// The game's sounds, made from its recipes when the audio device opens,
// played one-shot through SDL_mixer with a volume scale.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/painters.hpp"

struct Mix_Chunk;

namespace pp::sdl {

// The recipes by clip name.
using Sounds = std::unordered_map<std::string, SoundRecipe>;

class Sound {
 public:
  Sound() = default;
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Opens the device and makes the clips. False, with the reason, when there
  // is no device; the game then runs silent.
  bool Open(const Sounds& recipes, std::string& error);
  bool open() const { return open_; }
  // Plays a clip once; unknown names and a closed device play nothing.
  void Play(const std::string& name, float volume);

 private:
  bool open_ = false;
  int rate_ = 44100;
  int channels_ = 2;
  std::map<std::string, std::vector<std::int16_t>> samples_;  // device format
  std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace pp::sdl
