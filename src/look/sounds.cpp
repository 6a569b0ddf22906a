// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The game's sounds, synthesized: a click, a chime, a riffle, a whoosh, a
// sparkle, a fanfare and a falling tone, each a recipe of a few notes and
// noises.
#include <algorithm>
#include <cmath>

#include "look/sounds.hpp"

namespace look {

namespace {

// Builds each sound in a silent float Buffer, then has Finish turn it into 16-bit samples. Bell,
// Horn and Noise add to what the buffer holds, so notes may overlap and their order does not
// matter musically; FallingTone writes its samples directly. Times are in seconds and become
// indexes through Buffer::At. Noise seeds are fixed, so a recipe gives the same sound on each
// call.
constexpr float kTau = 6.2831853f;

struct Buffer {
  int rate;
  std::vector<float> s;
  Buffer(int r, float seconds)
      : rate(r), s(static_cast<size_t>(seconds * static_cast<float>(r)), 0) {}
  // Negative times become 0, but the upper end is not limited here; the voices clamp to the
  // buffer's size themselves.
  size_t At(float t) const {
    return static_cast<size_t>(std::max(0.0f, t) * static_cast<float>(rate));
  }
};

// A bell-like note: a sine with two soft overtones and an exponential decay.
void Bell(Buffer& b, float start, float freq, float length, float gain, float decay) {
  // A note that outlasts the buffer is cut at its end.
  for (size_t i = b.At(start); i < std::min(b.s.size(), b.At(start + length)); ++i) {
    const float t = static_cast<float>(i - b.At(start)) / static_cast<float>(b.rate);
    // The attack takes 1/400 s, enough to avoid a click at the start. There is no release: the
    // decay must do it, as in Chime, where 9 over 0.6 s leaves exp(-5.4), about 0.0045.
    const float env = std::min(1.0f, t * 400) * std::exp(-t * decay);
    // The overtones are slightly off 2 and 4 times the pitch, so they drift against it as a bell's
    // do.
    const float v = std::sin(kTau * freq * t) + 0.35f * std::sin(kTau * freq * 2.01f * t) +
                    0.12f * std::sin(kTau * freq * 3.98f * t);
    b.s[i] += gain * env * v;
  }
}

// A soft brass-like note: a few harmonics with a gentle attack and release.
void Horn(Buffer& b, float start, float freq, float length, float gain) {
  for (size_t i = b.At(start); i < std::min(b.s.size(), b.At(start + length)); ++i) {
    const float t = static_cast<float>(i - b.At(start)) / static_cast<float>(b.rate);
    // Attack lasts 1/30 s, release the last 1/8 s, and the third factor wavers the loudness by 4%.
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
    // The upper 24 bits map to the range from -1 up to, but not including, 1.
    const float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    // The one-pole coefficient for the current cut-off: 5000 Hz at a rate of 44100 gives about
    // 0.51.
    const float a = 1 - std::exp(-kTau * cutoff(t) / static_cast<float>(b.rate));
    lp += a * (white - lp);
    b.s[i] += env(t) * lp;
  }
}

// Soft limit so stacked notes never clip harshly.
std::vector<std::int16_t> Finish(const Buffer& b) {
  std::vector<std::int16_t> out(b.s.size());
  // tanh stays within 1, so samples stay within 30000 and fit 16 bits.
  for (size_t i = 0; i < b.s.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::tanh(b.s[i]) * 30000.0f);
  return out;
}

}  // namespace

std::vector<std::int16_t> Click(int rate) {
  Buffer b(rate, 0.09f);
  Bell(b, 0, 1760, 0.09f, 0.35f, 55);
  Noise(
      b, 0, 0.02f, [](float) { return 5000.0f; }, [](float t) { return 0.6f * (1 - t / 0.02f); },
      7);
  return Finish(b);
}

std::vector<std::int16_t> Chime(int rate) {
  Buffer b(rate, 0.6f);
  Bell(b, 0, 1318.5f, 0.6f, 0.32f, 9);
  // Starts late but ends with the first note, at 0.6 s.
  Bell(b, 0.07f, 1975.5f, 0.53f, 0.26f, 9);
  return Finish(b);
}

std::vector<std::int16_t> Riffle(int rate) {
  Buffer b(rate, 0.62f);
  // Bursts of 0.04 s start every 0.045 s, so they stay separate; a seed for each keeps them from
  // sounding identical.
  for (int k = 0; k < 12; ++k) {
    const float t0 = 0.045f * static_cast<float>(k);
    Noise(
        b, t0, 0.04f, [](float) { return 3200.0f; },
        [](float t) { return 0.9f * std::exp(-t * 90); }, 11u + static_cast<std::uint32_t>(k));
  }
  return Finish(b);
}

std::vector<std::int16_t> Whoosh(int rate) {
  Buffer b(rate, 0.8f);
  // Both half sines peak at 0.4 s, with 3300 Hz and gain 0.9, and the loudness is near zero at
  // both ends.
  Noise(
      b, 0, 0.8f, [](float t) { return 300 + 3000 * std::sin(3.14159f * t / 0.8f); },
      [](float t) { return 0.9f * std::sin(3.14159f * t / 0.8f); }, 3);
  return Finish(b);
}

std::vector<std::int16_t> Sparkle(int rate) {
  Buffer b(rate, 0.7f);
  const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
  for (int k = 0; k < 4; ++k) Bell(b, 0.06f * static_cast<float>(k), notes[k], 0.5f, 0.22f, 10);
  return Finish(b);
}

std::vector<std::int16_t> Fanfare(int rate) {
  Buffer b(rate, 1.6f);
  const float notes[] = {523.25f, 659.25f, 783.99f};
  for (int k = 0; k < 3; ++k) Horn(b, 0.13f * static_cast<float>(k), notes[k], 0.16f, 0.28f);
  // The third short note ends at 0.26 + 0.16 = 0.42 s, just as this chord enters.
  Horn(b, 0.42f, 1046.5f, 1.1f, 0.26f);
  Horn(b, 0.42f, 783.99f, 1.1f, 0.16f);
  Horn(b, 0.42f, 659.25f, 1.1f, 0.14f);
  return Finish(b);
}

std::vector<std::int16_t> FallingTone(int rate) {
  Buffer b(rate, 1.3f);
  float phase = 0;
  for (size_t i = 0; i < b.s.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float f = 620 * std::exp(-t * 1.4f) * (1 + 0.03f * std::sin(kTau * 6 * t));
    // Summing the phase keeps the wave continuous while the pitch falls from 620 Hz to about 100
    // Hz; multiplying the changing f by t would give other pitches.
    phase += kTau * f / static_cast<float>(rate);
    const float env = std::min(1.0f, t * 60) * std::max(0.0f, 1 - t / 1.3f);
    b.s[i] = 0.32f * env * (std::sin(phase) + 0.3f * std::sin(2 * phase));
  }
  return Finish(b);
}

}  // namespace look
