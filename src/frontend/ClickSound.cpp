/*
 * Returns on an empty clip before looking up the source, so such a screen draws no warning.
 */
#include "frontend/ClickSound.h"

#include "platform/audio/AudioSource.h"

namespace colossal {

void playClick(const Component& screen, const std::string& clip) {
    if (clip.empty()) return;
    if (auto* source = screen.need<AudioSource>()) source->playOneShot(clip);
}

}  // namespace colossal
