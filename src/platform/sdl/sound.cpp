// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/sdl/sound.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include <unistd.h>

namespace pp::sdl {

bool VoiceMixer::Start(const std::vector<std::int16_t>* clip, float volume) {
  // When every voice is taken the new sound is refused; none already playing is cut short.
  if (!clip || clip->empty() || static_cast<int>(voices_.size()) >= kVoices) return false;
  voices_.push_back(Voice{clip, 0, std::clamp(volume, 0.0f, 1.0f)});
  return true;
}

void VoiceMixer::Mix(std::int16_t* out, int frames, int channels) {
  if (frames <= 0 || channels <= 0) return;
  sum_.assign(static_cast<size_t>(frames), 0.0f);
  for (Voice& v : voices_) {
    // Never wraps or gives zero, since empty clips are refused and finished voices erased. A clip
    // of 1500 samples gives 1024, then 476 in a second call of 1024 frames, the rest of which
    // stays silent.
    const size_t n = std::min(static_cast<size_t>(frames), v.clip->size() - v.at);
    for (size_t i = 0; i < n; ++i) sum_[i] += static_cast<float>((*v.clip)[v.at + i]) * v.volume;
    v.at += n;
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return v.at >= v.clip->size(); }),
                voices_.end());
  for (int i = 0; i < frames; ++i) {
    // Voices add up and clip, as mixing 16-bit sound always has.
    const auto s = static_cast<std::int16_t>(
        std::clamp(std::lround(sum_[static_cast<size_t>(i)]), -32768l, 32767l));
    for (int c = 0; c < channels; ++c) out[static_cast<size_t>(i) * channels + c] = s;
  }
}

Sound::~Sound() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);  // waits for the callback to return
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Sound::Open(const Sounds& recipes, std::string& error, bool later) {
  // A second call while open succeeds but ignores its recipes.
  if (device_) return true;
#ifndef __EMSCRIPTEN__  // a page has the browser's audio, and no /dev
  // Without a sound card ALSA only prints noise; the sound servers may still
  // be there.
  if (!SDL_getenv("SDL_AUDIODRIVER") && access("/dev/snd", F_OK) != 0)
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &Sound::Fill;
  want.userdata = this;
  // SDL converts from 16-bit samples if the device wants another format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (!device_) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Fill divides by this, so it must be at least 1 and set before the device is unpaused.
  channels_ = std::max<int>(1, have.channels);
  rate_ = have.freq;
  for (const auto& [name, recipe] : recipes)
    if (recipe) toMake_.emplace(name, recipe);
  if (!later) MakeSome(1e9);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Sound::Make(Sounds::iterator recipe) {
  // Made before locking, so a slow recipe does not hold up the audio callback.
  std::vector<std::int16_t> clip = recipe->second(rate_);
  SDL_LockAudioDevice(device_);
  clips_[recipe->first] = std::move(clip);
  SDL_UnlockAudioDevice(device_);
  toMake_.erase(recipe);
}

void Sound::MakeSome(double ms) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  // At least one clip is made even if ms is 0, and a recipe is not interrupted, so the call can
  // overrun.
  do {
    if (toMake_.empty()) return;
    Make(toMake_.begin());
  } while (std::chrono::duration<double, std::milli>(Clock::now() - start).count() < ms);
}

void Sound::Play(const std::string& name, float volume) {
  if (!device_) return;
  if (auto recipe = toMake_.find(name); recipe != toMake_.end()) Make(recipe);
  auto it = clips_.find(name);
  if (it == clips_.end()) return;
  SDL_LockAudioDevice(device_);
  // The voice keeps this pointer, so the clip must stay in place until it has played out.
  mixer_.Start(&it->second, volume);
  SDL_UnlockAudioDevice(device_);
}

void Sound::Fill(void* self, std::uint8_t* stream, int bytes) {
  // Runs on SDL's audio thread with the device locked.
  Sound& sound = *static_cast<Sound*>(self);
  // For example, 4096 bytes in stereo are 2048 samples, or 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(std::int16_t)) / sound.channels_;
  std::fill(stream, stream + bytes, std::uint8_t{0});
  sound.mixer_.Mix(reinterpret_cast<std::int16_t*>(stream), frames, sound.channels_);
}

}  // namespace pp::sdl
