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

constexpr float kTau = 6.2831853f;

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

struct Buffer {
  int rate;
  std::vector<float> s;
  Buffer(int r, float seconds)
      : rate(r), s(static_cast<size_t>(seconds * static_cast<float>(r)), 0) {}
  size_t At(float t) const {
    return static_cast<size_t>(std::max(0.0f, t) * static_cast<float>(rate));
  }
};

// A bell-like note: a sine with two soft overtones and an exponential decay.
void Bell(Buffer& b, float start, float freq, float length, float gain, float decay) {
  for (size_t i = b.At(start); i < std::min(b.s.size(), b.At(start + length)); ++i) {
    const float t = static_cast<float>(i - b.At(start)) / static_cast<float>(b.rate);
    const float env = std::min(1.0f, t * 400) * std::exp(-t * decay);
    const float v = std::sin(kTau * freq * t) + 0.35f * std::sin(kTau * freq * 2.01f * t) +
                    0.12f * std::sin(kTau * freq * 3.98f * t);
    b.s[i] += gain * env * v;
  }
}

// A soft brass-like note: a few harmonics with a gentle attack and release.
void Horn(Buffer& b, float start, float freq, float length, float gain) {
  for (size_t i = b.At(start); i < std::min(b.s.size(), b.At(start + length)); ++i) {
    const float t = static_cast<float>(i - b.At(start)) / static_cast<float>(b.rate);
    const float env = std::min(1.0f, t * 30) * std::min(1.0f, (length - t) * 8) *
                      (1 + 0.04f * std::sin(kTau * 5.5f * t));
    float v = 0;
    for (int h = 1; h <= 5; ++h)
      v += std::sin(kTau * freq * static_cast<float>(h) * t) / static_cast<float>(h * h);
    b.s[i] += gain * env * v;
  }
}

// Noise through a one-pole low-pass whose cut-off follows `cutoff(t)`.
template <class Cut, class Env>
void Noise(Buffer& b, float start, float length, Cut cutoff, Env env, std::uint32_t seed) {
  float lp = 0;
  for (size_t i = b.At(start); i < std::min(b.s.size(), b.At(start + length)); ++i) {
    const float t = static_cast<float>(i - b.At(start)) / static_cast<float>(b.rate);
    seed = seed * 1664525u + 1013904223u;
    const float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    const float a = 1 - std::exp(-kTau * cutoff(t) / static_cast<float>(b.rate));
    lp += a * (white - lp);
    b.s[i] += env(t) * lp;
  }
}

}  // namespace

std::vector<std::int16_t> SynthesizeClip(std::string_view name, int rate) {
  Buffer b(rate, 0.01f);
  if (name == "Select") {
    b = Buffer(rate, 0.09f);
    Bell(b, 0, 1760, 0.09f, 0.35f, 55);
    Noise(
        b, 0, 0.02f, [](float) { return 5000.0f; }, [](float t) { return 0.6f * (1 - t / 0.02f); },
        7);
  } else if (name == "Paired") {
    b = Buffer(rate, 0.6f);
    Bell(b, 0, 1318.5f, 0.6f, 0.32f, 9);
    Bell(b, 0.07f, 1975.5f, 0.53f, 0.26f, 9);
  } else if (name == "Reshuffle") {
    b = Buffer(rate, 0.62f);
    for (int k = 0; k < 12; ++k) {
      const float t0 = 0.045f * static_cast<float>(k);
      Noise(
          b, t0, 0.04f, [](float) { return 3200.0f; },
          [](float t) { return 0.9f * std::exp(-t * 90); }, 11u + static_cast<std::uint32_t>(k));
    }
  } else if (name == "Start") {
    b = Buffer(rate, 0.8f);
    Noise(
        b, 0, 0.8f, [](float t) { return 300 + 3000 * std::sin(3.14159f * t / 0.8f); },
        [](float t) { return 0.9f * std::sin(3.14159f * t / 0.8f); }, 3);
  } else if (name == "Good") {
    b = Buffer(rate, 0.7f);
    const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
    for (int k = 0; k < 4; ++k) Bell(b, 0.06f * static_cast<float>(k), notes[k], 0.5f, 0.22f, 10);
  } else if (name == "StageWon") {
    b = Buffer(rate, 1.6f);
    const float notes[] = {523.25f, 659.25f, 783.99f};
    for (int k = 0; k < 3; ++k) Horn(b, 0.13f * static_cast<float>(k), notes[k], 0.16f, 0.28f);
    Horn(b, 0.42f, 1046.5f, 1.1f, 0.26f);
    Horn(b, 0.42f, 783.99f, 1.1f, 0.16f);
    Horn(b, 0.42f, 659.25f, 1.1f, 0.14f);
  } else if (name == "GameOver") {
    b = Buffer(rate, 1.3f);
    float phase = 0;
    for (size_t i = 0; i < b.s.size(); ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate);
      const float f = 620 * std::exp(-t * 1.4f) * (1 + 0.03f * std::sin(kTau * 6 * t));
      phase += kTau * f / static_cast<float>(rate);
      const float env = std::min(1.0f, t * 60) * std::max(0.0f, 1 - t / 1.3f);
      b.s[i] = 0.32f * env * (std::sin(phase) + 0.3f * std::sin(2 * phase));
    }
  } else {
    return {};
  }
  // Soft limit so stacked notes never clip harshly.
  std::vector<std::int16_t> out(b.s.size());
  for (size_t i = 0; i < b.s.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::tanh(b.s[i]) * 30000.0f);
  return out;
}

Sound::~Sound() {
  if (!open_) return;
  std::string unused;
  const Mixer* mix = LoadMixer(unused);
  mix->HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) mix->FreeChunk(chunk);
  mix->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Sound::Open(std::string& error) {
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
  for (const char* name :
       {"Select", "Paired", "Reshuffle", "Start", "Good", "StageWon", "GameOver"}) {
    const std::vector<std::int16_t> mono = SynthesizeClip(name, rate_);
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
