#include "platform/components.hpp"

#include "platform/engine.hpp"

namespace pp {

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (clip == nullptr || !Engine::Exists()) return;
  Engine::Get().PlayOneShot(*clip, volume * volumeScale);
}

}  // namespace pp
