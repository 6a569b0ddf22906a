#include "platform/sdl/sound.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include <unistd.h>

namespace pp::sdl {

namespace {

// SDL_mixer is opened when sound starts, after the first frame is up: it
// brings two dozen codec libraries the game never uses, and linking it would
// make every launch load them before the window could open.
struct Mixer {
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
};

// The library's functions, or null (with `error`) when it is not installed.
const Mixer* LoadMixer(std::string& error) {
  static Mixer mixer;
  static bool loaded = false;
  static std::string failure;
  if (!loaded && failure.empty()) {
    void* lib = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    auto get = [&](auto& fn, const char* name) {
      if (lib)
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(lib, name));
      return fn != nullptr;
    };
    loaded = lib && get(mixer.OpenAudio, "Mix_OpenAudio") &&
             get(mixer.QuerySpec, "Mix_QuerySpec") &&
             get(mixer.AllocateChannels, "Mix_AllocateChannels") &&
             get(mixer.QuickLoadRaw, "Mix_QuickLoad_RAW") &&
             get(mixer.PlayChannelTimed, "Mix_PlayChannelTimed") &&
             get(mixer.Volume, "Mix_Volume") && get(mixer.HaltChannel, "Mix_HaltChannel") &&
             get(mixer.FreeChunk, "Mix_FreeChunk") && get(mixer.CloseAudio, "Mix_CloseAudio");
    if (!loaded) failure = std::string("SDL_mixer is missing (") + SDL_GetError() + ")";
  }
  if (!loaded) error = failure;
  return loaded ? &mixer : nullptr;
}

}  // namespace

Sound::~Sound() {
  if (!open_) return;
  std::string unused;
  const Mixer* mix = LoadMixer(unused);
  mix->HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) mix->FreeChunk(chunk);
  mix->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Sound::Open(const Sounds& recipes, std::string& error) {
  if (open_) return true;
  const Mixer* mix = LoadMixer(error);
  if (!mix) return false;
  // Without a sound card ALSA only prints noise; the sound servers may still
  // be there.
  if (!SDL_getenv("SDL_AUDIODRIVER") && access("/dev/snd", F_OK) != 0)
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = AUDIO_S16SYS;
  if (mix->QuerySpec(&rate_, &format, &channels_) == 0 || format != AUDIO_S16SYS) {
    error = "the audio device has an unexpected sample format";
    mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mix->AllocateChannels(16);
  open_ = true;
  for (const auto& [name, recipe] : recipes) {
    const std::vector<std::int16_t> mono = recipe(rate_);
    std::vector<std::int16_t>& dev = samples_[name];
    dev.reserve(mono.size() * static_cast<size_t>(channels_));
    for (std::int16_t v : mono)
      for (int c = 0; c < channels_; ++c) dev.push_back(v);
    if (Mix_Chunk* chunk =
            mix->QuickLoadRaw(reinterpret_cast<Uint8*>(dev.data()),
                              static_cast<Uint32>(dev.size() * sizeof(std::int16_t))))
      chunks_[name] = chunk;
  }
  return true;
}

void Sound::Play(const std::string& name, float volume) {
  if (!open_) return;
  auto it = chunks_.find(name);
  if (it == chunks_.end()) return;
  std::string unused;
  const Mixer* mix = LoadMixer(unused);
  const int channel = mix->PlayChannelTimed(-1, it->second, 0, -1);
  if (channel >= 0)
    mix->Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace pp::sdl
